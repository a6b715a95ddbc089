// The IDispatch half of the IDE's dual interfaces the painters implement (IDebugFrame,
// IStatusPanes): answered through the interface's type information from the IDE's type library.
// Without the library (not registered) there is nothing to answer with: the four operations
// then answer E_NOTIMPL, and the interface's own operations still work through its table.
#pragma once

#include <oaidl.h>
#include <ole2.h>

class DispatchTypeInfo {
public:
  // Loads the IDE's type library (17.0) and takes the type information of the interface.
  explicit DispatchTypeInfo(REFIID iid) noexcept;
  ~DispatchTypeInfo();
  DispatchTypeInfo(const DispatchTypeInfo&) = delete;
  DispatchTypeInfo& operator=(const DispatchTypeInfo&) = delete;

  HRESULT GetTypeInfoCount(UINT* count) const noexcept;
  HRESULT GetTypeInfo(UINT index, ITypeInfo** out) const noexcept;
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) const noexcept;
  // `object` is the interface pointer whose table the type information describes.
  HRESULT Invoke(void* object, DISPID member, REFIID iid, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) const noexcept;

private:
  ITypeInfo* typeInfo_ = nullptr;
};
