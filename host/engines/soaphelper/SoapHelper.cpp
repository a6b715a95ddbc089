// Stand-in for the outside SOAP WSDL engine: a thin layer over our own WSDL reader and Quillon
// proxy generator. One document per process; lists and structure sources are made when it
// loads. Only file:// documents load here (no network client is linked).
#include <windows.h>

#include <string>
#include <vector>

#include "EngineTexts.h"
#include "WMSOAPWSDLClient.h"
#include "host/soaphelper.h"

namespace {

// Loads one WSDL document and answers questions about its services, ports, structures and proxy
// sources. ws_SetWsdlLocation comes first: it fills the service and structure lists that the
// indexed getters then read. Port and proxy requests go back to the client on each call. A failed
// load or proxy request returns 0 and leaves its reason in the shared Error for ws_GetErrorString.
struct Engine {
  WMSOAPWSDLClient Client;
  std::vector<std::u16string> Services;
  // Runs parallel to StructSources: entry i is the name declared by source i, so both must be
  // filled and cleared together.
  std::vector<std::u16string> StructNames;
  std::vector<std::u16string> StructSources;
  std::u16string Error;
  // The last proxy asked for (service, port and name, one per line) and its source: the length
  // and then the text of one proxy are one generation.
  std::u16string ProxyKey;
  std::u16string Proxy;
};

Engine& State() {
  static Engine* engine = new Engine;  // kept to the end of the process, as the real engine's
  return *engine;
}

using zvengine::AnswerText;
using zvengine::Words;

// The type of failure is taken from the body and not deduced, so a plain 0 converts to the 16-bit
// or 32-bit result that the lambda spells out.
template <typename Body>
auto guarded(Body body, decltype(body()) failure) -> decltype(body()) {
  return zvengine::Guarded(State().Error, body, failure);
}

}  // namespace

std::int32_t ws_SetWsdlLocation(const char16_t* location) {
  return guarded(
      [&]() -> std::int32_t {
        Engine& engine = State();
        engine.Error.clear();
        // A null location stops here before it is converted. The lists are replaced only after a
        // successful load, so a failure leaves the earlier ones in place.
        if (!location || !engine.Client.LoadWSDL(zvengine::AnsiText(location))) {
          engine.Error = u"Cannot load the WSDL document.";
          return 0;
        }
        std::u16string services;
        engine.Client.GetServiceList(services);
        engine.Services = Words(services);
        // The key holds no document location, so a proxy kept from the previous document would
        // otherwise match the same service, port and name in the new one.
        engine.ProxyKey.clear();
        engine.Proxy.clear();
        engine.StructSources.clear();
        engine.StructNames.clear();
        engine.Client.GetStructDefinition(engine.StructSources);
        for (const std::u16string& source : engine.StructSources)
          engine.StructNames.push_back(zvengine::DeclaredName(source));
        return 1;
      },
      0);
}

std::int32_t ws_GetErrorString(char16_t* buffer) { return AnswerText(State().Error, buffer); }

std::int16_t ws_GetServiceCount() { return static_cast<std::int16_t>(State().Services.size()); }

std::int32_t ws_GetServiceName(std::int16_t index, char16_t* buffer) {
  const auto& services = State().Services;
  return index >= 0 && static_cast<std::size_t>(index) < services.size() ? AnswerText(services[index], buffer) : 0;
}

std::int16_t ws_GetPortCount(const char16_t* service) {
  return guarded(
      [&]() -> std::int16_t {
        std::u16string ports;
        // A null service is asked for as an empty name. The list is not kept, so ws_GetPortName
        // asks for it again.
        State().Client.GetPortList(service ? service : u"", ports);
        return static_cast<std::int16_t>(Words(ports).size());
      },
      0);
}

std::int32_t ws_GetPortName(const char16_t* service, std::int16_t index, char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        std::u16string list;
        State().Client.GetPortList(service ? service : u"", list);
        const auto ports = Words(list);
        return index >= 0 && static_cast<std::size_t>(index) < ports.size() ? AnswerText(ports[index], buffer) : 0;
      },
      0);
}

std::int16_t ws_GetStructCount() { return static_cast<std::int16_t>(State().StructSources.size()); }

std::int32_t ws_GetStructName(std::int16_t index, char16_t* buffer) {
  const auto& names = State().StructNames;
  return index >= 0 && static_cast<std::size_t>(index) < names.size() ? AnswerText(names[index], buffer) : 0;
}

std::int32_t ws_GetStructDefinition(std::int16_t index, char16_t* buffer) {
  const auto& sources = State().StructSources;
  return index >= 0 && static_cast<std::size_t>(index) < sources.size() ? AnswerText(sources[index], buffer) : 0;
}

std::int32_t ws_GetProxyString(const char16_t* service, const char16_t* port, const char16_t* proxy,
                               char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        Engine& engine = State();
        // GetDescription below receives only the proxy name, so the service and port must be
        // selected here first, even when the source is already held.
        if (!service || !port || !proxy || !engine.Client.ReadServiceDesc(service, port)) {
          engine.Error = u"The service has no such SOAP port.";
          return 0;
        }
        // The line breaks keep the parts apart: "AB" with "C" and "A" with "BC" give different
        // keys.
        const std::u16string key = std::u16string(service) + u"\n" + port + u"\n" + proxy;
        if (key != engine.ProxyKey || engine.Proxy.empty()) {
          engine.ProxyKey.clear();
          engine.Proxy.clear();
          if (!engine.Client.GetDescription(proxy, engine.Proxy)) {
            engine.Error = u"No proxy source for the port.";
            return 0;
          }
          // Set only after generation succeeds, so a failed attempt is never answered from the
          // kept text.
          engine.ProxyKey = key;
        }
        return AnswerText(engine.Proxy, buffer);
      },
      0);
}
