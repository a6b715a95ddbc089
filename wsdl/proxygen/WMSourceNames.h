// The identifiers one generated source writes for the document's namespaces and types. Each
// namespace gets one prefix and each (namespace, type name) one type identifier, distinct from
// every other within the source (QuillonIdentifiers), so the namespace variables, the type
// descriptors, the structure sources and the prototypes all agree on them.
#pragma once

#include "QuillonIdentifiers.h"

#include <map>
#include <string>

class WMDefinitionsHandler;

// Namespace URI -> the prefix the generated source writes for it.
using WMNamespacePrefixes = std::map<std::u16string, std::u16string>;

class WMSourceNames {
public:
  // Prefixes: those the document declares (at its root, on any inner element, in any imported
  // or included document), as identifiers; a schema namespace declared nowhere gets "ns1",
  // "ns2", ... Types: every structure and enumeration type of the schemas, in schema and list
  // order, so that both generation calls name them alike.
  explicit WMSourceNames(const WMDefinitionsHandler& definitions);

  // URI -> prefix identifier, in URI order; the default namespace keeps the empty prefix.
  const WMNamespacePrefixes& Prefixes() const { return prefixes_; }
  // The prefix identifier of a namespace; empty when there is none.
  std::u16string Prefix(const std::u16string& uri) const;
  // The structure or enumeration type of a local name in a namespace: the prefix, "__" and the
  // name, made one identifier that no other type of the source shares.
  const std::u16string& TypeName(const std::u16string& name, const std::u16string& ns) const;

  // A structure whose source cannot be written (a member type without a Quillon form): the
  // declarations that use it fault (kUnsupportedTypeTitle) with the reason, so the fault reaches
  // only the structures and operations that use it.
  void MarkUnwritable(const std::u16string& name, const std::u16string& ns, const std::u16string& reason) const;
  bool IsUnwritable(const std::u16string& name, const std::u16string& ns) const;
  void RequireWritable(const std::u16string& name, const std::u16string& ns) const;

private:
  WMNamespacePrefixes prefixes_;
  mutable QuillonIdentifiers types_;
  mutable std::map<std::u16string, std::u16string> unwritable_;  // key of the type -> the reason
};
