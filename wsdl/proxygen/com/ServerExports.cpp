// The four entry points of the in-process server and the module's entry.
#include <windows.h>

#include "wsproxylib.h"

#include "AnsiCodePageWin.h"
#include "ModuleState.h"
#include "RegistrationScript.h"
#include "WMWSDLclientobjFactory.h"

namespace {

WMWSDLclientobjFactory factory;
// Texts the reader hands to ANSI consumers follow the system's code page, not the portable Latin-1 default.
const WMWindowsAnsiCodePage systemCodePage;
constexpr int kRegistrationScriptId = 101;

HRESULT RunScript(wsproxy::RegistrationMode mode) {
  const std::wstring script = wsproxy::LoadRegistrationScript(wsproxy::ModuleInstance(), kRegistrationScriptId);
  if (script.empty())
    return E_UNEXPECTED;
  return wsproxy::RunRegistrationScript(script, wsproxy::ModulePath(), mode);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    wsproxy::SetModuleInstance(instance);
    InstallAnsiCodePage(&systemCodePage);
  }
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (!IsEqualCLSID(clsid, CLSID_WMWSDLclientobj))
    return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, object);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return wsproxy::ModuleLocked() ? S_FALSE : S_OK; }

// The registry script first, then the type library from the module's TYPELIB resource 1.
extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() {
  try {
    HRESULT result = RunScript(wsproxy::RegistrationMode::Register);
    if (FAILED(result))
      return result;
    ITypeLib* library = nullptr;
    result = LoadTypeLibEx(wsproxy::ModulePath().c_str(), REGKIND_REGISTER, &library);
    if (library)
      library->Release();
    return SUCCEEDED(result) ? S_OK : result;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

// The type library's registration stays in place.
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() {
  try {
    RunScript(wsproxy::RegistrationMode::Unregister);
  } catch (...) {
  }
  return S_OK;
}
