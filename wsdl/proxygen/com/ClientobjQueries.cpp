// Selection of a service and port, and the queries on the selection and the schema types.
#include "WMWSDLclientobj.h"

#include "ClientobjAnswers.h"

using wsproxy::NameAndPosition;
using wsproxy::NewBstr;
using wsproxy::OneText;
using wsproxy::TextOf;
using wsproxy::TwoTexts;
using Engine = WMSOAPWSDLClient;
using Text = std::u16string;

// Selects the service and port that the queries on the selection work from, so call it before
// them; it also sets the address split that GetSOAPAddress hands out. There is no text to deliver,
// so the pointer list is empty and the engine's bool is the whole outcome.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::ReadServiceDesc(BSTR bstrSvcName, BSTR bstrPortName,
                                                           VARIANT_BOOL* pResult) {
  // The names are converted inside the lambda, so that work is done when Answer runs the query.
  // The lambda holds references to this call's parameters and must not be kept beyond the call.
  return Answer(pResult, {}, [&](Engine& e) { return e.ReadServiceDesc(TextOf(bstrSvcName), TextOf(bstrPortName)); });
}

HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetMethodSOAPAction(BSTR bstrMethod, BSTR* bstrSOAPAction,
                                                               VARIANT_BOOL* pResult) {
  // The out pointer is named twice: in the list given to Answer and in OneText, which writes
  // through it. A further out parameter has to be added in both places.
  return Answer(pResult, {bstrSOAPAction}, OneText(bstrSOAPAction, [&](Engine& e, Text& out) {
                  // OneText copies this lambda, but the copy still refers to this call's
                  // bstrMethod, which lives until Answer returns.
                  return e.GetMethodSOAPAction(TextOf(bstrMethod), out);
                }));
}

// Looks up by method name, as GetMethodSOAPAction does. GetMethodNamesBySOAPAction goes the other
// way, from an action to a name and namespace.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetMethodNamespaceURI(BSTR bstrMethod, BSTR* bstrMethodNS,
                                                                 VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrMethodNS}, OneText(bstrMethodNS, [&](Engine& e, Text& out) {
                  // out is a string local to OneText, so whatever the engine leaves in it before
                  // answering false is dropped and does not reach the caller.
                  return e.GetMethodNamespaceURI(TextOf(bstrMethod), out);
                }));
}

// Answers even before a selection: the address split of the last ReadServiceDesc.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPAddress(BSTR* bstrHost, BSTR* bstrURI, int* nPortNbr,
                                                          VARIANT_BOOL* pResult) {
  // Reads the engine's fields directly instead of asking a query. It writes two texts and an int,
  // which none of the shapes in ClientobjAnswers.h covers, so the lambda writes the out values
  // itself.
  return Answer(pResult, {bstrHost, bstrURI, nPortNbr}, [&](Engine& e) {
    *bstrHost = NewBstr(e.host);
    *bstrURI = NewBstr(e.uri);
    *nPortNbr = e.portNumber;
    // True whatever the fields hold: an empty host or URI is delivered as an empty text and not
    // reported as a failure.
    return true;
  });
}

// Success follows the engine's bool and not the text: an empty use with true is still delivered as
// a BSTR.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPInputBodyUse(BSTR bstrOpName, BSTR* bstrUse, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrUse}, OneText(bstrUse, [&](Engine& e, Text& out) {
                  return e.GetSOAPInputBodyUse(TextOf(bstrOpName), out);
                }));
}

// WSDL states the use on each soap:body, so the output side of an operation can differ from its
// input side and has to be asked for separately.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPOutputBodyUse(BSTR bstrOpName, BSTR* bstrUse,
                                                                VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrUse}, OneText(bstrUse, [&](Engine& e, Text& out) {
                  return e.GetSOAPOutputBodyUse(TextOf(bstrOpName), out);
                }));
}

// Goes with GetSOAPInputBodyUse: the same operation name gives the use there and the encoding
// style here, each with its own result flag.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPInputBodyEncStyle(BSTR bstrOpName, BSTR* bstrEncStyle,
                                                                    VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrEncStyle}, OneText(bstrEncStyle, [&](Engine& e, Text& out) {
                  return e.GetSOAPInputBodyEncStyle(TextOf(bstrOpName), out);
                }));
}

// The output counterpart of GetSOAPInputBodyEncStyle. The two differ just in the engine method
// called, so a change to one usually belongs in the other.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPOutputBodyEncStyle(BSTR bstrOpName, BSTR* bstrEncStyle,
                                                                     VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrEncStyle}, OneText(bstrEncStyle, [&](Engine& e, Text& out) {
                  return e.GetSOAPOutputBodyEncStyle(TextOf(bstrOpName), out);
                }));
}

// Takes no name, so the answer rests on the engine's state alone and the lambda captures nothing.
// GetOperationBindingStyle is the query for a single operation.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPBindingStyle(BSTR* bstrStyle, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrStyle},
                OneText(bstrStyle, [](Engine& e, Text& out) { return e.GetSOAPBindingStyle(out); }));
}

// Like GetSOAPBindingStyle, it depends on what the engine currently holds, so a later selection
// can change the answer.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetSOAPBindingTransport(BSTR* bstrTransport, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrTransport},
                OneText(bstrTransport, [](Engine& e, Text& out) { return e.GetSOAPBindingTransport(out); }));
}

// The reverse lookup, from a SOAPAction to the method. The name and its namespace are delivered
// together or not at all, because TwoTexts asks once for both.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetMethodNamesBySOAPAction(BSTR bstrSOAPAction, BSTR* bstrMethod,
                                                                      BSTR* bstrMethodNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrMethod, bstrMethodNS}, TwoTexts(bstrMethod, bstrMethodNS, [&](Engine& e, Text& a, Text& b) {
                  // a goes to bstrMethod and b to bstrMethodNS. Both are plain strings, so
                  // swapping them would compile and silently exchange the two answers.
                  return e.GetMethodNamesBySOAPAction(TextOf(bstrSOAPAction), a, b);
                }));
}

// The engine's bool is itself the answer here. A name that is no parameter therefore gives the
// same false as a query that could not be answered.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::IsMethodParam(BSTR bstrMethod, BSTR bstrParam, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](Engine& e) { return e.IsMethodParam(TextOf(bstrMethod), TextOf(bstrParam)); });
}

// Gives the type as a pair, local name first and namespace second, in the form that the schema
// queries such as GetComplexBaseType take as input.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetInputMsgPartType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType,
                                                               BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetInputMsgPartType(TextOf(bstrMethod), TextOf(bstrPartName), a, b);
                }));
}

// Same key as GetInputMsgPartType, but for the output message; a part name valid on one side need
// not exist on the other.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetOutputMsgPartType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType,
                                                                BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetOutputMsgPartType(TextOf(bstrMethod), TextOf(bstrPartName), a, b);
                }));
}

// A yes-or-no question like IsMethodParam. It has no out values; use GetInputMsgPartType when the
// part's type is wanted too.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::IsInputMsgPart(BSTR bstrMethod, BSTR bstrPartName, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](Engine& e) { return e.IsInputMsgPart(TextOf(bstrMethod), TextOf(bstrPartName)); });
}

// Asks about the output message, so its answer is independent of IsInputMsgPart for the same part
// name.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::IsOutputMsgPart(BSTR bstrMethod, BSTR bstrPartName, VARIANT_BOOL* pResult) {
  return Answer(pResult, {}, [&](Engine& e) { return e.IsOutputMsgPart(TextOf(bstrMethod), TextOf(bstrPartName)); });
}

// Begins a walk over the input parameters that GetNextInParamName continues. The place is kept in
// the caller's LONG and not in this class. NameAndPosition reads *lPosition before the query, so
// its incoming value reaches the engine here as well.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetFirstInParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                               VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrName, lPosition}, NameAndPosition(bstrName, lPosition, [&](Engine& e, Text& n, int32_t& p) {
                  return e.GetFirstInParamName(TextOf(bstrMethod), n, p);
                }));
}

// Continues the walk: pass the same method and the LONG from the previous call, and stop at the
// first false. If *lPosition is 1 and the engine moves it to 2, the caller gets 2 and hands that
// in next time. On false the LONG keeps its value and no name is written.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetNextInParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                              VARIANT_BOOL* pResult) {
  // lPosition is in the pointer list although it is also an input. Its value must still be intact
  // when the query runs, or the walk loses its place.
  return Answer(pResult, {bstrName, lPosition}, NameAndPosition(bstrName, lPosition, [&](Engine& e, Text& n, int32_t& p) {
                  return e.GetNextInParamName(TextOf(bstrMethod), n, p);
                }));
}

// Begins the walk over the output parameters. Walks over input and output that run side by side
// need a LONG each, since the position is their only link between calls.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetFirstOutParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                                VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrName, lPosition}, NameAndPosition(bstrName, lPosition, [&](Engine& e, Text& n, int32_t& p) {
                  return e.GetFirstOutParamName(TextOf(bstrMethod), n, p);
                }));
}

// Each successful step stores a new BSTR in *bstrName, so a loop has to free the previous name
// before it passes the same variable again.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetNextOutParamName(BSTR bstrMethod, BSTR* bstrName, LONG* lPosition,
                                                               VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrName, lPosition}, NameAndPosition(bstrName, lPosition, [&](Engine& e, Text& n, int32_t& p) {
                  return e.GetNextOutParamName(TextOf(bstrMethod), n, p);
                }));
}

// The key is an element name with its namespace and not an operation, unlike
// GetInputHeaderPartType and GetOutputHeaderPartType.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetHeaderElemType(BSTR bstrElemName, BSTR bstrElemNS, BSTR* bstrType,
                                                             BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetHeaderElemType(TextOf(bstrElemName), TextOf(bstrElemNS), a, b);
                }));
}

// Has no input to convert, so its lambda captures nothing; the value comes from the document the
// engine holds.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetDefinitionsTNS(BSTR* bstrTNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrTNS}, OneText(bstrTNS, [](Engine& e, Text& out) { return e.GetDefinitionsTNS(out); }));
}

// Takes two qualified names, the structure's and then the member's, because a member may be in
// another namespace than its structure.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetStructMemberType(BSTR bstrStructName, BSTR bstrStructNS,
                                                               BSTR bstrMemberName, BSTR bstrMemberNS, BSTR* bstrType,
                                                               BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  // All four inputs have the same type, so the compiler would not notice a wrong
                  // order: structure name, structure namespace, member name, member namespace.
                  return e.GetStructMemberType(TextOf(bstrStructName), TextOf(bstrStructNS), TextOf(bstrMemberName),
                                               TextOf(bstrMemberNS), a, b);
                }));
}

// The answer has the same name-and-namespace form as the input, so a caller can feed it back in to
// climb from a derived type to its bases until the result is false.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetComplexBaseType(BSTR bstrName, BSTR bstrNS, BSTR* bstrBaseType,
                                                              BSTR* bstrBaseTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrBaseType, bstrBaseTypeNS},
                TwoTexts(bstrBaseType, bstrBaseTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetComplexBaseType(TextOf(bstrName), TextOf(bstrNS), a, b);
                }));
}

// Uses the same array name and namespace as GetArrayDims; a caller that needs both the type and
// the dimensions makes both calls with one key.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetArrayType(BSTR bstrArrayName, BSTR bstrArrayNS, BSTR* bstrType,
                                                        BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetArrayType(TextOf(bstrArrayName), TextOf(bstrArrayNS), a, b);
                }));
}

// The key has three parts: the operation, the part name and the part's namespace.
// GetInputMsgPartType, for message parts, does without the namespace.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetInputHeaderPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                                  BSTR* bstrType, BSTR* bstrTypeNS,
                                                                  VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetInputHeaderPartType(TextOf(bstrOpName), TextOf(bstrPartName), TextOf(bstrPartNS), a, b);
                }));
}

// The output counterpart of GetInputHeaderPartType, with the same three-part key and the same pair
// of answers.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetOutputHeaderPartType(BSTR bstrOpName, BSTR bstrPartName,
                                                                   BSTR bstrPartNS, BSTR* bstrType, BSTR* bstrTypeNS,
                                                                   VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetOutputHeaderPartType(TextOf(bstrOpName), TextOf(bstrPartName), TextOf(bstrPartNS), a, b);
                }));
}

// Concerns the faults declared for input headers. WSDL keeps these apart from the headers
// themselves, hence a query separate from GetInputHeaderPartType.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetInHeaderFaultPartType(BSTR bstrOpName, BSTR bstrPartName,
                                                                    BSTR bstrPartNS, BSTR* bstrType, BSTR* bstrTypeNS,
                                                                    VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetInHeaderFaultPartType(TextOf(bstrOpName), TextOf(bstrPartName), TextOf(bstrPartNS), a,
                                                    b);
                }));
}

// The same query for the faults of output headers; keep its argument order in step with
// GetInHeaderFaultPartType.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetOutHeaderFaultPartType(BSTR bstrOpName, BSTR bstrPartName,
                                                                     BSTR bstrPartNS, BSTR* bstrType,
                                                                     BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetOutHeaderFaultPartType(TextOf(bstrOpName), TextOf(bstrPartName), TextOf(bstrPartNS), a,
                                                     b);
                }));
}

// For the detail of an operation's own fault, as opposed to the two header fault queries above;
// the key has the same three parts.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetFaultDetailPartType(BSTR bstrOpName, BSTR bstrPartName, BSTR bstrPartNS,
                                                                  BSTR* bstrType, BSTR* bstrTypeNS,
                                                                  VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetFaultDetailPartType(TextOf(bstrOpName), TextOf(bstrPartName), TextOf(bstrPartNS), a, b);
                }));
}

// Delivers a number, so it writes its out value itself but keeps the rule of the text shapes:
// *lDims is left alone when the engine answers false.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetArrayDims(BSTR bstrArrayName, BSTR bstrArrayNS, LONG* lDims,
                                                        VARIANT_BOOL* pResult) {
  return Answer(pResult, {lDims}, [&](Engine& e) {
    // LONG and int32_t are different types on Windows, so *lDims cannot be bound to the engine's
    // int32_t reference; the count goes through this local.
    int32_t dimensions = 0;
    if (!e.GetArrayDims(TextOf(bstrArrayName), TextOf(bstrArrayNS), dimensions))
      return false;
    *lDims = dimensions;
    return true;
  });
}

// Needs the part name besides the method, and gives the type and its namespace as a pair, as
// GetOutputMsgPartType does.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetOperationReturnType(BSTR bstrMethod, BSTR bstrPartName, BSTR* bstrType,
                                                                  BSTR* bstrTypeNS, VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrType, bstrTypeNS}, TwoTexts(bstrType, bstrTypeNS, [&](Engine& e, Text& a, Text& b) {
                  return e.GetOperationReturnType(TextOf(bstrMethod), TextOf(bstrPartName), a, b);
                }));
}

// The style for one operation. WSDL lets a soap:operation state its own style in place of the
// binding's, so this answer may differ from GetSOAPBindingStyle.
HRESULT STDMETHODCALLTYPE WMWSDLclientobj::GetOperationBindingStyle(BSTR bstrOpName, BSTR* bstrStyle,
                                                                    VARIANT_BOOL* pResult) {
  return Answer(pResult, {bstrStyle}, OneText(bstrStyle, [&](Engine& e, Text& out) {
                  return e.GetOperationBindingStyle(TextOf(bstrOpName), out);
                }));
}
