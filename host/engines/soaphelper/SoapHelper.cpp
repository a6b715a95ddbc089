// Stand-in for the outside SOAP WSDL engine: a thin layer over our own WSDL reader and Quillon
// proxy generator. One document per process; lists and structure sources are made when it
// loads. Only file:// documents load here (no network client is linked).
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "WMSOAPWSDLClient.h"
#include "WebServicesDescFault.h"
#include "host/soaphelper.h"
#include "zv/wtext.h"

namespace {

struct Engine {
  WMSOAPWSDLClient Client;
  std::vector<std::u16string> Services;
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

std::vector<std::u16string> words(const std::u16string& list) {
  std::vector<std::u16string> out;
  for (std::size_t start = 0, blank; (blank = list.find(u' ', start)) != std::u16string::npos; start = blank + 1)
    if (blank > start)
      out.push_back(list.substr(start, blank - start));
  return out;
}

std::int32_t answer(const std::u16string& text, char16_t* buffer) {
  if (buffer)
    std::memcpy(buffer, text.c_str(), text.size() * sizeof(char16_t));
  return static_cast<std::int32_t>(text.size());
}

std::string ansi(const char16_t* text) {
  const int bytes = WideCharToMultiByte(CP_ACP, 0, zv::wide(text), -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? static_cast<std::size_t>(bytes) : 1, '\0');
  if (bytes > 0)
    WideCharToMultiByte(CP_ACP, 0, zv::wide(text), -1, out.data(), bytes, nullptr, nullptr);
  out.resize(std::strlen(out.c_str()));
  return out;
}

template <typename Body>
auto guarded(Body body, decltype(body()) failure) -> decltype(body()) {
  try {
    return body();
  } catch (const WMWebServicesDescFault& fault) {
    State().Error = fault.title + u": " + fault.message;
  } catch (std::int32_t line) {
    State().Error = u"XML syntax error on line " + zv::u16string(std::to_wstring(line));
  } catch (...) {
    State().Error = u"The engine failed.";
  }
  return failure;
}

}  // namespace

std::int32_t ws_SetWsdlLocation(const char16_t* location) {
  return guarded(
      [&]() -> std::int32_t {
        Engine& engine = State();
        engine.Error.clear();
        if (!location || !engine.Client.LoadWSDL(ansi(location))) {
          engine.Error = u"Cannot load the WSDL document.";
          return 0;
        }
        std::u16string services;
        engine.Client.GetServiceList(services);
        engine.Services = words(services);
        engine.ProxyKey.clear();
        engine.Proxy.clear();
        engine.StructSources.clear();
        engine.StructNames.clear();
        engine.Client.GetStructDefinition(engine.StructSources);
        for (const std::u16string& source : engine.StructSources) {
          const std::size_t start = source.find(u'$', 1) + 1;
          engine.StructNames.push_back(source.substr(start, source.find(u'.', start) - start));
        }
        return 1;
      },
      0);
}

std::int32_t ws_GetErrorString(char16_t* buffer) { return answer(State().Error, buffer); }

std::int16_t ws_GetServiceCount() { return static_cast<std::int16_t>(State().Services.size()); }

std::int32_t ws_GetServiceName(std::int16_t index, char16_t* buffer) {
  const auto& services = State().Services;
  return index >= 0 && static_cast<std::size_t>(index) < services.size() ? answer(services[index], buffer) : 0;
}

std::int16_t ws_GetPortCount(const char16_t* service) {
  return guarded(
      [&]() -> std::int16_t {
        std::u16string ports;
        State().Client.GetPortList(service ? service : u"", ports);
        return static_cast<std::int16_t>(words(ports).size());
      },
      0);
}

std::int32_t ws_GetPortName(const char16_t* service, std::int16_t index, char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        std::u16string list;
        State().Client.GetPortList(service ? service : u"", list);
        const auto ports = words(list);
        return index >= 0 && static_cast<std::size_t>(index) < ports.size() ? answer(ports[index], buffer) : 0;
      },
      0);
}

std::int16_t ws_GetStructCount() { return static_cast<std::int16_t>(State().StructSources.size()); }

std::int32_t ws_GetStructName(std::int16_t index, char16_t* buffer) {
  const auto& names = State().StructNames;
  return index >= 0 && static_cast<std::size_t>(index) < names.size() ? answer(names[index], buffer) : 0;
}

std::int32_t ws_GetStructDefinition(std::int16_t index, char16_t* buffer) {
  const auto& sources = State().StructSources;
  return index >= 0 && static_cast<std::size_t>(index) < sources.size() ? answer(sources[index], buffer) : 0;
}

std::int32_t ws_GetProxyString(const char16_t* service, const char16_t* port, const char16_t* proxy,
                               char16_t* buffer) {
  return guarded(
      [&]() -> std::int32_t {
        Engine& engine = State();
        if (!service || !port || !proxy || !engine.Client.ReadServiceDesc(service, port)) {
          engine.Error = u"The service has no such SOAP port.";
          return 0;
        }
        const std::u16string key = std::u16string(service) + u"\n" + port + u"\n" + proxy;
        if (key != engine.ProxyKey || engine.Proxy.empty()) {
          engine.ProxyKey.clear();
          engine.Proxy.clear();
          if (!engine.Client.GetDescription(proxy, engine.Proxy)) {
            engine.Error = u"No proxy source for the port.";
            return 0;
          }
          engine.ProxyKey = key;
        }
        return answer(engine.Proxy, buffer);
      },
      0);
}
