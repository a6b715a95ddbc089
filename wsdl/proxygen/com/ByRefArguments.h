// Late-bound callers such as VBScript pass a variable as a reference to a VARIANT, and a
// literal by value; the interface's methods take typed references (BSTR*, int*, long*).
// ITypeInfo::Invoke does not convert between the two and refuses such a call with a type
// mismatch. So before the call every such argument is replaced by a typed reference to a
// temporary holding the caller's value converted, and after it whatever the method wrote goes
// back into the caller's variable; a variable the method did not write stays as it was.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <vector>

class WMByRefArguments {
public:
  WMByRefArguments() = default;
  WMByRefArguments(const WMByRefArguments&) = delete;
  WMByRefArguments& operator=(const WMByRefArguments&) = delete;
  ~WMByRefArguments();

  // Builds the arguments for the method id of the interface's table description. Named
  // arguments and arguments that already fit pass unchanged. DISP_E_TYPEMISMATCH, with the
  // argument's index, when a value does not convert.
  HRESULT Prepare(ITypeInfo* table, MEMBERID id, DISPPARAMS* params, UINT* argumentError);
  DISPPARAMS* Params() { return &params_; }
  // After the call: the values the method wrote go to the callers' variables.
  void WriteBack();

private:
  struct Temporary {
    VARIANT* caller = nullptr;  // the caller's variable; null for a value passed by value
    VARIANT value;              // what the method reads and writes through its reference
    VARIANT before;             // a shallow copy of value as the method got it
    bool input = false;         // an [in, out] parameter: the method reads and may free it
  };

  HRESULT PrepareArgument(VARIANTARG& argument, VARTYPE type, bool input);

  std::vector<VARIANTARG> arguments_;
  std::vector<Temporary> temporaries_;
  DISPPARAMS params_ = {};
};
