/*
 * Spells out each structure type as a quoted constant that lists its members with their XML types,
 * followed by a variable of that type. CollectTypeDescriptors walks the structures and sets the
 * name prefix for nested types; WriteTypeDescriptor opens the text, has WMDescriptorWriter append
 * the members and closes it. Extensions are written level by level along their base chain, other
 * types from their own particles. Elements come first, then wildcards, then attributes, the order
 * of the fields in the structure sources, and the two must stay in step. Structures already marked
 * unwritable in the context's names are skipped, so those marks have to be set beforehand.
 */
#include "TypeDescriptors.h"

#include "MemberTypes.h"
#include "Namespaces.h"
#include "QuillonText.h"
#include "StructureTypes.h"
#include "TypeTexts.h"

namespace {

// Appends the members of one type to a descriptor whose member list is already open. It holds
// references only, so the definitions, the context and the descriptor must outlive it.
class WMDescriptorWriter {
public:
  WMDescriptorWriter(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                     std::u16string& descriptor)
      : definitions_(definitions), prefixes_(context.names), context_(context), descriptor_(descriptor) {}

  void WriteMembers(const WMSchemaComplexTypeHandler& type) {
    if (type.derivation->IsExtension()) {
      WriteExtensionDescriptor(type);
      return;
    }
    const WMSequenceHandler& particles = type.ContentParticles();
    for (const WMSchemaElemHandler* element : particles.GetElements())
      OwnElement(*element);
    for (const WMSchemaAnyHandler* any : particles.GetAnys())
      AnyMember(*any, true);
    AttributeMembers(type, true);
  }

private:
  // Builds one entry as prefix, colon, type name, optional suffix, blank and member name. The
  // whole entry goes through QuillonLiteralText because it lands inside a quoted constant. Without
  // withSuffix the suffix stays empty, and element, any and arrayFlag have no effect.
  void Member(const std::u16string& typeName, const std::u16string& typeNamespace, const std::u16string& member,
              const WMSchemaElemHandler* element, const WMSchemaAnyHandler* any, bool arrayFlag, bool withSuffix) {
    std::u16string descriptorName, descriptorNamespace, suffix;
    GetDescriptorType(definitions_, typeName, typeNamespace, descriptorName, descriptorNamespace);
    if (withSuffix)
      GetDescriptorSuffix(definitions_, prefixes_, typeName, typeNamespace, suffix, element, any, arrayFlag);
    Append(QuillonLiteralText(prefixes_.Prefix(descriptorNamespace) + u":" + descriptorName + suffix + u" " + member));
  }

  void Append(const std::u16string& member) {
    // Entries only lengthen the text, so it equals the opening for the first one alone: after "N("
    // the entries A and B give "N(A" and then "N(A,B".
    if (descriptor_ != context_.openedDescriptor)
      descriptor_ += u",";
    descriptor_ += member;
  }

  // Gives the item type alone; the two null arguments mean that the caller does not learn whether
  // an array was passed through.
  WMQName ThroughItemType(const WMQName& type) const {
    WMQName item;
    definitions_.ResolveItemType(type.name, type.ns, item.name, item.ns, nullptr, nullptr);
    return item;
  }

  // An element particle of a type that is not derived.
  void OwnElement(const WMSchemaElemHandler& element) {
    WMQName type = element.ResolveType(std::u16string());
    bool itemArray = false, wrapper = false;
    WMQName resolved;
    definitions_.ResolveItemType(type.name, type.ns, resolved.name, resolved.ns, &itemArray, &wrapper);
    bool anonymousArray = false, nested = false;
    element.ResolveAnonymousType(anonymousArray, nested);
    if (nested) {
      // A nested structure is named after the type being written, and only its anonymous type may
      // make it an array, so what the lookup by type name reported is cleared.
      itemArray = false;
      type = OwnNestedMemberType(definitions_, element, context_.typeNamePrefix);
    } else {
      ResolveWrappedMemberType(definitions_, type.name, type.ns, itemArray);
    }
    Member(type.name, type.ns, element.GetQName().name, &element, nullptr, anonymousArray || itemArray, true);
  }

  // An element particle of a base type or of the type's own extension; declaringType names the
  // type that declares it.
  void DerivedElement(const WMSchemaElemHandler& element, const std::u16string& member,
                      const std::u16string& declaringType) {
    // Unlike in OwnElement, no wrapper is followed here, so the array flag comes from the
    // anonymous type alone. The structure source treats base members the same way.
    WMQName type = NestedMemberType(definitions_, element, declaringType);
    bool anonymousArray = false, nested = false;
    element.ResolveAnonymousType(anonymousArray, nested);
    Member(type.name, type.ns, member, &element, nullptr, anonymousArray, true);
  }

  void AnyMember(const WMSchemaAnyHandler& any, bool ownType) {
    WMQName content = WMSchemaAnyHandler::GetContentType();
    if (ownType)
      content = ThroughItemType(content);
    Member(content.name, content.ns, any.GetTypeQName().name, nullptr, &any, false, true);
  }

  void AttributeMembers(const WMSchemaComplexTypeHandler& type, bool ownType) {
    for (const WMAttributeHandler* attribute : MemberAttributes(definitions_, type)) {
      WMQName memberType = AttributeMemberType(*attribute);
      if (ownType)
        memberType = ThroughItemType(memberType);
      Member(memberType.name, memberType.ns, attribute->GetTypeQName().name, nullptr, nullptr, false, false);
    }
  }

  void WriteExtensionDescriptor(const WMSchemaComplexTypeHandler& type) {
    std::vector<const WMExtensionLevel*> levels;
    context_.extensionChains.Levels(type, levels);
    // The levels run from the root of the base chain down, so inherited members precede the type's
    // own. Anonymous types in base particles are named after the base, those in an extension after
    // the type being written: if B extends A, the prefixes are A and then B.
    for (const WMExtensionLevel* level : levels) {
      switch (level->kind) {
        case WMExtensionLevel::Kind::BaseParticles: {
          const WMSequenceHandler& baseParticles = level->type->ContentParticles();
          for (const WMSchemaElemHandler* element : baseParticles.GetElements())
            DerivedElement(*element, element->GetQName().name, level->type->nameAttribute);
          for (const WMSchemaAnyHandler* any : baseParticles.GetAnys())
            AnyMember(*any, false);
          AttributeMembers(*level->type, false);
          break;
        }
        case WMExtensionLevel::Kind::SimpleContent:
          // Simple content has no element to name it, so the text of the base type becomes a
          // member called value, the same name the structure source gives the field.
          Member(level->simpleBase.name, level->simpleBase.ns, u"value", nullptr, nullptr, false, false);
          break;
        case WMExtensionLevel::Kind::Nothing:
          break;
        case WMExtensionLevel::Kind::Extension: {
          const WMSequenceHandler& own = level->type->derivation->extension.particles;
          // Members of an extension take their name from GetItemQName, those of base particles
          // from GetQName; the structure source makes the same distinction, so change both
          // together.
          for (const WMSchemaElemHandler* element : own.GetElements())
            DerivedElement(*element, element->GetItemQName().name, context_.typeNamePrefix);
          for (const WMSchemaAnyHandler* any : own.GetAnys())
            AnyMember(*any, false);
          AttributeMembers(*level->type, false);
          break;
        }
      }
    }
  }

  const WMDefinitionsHandler& definitions_;
  const WMSourceNames& prefixes_;
  WMGenerationContext& context_;
  std::u16string& descriptor_;
};

}  // namespace

// The caller must have set context.typeNamePrefix to this type's name, since nested members are
// named from it. The identifiers outside the quotes use the generated type name, while the
// constant itself holds the schema's own name.
void WriteTypeDescriptor(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                         const WMSchemaComplexTypeHandler& type, const std::u16string& ns,
                         const std::u16string& name, bool qualified, std::u16string& descriptor) {
  const std::u16string& variable = context.names.TypeName(name, ns);
  const std::u16string prefix = context.names.Prefix(ns);
  descriptor = u"string __" + variable + u" = \"" + QuillonLiteralText(name) + u"(";
  // Has to be copied after the "(" and before the writer runs: Append compares against it, and any
  // other text would put a comma before the first member.
  context.openedDescriptor = descriptor;
  WMDescriptorWriter(definitions, context, descriptor).WriteMembers(type);
  descriptor += u")@" + QuillonLiteralText(prefix) + (qualified ? u"#YES_QUALIFIED" : u"#NO_QUALIFIED") + u"\"";
  descriptor += u"\n   " + variable + u" i__" + variable;
}

void CollectTypeDescriptors(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                            std::vector<std::u16string>& descriptors) {
  for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
    for (const WMStructureType& structure : ListStructureTypes(definitions, *schema)) {
      // Such a structure has no source, so its descriptor would declare a variable of a type that
      // does not exist.
      if (context.names.IsUnwritable(structure.name, targetNamespace))
        continue;
      context.typeNamePrefix = structure.name;
      std::u16string descriptor;
      WriteTypeDescriptor(definitions, context, *structure.type, targetNamespace, structure.name,
                          schema->IsElementFormQualified(), descriptor);
      // As the proxy source holds it: indented, on a line of its own.
      context.CountGenerated(descriptor.size() + 4);
      descriptors.push_back(std::move(descriptor));
      context.typeNamePrefix.clear();
    }
  }
}
