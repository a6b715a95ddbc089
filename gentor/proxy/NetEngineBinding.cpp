/*
 * Loads the engine library, resolves its entry points into a table and copies texts by the
 * two-call protocol.
 */
#include "NetEngineBinding.h"

#include <cstring>

// The order must match NetEntry, because the enum value is the index for both name and address:
// NetUninit is 2, and so is "wsnet_uninit".
const std::array<const char*, NetEntryCount> kNetEntryNames = {
    "wsnet_init",
    "wsnet_init1",
    "wsnet_uninit",
    "wsnet_getWSDLLocation",
    "wsnet_setWSDLLocation",
    "wsnet_setPrefix",
    "wsnet_setZVLName",
    "wsnet_setDllName",
    "wsnet_getLastError",
    "wsnet_GenerateCSCode",
    "wsnet_getSuggestedDllName",
    "wsnet_GetProxyCount",
    "wsnet_GetProxyName",
    "wsnet_GetMethodCount",
    "wsnet_GetMethodName",
    "wsnet_GetParameterCount",
    "wsnet_GetParameterName",
    "wsnet_GetMethodDefinitionCount",
    "wsnet_GetMethodDefinition",
    "wsnet_GetMethodStructureDefinitionCount",
    "wsnet_GetMethodStructureDefinition",
    "wsnet_GetFieldCount",
    "wsnet_GetFieldName",
    "wsnet_GetProxyDefinition",
    "wsnet_IsProxyOrStruct",
    "wsnet_getDllName",
    "wsnet_getDllManagedName",
    "wsnet_getManagedPrefix",
    "wsnet_getPrefix",
    "wsnet_NewAppDomain",
};

const char16_t* NetEngineLibraryName(std::uint32_t sessionFlags) {
  return (sessionFlags & 0x8) ? u"wsdlnetenginealt.dll" : u"wsdlnetengine.dll";
}

bool NetEngineBinding::Bind(std::uint32_t sessionFlags) {
  // Once bound, later session flags no longer matter; the library chosen first stays.
  if (usable_)
    return true;
  void* library = loader_.Load(NetEngineLibraryName(sessionFlags));
  if (!library)
    return false;
  // Addresses are gathered in a local table, so a failed attempt leaves the members untouched and
  // the next call starts afresh.
  std::array<void*, NetEntryCount> entries = {};
  for (int i = 0; i < NetEntryCount; ++i) {
    entries[i] = loader_.Resolve(library, kNetEntryNames[i]);
    if (!entries[i]) {
      loader_.Free(library);  // all or none: no reference is kept for a partial table
      return false;
    }
  }
  library_ = library;
  entries_ = entries;
  usable_ = true;
  return true;
}

std::int32_t CopyProtocolText(const char16_t* text, char16_t* buffer) {
  std::int32_t length = 0;
  while (text[length] != 0)
    ++length;
  // Without a buffer the text is only measured, which lets a caller learn the size first;
  // kNetMissingText gives 41 either way.
  if (buffer)
    std::memcpy(buffer, text, static_cast<std::size_t>(length) * sizeof(char16_t));
  return length;
}
