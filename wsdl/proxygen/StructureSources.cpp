#include "StructureSources.h"

#include "MemberTypes.h"
#include "QuillonIdentifiers.h"
#include "Namespaces.h"
#include "QuillonText.h"
#include "StructureTypes.h"
#include "TypeTexts.h"
#include "WebServicesDescFault.h"

namespace {

constexpr char16_t kIndent[] = u"   ";

// Where an element member is written: in a type of its own, or as a member of the base type
// of an extension (whose wrappers are not followed).
enum class WMMemberPlace { OwnType, BaseType };

class WMStructureWriter {
public:
  WMStructureWriter(const WMDefinitionsHandler& definitions, const WMGenerationContext& context, std::u16string& source)
      : definitions_(definitions), context_(context), source_(source) {}

  void WriteMembers(const WMSchemaComplexTypeHandler& type) {
    if (type.derivation->IsExtension()) {
      WriteExtensionMembers(type);
      return;
    }
    WriteParticles(type, WMMemberPlace::OwnType, context_.typeNamePrefix);
  }

private:
  void Line(const std::u16string& typeName, const std::u16string& typeNamespace, const std::u16string& member,
            bool array) {
    // Two members of one name (element refs into two namespaces) must stay two fields; the
    // descriptor keeps the element names, member by member in the same order.
    const std::u16string& field = fieldNames_.Fresh(member);
    std::u16string declaration;
    MapType(definitions_, context_.names, typeName, ResolveSchemaNamespace(typeNamespace, definitions_), field, declaration, false);
    source_ += kIndent + declaration + (array ? u"[]" : u"") + u"\n";
  }

  // declaringType: the name of the type that declares the element. Its anonymous nested
  // structure is listed under that name joined with "__", also when the member is inherited.
  void ElementLine(const WMSchemaElemHandler& element, WMMemberPlace place, const std::u16string& declaringType) {
    WMQName type = element.ResolveType(std::u16string());
    bool anonymousArray = false, nested = false;
    WMQName item = element.ResolveAnonymousType(anonymousArray, nested);
    bool itemArray = false;
    if (nested && place == WMMemberPlace::OwnType) {
      type = OwnNestedMemberType(definitions_, element, declaringType);
    } else if (nested) {
      if (type.ns.empty()) {
        item = element.GetQName();
        type.ns = item.ns;
      }
      if (type.ns.empty())
        type.ns = FirstSchemaNamespace(definitions_);
      if (item.name != type.name)
        type.name = item.name;
      if (!declaringType.empty())
        type.name = declaringType + u"__" + type.name;
    } else if (place == WMMemberPlace::OwnType) {
      ResolveWrappedMemberType(definitions_, type.name, type.ns, itemArray);
    }
    Line(type.name, type.ns, element.GetQName().name, element.IsUnbounded() || anonymousArray || itemArray);
  }

  void AnyLine(const WMSchemaAnyHandler& any) {
    WMQName content = WMSchemaAnyHandler::GetContentType();
    Line(content.name, content.ns, any.GetTypeQName().name, any.GetMaxOccurs() == u"unbounded");
  }

  void AttributeLines(const WMSchemaComplexTypeHandler& type) {
    for (const WMAttributeHandler* attribute : MemberAttributes(definitions_, type)) {
      WMQName memberType = AttributeMemberType(*attribute);
      Line(memberType.name, memberType.ns, attribute->GetTypeQName().name, false);
    }
  }

  void WriteParticles(const WMSchemaComplexTypeHandler& type, WMMemberPlace place,
                      const std::u16string& declaringType) {
    const WMSequenceHandler& particles = type.ContentParticles();
    for (const WMSchemaElemHandler* element : particles.GetElements())
      ElementLine(*element, place, declaringType);
    for (const WMSchemaAnyHandler* any : particles.GetAnys())
      AnyLine(*any);
    AttributeLines(type);
  }

  // The base chain from its root down, then the type's own extension members.
  void WriteExtensionMembers(const WMSchemaComplexTypeHandler& type) {
    trail_.Enter(type, type.nameAttribute);
    const WMQName base = type.derivation->extension.GetBaseQName();
    const WMSchemaComplexTypeHandler* baseType = FindExtensionBase(definitions_, base);
    if (baseType) {
      if (!baseType->derivation->IsExtension())
        WriteParticles(*baseType, WMMemberPlace::BaseType, baseType->nameAttribute);
      else if (baseType->derivation->extension.baseLocalName != u"Array")
        WriteExtensionMembers(*baseType);
    } else if (IsXMLSchemaNamespace(base.ns)) {
      Line(base.name, base.ns, u"value", false);
    }
    const WMSequenceHandler& own = type.derivation->extension.particles;
    for (const WMSchemaElemHandler* element : own.GetElements()) {
      WMQName memberType = NestedMemberType(definitions_, *element, context_.typeNamePrefix);
      Line(memberType.name, memberType.ns, element->GetItemQName().name, element->IsUnbounded());
    }
    for (const WMSchemaAnyHandler* any : own.GetAnys())
      AnyLine(*any);
    AttributeLines(type);
    trail_.Leave();
  }

  const WMDefinitionsHandler& definitions_;
  const WMGenerationContext& context_;
  std::u16string& source_;
  WMExtensionTrail trail_;
  QuillonIdentifiers fieldNames_;
};

}  // namespace

void WriteStructure(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                    const WMSchemaComplexTypeHandler& type, const std::u16string& fullName, std::u16string& source) {
  const std::u16string& name = fullName;
  source = u"$ZVExportHeader$" + name + u".srs\n" + u"global type " + name + u" from structure\n";
  WMStructureWriter(definitions, context, source).WriteMembers(type);
  source += u"end type\n";
}

void CollectStructureSources(const WMDefinitionsHandler& definitions, WMGenerationContext& context,
                             std::vector<std::u16string>& sources) {
  // A structure that falls out can take others with it (their members name it): write again
  // until none falls; each round that repeats has left out one structure more.
  for (bool fell = true; fell;) {
    fell = false;
    sources.clear();
    for (const auto& [targetNamespace, schema] : definitions.types.schemas) {
      for (const WMStructureType& structure : ListStructureTypes(definitions, *schema)) {
        if (context.names.IsUnwritable(structure.name, targetNamespace))
          continue;
        context.typeNamePrefix = structure.name;
        std::u16string source;
        try {
          WriteStructure(definitions, context, *structure.type,
                         context.names.TypeName(structure.name, targetNamespace), source);
        } catch (const WMWebServicesDescFault& fault) {
          if (fault.title != kUnsupportedTypeTitle)
            throw;
          context.names.MarkUnwritable(structure.name, targetNamespace, fault.message);
          fell = true;
        }
        context.typeNamePrefix.clear();
        if (source.empty())
          continue;
        context.CountGenerated(source.size());
        sources.push_back(std::move(source));
      }
    }
  }
}
