// The module's registration script (resource REGISTRY 101), in the usual registrar form:
//
//   HKCR
//   {
//       NoRemove CLSID { ForceRemove {guid} = s 'text' { InprocServer32 = s '%MODULE%' { val ThreadingModel = s 'Apartment' } } }
//   }
//
// Registering creates every key with its default value and named values; a ForceRemove key is
// deleted with everything below it before it is written again. Unregistering deletes every key
// with everything below it, except NoRemove keys, which are only walked into. %MODULE% stands
// for the module's full path.
#pragma once

#include <windows.h>

#include <string>

namespace wsproxy {

enum class RegistrationMode { Register, Unregister };

// Runs the script text. Registration answers the first failure code (S_OK when all went in);
// unregistration deletes what it can and answers a script that does not parse only.
HRESULT RunRegistrationScript(const std::wstring& script, const std::wstring& modulePath, RegistrationMode mode);

// The text of the module's REGISTRY resource; empty when it is missing.
std::wstring LoadRegistrationScript(HINSTANCE module, int resourceId);

}  // namespace wsproxy
