// Life, interface map and dispatch of the COM object.
#include "WMWSDLclientobj.h"

#include "ByRefArguments.h"
#include "ModuleState.h"

#include <new>

// Turns a new object into the pointer the caller asked for. A refused iid takes the inner count
// from 1 back to 0 and so destroys the object; an accepted one leaves the caller's reference
// alone.
HRESULT WMWSDLclientobj::Create(IUnknown* outer, REFIID iid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  // Every pointer but the inner IUnknown passes its counting to the outer object, so an aggregate
  // given another interface first would have no means to release this object.
  if (outer && !IsEqualIID(iid, IID_IUnknown))
    return CLASS_E_NOAGGREGATION;
  WMWSDLclientobj* created = nullptr;
  try {
    created = new WMWSDLclientobj(outer);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  // The creation's own reference keeps the object alive through a refused QueryInterface.
  created->inner_.AddRef();
  const HRESULT result = created->inner_.QueryInterface(iid, object);
  created->inner_.Release();
  return result;
}

// The outer pointer is kept without AddRef: the aggregate owns this object, and a counted
// reference back would keep both alive for ever.
WMWSDLclientobj::WMWSDLclientobj(IUnknown* outer)
    : inner_(*this), outer_(outer ? outer : &inner_), engine_(std::make_unique<WMSOAPWSDLClient>()) {
  // The engine holds the address of http_, which is declared before engine_ and therefore
  // destroyed after it.
  engine_->SetHttpSource(&http_);
  // Locking comes last: if making the engine throws, the destructor does not run, and the module's
  // lock count stays balanced.
  wsproxy::LockModule();
}

WMWSDLclientobj::~WMWSDLclientobj() {
  if (dispatchInfo_)
    dispatchInfo_->Release();
  if (tableInfo_)
    tableInfo_->Release();
  wsproxy::UnlockModule();
}

// The one place that decides which interfaces exist. IUnknown yields the inner object itself, the
// others the dual interface.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::InnerUnknown::QueryInterface(REFIID iid, void** object) {
  if (!object)
    return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown))
    *object = static_cast<IUnknown*>(this);
  else if (IsEqualIID(iid, IID_IWMWSDLclientobj) || IsEqualIID(iid, IID_IDispatch))
    *object = static_cast<IWMWSDLclientobj*>(&object_);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // AddRef goes through the pointer handed out, so an interface of an aggregated object counts on
  // the outer object and not here.
  static_cast<IUnknown*>(*object)->AddRef();
  return S_OK;
}

// Every call comes on the apartment's thread: a plain count.
ULONG STDMETHODCALLTYPE WMWSDLclientobj::InnerUnknown::AddRef() { return ++object_.references_; }

// The count is copied to a local first, because object_ is gone after the delete.
ULONG STDMETHODCALLTYPE WMWSDLclientobj::InnerUnknown::Release() {
  const ULONG left = --object_.references_;
  if (left == 0)
    delete &object_;
  return left;
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::QueryInterface(REFIID iid, void** object) {
  return outer_->QueryInterface(iid, object);
}
ULONG STDMETHODCALLTYPE WMWSDLclientobj::AddRef() { return outer_->AddRef(); }
ULONG STDMETHODCALLTYPE WMWSDLclientobj::Release() { return outer_->Release(); }

// Both descriptions are stored together at the very end, so a failure leaves both null and the
// next call tries again.
HRESULT WMWSDLclientobj::LoadTypeInfo() {
  if (tableInfo_)
    return S_OK;
  ITypeLib* library = nullptr;
  HRESULT result = LoadRegTypeLib(LIBID_WSPROXYLIBLib, 1, 0, 0x409, &library);
  if (FAILED(result))  // not registered (yet): the module carries its own copy
    result = LoadTypeLibEx(wsproxy::ModulePath().c_str(), REGKIND_NONE, &library);
  if (FAILED(result))
    return result;
  ITypeInfo* dispatch = nullptr;
  result = library->GetTypeInfoOfGuid(IID_IWMWSDLclientobj, &dispatch);
  library->Release();
  if (FAILED(result))
    return result;
  // A dual interface is described twice; Invoke calls through the table's description, so
  // that the call reaches this object's methods and not IDispatch::Invoke again.
  ITypeInfo* table = nullptr;
  HREFTYPE reference = 0;
  // Index -1 asks a dual interface's dispatch description for its other half, the vtable
  // description.
  result = dispatch->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference);
  if (SUCCEEDED(result))
    result = dispatch->GetRefTypeInfo(reference, &table);
  if (FAILED(result)) {
    dispatch->Release();
    return result;
  }
  dispatchInfo_ = dispatch;
  tableInfo_ = table;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetTypeInfoCount(UINT* count) {
  if (!count)
    return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
  if (!info)
    return E_POINTER;
  *info = nullptr;
  if (index != 0)
    return DISP_E_BADINDEX;
  const HRESULT result = LoadTypeInfo();
  if (FAILED(result))
    return result;
  // The caller gets a reference of its own; the cached one is released by the destructor.
  dispatchInfo_->AddRef();
  *info = dispatchInfo_;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                                         DISPID* ids) {
  if (!IsEqualIID(iid, IID_NULL))
    return DISP_E_UNKNOWNINTERFACE;
  const HRESULT result = LoadTypeInfo();
  if (FAILED(result))
    return result;
  return DispGetIDsOfNames(tableInfo_, names, count, ids);
}

// Arguments are converted to what the method's description expects before the call, and answers
// reach the caller's variables afterwards, only when the call succeeded.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                                  VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  if (!IsEqualIID(iid, IID_NULL))
    return DISP_E_UNKNOWNINTERFACE;
  const HRESULT loaded = LoadTypeInfo();
  if (FAILED(loaded))
    return loaded;
  try {
    WMByRefArguments arguments;
    HRESULT prepared = arguments.Prepare(tableInfo_, id, params, argumentError);
    if (FAILED(prepared))
      return prepared;
    const HRESULT invoked = tableInfo_->Invoke(static_cast<IWMWSDLclientobj*>(this), id, flags,
                                               arguments.Params(), result, exception, argumentError);
    if (SUCCEEDED(invoked))
      arguments.WriteBack();
    return invoked;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}
