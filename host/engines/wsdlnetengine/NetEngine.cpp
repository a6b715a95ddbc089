// Stand-in for the outside .NET WSDL engine: its 30 entry points with the two-call text protocol
// (no buffer: the length; a buffer of length + 1 characters: the text and its length). It keeps
// the texts it is given and answers from them; it generates no code. Built in three forms: the
// complete engine, the alternative build (ZV_NETENGINE_ALT: it names itself differently), and one
// that lacks wsnet_NewAppDomain (ZV_NETENGINE_PARTIAL).
#include <cstdint>
#include <cstring>
#include <string>

#include "host/ZVTypes.h"

namespace {

struct EngineState {
  std::u16string Folder;
  std::u16string Location;
  std::u16string Prefix;
  std::u16string DllName;
  std::u16string LastError;
};

EngineState& State() {
  static EngineState state;
  return state;
}

std::u16string textOf(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

std::int32_t answerText(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.c_str(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::int32_t store(std::u16string& field, const char16_t* text) {
  field = textOf(text);
  return 0;
}

#ifdef ZV_NETENGINE_ALT
constexpr char16_t kEngineName[] = u"wsdlnetenginealt";
#else
constexpr char16_t kEngineName[] = u"wsdlnetengine";
#endif

}  // namespace

#define NET_EXPORT extern "C" __declspec(dllexport) std::int32_t ZV_STDCALL

NET_EXPORT wsnet_init(const char16_t* folder) {
  if (!folder || !*folder) {
    State().LastError = u"No working folder.";
    return -1;
  }
  return store(State().Folder, folder);
}
NET_EXPORT wsnet_init1(const char16_t* folder) { return wsnet_init(folder); }
NET_EXPORT wsnet_uninit() {
  State() = EngineState();
  return 0;
}
NET_EXPORT wsnet_getWSDLLocation(char16_t* buffer) { return answerText(State().Location, buffer); }
NET_EXPORT wsnet_setWSDLLocation(const char16_t* location) { return store(State().Location, location); }
NET_EXPORT wsnet_setPrefix(const char16_t* prefix) { return store(State().Prefix, prefix); }
NET_EXPORT wsnet_setZVLName(const char16_t* folder) { return store(State().Folder, folder); }
NET_EXPORT wsnet_setDllName(const char16_t* name) { return store(State().DllName, name); }
NET_EXPORT wsnet_getLastError(char16_t* buffer) { return answerText(State().LastError, buffer); }
// No code is generated here: a document that was never set is the one failure.
NET_EXPORT wsnet_GenerateCSCode(const char16_t* assembly, std::int32_t) {
  if (State().Location.empty()) {
    State().LastError = u"No WSDL location.";
    return -3;
  }
  if (assembly && *assembly)
    State().DllName = assembly;
  return 0;
}
NET_EXPORT wsnet_getSuggestedDllName(char16_t* buffer) {
  return answerText(State().DllName.empty() ? std::u16string(kEngineName) + u"proxy.dll" : State().DllName, buffer);
}
NET_EXPORT wsnet_GetProxyCount() { return 0; }
NET_EXPORT wsnet_GetProxyName(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetMethodCount(const char16_t*) { return 0; }
NET_EXPORT wsnet_GetMethodName(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetParameterCount(const char16_t*, const char16_t*) { return 0; }
NET_EXPORT wsnet_GetParameterName(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetMethodDefinitionCount(const char16_t*, const char16_t*) { return 0; }
NET_EXPORT wsnet_GetMethodDefinition(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetMethodStructureDefinitionCount(const char16_t*, const char16_t*) { return 0; }
NET_EXPORT wsnet_GetMethodStructureDefinition(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetFieldCount(const char16_t*) { return 0; }
NET_EXPORT wsnet_GetFieldName(std::int32_t, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_GetProxyDefinition(const char16_t*, char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_IsProxyOrStruct(const char16_t*) { return -1; }
NET_EXPORT wsnet_getDllName(char16_t* buffer) { return answerText(std::u16string(kEngineName) + u".dll", buffer); }
NET_EXPORT wsnet_getDllManagedName(char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_getManagedPrefix(char16_t* buffer) { return answerText(u"", buffer); }
NET_EXPORT wsnet_getPrefix(char16_t* buffer) { return answerText(State().Prefix, buffer); }
#ifndef ZV_NETENGINE_PARTIAL
NET_EXPORT wsnet_NewAppDomain() { return 0; }
#endif
