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

// The four IDispatch operations of a dual interface, answered through its type information.
template <typename Interface>
class DispatchThroughTypeInfo : public Interface {
public:
  explicit DispatchThroughTypeInfo(REFIID iid) noexcept : dispatch_(iid) {}

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return dispatch_.GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** out) override { return dispatch_.GetTypeInfo(index, out); }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return dispatch_.GetIDsOfNames(iid, names, count, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO* exception, UINT* argumentError) override {
    return dispatch_.Invoke(static_cast<Interface*>(this), member, iid, flags, parameters, result, exception, argumentError);
  }

private:
  DispatchTypeInfo dispatch_;
};
