// XML Schema type to Quillon declaration.
#include "TypeTexts.h"

#include "DefinitionDepth.h"
#include "Namespaces.h"
#include "QuillonText.h"
#include "WebServicesDescFault.h"
#include "ZVCheckReservedWords.h"

#include <algorithm>
#include <vector>

#include <zv/format.h>

namespace {

constexpr char16_t kSchemaError[] = u"Schema Error";
constexpr char16_t kComplexTypeMessage[] = u"Complex type: '%s' is not properly defined in WSDL file.";
// Fault messages were formatted into 128 characters; longer ones are cut, never overrun.
constexpr size_t kMaxMessage = 127;

// Because this never returns, callers use a pointer or iterator right after the test that would
// have failed, without an else branch.
[[noreturn]] void Fail(const char16_t* title, const char16_t* pattern, const std::u16string& argument) {
  std::u16string message = zv::format(pattern, argument);
  if (message.size() > kMaxMessage)
    message.resize(kMaxMessage);
  throw WMWebServicesDescFault(title, message);
}

bool IsPrimitiveNamespace(const std::u16string& ns) { return IsXMLSchemaNamespace(ns) || IsSOAPEncodingNamespace(ns); }
// In these namespaces the base name is read as a category, "Array" or "Struct", and not as a type
// to declare.
bool IsClassifiedNamespace(const std::u16string& ns) { return IsSOAPEncodingNamespace(ns) || ns == kArrayMarkerNS; }

// Both words are identifiers, whatever the document named them.
std::u16string Declaration(const std::u16string& type, const std::u16string& name, bool arrayFlag) {
  // Only the type is made an identifier here; the name must already be one when passed in.
  // "string" and "city" with arrayFlag give "string city[]".
  return IdentifierText(type) + u" " + name + (arrayFlag ? u"[]" : u"");
}

// The Quillon type of a simple type of the document: its chain of bases followed down to an XML
// Schema type, whose table value it is (a base that is no Quillon type, such as unsignedShort,
// becomes one). A list or union, which has no base, is text: "string".
std::u16string SimpleTypeChainEnd(const WMDefinitionsHandler& definitions, std::u16string name, std::u16string ns,
                                  const std::u16string& passedName) {
  // Holds the types already passed, compared by address. A chain such as A to B to A would
  // otherwise never reach an XML Schema type; it faults on meeting A again.
  std::vector<const WMSchemaSimpleTypeHandler*> followed;
  while (!IsXMLSchemaNamespace(ns)) {
    const WMSchemaHandler* schema = definitions.types.FindSchema(ns);
    if (!schema)
      Fail(kSchemaError, kComplexTypeMessage, passedName);
    const WMSchemaSimpleTypeHandler* simple = schema->FindSimpleType(name);
    if (!simple)
      Fail(kSchemaError, u"simpleType: '%s' is not properly defined in WSDL file.", name);
    if (std::find(followed.begin(), followed.end(), simple) != followed.end())
      Fail(kSchemaError, u"simpleType: '%s' is not properly defined in WSDL file.", name);
    // Bounds long chains that have no cycle as well.
    if (followed.size() >= kMaxDefinitionDepth)
      ThrowDefinitionsTooDeep(name);
    followed.push_back(simple);
    // Overwrites name and ns with the base, so the next round looks up that type.
    simple->GetBaseQName(name, ns);
    if (name.empty())
      return u"string";
  }
  // A base missing from the table is returned under its own name. MapTypeFollowing is stricter
  // with a type that is primitive from the start and faults there.
  auto found = definitions.typeTable.find(name);
  return found == definitions.typeTable.end() ? name : found->second;
}

// The array items met on the way down: an array that holds itself ends with a fault.
using WMArrayTrail = std::vector<WMQName>;

// Picks the declaration by the first case that fits: primitive type, simple type, array, struct,
// complex type over an XML Schema or simple base, and last a type declared under its own name. The
// order matters, since each case relies on the earlier ones having been ruled out. Result is
// overwritten, not appended to, and an array calls this again for its item.
void MapTypeFollowing(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                      const std::u16string& passedName,
                      const std::u16string& passedNamespace, const std::u16string& variableName,
                      std::u16string& result, bool arrayFlag, WMArrayTrail& trail) {
  std::u16string typeName = passedName, typeNamespace = passedNamespace;
  // A part or member without a type is declared as a string.
  if (typeName.empty()) {
    typeName = u"string";
    typeNamespace = kXMLSchema2001NS;
  }
  const std::u16string name = IdentifierText(ZVCheckReservedWords::Shared().CheckName(variableName));
  std::u16string item, itemNamespace;
  definitions.ResolveItemType(typeName, typeNamespace, item, itemNamespace, nullptr, nullptr);

  if (IsPrimitiveNamespace(itemNamespace)) {
    auto found = definitions.typeTable.find(item);
    if (found == definitions.typeTable.end())
      Fail(kUnsupportedTypeTitle, u"The data type, '%s', is not supported.", passedName);
    result = Declaration(found->second, name, arrayFlag);
    return;
  }
  if (definitions.IsSimpleType(item, itemNamespace)) {
    result = Declaration(SimpleTypeChainEnd(definitions, item, itemNamespace, passedName), name, arrayFlag);
    return;
  }
  std::u16string base, baseNamespace;
  // This fault names the variable and not the type.
  if (!definitions.GetComplexBaseType(item, itemNamespace, base, baseNamespace))
    Fail(kUnsupportedTypeTitle, u"Method parameter, '%s', is not properly defined in WSDL file.", variableName);

  if (IsClassifiedNamespace(baseNamespace)) {
    if (base == u"Array") {
      WMQName self{item, itemNamespace};
      // The trail holds the arrays around the current one. An array whose items lead back to
      // itself would recurse without end, so meeting the same qualified name again is a fault.
      if (std::find(trail.begin(), trail.end(), self) != trail.end())
        Fail(kSchemaError, kComplexTypeMessage, item);
      if (trail.size() >= kMaxDefinitionDepth)
        ThrowDefinitionsTooDeep(item);
      trail.push_back(self);
      std::u16string arrayItem, arrayItemNamespace;
      definitions.GetArrayType(item, itemNamespace, arrayItem, arrayItemNamespace);
      // An item written with brackets of its own ("xsd:string[][]") is an array of arrays: each
      // inner level takes the form of an array with an empty variable name.
      size_t innerArrays = 0;
      // Each round cuts one trailing bracket pair and counts it: "string[][]" becomes "string[]",
      // then "string", with innerArrays at 2. A pair with content, such as "[2,3]", counts as one
      // level.
      for (size_t open; !arrayItem.empty() && arrayItem.back() == u']' &&
                        (open = arrayItem.rfind(u'[')) != std::u16string::npos;
           ++innerArrays)
        arrayItem.erase(open);
      // The item is mapped with an empty name and no array flag because the brackets and the real
      // name are added below. Its text lands in result and is built upon.
      MapTypeFollowing(definitions, prefixes, arrayItem, definitions.GetSchemaNamespace(arrayItemNamespace), std::u16string(),
                       result, false, trail);
      trail.pop_back();
      for (size_t level = 0; level < innerArrays; ++level)
        result += u" [ ]";
      // The declared array adds its own pair after the name, whatever arrayFlag says. With two
      // inner levels the text has three pairs, two before the name and one after it.
      result += u" " + name + u"[ ]";
      return;
    }
    if (base == u"Struct") {
      prefixes.RequireWritable(item, itemNamespace);
      result = Declaration(prefixes.TypeName(item, itemNamespace), name, arrayFlag);
      return;
    }
    // Reached by a base in these namespaces that is neither "Array" nor "Struct".
    Fail(u"SOAP-ENC:Server", kComplexTypeMessage, item);
  }
  // A complex type directly over an XML Schema type is declared as that type and gets no type name
  // of its own.
  if (IsXMLSchemaNamespace(baseNamespace)) {
    auto found = definitions.typeTable.find(base);
    result = Declaration(found == definitions.typeTable.end() ? base : found->second, name, arrayFlag);
    return;
  }
  if (definitions.IsSimpleType(base, baseNamespace)) {
    result = Declaration(SimpleTypeChainEnd(definitions, base, baseNamespace, passedName), name, arrayFlag);
    return;
  }
  // What remains is declared under the type's own name, not that of its base.
  prefixes.RequireWritable(item, itemNamespace);
  result = Declaration(prefixes.TypeName(item, itemNamespace), name, arrayFlag);
}

}  // namespace

bool WMGenerationContext::CountIfFits(size_t units) noexcept {
  // Subtracting avoids the overflow that adding units to generated_ could cause, and it relies on
  // generated_ never exceeding the maximum. With a maximum of 100 and 90 counted, 10 more fit; 11
  // are refused and the count stays at 90.
  if (units > maxGeneratedUnits_ - generated_)
    return false;
  generated_ += units;
  return true;
}

// The throwing form of CountIfFits, for callers that cannot go on without the room. A refused
// amount is not counted.
void WMGenerationContext::CountGenerated(size_t units) {
  if (!CountIfFits(units))
    ThrowTooLarge();
}

void WMGenerationContext::ThrowTooLarge() const {
  throw WMWebServicesDescFault(
      kSchemaError, zv::format(u"The generated source would be too large: the %s would pass %u characters, the most "
                               u"one generation call writes, for the document '%s'.",
                               what_, maxGeneratedUnits_, document_.empty() ? u"(given as text)" : document_));
}

void MapType(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes, const std::u16string& typeName,
             const std::u16string& typeNamespace, const std::u16string& variableName, std::u16string& result,
             bool arrayFlag) {
  // A fresh trail for each call, so a fault that leaves entries in it cannot affect a later
  // mapping.
  WMArrayTrail trail;
  MapTypeFollowing(definitions, prefixes, typeName, typeNamespace, variableName, result, arrayFlag, trail);
}
