// The stand-in WCF engine. Generating reads the description (a file path, "file://" allowed) and
// writes "<folder>\<assembly>.dll" as UTF-8 text: one line per service ("service Name") and per
// structure ("structure Name"), taken from the description's <wsdl:service name="..."> and
// <xs:complexType name="..."> elements. Loading reads such a file back. Non-visual object
// definitions of a service are Quillon sources made from its name.
#include <windows.h>

#include <cstdio>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "host/wcfhelper.h"
#include "zv/utf8.h"
#include "zv/wtext.h"

namespace {

// Turns a service description into a small text file listing its services and structures, and
// reads such a file back to answer queries. Generating only writes the file and records its path;
// wcf_loadAssembly must run before the service and structure getters have anything to give. Proxy
// definitions need one more step, since wcf_get_NVOCount builds the list that
// wcf_get_nvoDefinition reads. All calls share one Engine, and each exported function works on it
// under the same mutex.
struct Engine {
  std::u16string assemblyName;
  std::u16string error;
  std::vector<std::u16string> services;
  std::vector<std::u16string> structures;
  std::vector<std::u16string> definitions;
  bool loaded = false;
};

// Not recursive: fail, answer and textAt run while the caller holds it, so they must not take it
// themselves.
std::mutex lock;
Engine& engine() {
  static Engine state;
  return state;
}

// A null buffer asks for the length alone. Otherwise the buffer must have room for that many
// UTF-16 units, as its size is not passed in.
std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    text.copy(buffer, text.size());
  return static_cast<std::int32_t>(text.size());
}

// Returns -1 so that callers can report and leave in one statement. The message stays until the
// next failure replaces it; a later success does not clear it.
std::int32_t fail(const std::u16string& message) {
  engine().error = message;
  return -1;
}

std::wstring filePath(const char16_t* text) {
  std::u16string path = text ? text : u"";
  if (path.size() >= 7 && (path.compare(0, 7, u"file://") == 0 || path.compare(0, 7, u"FILE://") == 0))
    path.erase(0, 7);
  return zv::wstring(path);
}

// Appends to bytes, so callers pass an empty string. An empty file still counts as read; false
// means that it could not be opened.
bool readFile(const std::wstring& path, std::string& bytes) {
  std::FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file)
    return false;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
    bytes.append(chunk, got);
  std::fclose(file);
  return true;
}

// Text `index` of the list by the two-call protocol; 0 outside the list.
std::int32_t textAt(const std::vector<std::u16string>& texts, std::int32_t index, char16_t* buffer) {
  // With two texts, indexes 0 and 1 answer, while -1 and 2 give 0.
  return index < 0 || index >= static_cast<std::int32_t>(texts.size()) ? 0 : answer(texts[index], buffer);
}

// The values of name="..." on elements whose tag ends with `tag`.
std::vector<std::string> namesOf(const std::string& text, const std::string& tag) {
  std::vector<std::string> names;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const std::size_t end = text.find_first_of(" \t\r\n>", at);
    if (end == std::string::npos)
      break;
    const std::string element = text.substr(at + 1, end - at - 1);
    // The tag must be the whole element name or follow a prefix colon: "service" and
    // "wsdl:service" match, "myservice" does not.
    if (element.size() < tag.size() || element.compare(element.size() - tag.size(), tag.size(), tag) != 0 ||
        (element.size() > tag.size() && element[element.size() - tag.size() - 1] != ':'))
      continue;
    const std::size_t close = text.find('>', end);
    const std::size_t name = text.find("name=\"", end);
    // A name found beyond this element's ">" belongs to a later element. This also drops closing
    // tags such as "</wsdl:service>", which pass the test above.
    if (name == std::string::npos || name > close)
      continue;
    // The 6 skips the characters of name=" so that for name="Shop" the value runs from the S up to
    // the closing quote.
    const std::size_t quote = text.find('"', name + 6);
    if (quote != std::string::npos)
      names.push_back(text.substr(name + 6, quote - name - 6));
  }
  return names;
}

// With fromSchema set, service elements are ignored and only structures are listed. The lists of a
// loaded assembly are left alone either way.
std::int32_t generate(const char16_t* source, const char16_t* folder, const char16_t* assembly, bool fromSchema) {
  std::lock_guard<std::mutex> hold(lock);
  std::string text;
  if (!source || !readFile(filePath(source), text))
    return fail(u"Cannot read the service description");
  if (!assembly || !*assembly)
    return fail(u"No assembly name was given");
  std::string out;
  if (!fromSchema)
    for (const std::string& name : namesOf(text, "service"))
      out += "service " + name + "\n";
  for (const std::string& name : namesOf(text, "complexType"))
    out += "structure " + name + "\n";
  // Falling back to "." keeps target non-empty, which back() below requires. Folder "C:\out" with
  // assembly "Shop" gives "C:\out\Shop.dll", with or without a trailing backslash on the folder.
  std::wstring target = folder && *folder ? zv::wstring(folder) : std::wstring(L".");
  if (target.back() != L'\\')
    target += L'\\';
  target += zv::wstring(assembly) + L".dll";
  HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  // The order matters: WriteFile runs only on a valid handle, and a short write counts as a
  // failure. The handle is closed before the result is judged, so the failure path does not leak
  // it.
  const bool ok = file != INVALID_HANDLE_VALUE &&
                  WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr) && written == out.size();
  if (file != INVALID_HANDLE_VALUE)
    CloseHandle(file);
  if (!ok)
    return fail(u"Cannot write the assembly");
  // Recorded only after a complete write, so a failed attempt keeps the path of the last assembly
  // written.
  engine().assemblyName = zv::u16string(target);
  return 0;
}

}  // namespace

std::int32_t wcf_generateAssembly(const char16_t* description, const char16_t* folder, const char16_t* assembly,
                                  bool) {
  return generate(description, folder, assembly, false);
}

std::int32_t wcf_generateAssemblyFromSchme(const char16_t* schema, const char16_t* folder, const char16_t* assembly,
                                           bool) {
  return generate(schema, folder, assembly, true);
}

std::int32_t wcf_getAssemblyName(char16_t* buffer) {
  std::lock_guard<std::mutex> hold(lock);
  return answer(engine().assemblyName, buffer);
}

std::int32_t wcf_loadAssembly(const char16_t* path) {
  std::lock_guard<std::mutex> hold(lock);
  std::string text;
  // Reading comes before the lists are cleared, so a failed load leaves the previous assembly's
  // lists usable.
  if (!path || !readFile(filePath(path), text))
    return fail(u"Cannot load the assembly");
  Engine& state = engine();
  state.services.clear();
  state.structures.clear();
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 tests only the start of the line. The prefix "service " has 8
    // characters and "structure " has 10, so "service Shop" yields "Shop"; lines with neither
    // prefix are skipped.
    if (line.rfind("service ", 0) == 0)
      state.services.push_back(zv::WideFromUtf8(line.substr(8)));
    else if (line.rfind("structure ", 0) == 0)
      state.structures.push_back(zv::WideFromUtf8(line.substr(10)));
  }
  state.loaded = true;
  return 0;
}

std::int32_t wcf_UnloadAssembly() {
  std::lock_guard<std::mutex> hold(lock);
  Engine& state = engine();
  if (!state.loaded)
    return fail(u"No assembly is loaded");
  // The values follow the field order of Engine, so a reordered or added field must be matched
  // here. The assembly name and last error survive the unload; everything else is emptied.
  state = Engine{state.assemblyName, state.error, {}, {}, {}, false};
  return 0;
}

std::int32_t wcf_get_serviceCount() {
  std::lock_guard<std::mutex> hold(lock);
  return static_cast<std::int32_t>(engine().services.size());
}
std::int32_t wcf_get_serviceName(std::int32_t index, char16_t* buffer) {
  std::lock_guard<std::mutex> hold(lock);
  return textAt(engine().services, index, buffer);
}

std::int32_t wcf_get_structureCount() {
  std::lock_guard<std::mutex> hold(lock);
  return static_cast<std::int32_t>(engine().structures.size());
}

std::int32_t wcf_get_structureName(std::int32_t index, char16_t* buffer) {
  std::lock_guard<std::mutex> hold(lock);
  return textAt(engine().structures, index, buffer);
}

// One definition per known service: the proxy object of that service.
std::int32_t wcf_get_NVOCount(const char16_t* service) {
  std::lock_guard<std::mutex> hold(lock);
  Engine& state = engine();
  // Each call rebuilds the list, so indexes from an earlier call no longer apply. A null service
  // takes every loaded service, and an unknown name leaves the list empty and returns 0.
  state.definitions.clear();
  for (const std::u16string& name : state.services)
    if (!service || name == service)
      state.definitions.push_back(u"$ZVExportHeader$" + name + u".sru\r\nforward\r\nglobal type " + name +
                                  u" from nonvisualobject\r\nend type\r\nend forward\r\n");
  return static_cast<std::int32_t>(state.definitions.size());
}

std::int32_t wcf_get_nvoDefinition(std::int32_t index, char16_t* buffer) {
  std::lock_guard<std::mutex> hold(lock);
  // Answers from the list that the last wcf_get_NVOCount call built; before such a call, every
  // index gives 0.
  return textAt(engine().definitions, index, buffer);
}

std::int32_t wcf_getErrorMessage(char16_t* buffer) {
  std::lock_guard<std::mutex> hold(lock);
  return answer(engine().error, buffer);
}
