// Stand-in for the outside JSP page engine. A document loads through the SOAP engine stand-in and
// its services are this engine's. The operations of each service are read from the document by
// our WSDL reader: every operation of the SOAP bindings of the service's ports, with its input
// parameters as its signature, its output parameters and the ports that offer it (an unknown
// service answers -1). The selection calls record what they are given; finishing without a
// selected service and destination fails with a message.
#include <windows.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BindingHandlers.h"
#include "WMSOAPWSDLClient.h"
#include "host/jwshelper.h"
#include "host/soaphelper.h"

namespace {

// One operation of a service, merged by name over the service's ports. Signature and Outputs come
// from the first port that offers it; Ports lists the names in the order they were read.
struct Operation {
  std::u16string Name;
  std::u16string Signature;  // "name(in1, in2)"
  std::vector<std::u16string> Outputs;
  std::vector<std::u16string> Ports;
};

// All state behind the jws_ calls. The document part is Services and OperationsOf; the rest holds
// the caller's choices and the last error.
struct Engine {
  bool Ready = false;
  std::vector<std::u16string> Services;
  std::map<std::u16string, std::vector<Operation>> OperationsOf;
  std::u16string Selected;
  std::u16string Destination;
  // -1 means no operation has been chosen, which is why the setter refuses negative indexes.
  std::int32_t Operation = -1;
  std::map<std::int32_t, std::int32_t> Operations, Ports;
  std::map<std::int32_t, std::u16string> Parameters, Tags;
  std::u16string Error;
};

Engine& State() {
  static Engine* engine = new Engine;  // kept to the end of the process, as the real engine's
  return *engine;
}

// Two-call protocol: a null buffer gets only the length, so the caller can size its buffer. The
// copy covers just the characters, without a terminator.
std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.c_str(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

// Returns 0 so that a setter can report and leave in one statement; the setters answer 1 on
// success.
std::int32_t fail(const char16_t* message) {
  State().Error = message;
  return 0;
}

// Looks only at the loaded service names, so a service without readable operations still counts as
// known. Null is never known.
bool known(const char16_t* service) {
  for (const std::u16string& name : State().Services)
    if (service && name == service)
      return true;
  return false;
}

std::u16string soapText(std::int16_t index) {
  const std::int32_t length = ws_GetServiceName(index, nullptr);
  // One zeroed slot beyond the reported length guarantees a terminator: length 5 gives 6 slots.
  // The return then cuts the text at the first zero, and a length of 0 or less gives an empty
  // text.
  std::u16string text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, u'\0');
  if (length > 0)
    ws_GetServiceName(index, text.data());
  return std::u16string(text.c_str());
}

// Names by a reader's first/next pair; bounded, the reader's cursor is its own.
template <typename First, typename Next>
std::vector<std::u16string> parameterNames(First first, Next next) {
  std::vector<std::u16string> names;
  std::u16string name;
  std::int32_t position = 0;
  // position carries the reader's place from first to each next. The limit of 1000 names ends the
  // loop even if next keeps answering true.
  for (bool more = first(name, position); more && names.size() < 1000; more = next(name, position))
    names.push_back(name);
  return names;
}

// Walks the service's ports, selects each one in the client and merges its binding's operations
// into the list. Ports that cannot be read or have no SOAP binding add nothing.
void addOperations(WMSOAPWSDLClient& client, const std::u16string& service, std::vector<Operation>& into) {
  std::u16string portList;
  client.GetPortList(service, portList);
  // The loop takes a name only when a blank follows it, so the last one needs this. "A B" becomes
  // "A B " and yields A, then B; surplus blanks yield empty names, which are skipped.
  portList += u' ';
  for (std::size_t start = 0, blank; (blank = portList.find(u' ', start)) != std::u16string::npos; start = blank + 1) {
    const std::u16string port = portList.substr(start, blank - start);
    if (port.empty() || !client.ReadServiceDesc(service, port))
      continue;
    // Depends on the ReadServiceDesc call just before it, which sets the service and port the
    // client works on.
    const WMSOAPBindingHandler* binding = client.FindSelectedBinding();
    if (!binding)
      continue;
    for (const auto& entry : binding->operations) {
      const std::u16string& name = entry.first;
      // Points into the vector, so it must not be kept across a push_back. That holds here: it is
      // taken anew from back() after an insertion and is looked up again for the next entry.
      Operation* found = nullptr;
      for (Operation& operation : into)
        if (operation.Name == name)
          found = &operation;
      if (!found) {
        // The signature is built in steps: for "add" with inputs a and b it grows from "add(" to
        // "add(a", "add(a, b" and finally "add(a, b)". Without inputs it is "add()".
        into.push_back(Operation{name, name + u"(", {}, {}});
        found = &into.back();
        const auto inputs = parameterNames(
            [&](std::u16string& n, std::int32_t& p) { return client.GetFirstInParamName(name, n, p); },
            [&](std::u16string& n, std::int32_t& p) { return client.GetNextInParamName(name, n, p); });
        for (std::size_t i = 0; i < inputs.size(); ++i)
          found->Signature += (i ? u", " : u"") + inputs[i];
        found->Signature += u")";
        found->Outputs = parameterNames(
            [&](std::u16string& n, std::int32_t& p) { return client.GetFirstOutParamName(name, n, p); },
            [&](std::u16string& n, std::int32_t& p) { return client.GetNextOutParamName(name, n, p); });
      }
      // Runs for new and already found operations, so one offered by two ports appears once with
      // both port names.
      found->Ports.push_back(port);
    }
  }
}

// The document's operations by service, read by our own reader; none when it cannot be read.
void readOperations(const char16_t* location) {
  Engine& e = State();
  e.OperationsOf.clear();
  // Passing -1 makes the count include the terminator: "a.wsdl" gives 7 bytes, and path gets 6
  // characters plus the zero std::string keeps after them. A failed conversion gives 0 and an
  // empty path.
  const int bytes = WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(location), -1, nullptr, 0,
                                        nullptr, nullptr);
  std::string path(bytes > 1 ? static_cast<std::size_t>(bytes - 1) : 0, '\0');
  if (bytes > 1)
    WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(location), -1, path.data(), bytes, nullptr,
                        nullptr);
  try {
    WMSOAPWSDLClient client;
    if (!client.LoadWSDL(path))
      return;
    // Indexing creates an entry for each service, even when no operation is found for it.
    for (const std::u16string& service : e.Services)
      addOperations(client, service, e.OperationsOf[service]);
  } catch (...) {
    // Dropping everything avoids a half-read list when a later service throws. The services stay
    // known, so their operation count becomes 0 rather than -1.
    e.OperationsOf.clear();  // a document the reader refuses has no operations here
  }
}

// The service's operation at the index; none for an unknown service or index.
const Operation* operationOf(const char16_t* service, std::int32_t index) {
  // Uses find, so asking about an unknown service adds no entry to the map. The sign of the index
  // is tested before the cast, which would turn -1 into a huge position.
  if (!service)
    return nullptr;
  auto found = State().OperationsOf.find(service);
  if (found == State().OperationsOf.end() || index < 0 || static_cast<std::size_t>(index) >= found->second.size())
    return nullptr;
  return &found->second[static_cast<std::size_t>(index)];
}

std::int32_t textAt(const std::vector<std::u16string>& texts, std::int32_t index, char16_t* buffer) {
  return index < 0 || static_cast<std::size_t>(index) >= texts.size() ? 0
                                                                       : answer(texts[static_cast<std::size_t>(index)], buffer);
}

// How many names of one kind the operation has; -1 for an unknown service.
std::int32_t namesCount(const char16_t* service, std::int32_t index, std::vector<std::u16string> Operation::*names) {
  // The member pointer selects Outputs or Ports. A missing operation has two answers: 0 if the
  // service is known and only the index is wrong, -1 if the service itself is unknown.
  const Operation* operation = operationOf(service, index);
  if (!operation)
    return known(service) ? 0 : -1;
  return static_cast<std::int32_t>((operation->*names).size());
}

// Name `which` of one kind of the operation by the two-call protocol; 0 when there is none.
std::int32_t nameOf(const char16_t* service, std::int32_t index, std::vector<std::u16string> Operation::*names,
                    std::int32_t which, char16_t* buffer) {
  const Operation* operation = operationOf(service, index);
  return operation ? textAt(operation->*names, which, buffer) : 0;
}

}  // namespace

std::int32_t jws_Init() {
  // Assigns a fresh Engine to the same object, so references from State() stay valid while the
  // services, choices and error text are all reset.
  State() = Engine{};
  State().Ready = true;
  return 0;
}

std::int32_t jws_UnInit() {
  // Loaded services and choices remain readable; jws_Init is what clears them.
  State().Ready = false;
  return 0;
}

// The answers run opposite to the setters: 0 is success and 1 is failure, so fail() cannot be used
// here.
std::int32_t jws_SetJSPFinish() {
  Engine& e = State();
  if (e.Selected.empty() || e.Destination.empty()) {
    e.Error = u"No service or destination selected";
    return 1;
  }
  return 0;
}

std::int32_t jws_GetLastError(char16_t* buffer) {
  if (!buffer)
    return 0;
  // At most 259 characters plus the terminator are written, so 260 are enough for the buffer.
  // Reading does not clear the error, and a later success does not either.
  const std::u16string text = State().Error.substr(0, 259);
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::int32_t jws_SetWsdlLocation(const char16_t* location) {
  Engine& e = State();
  // The old services and selection go before loading, because a service chosen in one document
  // need not exist in the next. The destination folder is kept.
  e.Services.clear();
  e.Selected.clear();
  if (!location || ws_SetWsdlLocation(location) == 0)
    return fail(u"The WSDL document cannot be read");
  // The SOAP engine's order is kept, so a service has the same index in both engines. The list
  // must be complete before readOperations, which goes through it.
  for (std::int16_t i = 0, n = ws_GetServiceCount(); i < n; ++i)
    e.Services.push_back(soapText(i));
  readOperations(location);
  return 1;
}

std::int32_t jws_GetServiceCount() { return static_cast<std::int32_t>(State().Services.size()); }

std::int32_t jws_GetServiceName(std::int32_t index, char16_t* buffer) {
  const auto& services = State().Services;
  if (index < 0 || static_cast<std::size_t>(index) >= services.size())
    return 0;
  return answer(services[static_cast<std::size_t>(index)], buffer);
}

std::int32_t jws_GetOperationCountOfService(const char16_t* service) {
  if (!known(service))
    return -1;
  // The check above keeps this indexing from adding entries for unknown names. A known service
  // without an entry gets an empty list and answers 0.
  return static_cast<std::int32_t>(State().OperationsOf[service].size());
}

std::int32_t jws_GetOperationNameOfService(const char16_t* service, std::int32_t index, char16_t* buffer) {
  const Operation* operation = operationOf(service, index);
  return operation ? answer(operation->Name, buffer) : 0;
}

std::int32_t jws_GetOperationSignatureOfService(const char16_t* service, std::int32_t index, char16_t* buffer) {
  const Operation* operation = operationOf(service, index);
  return operation ? answer(operation->Signature, buffer) : 0;
}

std::int32_t jws_GetOutPutParameterCountOfOperationByIndex(const char16_t* service, std::int32_t index) {
  return namesCount(service, index, &Operation::Outputs);
}

std::int32_t jws_GetOutPutParameterNameOfOperation(const char16_t* service, std::int32_t index, std::int32_t parameter,
                                                   char16_t* buffer) {
  return nameOf(service, index, &Operation::Outputs, parameter, buffer);
}

std::int32_t jws_GetPortCountOfOperationByIndex(const char16_t* service, std::int32_t index) {
  return namesCount(service, index, &Operation::Ports);
}

std::int32_t jws_GetPortNameOfOperation(const char16_t* service, std::int32_t index, std::int32_t port,
                                        char16_t* buffer) {
  return nameOf(service, index, &Operation::Ports, port, buffer);
}

std::int32_t jws_SetSelectedServiceByName(const char16_t* service) {
  // Also rejects null, so the assignment below never sees it. A refused name leaves the earlier
  // selection in place.
  if (!known(service))
    return fail(u"The service is not in the WSDL document");
  State().Selected = service;
  return 1;
}

std::int32_t jws_SetJSPDestination(const char16_t* folder, const char16_t*, const char16_t*, const char16_t*,
                                   const char16_t*, std::int32_t, std::int32_t) {
  // An empty folder is refused because jws_SetJSPFinish treats an empty Destination as not set.
  // The remaining arguments are ignored.
  if (!folder || !*folder)
    return fail(u"No destination folder");
  State().Destination = folder;
  return 1;
}

std::int32_t jws_SelectOperationByIndex(std::int32_t index, std::int32_t selected) {
  // Kept under the caller's index without looking at the document, so the order of calls does not
  // matter; a repeated index replaces the earlier value.
  State().Operations[index] = selected;
  return 1;
}

std::int32_t jws_SetSelectedOperationByIndex(std::int32_t operation) {
  if (operation < 0)
    return fail(u"No such operation");
  State().Operation = operation;
  return 1;
}

std::int32_t jws_SelectPortOfOperationByIndex(std::int32_t index, std::int32_t selected) {
  State().Ports[index] = selected;
  return 1;
}

std::int32_t jws_SetUserDefinedParameterNameByIndex(std::int32_t index, const char16_t* name) {
  // A null name is stored as an empty one, since a std::u16string cannot be assigned from null.
  State().Parameters[index] = name ? name : u"";
  return 1;
}

std::int32_t jws_SetOperationTagNameByIndex(std::int32_t index, const char16_t* name) {
  State().Tags[index] = name ? name : u"";
  return 1;
}
