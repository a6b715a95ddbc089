/*
 * Hands out objects through the standard class factory interface while being itself a static
 * object: its reference counts are constants, and creation goes straight to
 * WMWSDLclientobj::Create. What keeps the module loaded is living objects and LockServer calls.
 */
#include "WMWSDLclientobjFactory.h"

#include "ModuleState.h"
#include "WMWSDLclientobj.h"

HRESULT STDMETHODCALLTYPE WMWSDLclientobjFactory::QueryInterface(REFIID iid, void** object) {
  if (!object)
    return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

// The constants only have to be nonzero, as there is nothing to destroy.
ULONG STDMETHODCALLTYPE WMWSDLclientobjFactory::AddRef() { return 2; }
ULONG STDMETHODCALLTYPE WMWSDLclientobjFactory::Release() { return 1; }

HRESULT STDMETHODCALLTYPE WMWSDLclientobjFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
  return WMWSDLclientobj::Create(outer, iid, object);
}

// Each TRUE needs a matching FALSE, or the module never reports that it can be unloaded.
HRESULT STDMETHODCALLTYPE WMWSDLclientobjFactory::LockServer(BOOL lock) {
  if (lock)
    wsproxy::LockModule();
  else
    wsproxy::UnlockModule();
  return S_OK;
}
