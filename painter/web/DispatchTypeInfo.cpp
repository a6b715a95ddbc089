/*
 * Loads an interface's type information once, in the constructor, and answers the IDispatch calls
 * from it, holding one reference until the destructor. A failed load leaves the pointer null,
 * which each operation checks for itself.
 */
#include "DispatchTypeInfo.h"

#include "PainterHelpers.h"
#include "host/ZVDebugObjects.h"

DispatchTypeInfo::DispatchTypeInfo(REFIID iid) noexcept {
  ITypeLib* library = nullptr;
  if (FAILED(LoadRegTypeLib(AsIid(zvguid::LIBID_ZolvarIde), 17, 0, 0, &library)) || !library)
    return;
  if (FAILED(library->GetTypeInfoOfGuid(iid, &typeInfo_)))
    typeInfo_ = nullptr;
  library->Release();
}

DispatchTypeInfo::~DispatchTypeInfo() {
  if (typeInfo_)
    typeInfo_->Release();
}

// Without type information this still succeeds, with a count of 0.
HRESULT DispatchTypeInfo::GetTypeInfoCount(UINT* count) const noexcept {
  if (!count)
    return E_POINTER;
  *count = typeInfo_ ? 1 : 0;
  return S_OK;
}

HRESULT DispatchTypeInfo::GetTypeInfo(UINT index, ITypeInfo** out) const noexcept {
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (index != 0)
    return DISP_E_BADINDEX;
  if (!typeInfo_)
    return E_NOTIMPL;
  // The caller receives a reference of its own and has to release it.
  typeInfo_->AddRef();
  *out = typeInfo_;
  return S_OK;
}

HRESULT DispatchTypeInfo::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) const noexcept {
  if (!IsEqualIID(iid, IID_NULL))
    return DISP_E_UNKNOWNINTERFACE;
  return typeInfo_ ? typeInfo_->GetIDsOfNames(names, count, ids) : E_NOTIMPL;
}

HRESULT DispatchTypeInfo::Invoke(void* object, DISPID member, REFIID iid, WORD flags, DISPPARAMS* parameters,
                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) const noexcept {
  if (!IsEqualIID(iid, IID_NULL))
    return DISP_E_UNKNOWNINTERFACE;
  if (!typeInfo_)
    return E_NOTIMPL;
  // Clears the thread's error object, so that an error found there afterwards does not stem from
  // an earlier call.
  SetErrorInfo(0, nullptr);
  return typeInfo_->Invoke(object, member, flags, parameters, result, exception, argumentError);
}
