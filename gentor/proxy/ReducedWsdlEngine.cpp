/*
 * Keeps the settings it is given and puts nothing into the lists it is asked to fill. LoadWsdl or
 * AttachAssembly sets useDotNet_, and the later queries choose by that flag whether to record an
 * error text and, for definitions, which result to return. A recorded error replaces the one
 * before it.
 */
#include "ReducedWsdlEngine.h"

namespace {

// Keeps null apart from empty: a null text becomes no value.
std::optional<std::u16string> copyOf(const char16_t* text) {
  return text ? std::optional<std::u16string>(text) : std::nullopt;
}

constexpr char16_t kNoService[] = u"There is no service in the wsdl file";

}  // namespace

std::int32_t ReducedWsdlEngine::LoadWsdl(const char16_t* location, std::int32_t useDotNet, std::int32_t firewall,
                                         std::int32_t) {
  location_ = copyOf(location);
  useDotNet_ = useDotNet;
  firewall_ = firewall;
  // Success leaves an earlier error text in place.
  if (!useDotNet_)
    return 1;
  SetError(u".NET runtime cannot be loaded");
  return 0;
}

void ReducedWsdlEngine::AttachAssembly(const char16_t* location, const char16_t* assemblyPath) {
  useDotNet_ = 1;
  location_ = copyOf(location);
  assemblyFile_ = copyOf(assemblyPath);
}

std::int32_t ReducedWsdlEngine::SetAssemblyName(const char16_t* text) {
  assemblyName_ = copyOf(text);
  return 1;
}

void ReducedWsdlEngine::SetPrefix(const char16_t* text) { prefix_ = copyOf(text); }

std::int32_t ReducedWsdlEngine::SetZVLName(const char16_t* text) {
  libraryFolder_ = text ? text : u"";
  return 0;
}

std::int32_t ReducedWsdlEngine::GetServiceList(ZVGStringList&) { return 0; }

std::int32_t ReducedWsdlEngine::GetPortList(const char16_t*, ZVGStringList& list) {
  list.RemoveAll();
  // With .NET the list is emptied as well, but the error text stays as it was.
  if (!useDotNet_)
    SetError(u"There is no port for the specified service");
  return 0;
}

std::int32_t ReducedWsdlEngine::GetStructList(ZVGStringList& list) {
  list.RemoveAll();
  // The reverse of GetPortList: here only the .NET case records an error.
  if (useDotNet_)
    SetError(kNoService);
  return 0;
}

std::int32_t ReducedWsdlEngine::GetPortProxy(const char16_t* service, const char16_t* port, const char16_t* proxy,
                                             ZVGStringList* list) {
  // With an argument missing, list and error text stay untouched; the result is -1 either way.
  if (service && port && proxy && list) {
    list->RemoveAll();
    SetError(u"Fail to generate proxy for the port");
  }
  return -1;
}

std::int32_t ReducedWsdlEngine::GetDefinition(const char16_t* name, ZVGStringList* list) {
  // .NET answers 0 even without a name or list; the other case answers -1.
  if (useDotNet_) {
    if (list)
      list->RemoveAll();
    SetError(kNoService);
    return 0;
  }
  if (name && list) {
    list->RemoveAll();
    SetError(u"Cannot find the specified structure name");
  }
  return -1;
}
