// The member rules shared by the structure sources and the type descriptors.
#pragma once

#include "DefinitionsHandler.h"

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

// A member type that names a wrapper element is written through it: a wrapper structure gets
// the element's name joined with "__" to its item, an XML Schema item is taken over. itemArray
// reports an unbounded item.
void ResolveWrappedMemberType(const WMDefinitionsHandler& definitions, std::u16string& typeName,
                              std::u16string& typeNamespace, bool& itemArray);

// The type of an element member of an extension: its resolved type, except that an anonymous
// nested structure is named after the type that declares it (declaringType + "__" + item),
// the name under which the structure list holds it.
WMQName NestedMemberType(const WMDefinitionsHandler& definitions, const WMSchemaElemHandler& element,
                         const std::u16string& declaringType);

// The type of an element member of a type's own particles whose anonymous type is a nested
// structure: the name the structure list holds it under (declaringType, "__", the path of
// wrapper names down to the structure). The structure source and the descriptor both use it, so
// the descriptor names a structure that is generated.
WMQName OwnNestedMemberType(const WMDefinitionsHandler& definitions, const WMSchemaElemHandler& element,
                            const std::u16string& declaringType);

// The attributes of a type's complex content extension, then its own, in document order, each
// list followed by the attributes of the attribute groups it refers to (and theirs in turn). A
// group that names no definition adds nothing; one that refers back to itself is a schema fault.
std::vector<const WMAttributeHandler*> MemberAttributes(const WMDefinitionsHandler& definitions,
                                                        const WMSchemaComplexTypeHandler& type);

// The type of an attribute member: the referenced attribute for a reference, else its resolved type.
WMQName AttributeMemberType(const WMAttributeHandler& attribute);

// The complex type an extension's base names, in the schema of its namespace (else the first
// schema); null when there is none.
const WMSchemaComplexTypeHandler* FindExtensionBase(const WMDefinitionsHandler& definitions, const WMQName& base);

// One level of an extension chain as the writers list members, from the chain's root down:
// first what the root's base gives, then what each extension adds.
struct WMExtensionLevel {
  enum class Kind {
    BaseParticles,  // the particles and attributes of `type`, a base that is not derived
    SimpleContent,  // one member "value" of the XML Schema type `simpleBase`
    Nothing,        // a base that gives no members (unknown, or an extension of "Array")
    Extension,      // what the extension `type` adds
  };
  Kind kind = Kind::Nothing;
  const WMSchemaComplexTypeHandler* type = nullptr;
  WMQName simpleBase;
  const WMExtensionLevel* base = nullptr;  // the level above; null at the root
  size_t depth = 0;                        // extension types from the root down to this level
};

// The extension chains of one generation call. Each type's base is looked up once, however
// many structures inherit it: a long chain lists its bases per structure, and finding them
// afresh for each made the work grow with the cube of the chain's length.
class WMExtensionChains {
public:
  explicit WMExtensionChains(const WMDefinitionsHandler& definitions) : definitions_(definitions) {}
  WMExtensionChains(const WMExtensionChains&) = delete;
  WMExtensionChains& operator=(const WMExtensionChains&) = delete;

  // The levels of an extension type, its chain's root first and the type's own last. A type met
  // twice on its chain is a schema error, and so is a chain longer than kMaxDefinitionDepth,
  // named at the type where a walk down it would stop.
  void Levels(const WMSchemaComplexTypeHandler& type, std::vector<const WMExtensionLevel*>& levels);
  // How many levels the call has made so far.
  size_t LevelCount() const noexcept { return levels_.size(); }

private:
  const WMExtensionLevel& LevelOf(const WMSchemaComplexTypeHandler& type);

  const WMDefinitionsHandler& definitions_;
  std::unordered_map<const WMSchemaComplexTypeHandler*, const WMExtensionLevel*> extensions_;
  std::deque<WMExtensionLevel> levels_;  // every level made, at a fixed address
};
