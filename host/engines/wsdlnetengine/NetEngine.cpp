// Stand-in for the outside .NET WSDL engine: its 30 entry points with the two-call text protocol
// (no buffer: the length; a buffer of length + 1 characters: the text and its length), imitating
// the engine from the document it is given, read with our own WSDL reader:
//
// - Generating (wsnet_GenerateCSCode) reads the document and builds "the assembly": a small
//   UTF-8 text file that lists what the engine made, written under the name given (".dll"
//   added when the name lacks it; a bare name goes into the working folder; no name: the
//   suggested one). Without the generate flag an assembly of that name that exists is kept.
// - Its proxies: one proxy class per service that has a SOAP port, named by the service as a
//   Quillon identifier (distinct, never a reserved word); its structures: the document's
//   structure types. wsnet_GetProxyName lists the proxies first, then the structures.
// - A proxy's definition is the Quillon proxy object of the service's first SOAP port, named
//   the prefix followed by the proxy's name; a structure's is its structure source.
// - Methods are the operations of that port, parameters their input parameters, method
//   definitions the proxy's prototypes of the operation, method structure definitions the
//   structures a prototype names, fields the members of a structure.
//
// Each name getter answers from the list its count call opened last. Only file:// documents
// load (no network client is linked). Built in three forms: the complete engine, the
// alternative build (the same engine under another file name), and one that lacks
// wsnet_NewAppDomain (ZV_NETENGINE_PARTIAL).
#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineTexts.h"
#include "QuillonIdentifiers.h"
#include "QuillonText.h"
#include "WMSOAPWSDLClient.h"
#include "host/ZVTypes.h"
#include "zv/utf8.h"

namespace {

using zvengine::AnswerText;

struct Proxy {
  std::u16string Name;  // the proxy class
  std::u16string Service;
  std::u16string Port;  // the service's first SOAP port
};

// What one reading of the document gives.
struct Document {
  std::unique_ptr<WMSOAPWSDLClient> Client;
  std::vector<Proxy> Proxies;
  std::vector<std::u16string> StructNames;
  std::vector<std::u16string> StructSources;
  std::map<std::u16string, std::u16string> Definitions;  // generated proxy sources by object name
};

struct EngineState {
  std::u16string Folder;
  std::u16string Location;
  std::u16string Prefix;
  std::u16string DllName;
  std::u16string LibraryFolder;
  std::u16string LastError;
  std::unique_ptr<Document> Loaded;  // of Location; none until a query needs it
  std::vector<std::u16string> Methods, Parameters, MethodDefinitions, MethodStructures, Fields;
};

EngineState& State() {
  static EngineState* state = new EngineState;  // kept to the end of the process, as the real engine's
  return *state;
}

template <typename Body>
auto guarded(Body body, decltype(body()) failure) -> decltype(body()) {
  return zvengine::Guarded(State().LastError, body, failure);
}

std::u16string textOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

std::int32_t textAt(const std::vector<std::u16string>& texts, std::int32_t index, char16_t* buffer) {
  return index < 0 || index >= static_cast<std::int32_t>(texts.size()) ? 0 : AnswerText(texts[index], buffer);
}

std::int32_t opened(std::vector<std::u16string>& list, std::vector<std::u16string> items) {
  list = std::move(items);
  return static_cast<std::int32_t>(list.size());
}

std::int32_t failWith(const std::u16string& message, std::int32_t answer = -1) {
  State().LastError = message;
  return answer;
}

// Reads the document at the location into a new model; null with the error text set.
std::unique_ptr<Document> readDocument(const std::u16string& location) {
  auto document = std::make_unique<Document>();
  document->Client = std::make_unique<WMSOAPWSDLClient>();
  WMSOAPWSDLClient& client = *document->Client;
  if (location.empty() || !client.LoadWSDL(zvengine::AnsiText(location.c_str()))) {
    State().LastError = u"Cannot get WSDL file " + location;
    return nullptr;
  }
  client.GetStructDefinition(document->StructSources);
  QuillonIdentifiers names;
  for (const std::u16string& source : document->StructSources) {
    document->StructNames.push_back(zvengine::DeclaredName(source));
    names.Reserve(document->StructNames.back());
  }
  std::u16string services;
  client.GetServiceList(services);
  for (const std::u16string& service : zvengine::Words(services)) {
    std::u16string ports;
    client.GetPortList(service, ports);
    for (const std::u16string& port : zvengine::Words(ports))
      if (client.ReadServiceDesc(service, port)) {
        document->Proxies.push_back({names.Identifier(service), service, port});
        break;
      }
  }
  return document;
}

// The model of the current location, read when first needed.
Document* document() {
  EngineState& state = State();
  if (!state.Loaded)
    state.Loaded = readDocument(state.Location);
  return state.Loaded.get();
}

const Proxy* findProxy(const char16_t* name) {
  Document* doc = document();
  if (doc && name)
    for (const Proxy& proxy : doc->Proxies)
      if (proxy.Name == name)
        return &proxy;
  return nullptr;
}

std::int32_t structIndex(const char16_t* name) {
  Document* doc = document();
  if (doc && name)
    for (std::size_t i = 0; i < doc->StructNames.size(); ++i)
      if (doc->StructNames[i] == name)
        return static_cast<std::int32_t>(i);
  return -1;
}

// The proxy object source of a proxy under the current prefix, generated once per name.
const std::u16string* proxySource(const Proxy& proxy) {
  Document& doc = *document();
  const std::u16string object = IdentifierText(State().Prefix) + proxy.Name;
  auto found = doc.Definitions.find(object);
  if (found != doc.Definitions.end())
    return &found->second;
  std::u16string source;
  if (!doc.Client->ReadServiceDesc(proxy.Service, proxy.Port) || !doc.Client->GetDescription(object, source))
    return nullptr;
  return &doc.Definitions.emplace(object, std::move(source)).first->second;
}

std::vector<std::u16string> lines(const std::u16string& text) {
  std::vector<std::u16string> out;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos)
      end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool isIdentifierChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7f;
}

bool namesWord(const std::u16string& text, const std::u16string& word) {
  for (std::size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + 1))
    if ((at == 0 || !isIdentifierChar(text[at - 1])) &&
        (at + word.size() == text.size() || !isIdentifierChar(text[at + word.size()])))
      return true;
  return false;
}

// The proxy's prototypes of an operation: the lines whose alias text begins with its name.
std::vector<std::u16string> prototypesOf(const Proxy& proxy, const std::u16string& method) {
  std::vector<std::u16string> out;
  if (const std::u16string* source = proxySource(proxy))
    for (const std::u16string& line : lines(*source))
      if (line.find(u" alias for \"" + method + u"(") != std::u16string::npos)
        out.push_back(line);
  return out;
}

// The members a structure source declares: the last word of each line of its type block.
std::vector<std::u16string> fieldsOf(const std::u16string& source) {
  std::vector<std::u16string> out;
  bool inType = false;
  for (const std::u16string& line : lines(source)) {
    if (line.rfind(u"global type ", 0) == 0) {
      inType = true;
      continue;
    }
    if (!inType)
      continue;
    if (line.rfind(u"end type", 0) == 0)
      break;
    std::u16string declaration = line.substr(0, line.find(u'['));
    while (!declaration.empty() && (declaration.back() == u' ' || declaration.back() == u'\t'))
      declaration.pop_back();
    const std::size_t blank = declaration.find_last_of(u" \t");
    if (blank != std::u16string::npos && blank + 1 < declaration.size())
      out.push_back(declaration.substr(blank + 1));
  }
  return out;
}

bool endsWithDll(const std::u16string& name) {
  if (name.size() < 4)
    return false;
  std::u16string end = name.substr(name.size() - 4);
  for (char16_t& c : end)
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  return end == u".dll";
}

std::u16string suggestedName(const Document& doc) {
  return (doc.Proxies.empty() ? std::u16string(u"WebService") : doc.Proxies.front().Name) + u".dll";
}

// Where the assembly of a name goes: ".dll" added when missing, a bare name in the working folder.
std::u16string assemblyPath(std::u16string name, const Document& doc) {
  if (name.empty())
    name = suggestedName(doc);
  if (!endsWithDll(name))
    name += u".dll";
  const bool bare = name.find_first_of(u"\\/:") == std::u16string::npos;
  return bare && !State().Folder.empty() ? State().Folder + u"\\" + name : name;
}

bool fileExists(const std::u16string& path) {
  return GetFileAttributesW(zv::wide(path.c_str())) != INVALID_FILE_ATTRIBUTES;
}

// The assembly: what the engine built from the document, one line per proxy and structure.
bool writeAssembly(const std::u16string& path, const Document& doc) {
  const std::size_t slash = path.find_last_of(u"\\/");
  if (slash != std::u16string::npos)
    CreateDirectoryW(zv::wide(path.substr(0, slash).c_str()), nullptr);
  std::u16string text = u"assembly " + path + u"\nwsdl " + State().Location + u"\n";
  for (const Proxy& proxy : doc.Proxies)
    text += u"proxy " + proxy.Name + u"\n";
  for (const std::u16string& name : doc.StructNames)
    text += u"structure " + name + u"\n";
  const std::string bytes = zv::Utf8FromWide(text);
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  DWORD written = 0;
  const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                     written == bytes.size();
  CloseHandle(file);
  return whole;
}

// A count over a proxy the engine knows; -1 with the error text for any other name.
template <typename Count>
std::int32_t proxyCount(const char16_t* proxyName, Count count) {
  return guarded(
      [&]() -> std::int32_t {
        const Proxy* proxy = findProxy(proxyName);
        return proxy ? count(*proxy) : failWith(u"No proxy named " + textOf(proxyName));
      },
      -1);
}

}  // namespace

#define NET_EXPORT extern "C" __declspec(dllexport) std::int32_t ZV_STDCALL

NET_EXPORT wsnet_init(const char16_t* folder) {
  if (!folder || !*folder)
    return failWith(u"No working folder.");
  State().Folder = folder;
  return 0;
}
NET_EXPORT wsnet_init1(const char16_t* folder) { return wsnet_init(folder); }
NET_EXPORT wsnet_uninit() {
  State() = EngineState();
  return 0;
}
NET_EXPORT wsnet_getWSDLLocation(char16_t* buffer) { return AnswerText(State().Location, buffer); }
NET_EXPORT wsnet_setWSDLLocation(const char16_t* location) {
  if (!location || !*location)
    return failWith(u"No WSDL location.");
  EngineState& state = State();
  if (state.Location != location)
    state.Loaded.reset();
  state.Location = location;
  return 0;
}
NET_EXPORT wsnet_setPrefix(const char16_t* prefix) {
  State().Prefix = textOf(prefix);
  return 0;
}
NET_EXPORT wsnet_setZVLName(const char16_t* folder) {
  State().LibraryFolder = textOf(folder);
  return 0;
}
NET_EXPORT wsnet_setDllName(const char16_t* name) {
  State().DllName = textOf(name);
  return 0;
}
NET_EXPORT wsnet_getLastError(char16_t* buffer) { return AnswerText(State().LastError, buffer); }
// Reads the document afresh and builds the assembly under the name given.
NET_EXPORT wsnet_GenerateCSCode(const char16_t* assembly, std::int32_t generate) {
  return guarded(
      [&]() -> std::int32_t {
        EngineState& state = State();
        if (state.Location.empty())
          return failWith(u"No WSDL location.", -3);
        state.Loaded = readDocument(state.Location);
        if (!state.Loaded)
          return -3;
        const std::u16string path = assemblyPath(textOf(assembly), *state.Loaded);
        if ((generate || !fileExists(path)) && !writeAssembly(path, *state.Loaded))
          return failWith(u"Cannot write the assembly " + path, -3);
        state.DllName = path;
        return 0;
      },
      -3);
}
NET_EXPORT wsnet_getSuggestedDllName(char16_t* buffer) {
  return guarded([&] { return document() ? AnswerText(suggestedName(*document()), buffer) : 0; }, 0);
}
NET_EXPORT wsnet_GetProxyCount() {
  return guarded(
      [&]() -> std::int32_t {
        const Document* doc = document();
        return doc ? static_cast<std::int32_t>(doc->Proxies.size() + doc->StructNames.size()) : 0;
      },
      0);
}
NET_EXPORT wsnet_GetProxyName(std::int32_t index, char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        const Document* doc = document();
        if (!doc || index < 0)
          return 0;
        const auto proxies = static_cast<std::int32_t>(doc->Proxies.size());
        return index < proxies ? AnswerText(doc->Proxies[index].Name, buffer)
                               : textAt(doc->StructNames, index - proxies, buffer);
      },
      0);
}
NET_EXPORT wsnet_GetMethodCount(const char16_t* proxyName) {
  return proxyCount(proxyName, [&](const Proxy& proxy) -> std::int32_t {
    std::vector<std::u16string> names;
    if (document()->Client->ReadServiceDesc(proxy.Service, proxy.Port))
      if (const WMSOAPBindingHandler* binding = document()->Client->FindSelectedBinding())
        for (const auto& operation : binding->operations)
          names.push_back(operation.first);
    return opened(State().Methods, std::move(names));
  });
}
NET_EXPORT wsnet_GetMethodName(std::int32_t index, char16_t* buffer) { return textAt(State().Methods, index, buffer); }
NET_EXPORT wsnet_GetParameterCount(const char16_t* proxyName, const char16_t* method) {
  return proxyCount(proxyName, [&](const Proxy& proxy) -> std::int32_t {
    WMSOAPWSDLClient& client = *document()->Client;
    const std::u16string operation = textOf(method);
    if (!client.ReadServiceDesc(proxy.Service, proxy.Port) || !client.FindInputMessage(operation))
      return failWith(u"No method " + operation + u" in " + proxy.Name);
    std::vector<std::u16string> names;
    std::u16string name;
    std::int32_t position = 0;
    for (bool more = client.GetFirstInParamName(operation, name, position); more;
         more = client.GetNextInParamName(operation, name, position))
      names.push_back(name);
    return opened(State().Parameters, std::move(names));
  });
}
NET_EXPORT wsnet_GetParameterName(std::int32_t index, char16_t* buffer) {
  return textAt(State().Parameters, index, buffer);
}
NET_EXPORT wsnet_GetMethodDefinitionCount(const char16_t* proxyName, const char16_t* method) {
  return proxyCount(proxyName, [&](const Proxy& proxy) {
    return opened(State().MethodDefinitions, prototypesOf(proxy, textOf(method)));
  });
}
NET_EXPORT wsnet_GetMethodDefinition(std::int32_t index, char16_t* buffer) {
  return textAt(State().MethodDefinitions, index, buffer);
}
NET_EXPORT wsnet_GetMethodStructureDefinitionCount(const char16_t* proxyName, const char16_t* method) {
  return proxyCount(proxyName, [&](const Proxy& proxy) {
    const Document& doc = *document();
    std::vector<std::u16string> sources;
    const std::vector<std::u16string> prototypes = prototypesOf(proxy, textOf(method));
    for (std::size_t i = 0; i < doc.StructNames.size(); ++i)
      for (const std::u16string& prototype : prototypes)
        if (namesWord(prototype.substr(0, prototype.find(u" alias for ")), doc.StructNames[i])) {
          sources.push_back(doc.StructSources[i]);
          break;
        }
    return opened(State().MethodStructures, std::move(sources));
  });
}
NET_EXPORT wsnet_GetMethodStructureDefinition(std::int32_t index, char16_t* buffer) {
  return textAt(State().MethodStructures, index, buffer);
}
NET_EXPORT wsnet_GetFieldCount(const char16_t* structure) {
  return guarded(
      [&]() -> std::int32_t {
        const std::int32_t index = structIndex(structure);
        if (index < 0)
          return failWith(u"No structure named " + textOf(structure));
        return opened(State().Fields, fieldsOf(document()->StructSources[index]));
      },
      -1);
}
NET_EXPORT wsnet_GetFieldName(std::int32_t index, char16_t* buffer) { return textAt(State().Fields, index, buffer); }
NET_EXPORT wsnet_GetProxyDefinition(const char16_t* name, char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        if (const Proxy* proxy = findProxy(name)) {
          const std::u16string* source = proxySource(*proxy);
          return source ? AnswerText(*source, buffer) : failWith(u"No proxy source for " + proxy->Name, 0);
        }
        const std::int32_t index = structIndex(name);
        if (index >= 0)
          return AnswerText(document()->StructSources[index], buffer);
        return failWith(u"No proxy or structure named " + textOf(name), 0);
      },
      0);
}
NET_EXPORT wsnet_IsProxyOrStruct(const char16_t* name) {
  return guarded([&] { return findProxy(name) ? 1 : structIndex(name) >= 0 ? 0 : -1; }, -1);
}
NET_EXPORT wsnet_getDllName(char16_t* buffer) { return AnswerText(State().DllName, buffer); }
NET_EXPORT wsnet_getDllManagedName(char16_t* buffer) { return AnswerText(u"", buffer); }
NET_EXPORT wsnet_getManagedPrefix(char16_t* buffer) { return AnswerText(u"", buffer); }
NET_EXPORT wsnet_getPrefix(char16_t* buffer) { return AnswerText(State().Prefix, buffer); }
#ifndef ZV_NETENGINE_PARTIAL
NET_EXPORT wsnet_NewAppDomain() { return 0; }
#endif
