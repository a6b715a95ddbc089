// The lists of services and ports, and the generated Quillon sources.
#include "WMWSDLclientobj.h"

#include "BstrText.h"
#include "HostIniSettings.h"

#include <vector>

using wsproxy::NewBstr;
using wsproxy::TextOf;

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetServiceList(BSTR* bstrServiceList, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrServiceList}, [&](WMSOAPWSDLClient& engine) {
    if (!engine.Description())
      return false;
    std::u16string list;
    engine.GetServiceList(list);
    *bstrServiceList = NewBstr(list);
    return true;
  });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetPortList(BSTR bstrServiceName, BSTR* bstrPortList,
                                                       VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrPortList}, [&](WMSOAPWSDLClient& engine) {
    if (!engine.Description())
      return false;
    std::u16string list;
    engine.GetPortList(TextOf(bstrServiceName), list);
    *bstrPortList = NewBstr(list);
    return true;
  });
}

// With a document the source is written whatever the writer answers: empty when it could not
// write one. A generation fault writes nothing.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetDescription(BSTR bstrProxyName, BSTR* bstrDescrition,
                                                          VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrDescrition}, [&](WMSOAPWSDLClient& engine) {
    if (!engine.Description())
      return false;
    WMProxyOptions options;
    options.omitSoapParameterType = wsproxy::ReadOmitSoapParameterType();
    std::u16string source;
    const bool written = engine.GetDescription(TextOf(bstrProxyName), source, options);
    *bstrDescrition = NewBstr(written ? source : std::u16string());
    return written;
  });
}

// S_OK with a zero-based array of one BSTR per structure source; S_FALSE when there is nothing
// to deliver (no document, a generation fault, no memory), the VARIANT then left empty.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetStructDefinition(VARIANT* pVariant) {
  if (!pVariant)
    return E_POINTER;
  if (!HasDocument())
    return S_FALSE;
  VariantInit(pVariant);
  try {
    std::vector<std::u16string> sources;
    if (!engine_->GetStructDefinition(sources))
      return S_FALSE;
    SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(sources.size()));
    if (!array)
      return S_FALSE;
    BSTR* items = nullptr;
    if (FAILED(SafeArrayAccessData(array, reinterpret_cast<void**>(&items)))) {
      SafeArrayDestroy(array);
      return S_FALSE;
    }
    for (size_t i = 0; i < sources.size(); ++i)
      items[i] = NewBstr(sources[i]);
    SafeArrayUnaccessData(array);
    V_VT(pVariant) = VT_ARRAY | VT_BSTR;
    V_ARRAY(pVariant) = array;
    return S_OK;
  } catch (...) {
    return S_FALSE;
  }
}
