// The Quillon source of the proxy object of the selected service and port: the export header,
// the instance variables (namespaces, target namespace, binding style, endpoint, enumeration
// constants, type descriptors) and one external function prototype per operation of the
// port's portType, aliased onto its SOAP call.
#include "WMSOAPWSDLClient.h"

#include "EnumerationConstants.h"
#include "QuillonText.h"
#include "StructureSources.h"
#include "TypeDescriptors.h"
#include "TypeTexts.h"
#include "WebServicesDescFault.h"
#include "QuillonIdentifiers.h"
#include "TextConversions.h"

#include <map>

#include <zv/format.h>

namespace {

constexpr char16_t kIndent[] = u"   ";

// A part that becomes a parameter: what its declaration is made from, and the declaration made
// with the part's own name (whose type word the return value takes).
struct WMCollectedPart {
  std::u16string declaration;
  std::u16string part, type, typeNamespace;
  bool array = false;
  bool output = false;
};

// One part collector's result: parts and aliases under the same keys.
struct WMPartMaps {
  std::map<std::u16string, WMCollectedPart> types;
  std::map<std::u16string, std::u16string> aliases;
};

// The four texts of one prototype.
struct WMParameterLists {
  std::u16string declarations;  // the Quillon parameter list
  std::u16string aliases;       // the alias parameter list
  std::u16string returnType;    // empty for none
  std::u16string returnAlias;

  // The declaration is made of identifiers already; the alias and the part name go between
  // quotes.
  void Add(const std::u16string& declaration, const std::u16string& mode, const std::u16string& alias,
           const std::u16string& name) {
    const bool first = declarations.empty();
    declarations += (first ? u"" : u", ") + declaration;
    aliases += (first ? u"" : u", ") + mode + QuillonLiteralText(alias + u" " + name);
  }
};

std::u16string PartNameOfKey(const std::u16string& key) {
  size_t underscore = key.find(u'_');
  return underscore == std::u16string::npos ? std::u16string() : key.substr(underscore + 1);
}

// The word between the first and the second blank: the type of "REF string price".
std::u16string DeclaredType(const std::u16string& declaration) {
  size_t first = declaration.find(u' ');
  if (first == std::u16string::npos)
    return std::u16string();
  size_t second = declaration.find(u' ', first + 1);
  return declaration.substr(first + 1, second == std::u16string::npos ? std::u16string::npos : second - first - 1);
}

// The soapAction as the alias carries it: the text between its quotes, "@" in front.
std::u16string SoapActionSuffix(std::u16string action) {
  size_t quote = action.find(u'"');
  if (quote != std::u16string::npos)
    action.erase(0, quote + 1);
  quote = action.find(u'"');
  if (quote != std::u16string::npos)
    action.erase(quote);
  return action.empty() ? action : u"@" + QuillonLiteralText(action);
}

std::u16string StringVariable(const std::u16string& name, const std::u16string& value) {
  return std::u16string(kIndent) + u"string " + IdentifierText(name) + u" = \"" + QuillonLiteralText(value) + u"\"\n";
}

// How a collector walks one message.
struct WMPartWalk {
  bool output;        // the output message: "REF " declarations, in/out parts kept
  bool byOrderKey;    // document order (keys) rather than part-name order
};

class WMProxyWriter {
public:
  WMProxyWriter(const WMSOAPWSDLClient& engine, const WMDefinitionsHandler& definitions,
                const WMSourceNames& prefixes)
      : engine_(engine), definitions_(definitions), prefixes_(prefixes) {}

  // False when a prototype cannot be built (an operation that leads nowhere). The operations
  // are taken by name from the portType, so a name with a blank is one operation, not two.
  bool WritePrototypes(const WMPortTypeHandler& portType, std::u16string& block) const {
    block = u"forward prototypes\npublic:";
    QuillonIdentifiers functionNames;
    for (const auto& entry : portType.operations) {
      const std::u16string& operation = entry.first;
      std::u16string prototype;
      try {
        if (!WritePrototype(portType, operation, functionNames.Identifier(operation), prototype))
          return false;
      } catch (const WMWebServicesDescFault& fault) {
        if (fault.title != kUnsupportedTypeTitle)
          throw;
        // A type without a Quillon form leaves out this operation alone, with a line saying why.
        prototype = u"// Operation '" + QuillonLiteralText(operation) + u"' left out: " + QuillonLiteralText(fault.message);
      }
      block += u"\n" + prototype;
    }
    block += u"\nend prototypes";
    return true;
  }

private:
  bool WritePrototype(const WMPortTypeHandler& portType, const std::u16string& operation,
                      const std::u16string& name, std::u16string& prototype) const {
    WMPartMaps outputByName = Collect(operation, {true, false});
    WMPartMaps inputByName = Collect(operation, {false, false});
    WMPartMaps outputByKey = Collect(operation, {true, true});
    WMPartMaps inputByKey = Collect(operation, {false, true});
    const WMOperationHandler* abstract = portType.FindOperation(operation);
    if (!abstract)
      return false;
    WMParameterLists lists;
    // Quillon compares identifiers without regard to case: the parameters of one prototype get
    // distinct ones by the rule of structure members, while the alias keeps each part's name.
    QuillonIdentifiers parameterNames;
    const bool built = abstract->parameterOrderText.empty()
                           ? BuildParameterLists(operation, outputByKey, inputByKey, parameterNames, lists)
                           : BuildParameterListsByOrder(operation, abstract->parameterOrderText, outputByName,
                                                        inputByName, parameterNames, lists);
    if (!built)
      return false;

    std::u16string ns, action;
    engine_.GetMethodNamespaceURI(operation, ns);
    engine_.GetMethodSOAPAction(operation, action);
    const std::u16string returnType = IdentifierText(lists.returnType);
    const std::u16string& declarations = lists.declarations;
    std::u16string element;
    std::u16string elementName, elementNamespace;
    if (engine_.HasInputElementPart(operation) &&
        engine_.GetInputElementQName(operation, elementName, elementNamespace))
      element = u"*" + QuillonLiteralText(elementName) + u"*" + QuillonLiteralText(elementNamespace);
    const std::u16string alias = QuillonLiteralText(operation);
    const std::u16string target = QuillonLiteralText(ns) + SoapActionSuffix(action) + element + u"\"";
    if (returnType.empty() || returnType == u"void")
      prototype = u"subroutine  " + name + u" (" + declarations + u") alias for \"" + alias + u"(" +
                  lists.aliases + u")@" + target;
    else
      prototype = u"function " + returnType + u" " + name + u" (" + declarations + u") alias for \"" + alias +
                  u"(" + lists.aliases + u") return " + lists.returnAlias + u"@" + target;
    return true;
  }

  // The part's type; by its order key where parts of one name (element refs into two namespaces)
  // are told apart by their keys alone.
  bool PartType(const std::u16string& operation, const std::u16string& key, WMPartWalk walk, std::u16string& type,
                std::u16string& typeNamespace) const {
    if (walk.byOrderKey)
      return walk.output ? engine_.GetOutputMsgOrderedPartType(operation, key, type, typeNamespace)
                         : engine_.GetInputMsgOrderedPartType(operation, key, type, typeNamespace);
    return walk.output ? engine_.GetOutputMsgPartType(operation, key, type, typeNamespace)
                       : engine_.GetInputMsgPartType(operation, key, type, typeNamespace);
  }

  // The declaration of a collected part under the identifier the prototype gives it.
  std::u16string Declare(const WMCollectedPart& collected, QuillonIdentifiers& names) const {
    std::u16string declaration;
    MapType(definitions_, prefixes_, collected.type, definitions_.GetSchemaNamespace(collected.typeNamespace),
            names.Fresh(collected.part), declaration, collected.array);
    return collected.output ? u"REF " + declaration : declaration;
  }

  // Whether a part stands for an array: classified "Array", or a structure wrapping an unbounded
  // member named like the part.
  bool IsArrayPart(const std::u16string& operation, const std::u16string& part, bool output) const {
    std::u16string resolved, resolvedNamespace, kind, kindNamespace;
    if (output)
      engine_.GetOutputMsgPartResolvedType(operation, part, resolved, resolvedNamespace);
    else
      engine_.GetInputMsgPartResolvedType(operation, part, resolved, resolvedNamespace);
    engine_.GetComplexBaseType(resolved, resolvedNamespace, kind, kindNamespace);
    bool unbounded = false;
    return kind == u"Array" ||
           (kind == u"Struct" && engine_.CollectMembers(part, resolved, resolvedNamespace, unbounded) && unbounded);
  }

  WMPartMaps Collect(const std::u16string& operation, WMPartWalk walk) const {
    WMPartMaps maps;
    std::u16string key;
    int32_t position = 0;
    bool more = First(operation, walk, key, position);
    for (; more; more = Next(operation, walk, key, position)) {
      const std::u16string part = walk.byOrderKey ? PartNameOfKey(key) : key;
      std::u16string type, typeNamespace;
      if (!PartType(operation, key, walk, type, typeNamespace)) {
        if (walk.output)
          throw WMWebServicesDescFault(u"SOAP-ENV:Server",
                                       zv::format(u"Method parameter: '%s' not properly defined in WSDL file.", part));
        continue;
      }
      const WMMessageHandler* message =
          walk.output ? engine_.FindOutputMessage(operation) : engine_.FindInputMessage(operation);
      if (message->IsEmptyType(type, typeNamespace))
        continue;
      if (!walk.output && (walk.byOrderKey ? engine_.IsInputPartInOut(operation, key)
                                           : engine_.IsOutputMsgPart(operation, part)))
        continue;
      const bool array = IsArrayPart(operation, part, walk.output);
      std::u16string declaration;
      MapType(definitions_, prefixes_, type, definitions_.GetSchemaNamespace(typeNamespace), part, declaration, array);
      std::u16string aliasText, aliasNamespace;
      GetAliasType(definitions_, prefixes_, type, typeNamespace, aliasText, aliasNamespace, array);
      maps.types[key] = {walk.output ? u"REF " + declaration : declaration, part, type, typeNamespace, array,
                         walk.output};
      maps.aliases[key] = prefixes_.Prefix(aliasNamespace) + u":" + aliasText;
    }
    return maps;
  }

  bool First(const std::u16string& operation, WMPartWalk walk, std::u16string& key, int32_t& position) const {
    if (walk.byOrderKey)
      return walk.output ? engine_.GetFirstOutPartKey(operation, key, position)
                         : engine_.GetFirstInPartKey(operation, key, position);
    return walk.output ? engine_.GetFirstOutParamName(operation, key, position)
                       : engine_.GetFirstInParamName(operation, key, position);
  }

  bool Next(const std::u16string& operation, WMPartWalk walk, std::u16string& key, int32_t& position) const {
    if (walk.byOrderKey)
      return walk.output ? engine_.GetNextOutPartKey(operation, key, position)
                         : engine_.GetNextInPartKey(operation, key, position);
    return walk.output ? engine_.GetNextOutParamName(operation, key, position)
                       : engine_.GetNextInParamName(operation, key, position);
  }

  // The return value: its declared type as the return type ("any" for an array) and its alias.
  void SetReturn(const std::u16string& operation, const std::u16string& part, const std::u16string& declaration,
                 const std::u16string& alias, WMParameterLists& lists) const {
    lists.returnType = DeclaredType(declaration);
    std::u16string type, typeNamespace, kind, kindNamespace;
    engine_.GetOutputMsgPartType(operation, part, type, typeNamespace);
    engine_.GetComplexBaseType(type, typeNamespace, kind, kindNamespace);
    if (kind == u"Array" || IsArrayPart(operation, part, true))
      lists.returnType = u"any";
    lists.returnAlias = QuillonLiteralText(alias + u" " + part);
  }

  bool BuildParameterLists(const std::u16string& operation, const WMPartMaps& output, const WMPartMaps& input,
                           QuillonIdentifiers& names, WMParameterLists& lists) const {
    for (const auto& [key, collected] : input.types)
      lists.Add(Declare(collected, names), u"[in] ", input.aliases.at(key), PartNameOfKey(key));
    size_t returnIndex = 0, index = 0;
    for (const auto& entry : output.types) {
      ++index;
      if (engine_.IsOutputPartInOut(operation, entry.first))
        continue;
      returnIndex = index;
      if (PartNameOfKey(entry.first) == u"return")
        break;
    }
    index = 0;
    for (const auto& [key, collected] : output.types) {
      ++index;
      const std::u16string name = PartNameOfKey(key);
      if (index == returnIndex) {
        SetReturn(operation, name, collected.declaration, output.aliases.at(key), lists);
        continue;
      }
      const std::u16string mode = engine_.IsOutputPartInOut(operation, key) ? u"[in, out] " : u"[out] ";
      lists.Add(Declare(collected, names), mode, output.aliases.at(key), name);
    }
    return true;
  }

  bool BuildParameterListsByOrder(const std::u16string& operation, const std::u16string& parameterOrder,
                                  const WMPartMaps& output, const WMPartMaps& input, QuillonIdentifiers& names,
                                  WMParameterLists& lists) const {
    for (const auto& [name, collected] : output.types) {
      if (engine_.IsMethodParam(operation, name))
        continue;
      if (!lists.returnType.empty())
        return false;  // a second output part outside the parameterOrder
      SetReturn(operation, name, collected.declaration, output.aliases.at(name), lists);
    }
    const std::u16string order = parameterOrder + u" ";
    size_t start = 0;
    while (start < order.size()) {
      size_t blank = order.find(u' ', start);
      const std::u16string name = order.substr(start, blank - start);
      start = blank + 1;
      if (name.empty())
        continue;
      if (auto found = input.types.find(name); found != input.types.end()) {
        lists.Add(Declare(found->second, names), u"[in] ", input.aliases.at(name), name);
      } else if (auto out = output.types.find(name); out != output.types.end()) {
        const std::u16string mode = engine_.IsInputMsgPart(operation, name) ? u"[in, out] " : u"[out] ";
        lists.Add(Declare(out->second, names), mode, output.aliases.at(name), name);
      }
      // Any other name belongs to no part that becomes a parameter (an empty wrapper element
      // skipped above, or no part at all): it adds nothing, and the operation stays.
    }
    return true;
  }

  const WMSOAPWSDLClient& engine_;
  const WMDefinitionsHandler& definitions_;
  const WMSourceNames& prefixes_;  // the generation call's
};

}  // namespace

bool WMSOAPWSDLClient::GetDescription(const std::u16string& proxyName, std::u16string& source,
                                      const WMProxyOptions& options) const {
  const WMSOAPBindingHandler* binding = FindSelectedBinding();
  if (!binding)
    return false;
  const WMDefinitionsHandler& definitions = Description()->definitions;
  const WMPortTypeHandler* portType = definitions.FindPortType(binding->typeLocalName);
  if (!portType)
    return false;
  // The structures are written for what they mark (those that fall out), not kept or counted:
  // the bound is the proxy source's.
  WMGenerationContext context(definitions, maxGeneratedUnits, u"proxy source", DocumentName());
  CollectStructureSources(definitions, context, nullptr);
  const WMProxyWriter writer(*this, definitions, context.names);
  std::u16string prototypes;
  if (!writer.WritePrototypes(*portType, prototypes))
    return false;
  context.CountGenerated(prototypes.size());

  // Every piece is counted as it is added (the descriptors as they are collected), so the count
  // is the length of the source.
  std::u16string text;
  auto add = [&](const std::u16string& piece) {
    context.CountGenerated(piece.size());
    text += piece;
  };
  add(u"$ZVExportHeader$" + proxyName + u".srx" +
      u"$ZVExportComments$Proxy imported from WSDL file via Soap Proxy generator.\n");
  add(u"global type " + proxyName + u" from NonVisualObject\n");
  add(u"end type\n\n");
  add(u"type variables\nProtected:\n");
  for (const auto& [uri, prefix] : context.names.Prefixes())
    add(StringVariable(prefix.empty() ? u"xmlns" : prefix, uri));
  if (!definitions.targetNamespace.empty())
    add(StringVariable(u"zv__TargetNamespace", definitions.targetNamespace));
  std::u16string style;
  GetSOAPBindingStyle(style);
  add(StringVariable(u"BindingStyle", style));
  if (options.omitSoapParameterType)
    add(StringVariable(u"OmitSoapParameterType", u"YES"));
  add(u"\n" + StringVariable(u"endpoint", portAddress));
  std::vector<std::u16string> constants;
  CollectEnumerationConstants(definitions, context.names, constants);
  for (const std::u16string& constant : constants)
    add(kIndent + constant + u"\n");
  std::vector<std::u16string> descriptors;
  CollectTypeDescriptors(definitions, context, descriptors);
  for (const std::u16string& descriptor : descriptors)
    text += kIndent + IdentifierTextOutsideQuotes(descriptor) + u"\n";
  add(u"end variables\n\n");
  add(u"global " + proxyName + u" " + proxyName + u"\n\n");
  text += prototypes;
  source = std::move(text);
  return true;
}

bool WMSOAPWSDLClient::GetStructDefinition(std::vector<std::u16string>& sources) const {
  if (!Description())
    return false;
  WMGenerationContext context(Description()->definitions, maxGeneratedUnits, u"structure sources", DocumentName());
  std::vector<std::u16string> written;
  CollectStructureSources(Description()->definitions, context, &written);
  sources = std::move(written);
  return true;
}

std::u16string WMSOAPWSDLClient::DocumentName() const {
  std::u16string name;
  LenientUtf8ToWString(Location(), name);
  return name;
}
