// Stand-in for WiX heat: `heat dir <folder> ... -cg <group> ... -out <file>` describes the
// folder's files in the fragment shape the setup relies on: directories under
// <DirectoryRef Id="TARGETDIR"> (the folder itself left out, as -srd asks), one component per
// file with Guid="PUT-GUID-HERE" and Source="SourceDir\<path below the folder>", and the
// component group <group> listing them. Exit codes: 0, 1 on failure (also on demand, see
// ToolKit.h), 2 for a folder that cannot be read.
#include <windows.h>

#include <string>
#include <vector>

#include "ToolKit.h"

namespace {

constexpr int kMaxDepth = 64;  // deeper trees are not described

struct Walk {
  std::string body;
  std::vector<std::string> components;
  int next = 0;
};

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool describe(const std::wstring& folder, const std::string& relative, int depth, Walk& walk) {
  if (depth > kMaxDepth)
    return true;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  const std::string indent(static_cast<size_t>(depth) * 4 + 12, ' ');
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..")
      continue;
    const std::string utf8 = zvtool::Utf8(name);
    const std::string path = relative.empty() ? utf8 : relative + "\\" + utf8;
    const int id = ++walk.next;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      walk.body += indent + "<Directory Id=\"dir" + std::to_string(id) + "\" Name=\"" + escaped(utf8) + "\">\r\n";
      describe(folder + L"\\" + name, path, depth + 1, walk);
      walk.body += indent + "</Directory>\r\n";
    } else {
      const std::string component = "cmp" + std::to_string(id);
      walk.components.push_back(component);
      walk.body += indent + "<Component Id=\"" + component + "\" Guid=\"PUT-GUID-HERE\">\r\n" + indent +
                   "    <File Id=\"fil" + std::to_string(id) + "\" KeyPath=\"yes\" Source=\"SourceDir\\" +
                   escaped(path) + "\" />\r\n" + indent + "</Component>\r\n";
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return true;
}

}  // namespace

int wmain() {
  if (const int fail = zvtool::ToolStart(L"heat"))
    return fail;
  const std::vector<std::wstring> a = zvtool::Arguments();
  std::wstring folder, out, group = L"ComponentGroup";
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    if (a[i] == L"dir")
      folder = a[i + 1];
    else if (a[i] == L"-out")
      out = a[i + 1];
    else if (a[i] == L"-cg")
      group = a[i + 1];
  }
  if (folder.empty() || out.empty()) {
    zvtool::PrintLine("heat.exe : error HEAT0001 : heat dir <folder> -cg <group> -out <file>");
    return 1;
  }
  Walk walk;
  if (!describe(folder, "", 0, walk)) {
    zvtool::PrintLine("heat.exe : error HEAT5052 : The directory '" + zvtool::Utf8(folder) + "' could not be found.");
    return 2;
  }
  std::string text = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                     "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\r\n"
                     "    <Fragment>\r\n        <DirectoryRef Id=\"TARGETDIR\">\r\n" +
                     walk.body + "        </DirectoryRef>\r\n    </Fragment>\r\n    <Fragment>\r\n"
                     "        <ComponentGroup Id=\"" + escaped(zvtool::Utf8(group)) + "\">\r\n";
  for (const std::string& component : walk.components)
    text += "            <ComponentRef Id=\"" + component + "\" />\r\n";
  text += "        </ComponentGroup>\r\n    </Fragment>\r\n</Wix>\r\n";
  return zvtool::WriteFileBytes(out, text) ? 0 : 1;
}
