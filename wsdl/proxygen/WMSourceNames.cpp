#include "WMSourceNames.h"

#include "DefinitionsHandler.h"
#include "Namespaces.h"
#include "QuillonText.h"
#include "StructureTypes.h"
#include "TypeTexts.h"
#include "WebServicesDescFault.h"

#include <vector>

#include <zv/format.h>

namespace {

// Identifiers the proxy source declares itself beside the namespace variables.
constexpr const char16_t* kOwnVariables[] = {u"xmlns", u"zv__TargetNamespace", u"BindingStyle",
                                             u"OmitSoapParameterType", u"endpoint"};

// The prefix each namespace is known by in the documents: the root's first, then each schema's,
// then any other declaration of the load, a prefix held by one namespace not given to another.
WMNamespacePrefixes DeclaredPrefixes(const WMDefinitionsHandler& definitions) {
  WMNamespacePrefixes prefixes = definitions.namespacePrefixes;
  std::vector<std::pair<std::u16string, std::u16string>> declared;
  for (const auto& [targetNamespace, schema] : definitions.types.schemas)
    for (const auto& [prefix, uri] : schema->namespaceDeclarations)
      declared.emplace_back(uri, prefix);
  declared.insert(declared.end(), definitions.types.declarations.begin(), definitions.types.declarations.end());
  ClaimNamespacePrefixes(prefixes, declared);
  return prefixes;
}

}  // namespace

WMSourceNames::WMSourceNames(const WMDefinitionsHandler& definitions) {
  QuillonIdentifiers identifiers;
  for (const char16_t* own : kOwnVariables)
    identifiers.Reserve(own);
  const WMNamespacePrefixes declared = DeclaredPrefixes(definitions);
  // A prefix that is an identifier already keeps it unless another took it first; the others are
  // mapped after them, so "a_b" stays and "a.b" becomes "a_b_2", not the other way round.
  std::vector<const std::pair<const std::u16string, std::u16string>*> mapped;
  for (const auto& entry : declared) {
    if (entry.second.empty())
      prefixes_.insert(entry);
    else if (IdentifierText(entry.second) == entry.second && !identifiers.Taken(entry.second) &&
             identifiers.Identifier(entry.first, entry.second) == entry.second)
      prefixes_.insert(entry);
    else
      mapped.push_back(&entry);
  }
  for (const auto* entry : mapped)
    prefixes_.emplace(entry->first, identifiers.Identifier(entry->first, entry->second));
  unsigned next = 1;
  for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
    if (prefixes_.count(targetNamespace))
      continue;
    std::u16string generated;
    do
      generated = zv::format(u"ns%u", next++);
    while (identifiers.Taken(generated));
    prefixes_.emplace(targetNamespace, identifiers.Identifier(targetNamespace, generated));
  }
  for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
    for (const WMStructureType& structure : ListStructureTypes(definitions, *schema))
      TypeName(structure.name, targetNamespace);
    for (const auto& [name, simple] : schema->simpleTypes)
      if (simple->IsEnumeration())
        TypeName(name, targetNamespace);
  }
}

std::u16string WMSourceNames::Prefix(const std::u16string& uri) const {
  auto found = prefixes_.find(uri);
  return found == prefixes_.end() ? std::u16string() : found->second;
}

namespace {

std::u16string TypeKey(const std::u16string& name, const std::u16string& ns) { return ns + u'\0' + name; }

}  // namespace

void WMSourceNames::MarkUnwritable(const std::u16string& name, const std::u16string& ns,
                                   const std::u16string& reason) const {
  unwritable_.emplace(TypeKey(name, ns), reason);
}

bool WMSourceNames::IsUnwritable(const std::u16string& name, const std::u16string& ns) const {
  return unwritable_.count(TypeKey(name, ns)) != 0;
}

void WMSourceNames::RequireWritable(const std::u16string& name, const std::u16string& ns) const {
  auto found = unwritable_.find(TypeKey(name, ns));
  if (found != unwritable_.end())
    throw WMWebServicesDescFault(kUnsupportedTypeTitle,
                                 zv::format(u"The structure '%s' cannot be written: %s", name, found->second));
}

const std::u16string& WMSourceNames::TypeName(const std::u16string& name, const std::u16string& ns) const {
  return types_.Identifier(TypeKey(name, ns), Prefix(ns) + u"__" + name);
}
