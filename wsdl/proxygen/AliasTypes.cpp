// Alias texts of prototype parts and the type names and suffixes of descriptor members.
#include "TypeTexts.h"

#include "Namespaces.h"

namespace {

// Turns a schema type name into the texts the generator writes for it: an alias for a prototype,
// or a name and a suffix for a descriptor member. Each of the three public functions first builds
// a WMTypeView, which resolves and classifies the type through the definitions, and then picks a
// branch by its answers. Arrays take their text from the element type, with one bracketed
// annotation per dimension. Results go back through the string parameters, and no state is kept
// between calls.
bool IsClassifiedNamespace(const std::u16string& ns) { return IsSOAPEncodingNamespace(ns) || ns == kArrayMarkerNS; }

// What a type stands for: its item (I, INS) through wrapper elements, and the classification
// (K, KNS) of that item, which falls back to the item itself.
struct WMTypeView {
  std::u16string item, itemNamespace, kind, kindNamespace;

  // Classification works on the resolved item and not on the name passed in, so the two calls must
  // stay in this order.
  WMTypeView(const WMDefinitionsHandler& definitions, const std::u16string& name, const std::u16string& ns) {
    definitions.ResolveItemType(name, ns, item, itemNamespace, nullptr, nullptr);
    definitions.ClassifyType(item, itemNamespace, kind, kindNamespace);
    // Name and namespace fall back separately, so an unclassified type can be tested through kind
    // like any other.
    if (kind.empty())
      kind = item;
    if (kindNamespace.empty())
      kindNamespace = itemNamespace;
  }
  // Looks at the item's namespace, while IsClassified looks at the kind's. A user type classified
  // as a schema type is therefore not primitive.
  bool IsPrimitive() const { return IsXMLSchemaNamespace(itemNamespace) || IsSOAPEncodingNamespace(itemNamespace); }
  bool IsClassified() const { return IsClassifiedNamespace(kindNamespace); }
  bool IsArray() const { return IsClassified() && kind == u"Array"; }
};

std::u16string QualifiedName(const WMSourceNames& prefixes, const std::u16string& name,
                             const std::u16string& ns) {
  std::u16string prefix = prefixes.Prefix(ns);
  // Without a known prefix the bare name is used, so no stray colon appears.
  return prefix.empty() ? name : prefix + u":" + name;
}

std::u16string ElementNameText(const WMSourceNames& prefixes, const std::u16string& name,
                               const std::u16string& ns) {
  return name + u"[XMLElementName=" + QualifiedName(prefixes, name, ns) + u"]";
}

// The first "," of an element-name list outside brackets: an item that is an array itself
// ("int[,]") keeps its own commas.
size_t ListComma(const std::u16string& names) {
  // For "int[,],b" the comma at 4 lies at depth 1 and is skipped, and the result is 6. A "]" at
  // depth 0 is ignored, since the unsigned depth would wrap around.
  size_t depth = 0;
  for (size_t at = 0; at < names.size(); ++at) {
    if (names[at] == u'[')
      ++depth;
    else if (names[at] == u']' && depth > 0)
      --depth;
    else if (names[at] == u',' && depth == 0)
      return at;
  }
  return std::u16string::npos;
}

// One "[ElementName=prefix:item]" per dimension of the array; an element-name list "a,b" names
// the dimensions in turn and its last name serves every further one.
std::u16string ElementNameAnnotations(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                                      const WMTypeView& type) {
  std::u16string names, elementNamespace;
  bool encoded = false;
  int32_t dimensions = 0;
  definitions.GetArrayItemType(type.item, type.itemNamespace, names, elementNamespace, encoded);
  // Without known dimensions there is nothing to annotate, and the caller appends an empty text.
  if (!definitions.GetArrayDims(type.item, type.itemNamespace, dimensions))
    return std::u16string();
  const std::u16string label = encoded ? u"SoapElementName" : u"ElementName";
  std::u16string prefix = prefixes.Prefix(elementNamespace);
  // When the element's namespace has no prefix, that of the array type itself is tried.
  if (prefix.empty())
    prefix = prefixes.Prefix(type.itemNamespace);
  if (!prefix.empty())
    prefix += u":";
  std::u16string annotations;
  for (int32_t dimension = 0; dimension < dimensions; ++dimension) {
    std::u16string piece;
    size_t comma = ListComma(names);
    // The last name is not erased, so later dimensions find it again. With prefix "ns", names
    // "a,b" and three dimensions the values are ns:a, ns:b and ns:b.
    if (comma == std::u16string::npos) {
      piece = names;
    } else {
      piece = names.substr(0, comma);
      names.erase(0, comma + 1);
    }
    std::u16string value;
    // A blank name leaves the label alone, as in "[ElementName]", without "=" or prefix.
    if (piece.find_first_not_of(u' ') != std::u16string::npos)
      value = u"=" + prefix + piece;
    annotations += u"[" + label + value + u"]";
  }
  return annotations;
}

}  // namespace

// The order of the branches matters: a primitive item is returned before its classification is
// looked at, and an array yields its element type.
void GetDescriptorType(const WMDefinitionsHandler& definitions, const std::u16string& typeName,
                       const std::u16string& typeNamespace, std::u16string& descriptorName,
                       std::u16string& descriptorNamespace) {
  const WMTypeView type(definitions, typeName, typeNamespace);
  if (type.IsPrimitive()) {
    descriptorName = type.item;
    descriptorNamespace = type.itemNamespace;
  } else if (type.IsArray()) {
    std::u16string item, itemNamespace;
    definitions.GetArrayType(type.item, type.itemNamespace, item, itemNamespace);
    descriptorName = item;
    descriptorNamespace = itemNamespace;
  } else if (type.IsClassified() && type.kind == u"Struct") {
    // A struct has no descriptor name; only the namespace the caller passed goes back.
    descriptorName.clear();
    descriptorNamespace = typeNamespace;
  } else if (!type.IsClassified() && IsXMLSchemaNamespace(type.kindNamespace)) {
    // A user type that classifies as a schema type is described by that schema type.
    descriptorName = type.kind;
    descriptorNamespace = type.kindNamespace;
  } else {
    descriptorName = type.item;
    descriptorNamespace = type.itemNamespace;
  }
}

// Differs from GetDescriptorType for user types: the alias keeps the name the caller wrote, not
// the resolved item. For example, "Item" with arrayFlag and prefix "ns" gives
// "Item[XMLElementName=ns:Item]".
void GetAliasType(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                  const std::u16string& typeName,
                  const std::u16string& typeNamespace, std::u16string& aliasText, std::u16string& aliasNamespace,
                  bool arrayFlag) {
  const WMTypeView type(definitions, typeName, typeNamespace);
  if (type.IsPrimitive()) {
    aliasText = arrayFlag ? ElementNameText(prefixes, type.item, type.itemNamespace) : type.item;
    aliasNamespace = type.itemNamespace;
  } else if (type.IsArray()) {
    std::u16string item, itemNamespace;
    definitions.GetArrayType(type.item, type.itemNamespace, item, itemNamespace);
    // arrayFlag has no effect here, because the annotations already name the elements.
    aliasText = item + ElementNameAnnotations(definitions, prefixes, type);
    aliasNamespace = itemNamespace;
  } else if (!type.IsClassified() || type.kind == u"Struct") {
    aliasText = arrayFlag ? ElementNameText(prefixes, typeName, typeNamespace) : typeName;
    aliasNamespace = typeNamespace;
  } else {
    // Any other classified kind gets no alias text, only the caller's namespace.
    aliasText.clear();
    aliasNamespace = typeNamespace;
  }
}

void GetDescriptorSuffix(const WMDefinitionsHandler& definitions, const WMSourceNames& prefixes,
                         const std::u16string& typeName,
                         const std::u16string& typeNamespace, std::u16string& suffix,
                         const WMSchemaElemHandler* element, const WMSchemaAnyHandler* any, bool flag) {
  // Cleared first, so an empty suffix means that none applies.
  suffix.clear();
  const WMTypeView type(definitions, typeName, typeNamespace);
  // An array is settled before the occurrence limits, so an unbounded element of array type gets
  // the dimension annotations alone.
  if (type.IsArray()) {
    suffix = ElementNameAnnotations(definitions, prefixes, type);
    return;
  }
  // The limit is compared as text: "5" does not count as repeating unless flag is set. When both
  // element and any are null, flag alone adds nothing.
  if (element && (element->maxOccurs == u"unbounded" || flag)) {
    suffix = u"[XMLElementName]";
    return;
  }
  if (any && (any->GetMaxOccurs() == u"unbounded" || flag))
    suffix = u"[XMLElementName]";
}
