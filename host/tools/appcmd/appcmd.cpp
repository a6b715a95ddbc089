// Stand-in for IIS's appcmd. It keeps application pools and applications in a state file
// (ZV_APPCMD_STATE, else "appcmd.state" beside the program), one record a line:
//   APPPOOL "<name>" (<property>:<value>,...)
//   APP "<site>/<path>" (applicationPool:<pool>,physicalPath:<folder>)
// and answers, as appcmd does:
//   add apppool /name:<n> [/<property>:<value>...]      183 when it exists
//   add app /site.name:<s> /path:/<p> /physicalPath:<f> /applicationPool:<pool>   183 when it exists
//   list apppool [<n> | /name:<n>] [/config]  list app [<site>/<p>]
//                                                       the matching records (an application
//                                                       with its pool only; a pool with /config
//                                                       as attributes); 1 when none
//   set apppool <n> /<property>:<value>...              1 when it does not exist
// Every call is also recorded through the tool kit's run log; ToolKit.h's switches apply.
#include <windows.h>

#include <cctype>
#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

std::wstring statePath() {
  wchar_t value[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"ZV_APPCMD_STATE", value, MAX_PATH))
    return value;
  wchar_t path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  while (n > 0 && path[n - 1] != L'\\')
    --n;
  return std::wstring(path, n) + L"appcmd.state";
}

std::vector<std::string> readRecords() {
  std::string text;
  zvtool::ReadFileBytes(statePath(), text);
  std::vector<std::string> records;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos)
      end = text.size();
    if (end > start)
      records.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return records;
}

bool writeRecords(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records)
    text += record + "\r\n";
  return zvtool::WriteFileBytes(statePath(), text);
}

// The value of "/<name>:" among the arguments; empty when absent.
std::string option(const std::vector<std::wstring>& arguments, const std::wstring& name) {
  const std::wstring prefix = L"/" + name + L":";
  for (const std::wstring& argument : arguments)
    if (_wcsnicmp(argument.c_str(), prefix.c_str(), prefix.size()) == 0)
      return zvtool::Utf8(argument.substr(prefix.size()));
  return {};
}

// Every "/<property>:<value>" but the ones the record's identity uses, joined for its record.
std::string properties(const std::vector<std::wstring>& arguments, size_t from) {
  std::string joined;
  for (size_t i = from; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    if (argument.size() < 2 || argument[0] != L'/' || _wcsnicmp(argument.c_str(), L"/name:", 6) == 0)
      continue;
    joined += (joined.empty() ? "" : ",") + zvtool::Utf8(argument.substr(1));
  }
  return joined;
}

std::string identityOf(const std::string& record) {
  const size_t open = record.find('"');
  const size_t close = record.find('"', open + 1);
  return open == std::string::npos || close == std::string::npos ? std::string()
                                                                  : record.substr(open + 1, close - open - 1);
}

int find(const std::vector<std::string>& records, const std::string& kind, const std::string& identity) {
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].rfind(kind + " ", 0) == 0 && _stricmp(identityOf(records[i]).c_str(), identity.c_str()) == 0)
      return static_cast<int>(i);
  return -1;
}

int add(const std::vector<std::wstring>& a, std::vector<std::string>& records) {
  const bool pool = _wcsicmp(a[1].c_str(), L"apppool") == 0;
  std::string kind = pool ? "APPPOOL" : "APP";
  std::string identity = pool ? option(a, L"name") : option(a, L"site.name") + option(a, L"path");
  std::string record = kind + " \"" + identity + "\" (" +
                       (pool ? properties(a, 2)
                             : "applicationPool:" + option(a, L"applicationPool") + ",physicalPath:" +
                                   option(a, L"physicalPath")) +
                       ")";
  if ((pool && identity.empty()) || (!pool && (option(a, L"site.name").empty() || option(a, L"path").empty()))) {
    zvtool::PrintLine("ERROR ( message:Missing required attributes. )");
    return 87;
  }
  if (find(records, kind, identity) >= 0) {
    zvtool::PrintLine("ERROR ( message:Failed to add duplicate collection element \"" + identity + "\". )");
    return 183;
  }
  records.push_back(record);
  if (!writeRecords(records))
    return 5;
  zvtool::PrintLine(kind + " object \"" + identity + "\" added");
  return 0;
}

// A record as appcmd lists it: an application names its pool only; a pool listed with /config
// shows its configuration as attributes (name="value", names beginning in lower case).
std::string shown(const std::string& record, bool config) {
  if (record.rfind("APP ", 0) == 0) {
    const size_t path = record.find(",physicalPath:");
    return path == std::string::npos ? record : record.substr(0, path) + ")";
  }
  if (!config)
    return record;
  std::string line = "<add name=\"" + identityOf(record) + "\"";
  const size_t open = record.find('(');
  const std::string properties = open == std::string::npos ? std::string() : record.substr(open + 1, record.size() - open - 2);
  size_t start = 0;
  while (start < properties.size()) {
    size_t end = properties.find(',', start);
    if (end == std::string::npos)
      end = properties.size();
    const std::string property = properties.substr(start, end - start);
    const size_t colon = property.find(':');
    if (colon != std::string::npos && colon > 0) {
      std::string name = property.substr(0, colon);
      name[0] = static_cast<char>(tolower(static_cast<unsigned char>(name[0])));
      line += " " + name + "=\"" + property.substr(colon + 1) + "\"";
    }
    start = end + 1;
  }
  return line + " />";
}

int list(const std::vector<std::wstring>& a, const std::vector<std::string>& records) {
  const std::string kind = _wcsicmp(a[1].c_str(), L"apppool") == 0 ? "APPPOOL" : "APP";
  std::string wanted = option(a, L"name");
  if (wanted.empty() && a.size() > 2 && a[2][0] != L'/')
    wanted = zvtool::Utf8(a[2]);
  bool config = false;
  for (const std::wstring& argument : a)
    config = config || _wcsicmp(argument.c_str(), L"/config") == 0;
  int count = 0;
  for (const std::string& record : records)
    if (record.rfind(kind + " ", 0) == 0 && (wanted.empty() || _stricmp(identityOf(record).c_str(), wanted.c_str()) == 0)) {
      zvtool::PrintLine(shown(record, config));
      ++count;
    }
  if (count == 0 && !wanted.empty()) {
    zvtool::PrintLine("ERROR ( message:Cannot find " + kind + " object with identifier \"" + wanted + "\". )");
    return 1;
  }
  return 0;
}

int set(const std::vector<std::wstring>& a, std::vector<std::string>& records) {
  const std::string name = a.size() > 2 ? zvtool::Utf8(a[2]) : std::string();
  const int at = find(records, "APPPOOL", name);
  if (at < 0) {
    zvtool::PrintLine("ERROR ( message:Cannot find APPPOOL object with identifier \"" + name + "\". )");
    return 1;
  }
  std::string& record = records[static_cast<size_t>(at)];
  const std::string added = properties(a, 3);
  if (!added.empty())
    record.insert(record.size() - 1, (record.back() == ')' && record[record.size() - 2] != '(' ? "," : "") + added);
  if (!writeRecords(records))
    return 5;
  zvtool::PrintLine("APPPOOL object \"" + name + "\" changed");
  return 0;
}

}  // namespace

int wmain() {
  if (const int fail = zvtool::ToolStart(L"appcmd")) {
    zvtool::PrintLine("ERROR ( message:The stand-in was asked to fail. )");
    return fail;
  }
  const std::vector<std::wstring> a = zvtool::Arguments();
  if (a.size() < 2) {
    zvtool::PrintLine("General purpose IIS command line administration tool (stand-in).");
    return 0;
  }
  std::vector<std::string> records = readRecords();
  const std::wstring verb = a[0];
  const bool known = _wcsicmp(a[1].c_str(), L"apppool") == 0 || _wcsicmp(a[1].c_str(), L"app") == 0;
  if (known && _wcsicmp(verb.c_str(), L"add") == 0)
    return add(a, records);
  if (known && _wcsicmp(verb.c_str(), L"list") == 0)
    return list(a, records);
  if (_wcsicmp(a[1].c_str(), L"apppool") == 0 && _wcsicmp(verb.c_str(), L"set") == 0)
    return set(a, records);
  zvtool::PrintLine("ERROR ( message:Unknown command. )");
  return 87;
}
