// The class object of WMWSDLclientobj, handed out by DllGetClassObject. It lives as long as
// the module (a static object): its references do not count, its LockServer does.
#pragma once

#include <windows.h>
#include <unknwn.h>

class WMWSDLclientobjFactory : public IClassFactory {
public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};
