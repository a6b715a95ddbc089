// The member rules shared by the structure sources and the type descriptors.
#pragma once

#include "DefinitionsHandler.h"

#include <string>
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

// Guards a walk down an extension chain: a type met twice is a schema error, not an endless walk.
class WMExtensionTrail {
public:
  void Enter(const WMSchemaComplexTypeHandler& type, const std::u16string& name);
  void Leave() { types_.pop_back(); }

private:
  std::vector<const WMSchemaComplexTypeHandler*> types_;
};
