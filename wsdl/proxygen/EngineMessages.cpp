// The queries on the messages and parts of the selected port's operations, and on the
// definitions model.
#include "WMSOAPWSDLClient.h"

#include <functional>

namespace {

// The part name of a document-order key: the text after its first "_".
std::u16string PartNameOfKey(const std::u16string& key) {
  // Splitting at the first underscore keeps those inside the part name: "1_city_name" gives
  // "city_name". A key without an underscore gives an empty name, which the callers then look up
  // like any other.
  size_t underscore = key.find(u'_');
  return underscore == std::u16string::npos ? std::u16string() : key.substr(underscore + 1);
}

// Walks position + 1 steps from the first entry (no steps below 0); false at the end.
template <class Parts>
bool StepTo(const Parts& parts, std::u16string& name, int32_t& position) {
  // The walk starts over from the first entry on each call, since the caller's position is the
  // only state between calls. Position is the index of the entry handed out last: 0 takes one step
  // and lands on the second entry, and -1 takes none and lands on the first.
  auto it = parts.begin();
  for (int32_t step = 0; step <= position && it != parts.end(); ++step)
    ++it;
  // At the end neither name nor position is written, so calling again with the same position gives
  // false again.
  if (it == parts.end())
    return false;
  position += 1;
  name = it->first;
  return true;
}

// parts is one of the message's two part maps, by name or in document order.
template <class Parts>
bool First(const WMMessageHandler* message, const Parts WMMessageHandler::*parts, std::u16string& name,
           int32_t& position) {
  // The empty test must come before begin() is dereferenced. A null message or an empty map leaves
  // name and position as the caller had them.
  if (!message || (message->*parts).empty())
    return false;
  name = (message->*parts).begin()->first;
  position = 0;
  return true;
}

// The counterpart of First: it takes the position First or an earlier Next left and moves it on by
// one. The null test has to stand before the member pointer is applied to the message.
template <class Parts>
bool Next(const WMMessageHandler* message, const Parts WMMessageHandler::*parts, std::u16string& name,
          int32_t& position) {
  return message && StepTo(message->*parts, name, position);
}

// Both parts' types, read by their own queries, equal as exact texts (empty equals empty).
bool SameType(const std::function<bool(std::u16string&, std::u16string&)>& first,
              const std::function<bool(std::u16string&, std::u16string&)>& second) {
  std::u16string firstName, firstNamespace, secondName, secondNamespace;
  // The results of both queries are dropped, so only the texts decide, and a query that writes
  // nothing counts as an empty type. Callers therefore check first that the part exists in one of
  // the messages; otherwise a name found in neither would compare empty with empty and pass as
  // equal.
  first(firstName, firstNamespace);
  second(secondName, secondNamespace);
  return firstName == secondName && firstNamespace == secondNamespace;
}

}  // namespace

// The message is looked up by the local name of the reference alone. Description() is used without
// a null test: the callers get their reference through FindPortTypeOperation, which finds nothing
// without a description.
WMMessageHandler* WMSOAPWSDLClient::FindMessageOf(const WMMessageReferenceHandler* reference) const {
  return reference ? Description()->definitions.FindMessage(reference->messageLocalName) : nullptr;
}

// The path runs from the selected service and port to the binding, its port type, the operation
// there and the message its input refers to. A gap at any step gives null, which the queries below
// turn into false. Nothing is kept between calls, so a new selection takes effect at once.
WMMessageHandler* WMSOAPWSDLClient::FindInputMessage(const std::u16string& operation) const {
  const WMOperationHandler* found = FindPortTypeOperation(operation);
  return found ? FindMessageOf(&found->input) : nullptr;
}

WMMessageHandler* WMSOAPWSDLClient::FindOutputMessage(const std::u16string& operation) const {
  const WMOperationHandler* found = FindPortTypeOperation(operation);
  return found ? FindMessageOf(&found->output) : nullptr;
}

// False without touching the out texts when the operation or its input message is not found; after
// that the message itself gives the answer. The part is a plain part name here, not a
// document-order key.
bool WMSOAPWSDLClient::GetInputMsgPartType(const std::u16string& operation, const std::u16string& part,
                                           std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindInputMessage(operation);
  return message && message->GetPartType(part, message->GetName(), type, typeNamespace);
}

bool WMSOAPWSDLClient::GetOutputMsgPartType(const std::u16string& operation, const std::u16string& part,
                                            std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindOutputMessage(operation);
  return message && message->GetPartType(part, message->GetName(), type, typeNamespace);
}

// Takes a key as GetFirstInPartKey and GetNextInPartKey hand it out, not a plain part name.
bool WMSOAPWSDLClient::GetInputMsgOrderedPartType(const std::u16string& operation, const std::u16string& key,
                                                  std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindInputMessage(operation);
  return message && message->GetOrderedPartType(key, message->GetName(), type, typeNamespace);
}

// The key must come from the output message's own order, as GetFirstOutPartKey and
// GetNextOutPartKey give it.
bool WMSOAPWSDLClient::GetOutputMsgOrderedPartType(const std::u16string& operation, const std::u16string& key,
                                                   std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindOutputMessage(operation);
  return message && message->GetOrderedPartType(key, message->GetName(), type, typeNamespace);
}

bool WMSOAPWSDLClient::GetInputMsgPartResolvedType(const std::u16string& operation, const std::u16string& part,
                                                   std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindInputMessage(operation);
  return message && message->GetPartResolvedType(part, message->GetName(), type, typeNamespace);
}

bool WMSOAPWSDLClient::GetOutputMsgPartResolvedType(const std::u16string& operation, const std::u16string& part,
                                                    std::u16string& type, std::u16string& typeNamespace) const {
  const WMMessageHandler* message = FindOutputMessage(operation);
  return message && message->GetPartResolvedType(part, message->GetName(), type, typeNamespace);
}

// The named part is tried first and the first part of the output message is the fallback. A caller
// may thus pass a name the message does not have: asked for "Result" where the one part is
// "return", it gets the type of "return". False is left for an operation without an output message
// or a message that yields no first part.
bool WMSOAPWSDLClient::GetOperationReturnType(const std::u16string& operation, const std::u16string& part,
                                              std::u16string& type, std::u16string& typeNamespace) const {
  if (GetOutputMsgPartType(operation, part, type, typeNamespace))
    return true;
  const WMMessageHandler* message = FindOutputMessage(operation);
  return message && message->GetFirstPartType(type, typeNamespace);
}

// True for a part that the input message has and whose type reads the same in the output message,
// so being an input part is not enough. With an input part "count" of type int and no output part
// "count", an empty type is compared with "int" and the answer is false.
bool WMSOAPWSDLClient::IsInputMsgPart(const std::u16string& operation, const std::u16string& part) const {
  const WMMessageHandler* input = FindInputMessage(operation);
  // This test keeps a name that neither message has from passing, as its two empty types would be
  // equal.
  if (!input || !FindHandler(input->partsByName, part))
    return false;
  return SameType([&](auto& n, auto& ns) { return GetOutputMsgPartType(operation, part, n, ns); },
                  [&](auto& n, auto& ns) { return GetInputMsgPartType(operation, part, n, ns); });
}

// The mirror of IsInputMsgPart: the part must exist in the output message, and its type there must
// equal the one the input message gives for the same name.
bool WMSOAPWSDLClient::IsOutputMsgPart(const std::u16string& operation, const std::u16string& part) const {
  const WMMessageHandler* output = FindOutputMessage(operation);
  if (!output || !FindHandler(output->partsByName, part))
    return false;
  return SameType([&](auto& n, auto& ns) { return GetInputMsgPartType(operation, part, n, ns); },
                  [&](auto& n, auto& ns) { return GetOutputMsgPartType(operation, part, n, ns); });
}

// The key belongs to the output message, and what stands before its underscore reflects that
// message's order. Only the bare part name can be tried in the input: for "2_total" the input must
// have a part "total", whose type is then compared with the type stored under "2_total" in the
// output.
bool WMSOAPWSDLClient::IsOutputPartInOut(const std::u16string& operation, const std::u16string& key) const {
  const std::u16string part = PartNameOfKey(key);
  const WMMessageHandler* input = FindInputMessage(operation);
  if (!input || !FindHandler(input->partsByName, part))
    return false;
  return SameType([&](auto& n, auto& ns) { return GetOutputMsgOrderedPartType(operation, key, n, ns); },
                  [&](auto& n, auto& ns) { return GetInputMsgPartType(operation, part, n, ns); });
}

// The mirror of IsOutputPartInOut, with a key of the input message and its part name looked up by
// name in the output.
bool WMSOAPWSDLClient::IsInputPartInOut(const std::u16string& operation, const std::u16string& key) const {
  const std::u16string part = PartNameOfKey(key);
  const WMMessageHandler* output = FindOutputMessage(operation);
  if (!output || !FindHandler(output->partsByName, part))
    return false;
  return SameType([&](auto& n, auto& ns) { return GetInputMsgOrderedPartType(operation, key, n, ns); },
                  [&](auto& n, auto& ns) { return GetOutputMsgPartType(operation, part, n, ns); });
}

// Starts an enumeration in the order of the by-name map. The caller keeps position and passes it
// unchanged to GetNextInParamName until that gives false; with three parts it goes 0, 1, 2 and
// stays at 2.
bool WMSOAPWSDLClient::GetFirstInParamName(const std::u16string& operation, std::u16string& name,
                                           int32_t& position) const {
  return First(FindInputMessage(operation), &WMMessageHandler::partsByName, name, position);
}

// A position of -1 yields the first name, so a loop can also run on this call alone. The operation
// and the selection must stay the same during a loop, because the message is found anew each time.
bool WMSOAPWSDLClient::GetNextInParamName(const std::u16string& operation, std::u16string& name,
                                          int32_t& position) const {
  return Next(FindInputMessage(operation), &WMMessageHandler::partsByName, name, position);
}

bool WMSOAPWSDLClient::GetFirstOutParamName(const std::u16string& operation, std::u16string& name,
                                            int32_t& position) const {
  return First(FindOutputMessage(operation), &WMMessageHandler::partsByName, name, position);
}

bool WMSOAPWSDLClient::GetNextOutParamName(const std::u16string& operation, std::u16string& name,
                                           int32_t& position) const {
  return Next(FindOutputMessage(operation), &WMMessageHandler::partsByName, name, position);
}

// Enumerates in document order and yields keys, not names. They fit GetInputMsgOrderedPartType and
// IsInputPartInOut; the by-name queries need the part name without its prefix.
bool WMSOAPWSDLClient::GetFirstInPartKey(const std::u16string& operation, std::u16string& key,
                                         int32_t& position) const {
  return First(FindInputMessage(operation), &WMMessageHandler::partsInOrder, key, position);
}

bool WMSOAPWSDLClient::GetNextInPartKey(const std::u16string& operation, std::u16string& key,
                                        int32_t& position) const {
  return Next(FindInputMessage(operation), &WMMessageHandler::partsInOrder, key, position);
}

// The keys given here fit GetOutputMsgOrderedPartType and IsOutputPartInOut.
bool WMSOAPWSDLClient::GetFirstOutPartKey(const std::u16string& operation, std::u16string& key,
                                          int32_t& position) const {
  return First(FindOutputMessage(operation), &WMMessageHandler::partsInOrder, key, position);
}

bool WMSOAPWSDLClient::GetNextOutPartKey(const std::u16string& operation, std::u16string& key,
                                         int32_t& position) const {
  return Next(FindOutputMessage(operation), &WMMessageHandler::partsInOrder, key, position);
}

bool WMSOAPWSDLClient::HasInputElementPart(const std::u16string& operation) const {
  const WMMessageHandler* message = FindInputMessage(operation);
  return message && message->HasElementPart();
}

bool WMSOAPWSDLClient::GetInputElementQName(const std::u16string& operation, std::u16string& name,
                                            std::u16string& ns) const {
  const WMMessageHandler* message = FindInputMessage(operation);
  // Without an element part the out texts stay untouched. With one, the name comes from the
  // message itself, so there is one element name for the whole message and no part needs to be
  // named.
  if (!message || !message->HasElementPart())
    return false;
  name = message->elementLocalName;
  ns = message->elementNamespace;
  return true;
}
