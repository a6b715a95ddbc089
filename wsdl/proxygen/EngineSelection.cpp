// The selection of a service and port, and the queries on the selected binding.
#include "WMSOAPWSDLClient.h"

#include <cstdlib>

namespace {

// The decimal value as the C runtime reads it: leading blanks and a sign, up to the first
// non-digit, 0 without digits; clamped instead of overflowing.
int32_t PortNumberOf(const std::u16string& text) {
  // Text that is empty or all blanks ends here with 0, before text[at] is read.
  size_t at = text.find_first_not_of(u" \t\n\v\f\r");
  if (at == std::u16string::npos)
    return 0;
  bool negative = false;
  if (text[at] == u'+' || text[at] == u'-')
    negative = text[at++] == u'-';
  int64_t value = 0;
  // Once value has passed INT32_MAX further digits are skipped, not added, so the 64-bit value
  // cannot overflow however long the text is. For "99999999999" it stops growing at 9999999999 and
  // is then clamped to 2147483647. A negative number is clamped to -2147483647, and "8080/x" gives
  // 8080.
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
    if (value <= INT32_MAX)
      value = value * 10 + (text[at] - u'0');
  if (value > INT32_MAX)
    value = INT32_MAX;
  return static_cast<int32_t>(negative ? -value : value);
}

// Returning true lets callers write "found && Answer(...)", so out is written only when something
// was found. True means that the operation or binding exists; the text itself may still be empty.
bool Answer(const std::u16string& value, std::u16string& out) {
  out = value;
  return true;
}

}  // namespace

bool WMSOAPWSDLClient::ReadServiceDesc(const std::u16string& service, const std::u16string& port) {
  // The selection is stored before anything is checked, so it changes even when the call then
  // fails. The address, host, port number and uri keep their earlier values in that case.
  selectedService = service;
  selectedPort = port;
  if (!Description())
    return false;
  std::u16string address;
  if (!Description()->definitions.GetPortAddress(service, port, address) || address.empty())
    return false;
  portAddress = address;
  // 80 stands unless the address carries a port of its own. The uri is cleared because it is
  // assigned below only when there is a path.
  portNumber = 80;
  uri.clear();
  std::u16string rest = address;
  size_t slashes = rest.find(u"//");
  if (slashes != std::u16string::npos)
    rest.erase(0, slashes + 2);
  // The path is cut off before the colon is looked for, so a colon within the path is not taken
  // for a port. After the scheme is gone, "box:8080/a/b" gives uri "/a/b", then port 8080 and host
  // "box".
  size_t slash = rest.find(u'/');
  if (slash != std::u16string::npos) {
    uri = rest.substr(slash);
    rest.erase(slash);
  }
  size_t colon = rest.rfind(u':');
  if (colon == std::u16string::npos) {
    host = rest;
  } else {
    portNumber = PortNumberOf(rest.substr(colon + 1));
    host = rest.substr(0, colon);
  }
  return true;
}

// The binding is looked up again for each query from the stored service and port. Null stands for
// no description as well as for a selection without a binding.
WMSOAPBindingHandler* WMSOAPWSDLClient::FindSelectedBinding() const {
  return Description() ? Description()->definitions.FindPortBinding(selectedService, selectedPort) : nullptr;
}

WMSOAPOperationHandler* WMSOAPWSDLClient::FindSelectedOperation(const std::u16string& operation) const {
  WMSOAPBindingHandler* binding = FindSelectedBinding();
  return binding ? binding->FindOperation(operation) : nullptr;
}

bool WMSOAPWSDLClient::GetMethodSOAPAction(const std::u16string& operation, std::u16string& soapAction) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && Answer(found->operation.soapAction, soapAction);
}

bool WMSOAPWSDLClient::GetMethodNamespaceURI(const std::u16string& operation, std::u16string& ns) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  if (!found)
    return false;
  // A document/literal body is namespaced by its part's element, which the run time names. The
  // rpc/literal wrapper element is in the body's namespace attribute, else in the definitions'
  // target namespace (WSDL 1.1, WS-I Basic Profile), never in one named after the operation.
  const WMSOAPBindingBodyExt& body = found->soapInput.body;
  // Any use other than the exact text "literal", an empty one included, answers with the namespace
  // attribute as it stands, even if that is empty.
  if (body.use != u"literal")
    return Answer(body.namespaceAttr, ns);
  // The result needs no test: the operation was just found through the same selection, so the
  // style is always set.
  std::u16string style;
  GetOperationBindingStyle(operation, style);
  if (style != u"rpc")
    return Answer(found->operationName, ns);
  return Answer(body.namespaceAttr.empty() ? Description()->definitions.targetNamespace : body.namespaceAttr, ns);
}

bool WMSOAPWSDLClient::GetSOAPInputBodyUse(const std::u16string& operation, std::u16string& use) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && Answer(found->soapInput.body.use, use);
}

bool WMSOAPWSDLClient::GetSOAPOutputBodyUse(const std::u16string& operation, std::u16string& use) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && Answer(found->soapOutput.body.use, use);
}

bool WMSOAPWSDLClient::GetSOAPInputBodyEncStyle(const std::u16string& operation, std::u16string& style) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && Answer(found->soapInput.body.encodingStyle, style);
}

bool WMSOAPWSDLClient::GetSOAPOutputBodyEncStyle(const std::u16string& operation, std::u16string& style) const {
  const WMSOAPOperationHandler* found = FindSelectedOperation(operation);
  return found && Answer(found->soapOutput.body.encodingStyle, style);
}

// Gives the binding's attribute as written, possibly empty; GetOperationBindingStyle is the query
// that applies the default.
bool WMSOAPWSDLClient::GetSOAPBindingStyle(std::u16string& style) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  return binding && Answer(binding->binding.style, style);
}

bool WMSOAPWSDLClient::GetSOAPBindingTransport(std::u16string& transport) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  return binding && Answer(binding->binding.transport, transport);
}

// The operation's own style wins over the binding's, and "document", the WSDL default, applies
// when both are empty. A found operation therefore never gets an empty style.
bool WMSOAPWSDLClient::GetOperationBindingStyle(const std::u16string& operation, std::u16string& style) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  const WMSOAPOperationHandler* found = binding ? binding->FindOperation(operation) : nullptr;
  if (!found)
    return false;
  if (!found->operation.style.empty())
    return Answer(found->operation.style, style);
  if (!binding->binding.style.empty())
    return Answer(binding->binding.style, style);
  return Answer(u"document", style);
}

bool WMSOAPWSDLClient::GetMethodNamesBySOAPAction(const std::u16string& soapAction, std::u16string& operation,
                                                  std::u16string& ns) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  const WMSOAPOperationHandler* found = binding ? binding->FindOperationBySOAPAction(soapAction) : nullptr;
  if (!found)
    return false;
  operation = found->operationName;
  ns = found->GetName();
  return true;
}

// The step from the SOAP binding to the abstract operation that the message queries start from.
// The port type is found by the local name in the binding. A binding that was found implies a
// description, so Description() needs no test of its own.
WMOperationHandler* WMSOAPWSDLClient::FindPortTypeOperation(const std::u16string& operation) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  const WMPortTypeHandler* portType = binding ? Description()->definitions.FindPortType(binding->typeLocalName) : nullptr;
  return portType ? portType->FindOperation(operation) : nullptr;
}

// The position is required by the call and then dropped; only whether the name was found in the
// parameter order counts.
bool WMSOAPWSDLClient::IsMethodParam(const std::u16string& operation, const std::u16string& name) const {
  const WMOperationHandler* found = FindPortTypeOperation(operation);
  int32_t position = 0;
  return found && found->FindParameterOrder(name, position);
}
