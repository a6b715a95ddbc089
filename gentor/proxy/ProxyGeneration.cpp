#include "ProxyGeneration.h"

#include <string>

#include "ProxyBuildRules.h"

namespace {

std::u16string errorOf(const WsdlEngineFacade& engine) {
  return engine.GetErrorText() ? std::u16string(engine.GetErrorText()) : std::u16string();
}

// Adds the first `count` texts of `from` to `to`.
void appendTexts(const ZVGStringList& from, std::int32_t count, ZVGStringList& to) {
  for (std::int32_t i = 0; i < count && i < from.Count; ++i)
    to.Add(from.GetAt(i));
}

struct Generation {
  WsdlEngineFacade& engine;
  ZVGStringList& proxies;
  ZVGStringList& structures;
  ZVGStringList& messages;

  // The answer of an engine call that was to give sources: messages for none, texts kept.
  void take(std::int32_t count, const std::u16string& subject, const ZVGStringList& texts, ZVGStringList& into) {
    if (count > 0) {
      appendTexts(texts, count, into);
      return;
    }
    messages.Add(NoFilesMessage(count < 0 ? -1 : 0, subject, errorOf(engine)).c_str());
  }

  void proxy(const char16_t* service, const char16_t* port, std::u16string_view name) {
    std::u16string warning;
    const std::u16string proxyName = BuildProxyName(name, &warning);
    if (!warning.empty())
      messages.Add(warning.c_str());
    ZVGStringList texts;
    const std::int32_t count = engine.GetPortProxy(service, port, proxyName.c_str(), &texts);
    take(count, std::u16string(service) + u"_" + port, texts, proxies);
  }

  void service(const char16_t* service, const std::u16string& prefix) {
    ZVGStringList ports;
    const std::int32_t count = engine.GetPortList(service, ports);
    if (count > 0) {
      for (std::int32_t i = 0; i < ports.Count; ++i)
        proxy(service, ports.GetAt(i), prefix + ports.GetAt(i));
      return;
    }
    ZVGStringList texts;
    take(engine.GetDefinition(service, &texts), service, texts, structures);
  }
};

}  // namespace

std::int32_t GenerateProxySources(WsdlEngineFacade& engine, const ZVGWPGServerInfo& info,
                                  ZVGWPGSelectionList& selection, ZVGStringList& proxies, ZVGStringList& structures,
                                  ZVGStringList& messages) {
  Generation generation{engine, proxies, structures, messages};
  const std::int32_t entries = selection.Recount();
  const char16_t* service = nullptr;
  const char16_t* port = nullptr;
  const char16_t* proxyName = nullptr;
  selection.Reset();
  selection.Current(&service, &port, &proxyName);
  for (std::int32_t step = 0; step < entries; ++step) {
    if (service && *service) {
      if (port && *port && proxyName && *proxyName)
        generation.proxy(service, port, proxyName);
      else
        generation.service(service, info.Prefix);
    }
    selection.Next(&service, &port, &proxyName);
  }
  return entries;
}
