// Stand-in for the outside JSP page engine. A document loads through the SOAP engine stand-in and
// its services are this engine's; operations are not read from the document (a known service has
// none, an unknown one answers -1), so the selection calls only record what they are given.
// Finishing without a selected service and destination fails with a message.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/jwshelper.h"
#include "host/soaphelper.h"

namespace {

struct Engine {
  bool Ready = false;
  std::vector<std::u16string> Services;
  std::u16string Selected;
  std::u16string Destination;
  std::int32_t Operation = -1;
  std::map<std::int32_t, std::int32_t> Operations, Ports;
  std::map<std::int32_t, std::u16string> Parameters, Tags;
  std::u16string Error;
};

Engine& State() {
  static Engine* engine = new Engine;  // kept to the end of the process, as the real engine's
  return *engine;
}

std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.c_str(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::int32_t fail(const char16_t* message) {
  State().Error = message;
  return 0;
}

bool known(const char16_t* service) {
  for (const std::u16string& name : State().Services)
    if (service && name == service)
      return true;
  return false;
}

std::u16string soapText(std::int16_t index) {
  const std::int32_t length = ws_GetServiceName(index, nullptr);
  std::u16string text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, u'\0');
  if (length > 0)
    ws_GetServiceName(index, text.data());
  return std::u16string(text.c_str());
}

}  // namespace

std::int32_t jws_Init() {
  State() = Engine{};
  State().Ready = true;
  return 0;
}

std::int32_t jws_UnInit() {
  State().Ready = false;
  return 0;
}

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
  const std::u16string text = State().Error.substr(0, 259);
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::int32_t jws_SetWsdlLocation(const char16_t* location) {
  Engine& e = State();
  e.Services.clear();
  e.Selected.clear();
  if (!location || ws_SetWsdlLocation(location) == 0)
    return fail(u"The WSDL document cannot be read");
  for (std::int16_t i = 0, n = ws_GetServiceCount(); i < n; ++i)
    e.Services.push_back(soapText(i));
  return 1;
}

std::int32_t jws_GetServiceCount() { return static_cast<std::int32_t>(State().Services.size()); }

std::int32_t jws_GetServiceName(std::int32_t index, char16_t* buffer) {
  const auto& services = State().Services;
  if (index < 0 || static_cast<std::size_t>(index) >= services.size())
    return 0;
  return answer(services[static_cast<std::size_t>(index)], buffer);
}

std::int32_t jws_GetOperationCountOfService(const char16_t* service) { return known(service) ? 0 : -1; }
std::int32_t jws_GetOperationNameOfService(const char16_t*, std::int32_t, char16_t*) { return 0; }
std::int32_t jws_GetOperationSignatureOfService(const char16_t*, std::int32_t, char16_t*) { return 0; }
std::int32_t jws_GetOutPutParameterCountOfOperationByIndex(const char16_t* service, std::int32_t) {
  return known(service) ? 0 : -1;
}
std::int32_t jws_GetOutPutParameterNameOfOperation(const char16_t*, std::int32_t, std::int32_t, char16_t*) { return 0; }
std::int32_t jws_GetPortCountOfOperationByIndex(const char16_t* service, std::int32_t) {
  return known(service) ? 0 : -1;
}
std::int32_t jws_GetPortNameOfOperation(const char16_t*, std::int32_t, std::int32_t, char16_t*) { return 0; }

std::int32_t jws_SetSelectedServiceByName(const char16_t* service) {
  if (!known(service))
    return fail(u"The service is not in the WSDL document");
  State().Selected = service;
  return 1;
}

std::int32_t jws_SetJSPDestination(const char16_t* folder, const char16_t*, const char16_t*, const char16_t*,
                                   const char16_t*, std::int32_t, std::int32_t) {
  if (!folder || !*folder)
    return fail(u"No destination folder");
  State().Destination = folder;
  return 1;
}

std::int32_t jws_SelectOperationByIndex(std::int32_t index, std::int32_t selected) {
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
  State().Parameters[index] = name ? name : u"";
  return 1;
}

std::int32_t jws_SetOperationTagNameByIndex(std::int32_t index, const char16_t* name) {
  State().Tags[index] = name ? name : u"";
  return 1;
}
