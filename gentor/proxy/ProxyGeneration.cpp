#include "ProxyGeneration.h"

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "ProxyBuildRules.h"
#include "QuillonIdentifiers.h"
#include "QuillonText.h"
#include "zv/utf8.h"

namespace {

std::u16string errorOf(const WsdlEngine& engine) {
  return engine.GetErrorText() ? std::u16string(engine.GetErrorText()) : std::u16string();
}

// Adds the first `count` texts of `from` to `to`.
void appendTexts(const ZVGStringList& from, std::int32_t count, ZVGStringList& to) {
  for (std::int32_t i = 0; i < count && i < from.Count; ++i)
    to.Add(from.GetAt(i));
}

struct Generation {
  WsdlEngine& engine;
  ZVGStringList& proxies;
  ZVGStringList& structures;
  ZVGStringList& messages;
  std::string* capture;

  // The answer of an engine call that was to give sources: messages for none, texts kept.
  void take(std::int32_t count, const std::u16string& subject, const char16_t* service, const ZVGStringList& texts,
            ZVGStringList& into) {
    if (capture)
      *capture += ReturnedFilesCaptureBlock(service, texts, count);
    if (count > 0) {
      appendTexts(texts, count, into);
      return;
    }
    messages.Add(NoFilesMessage(count < 0 ? -1 : 0, subject, errorOf(engine)).c_str());
  }

  void proxy(const char16_t* service, const char16_t* port, std::u16string_view name) {
    std::u16string warning;
    // Ports whose names map to one identifier ("P.1", "P_1") still get a proxy each.
    const std::u16string proxyName = proxyNames.Fresh(BuildProxyName(name, &warning));
    if (!warning.empty())
      messages.Add(warning.c_str());
    ZVGStringList texts;
    const std::int32_t count = engine.GetPortProxy(service, port, proxyName.c_str(), &texts);
    take(count, std::u16string(service) + u"_" + port, service, texts, proxies);
  }

  void service(const char16_t* service, const std::u16string& prefix) {
    ZVGStringList ports;
    const std::int32_t count = engine.GetPortList(service, ports);
    if (count > 0) {
      const std::int32_t first = proxies.Count;
      for (std::int32_t i = 0; i < ports.Count; ++i)
        proxy(service, ports.GetAt(i), prefix + ports.GetAt(i));
      structuresNamedFrom(proxies, first);
      return;
    }
    if (!taken.insert(service).second)
      return;  // brought along with a service already
    ZVGStringList texts;
    const std::int32_t first = structures.Count;
    take(engine.GetDefinition(service, &texts), service, service, texts, structures);
    structuresNamedFrom(structures, first);  // a .NET proxy class compiles only with them too
  }

  // The structures the sources of `list` from `first` on name, and those these name in turn,
  // each once: a whole service's proxies compile only with them. Each source is read once for
  // the identifiers it names; the structures it brings come in the order of the engine's list.
  void structuresNamedFrom(const ZVGStringList& list, std::int32_t first) {
    ZVGStringList names;
    if (engine.GetStructList(names) < 1)
      return;
    std::unordered_map<std::u16string, std::vector<std::int32_t>> byIdentifier;
    for (std::int32_t n = 0; n < names.Count; ++n)
      byIdentifier[IdentifierText(names.GetAt(n))].push_back(n);
    std::vector<std::u16string> pending;
    for (std::int32_t i = first; i < list.Count; ++i)
      pending.emplace_back(list.GetAt(i));
    std::vector<std::int32_t> named;
    while (!pending.empty()) {
      const std::u16string source = std::move(pending.back());
      pending.pop_back();
      named.clear();
      ForEachIdentifier(source, [&](std::u16string_view identifier) {
        const auto found = byIdentifier.find(std::u16string(identifier));
        if (found != byIdentifier.end())
          named.insert(named.end(), found->second.begin(), found->second.end());
      });
      std::sort(named.begin(), named.end());
      named.erase(std::unique(named.begin(), named.end()), named.end());
      for (const std::int32_t n : named) {
        const std::u16string name = names.GetAt(n);
        if (!taken.insert(name).second)
          continue;
        const std::int32_t before = structures.Count;
        ZVGStringList texts;
        take(engine.GetDefinition(name.c_str(), &texts), name, name.c_str(), texts, structures);
        for (std::int32_t i = before; i < structures.Count; ++i)
          pending.emplace_back(structures.GetAt(i));
      }
    }
  }

  std::set<std::u16string> taken;  // structures asked for already
  QuillonIdentifiers proxyNames{false, false};  // the build's proxies; words were avoided already
};

}  // namespace

std::string ReturnedFilesCaptureBlock(std::u16string_view service, const ZVGStringList& texts, std::int32_t count) {
  std::string block = "\nFiles returned from WSDL for service";
  block += zv::Utf8FromWide(service);
  block += "\n";
  for (std::int32_t i = 0; i < count && i < texts.Count; ++i) {
    block += "File #" + std::to_string(i + 1) + "\n";
    block += zv::Utf8FromWide(texts.GetAt(i));
    block += "\n";
  }
  return block;
}

std::int32_t GenerateProxySources(WsdlEngine& engine, const ZVGWPGServerInfo& info,
                                  ZVGWPGSelectionList& selection, ZVGStringList& proxies, ZVGStringList& structures,
                                  ZVGStringList& messages, std::string* capture) {
  Generation generation{engine, proxies, structures, messages, capture};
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
