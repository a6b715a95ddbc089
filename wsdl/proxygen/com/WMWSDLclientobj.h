// The COM object of the WSDL component: the dual interface IWMWSDLclientobj over one engine.
//
// Every method is a thin layer: take the [in] texts up to their first NUL, call one engine
// operation, and on true hand back the answers as new BSTRs that the caller frees. The Boolean
// result says whether the engine answered; nothing is written to the other [out] parameters on
// false, and no exception nor fault text ever leaves a method.
//
// The object can be aggregated: its own IUnknown (inner_) counts references and answers
// interfaces; IWMWSDLclientobj's IUnknown methods go to the controlling unknown, which is the
// aggregate's when there is one.
#pragma once

#include "wsproxylib.h"

#include "HttpDocumentSource.h"
#include "WMSOAPWSDLClient.h"

#include <initializer_list>
#include <memory>

class WMWSDLclientobj final : public IWMWSDLclientobj {
public:
  // The factory's creation: outer is the aggregate's controlling unknown or null; an aggregate
  // may ask for IUnknown only.
  static HRESULT Create(IUnknown* outer, REFIID iid, void** object);

  WMWSDLclientobj(const WMWSDLclientobj&) = delete;
  WMWSDLclientobj& operator=(const WMWSDLclientobj&) = delete;

  // IUnknown, through the controlling unknown.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch, answered from the type library.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

  // Loading and request settings (ClientobjLoading.cpp).
  HRESULT STDMETHODCALLTYPE ParseFile(BSTR bstrFileURL, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE SetUserAgent(BSTR bstrUserAgent, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetUserAgent(BSTR* bstrUserAgent, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE SetHTTPTimeout(int nPeriod, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE SetHTTPHeaders(BSTR bstrHeaders, VARIANT_BOOL* pResult) override;

  // Selection and queries (ClientobjQueries.cpp).
  HRESULT STDMETHODCALLTYPE ReadServiceDesc(BSTR bstrSvcName, BSTR bstrPortName, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetMethodSOAPAction(BSTR bstrMethod, BSTR* bstrSOAPAction,
                                                VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetMethodNamespaceURI(BSTR bstrMethod, BSTR* bstrMethodNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPAddress(BSTR* bstrHost, BSTR* bstrURI, int* nPortNbr,
                                           VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPInputBodyUse(BSTR bstrOpName, BSTR* bstrUse, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPOutputBodyUse(BSTR bstrOpName, BSTR* bstrUse, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPInputBodyEncStyle(BSTR bstrOpName, BSTR* bstrEncStyle,
                                                     VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPOutputBodyEncStyle(BSTR bstrOpName, BSTR* bstrEncStyle,
                                                      VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPBindingStyle(BSTR* bstrStyle, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetSOAPBindingTransport(BSTR* bstrTransport, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetMethodNamesBySOAPAction(BSTR bstrSOAPAction, BSTR* bstrMethod, BSTR* bstrMethodNS,
                                                       VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE IsMethodParam(BSTR bstrMethod, BSTR bstrParam, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetInputMsgPartType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType, BSTR* bstrTypeNS,
                                                VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetOutputMsgPartType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType,
                                                 BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE IsInputMsgPart(BSTR bstrMethod, BSTR bstrPartName, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE IsOutputMsgPart(BSTR bstrMethod, BSTR bstrPartName, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetFirstInParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetNextInParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                               VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetFirstOutParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                 VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetNextOutParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetHeaderElemType(BSTR bstrElemName, BSTR bstrElemNS, BSTR* bstrType, BSTR* bstrTypeNS,
                                              VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetDefinitionsTNS(BSTR* bstrTNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetStructMemberType(BSTR bstrStructName, BSTR bstrStructNS, BSTR bstrMemberName,
                                                BSTR bstrMemberNS, BSTR* bstrType, BSTR* bstrTypeNS,
                                                VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetComplexBaseType(BSTR bstrName, BSTR bstrNS, BSTR* bstrBaseType, BSTR* bstrBaseTypeNS,
                                               VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetArrayType(BSTR bstrArrayName, BSTR bstrArrayNS, BSTR* bstrType, BSTR* bstrTypeNS,
                                         VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetInputHeaderPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                   BSTR* bstrType, BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetOutputHeaderPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                    BSTR* bstrType, BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetInHeaderFaultPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                     BSTR* bstrType, BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetOutHeaderFaultPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                      BSTR* bstrType, BSTR* bstrTypeNS,
                                                      VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetFaultDetailPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                   BSTR* bstrType, BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetArrayDims(BSTR bstrArrayName, BSTR bstrArrayNS, LONG* lDims,
                                         VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetOperationReturnType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType,
                                                   BSTR* bstrTypeNS, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetOperationBindingStyle(BSTR bstrOpName, BSTR* bstrStyle, VARIANT_BOOL* pResult) override;

  // Lists and generated sources (ClientobjSources.cpp).
  HRESULT STDMETHODCALLTYPE GetServiceList(BSTR* bstrServiceList, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetPortList(BSTR bstrServiceName, BSTR* bstrPortList, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetDescription(BSTR bstrProxyName, BSTR* bstrDescrition, VARIANT_BOOL* pResult) override;
  HRESULT STDMETHODCALLTYPE GetStructDefinition(VARIANT* pVariant) override;

private:
  // The object's own IUnknown: reference count and interface map.
  class InnerUnknown : public IUnknown {
  public:
    explicit InnerUnknown(WMWSDLclientobj& object) : object_(object) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

  private:
    WMWSDLclientobj& object_;
  };

  explicit WMWSDLclientobj(IUnknown* outer);
  ~WMWSDLclientobj();

  // The steps every method shares: E_POINTER for a missing [out] parameter; false without an
  // engine; the query's answer otherwise, false when it throws. A query computes all its
  // answers before it writes any, so a throw leaves the [out] parameters untouched.
  template <class Query>
  HRESULT Answer(VARIANT_BOOL* result, std::initializer_list<const void*> outputs, Query query) noexcept {
    if (!result)
      return E_POINTER;
    for (const void* output : outputs)
      if (!output)
        return E_POINTER;
    bool answer = false;
    if (engine_) {
      try {
        answer = query(*engine_);
      } catch (...) {
        answer = false;
      }
    }
    *result = answer ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }

  bool HasDocument() const noexcept { return engine_ && engine_->Description(); }
  // The type information of the interface, loaded on first use: the dispatch description for
  // callers and the table description that Invoke calls through.
  HRESULT LoadTypeInfo();

  InnerUnknown inner_;
  IUnknown* outer_;  // the controlling unknown: the aggregate's, or inner_
  ULONG references_ = 0;
  WMHttpDocumentSource http_;
  std::unique_ptr<WMSOAPWSDLClient> engine_;
  ITypeInfo* dispatchInfo_ = nullptr;
  ITypeInfo* tableInfo_ = nullptr;
};
