#include "ByRefArguments.h"

namespace {

// The pointed-to type of a parameter that is a typed reference the conversion serves: a
// reference to a simple value or a text. VT_EMPTY for every other parameter.
VARTYPE ReferencedType(const TYPEDESC& type) {
  if (type.vt != VT_PTR || !type.lptdesc)
    return VT_EMPTY;
  const VARTYPE pointed = type.lptdesc->vt;
  switch (pointed) {
    // Invoke takes a reference to int as one to a 32-bit integer, as the two are on Win32.
    case VT_INT:
      return VT_I4;
    case VT_UINT:
      return VT_UI4;
    case VT_BSTR:
    case VT_I2:
    case VT_I4:
    case VT_UI4:
    case VT_BOOL:
      return pointed;
    default:
      return VT_EMPTY;
  }
}

}  // namespace

WMByRefArguments::~WMByRefArguments() {
  for (Temporary& temporary : temporaries_)
    VariantClear(&temporary.value);
}

HRESULT WMByRefArguments::PrepareArgument(VARIANTARG& argument, VARTYPE type, bool input) {
  VARIANT* caller = V_VT(&argument) == (VT_BYREF | VT_VARIANT) ? V_VARIANTREF(&argument) : nullptr;
  VARIANT& given = caller ? *caller : argument;
  if (V_ISBYREF(&given))
    return S_OK;  // already a typed reference: Invoke takes it as it is
  Temporary temporary;
  temporary.caller = caller;
  temporary.input = input;
  VariantInit(&temporary.value);
  if (FAILED(VariantChangeType(&temporary.value, &given, 0, type))) {
    // An [out] variable may hold anything before the call (an object, Null): start it empty.
    if (!caller)
      return DISP_E_TYPEMISMATCH;
    VariantInit(&temporary.value);
    V_VT(&temporary.value) = type;
  }
  temporary.before = temporary.value;
  temporaries_.push_back(temporary);
  return S_OK;
}

HRESULT WMByRefArguments::Prepare(ITypeInfo* table, MEMBERID id, DISPPARAMS* params, UINT* argumentError) {
  params_ = params ? *params : DISPPARAMS{};
  if (!params || params->cNamedArgs != 0 || params->cArgs == 0)
    return S_OK;
  TYPEATTR* attributes = nullptr;
  if (FAILED(table->GetTypeAttr(&attributes)))
    return S_OK;
  const UINT functions = attributes->cFuncs;
  table->ReleaseTypeAttr(attributes);

  arguments_.assign(params->rgvarg, params->rgvarg + params->cArgs);
  temporaries_.reserve(params->cArgs);  // references into it must stay put
  HRESULT result = S_OK;
  for (UINT index = 0; index < functions; ++index) {
    FUNCDESC* function = nullptr;
    if (FAILED(table->GetFuncDesc(index, &function)))
      continue;
    if (function->memid == id) {
      const UINT count = params->cArgs < static_cast<UINT>(function->cParams) ? params->cArgs
                                                                              : static_cast<UINT>(function->cParams);
      for (UINT parameter = 0; parameter < count && SUCCEEDED(result); ++parameter) {
        const ELEMDESC& description = function->lprgelemdescParam[parameter];
        const VARTYPE type = ReferencedType(description.tdesc);
        if (type == VT_EMPTY)
          continue;
        const bool input = (description.paramdesc.wParamFlags & PARAMFLAG_FIN) != 0;
        // Arguments come in reverse order.
        const size_t at = params->cArgs - 1 - parameter;
        const size_t before = temporaries_.size();
        result = PrepareArgument(arguments_[at], type, input);
        if (FAILED(result) && argumentError)
          *argumentError = static_cast<UINT>(at);
        if (temporaries_.size() != before) {
          VARIANT& value = temporaries_.back().value;
          V_VT(&arguments_[at]) = type | VT_BYREF;
          V_BYREF(&arguments_[at]) = &V_I4(&value);  // the union's storage, whatever the type
        }
      }
    }
    table->ReleaseFuncDesc(function);
  }
  if (FAILED(result))
    return result;
  params_.rgvarg = arguments_.data();
  return S_OK;
}

void WMByRefArguments::WriteBack() {
  for (Temporary& temporary : temporaries_) {
    // A text not written leaves the caller's variable as it was; a number goes back as it
    // stands, which is the caller's own value when the method did not write it.
    const bool text = V_VT(&temporary.before) == VT_BSTR;
    if (text && V_BSTR(&temporary.value) == V_BSTR(&temporary.before))
      continue;
    // An [out] text replaces what it was given without freeing it: that copy is ours. An
    // [in, out] text was the method's to free.
    if (text && !temporary.input)
      SysFreeString(V_BSTR(&temporary.before));
    if (!temporary.caller)
      continue;
    VariantClear(temporary.caller);
    *temporary.caller = temporary.value;
    VariantInit(&temporary.value);
  }
}
