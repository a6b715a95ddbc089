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
  WMStructureWriter(const WMDefinitionsHandler& definitions, WMGenerationContext& context, std::u16string& source)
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

  // The base chain from its root down, then the type's own extension members. The lines down
  // to the deepest level written before for another structure are taken over as they were.
  void WriteExtensionMembers(const WMSchemaComplexTypeHandler& type) {
    std::vector<const WMExtensionLevel*> levels;
    context_.extensionChains.Levels(type, levels);
    const size_t start = source_.size();
    size_t next = 0;
    for (size_t known = levels.size() - 1; known-- > 0;) {
      auto found = context_.inheritedLines.find(levels[known]);
      if (found != context_.inheritedLines.end()) {
        source_ += found->second.text;
        fieldNames_ = found->second.fields;
        next = known + 1;
        break;
      }
    }
    bool reusable = true;  // the lines so far name nothing after the structure written
    for (; next < levels.size(); ++next) {
      const WMExtensionLevel* level = levels[next];
      switch (level->kind) {
        case WMExtensionLevel::Kind::BaseParticles:
          WriteParticles(*level->type, WMMemberPlace::BaseType, level->type->nameAttribute);
          break;
        case WMExtensionLevel::Kind::SimpleContent:
          Line(level->simpleBase.name, level->simpleBase.ns, u"value", false);
          break;
        case WMExtensionLevel::Kind::Nothing:
          break;
        case WMExtensionLevel::Kind::Extension:
          reusable = WriteOwnExtension(*level->type) && reusable;
          break;
      }
      if (reusable && next + 1 < levels.size())
        context_.inheritedLines.try_emplace(level, WMGenerationContext::InheritedLines{source_.substr(start), fieldNames_});
    }
  }

  // What one extension of the chain adds; false when a member is a nested structure, which is
  // named after the type written.
  bool WriteOwnExtension(const WMSchemaComplexTypeHandler& type) {
    bool reusable = true;
    const WMSequenceHandler& own = type.derivation->extension.particles;
    for (const WMSchemaElemHandler* element : own.GetElements()) {
      bool isArray = false, nested = false;
      element->ResolveAnonymousType(isArray, nested);
      reusable = reusable && !nested;
      WMQName memberType = NestedMemberType(definitions_, *element, context_.typeNamePrefix);
      Line(memberType.name, memberType.ns, element->GetItemQName().name, element->IsUnbounded());
    }
    for (const WMSchemaAnyHandler* any : own.GetAnys())
      AnyLine(*any);
    AttributeLines(type);
    return reusable;
  }

  const WMDefinitionsHandler& definitions_;
  WMGenerationContext& context_;
  std::u16string& source_;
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
                             std::vector<std::u16string>* sources) {
  // A structure that falls out can take others with it (their members name it): write again
  // until none falls; each round that repeats has left out one structure more. Only the last
  // round's sources are returned, so only they count against the bound: a round that passes it
  // keeps nothing more, and the fault comes when no structure fell in it.
  for (bool fell = true; fell;) {
    fell = false;
    bool tooLarge = false;
    if (sources)
      sources->clear();
    context.RestartCount();
    context.inheritedLines.clear();  // the structures that fell may be named in them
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
        if (source.empty() || !sources || tooLarge)
          continue;
        if (!context.CountIfFits(source.size())) {
          tooLarge = true;
          sources->clear();
          continue;
        }
        sources->push_back(std::move(source));
      }
    }
    if (tooLarge && !fell)
      context.ThrowTooLarge();
  }
  context.inheritedLines.clear();
}
