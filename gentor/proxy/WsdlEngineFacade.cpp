/*
 * Answers questions about a WSDL by passing each one to the SOAP engine or the .NET engine and
 * turning the answers into list items, return codes and one kept error text. A load stores the
 * choice of engine in useDotNet_, and later queries and SetError read it, so a load or an attach
 * has to come first. The assembly name must be set before a .NET load, because code generation
 * uses it there. Texts come from the engines through EngineText, and lists are emptied before they
 * are filled.
 */
#include "WsdlEngineFacade.h"

namespace {

// Null and "" both become "no value"; textOf turns that back into "" for engine calls, so the
// engines get a real pointer either way.
std::optional<std::u16string> copyOf(const char16_t* text) {
  if (!text || !*text)
    return std::nullopt;
  return std::u16string(text);
}

const char16_t* textOf(const std::optional<std::u16string>& text) { return text ? text->c_str() : u""; }

constexpr char16_t kNoService[] = u"There is no service in the wsdl file";

}  // namespace

// A path of "C:\svc\a.asmx" gives "C:\svc". An empty path with the program "C:\ide\ide.exe" gives
// "C:\ide\TmpWebService". When neither holds a backslash the result is empty, without the
// subfolder.
std::u16string EngineWorkFolder(const std::u16string& path, const std::u16string& programPath) {
  const std::u16string folder = PathFolder(path);
  if (!folder.empty())
    return folder;
  const std::u16string program = PathFolder(programPath);
  return program.empty() ? program : program + u"\\TmpWebService";
}

std::u16string PathFolder(const std::u16string& path) {
  // The backslash itself is cut off, so a file in a drive's root, "C:\a.txt", gives "C:".
  const std::size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash);
}

void WsdlEngineFacade::SetError(const char16_t* fixedText) {
  // The engine is picked by useDotNet_, so that flag must already belong to the operation that
  // failed. The fixed text is used only when the engine reports no message of its own.
  std::optional<std::u16string> message =
      useDotNet_ ? EngineText([&](char16_t* b) { return net_.GetLastError(b); })
                 : EngineText([&](char16_t* b) { return soap_.GetErrorString(b); });
  error_ = (message ? *message : std::u16string(fixedText)) + u" ";
}

std::u16string WsdlEngineFacade::ProgramWorkFolder() { return EngineWorkFolder(std::u16string(), host_.ProgramPath()); }

std::u16string WsdlEngineFacade::WorkingFolder() {
  return EngineWorkFolder(host_.TargetServicePath(), host_.ProgramPath());
}

std::int32_t WsdlEngineFacade::LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                                        std::int32_t generate) {
  location_ = copyOf(location);
  // Results of the previous load are dropped first, so a load that fails leaves no assembly file
  // and no structure indices of another WSDL behind.
  assemblyFile_.reset();
  structIndex_.clear();
  structIndexRead_ = false;
  // Set before any engine call, because the SetError calls below read it to find the engine to
  // ask.
  useDotNet_ = useDotNet;
  firewall_ = firewall;
  if (!useDotNet_) {
    // The engines report in opposite senses: here non-zero means loaded, while the .NET calls
    // below return 0 for success.
    if (soap_.SetWsdlLocation(textOf(location_)) != 0)
      return 1;
    SetError(u"Fail to parse the wsdl file.");
    return 0;
  }
  // The steps build on each other: working folder, then location, then code generation. The first
  // failure ends the load with its own fixed text.
  if (net_.Init(WorkingFolder().c_str()) != 0) {
    SetError(u".NET runtime cannot be loaded");
    return 0;
  }
  if (net_.SetWsdlLocation(textOf(location_)) != 0) {
    SetError(u"Cannot get WSDL file");
    return 0;
  }
  if (net_.GenerateCSCode(textOf(assemblyName_), generate != 0 ? 1 : 0) != 0) {
    SetError(u"The WSDL file is invalid");
    return 0;
  }
  // Asked only after generation succeeded; an engine without a name leaves the assembly file
  // unset.
  assemblyFile_ = EngineText([&](char16_t* b) { return net_.GetDllName(b); });
  return 1;
}

// Binds the .NET engine to an assembly that already exists, without generating code. A copy beside
// the target service wins over the given path: for "D:\old\p.dll" and a service in "C:\svc",
// "C:\svc\p.dll" is used if it can be read, otherwise "D:\old\p.dll" with "D:\old" as working
// folder.
void WsdlEngineFacade::AttachAssembly(const char16_t* location, const char16_t* assemblyPath) {
  useDotNet_ = 1;
  location_ = copyOf(location);
  assemblyFile_ = copyOf(assemblyPath);
  const std::u16string assembly = assemblyFile_ ? *assemblyFile_ : std::u16string();
  const std::size_t slash = assembly.rfind(u'\\');
  const std::u16string fileName = slash == std::u16string::npos ? assembly : assembly.substr(slash + 1);
  // A bare file name has no folder of its own, so the program's TmpWebService folder stands in.
  const std::u16string ownFolder = slash == std::u16string::npos ? ProgramWorkFolder() : assembly.substr(0, slash);

  const std::u16string servicePath = host_.TargetServicePath();
  std::u16string serviceFolder = PathFolder(servicePath);
  // A service path without a backslash may still name a drive: "C:a.asmx" gives "C:", where
  // PathFolder alone would give an empty folder.
  if (servicePath.rfind(u'\\') == std::u16string::npos) {
    const std::size_t colon = servicePath.find(u':');
    serviceFolder = colon == std::u16string::npos ? std::u16string() : servicePath.substr(0, colon + 1);
  }
  const std::u16string candidate = serviceFolder + u"\\" + fileName;
  if (host_.FileReadable(candidate)) {
    net_.Init(serviceFolder.c_str());
    net_.SetWsdlLocation(textOf(location_));
    net_.SetDllName(candidate.c_str());
  } else {
    net_.Init(ownFolder.c_str());
    net_.SetWsdlLocation(textOf(location_));
    net_.SetDllName(assembly.c_str());
  }
}

std::int32_t WsdlEngineFacade::SetAssemblyName(const char16_t* text) {
  assemblyName_ = copyOf(text);
  return 1;
}

void WsdlEngineFacade::SetPrefix(const char16_t* text) {
  prefix_ = copyOf(text);
  // An empty prefix reaches the engine as null, not as "".
  net_.SetPrefix(prefix_ ? prefix_->c_str() : nullptr);
}

std::int32_t WsdlEngineFacade::SetZVLName(const char16_t* text) {
  // Kept as well as passed on, because GetDefinition hands the folder to the .NET engine again
  // before it asks for a definition.
  libraryFolder_ = text ? text : u"";
  return net_.SetZVLName(libraryFolder_.c_str());
}

// The .NET engine's names of one kind: 1 proxies (services), 0 structures.
std::int32_t WsdlEngineFacade::NetNames(ZVGStringList& list, std::int32_t kind) {
  // This counts services and structures together. With three names of which one is a service, kind
  // 1 returns 1 and kind 0 returns 2. Only a total below 1 sets an error; finding none of the
  // wanted kind returns 0 and leaves the error text alone.
  const std::int32_t count = net_.GetProxyCount();
  if (count < 1) {
    SetError(kNoService);
    return 0;
  }
  std::int32_t added = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* b) { return net_.GetProxyName(i, b); });
    // A name counts only if it could be read, is of the wanted kind and was stored; Add answers -1
    // when memory runs out.
    if (name && net_.IsProxyOrStruct(name->c_str()) == kind && list.Add(name->c_str()) >= 0)
      ++added;
  }
  return added;
}

std::int32_t WsdlEngineFacade::GetServiceList(ZVGStringList& list) {
  list.RemoveAll();
  if (useDotNet_)
    return NetNames(list, 1);
  const std::int16_t count = soap_.GetServiceCount();
  if (count < 1) {
    SetError(kNoService);
    return 0;
  }
  for (std::int16_t i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* b) { return soap_.GetServiceName(i, b); });
    // An unreadable name is added as an empty item, which keeps list positions in step with the
    // engine's indices.
    list.Add(name ? name->c_str() : u"");
  }
  return count;
}

std::int32_t WsdlEngineFacade::GetPortList(const char16_t* service, ZVGStringList& list) {
  list.RemoveAll();
  // Ports are listed for the SOAP engine only; with .NET the list stays empty and no error is set.
  if (useDotNet_)
    return 0;
  const std::int16_t count = soap_.GetPortCount(service ? service : u"");
  if (count < 1) {
    SetError(u"There is no port for the specified service");
    return 0;
  }
  for (std::int16_t i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* b) { return soap_.GetPortName(service ? service : u"", i, b); });
    list.Add(name ? name->c_str() : u"");
  }
  return count;
}

std::int32_t WsdlEngineFacade::GetStructList(ZVGStringList& list) {
  list.RemoveAll();
  if (useDotNet_)
    return NetNames(list, 0);
  // Unlike services and ports, having no structures is a normal answer: 0 is returned without an
  // error.
  const std::int16_t count = soap_.GetStructCount();
  for (std::int16_t i = 0; i < count; ++i) {
    const auto name = EngineText([&](char16_t* b) { return soap_.GetStructName(i, b); });
    list.Add(name ? name->c_str() : u"");
  }
  return count;
}

std::int32_t WsdlEngineFacade::GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                            ZVGStringList* list) {
  // A missing argument is refused before the list is touched. Past this point the list is emptied,
  // so a failed generation leaves it empty; success leaves one item holding the whole proxy text.
  if (!service || !port || !proxy || !list)
    return -1;
  list->RemoveAll();
  const auto text = EngineText([&](char16_t* b) { return soap_.GetProxyString(service, port, proxy, b); });
  if (!text) {
    SetError(u"Fail to generate proxy for the port");
    return -1;
  }
  list->Add(text->c_str());
  return 1;
}

std::int32_t WsdlEngineFacade::GetDefinition(const char16_t* givenName, ZVGStringList* list) {
  // A copy: the name may be one of the list's own strings, which emptying the list frees.
  const std::u16string wanted = givenName ? givenName : u"";
  // Null is kept apart from "" here: the .NET branch asks for "" in its place, while the SOAP
  // branch refuses it with -1.
  const char16_t* name = givenName ? wanted.c_str() : nullptr;
  if (useDotNet_) {
    if (list)
      list->RemoveAll();
    if (net_.GetProxyCount() < 1) {
      SetError(kNoService);
      return 0;
    }
    net_.SetZVLName(libraryFolder_.c_str());
    const auto text = EngineText([&](char16_t* b) { return net_.GetProxyDefinition(name ? name : u"", b); });
    // Failure is 0 in this branch but -1 in the SOAP branch; success is 1 in both.
    if (!text || !list)
      return 0;
    list->Add(text->c_str());
    return 1;
  }
  if (!name || !list)
    return -1;
  list->RemoveAll();
  // The first SOAP request after a load reads the names. emplace keeps an existing entry, so for
  // the names A, B, A the index of A stays 0. The flag, not an empty map, marks the reading as
  // done, so a WSDL without structures is not read again.
  if (!structIndexRead_) {
    const std::int16_t count = soap_.GetStructCount();
    for (std::int16_t i = 0; i < count; ++i)
      if (const auto structName = EngineText([&](char16_t* b) { return soap_.GetStructName(i, b); }))
        structIndex_.emplace(*structName, i);
    structIndexRead_ = true;
  }
  const auto found = structIndex_.find(wanted);
  if (found == structIndex_.end()) {
    SetError(u"Cannot find the specified structure name");
    return -1;
  }
  const std::int16_t index = found->second;
  const auto text = EngineText([&](char16_t* b) { return soap_.GetStructDefinition(index, b); });
  if (!text) {
    SetError(u"Fail to generate proxy for support structure");
    return -1;
  }
  list->Add(text->c_str());
  return 1;
}
