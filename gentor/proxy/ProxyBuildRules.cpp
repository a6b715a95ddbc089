/*
 * Settles names, checks and messages of a proxy build from the arguments and the fixed texts of
 * ProxyText, with no state kept between calls. A wanted proxy name is first made an identifier and
 * then compared with the reserved words and type names. An engine's source is sorted by how it
 * starts: an object source, whose header line gives the entry name, the module list, or an unknown
 * text that gets a warning. The word, type and device lists share one lookup that ignores case.
 */
#include "ProxyBuildRules.h"

#include <algorithm>
#include <array>

#include "ProxyTexts.h"
#include "QuillonText.h"
#include "TextCompare.h"
#include "zv/format.h"

namespace {

// The size is written out, so it has to change with the list: too many words do not compile, while
// too few leave empty entries at the end. The order of the words does not matter to the lookup.
constexpr std::array<std::u16string_view, 103> kReservedWords = {
    u"alias", u"and", u"autoinstantiate", u"call", u"case", u"catch", u"choose", u"close", u"commit", u"connect",
    u"constant", u"continue", u"create", u"cursor", u"declare", u"delete", u"describe", u"descriptor", u"destroy",
    u"disconnect", u"do", u"dynamic", u"else", u"elseif", u"end", u"enumerated", u"event", u"execute", u"exit",
    u"external", u"false", u"fetch", u"finally", u"first", u"for", u"forward", u"from", u"function", u"global",
    u"goto", u"halt", u"if", u"immediate", u"indirect", u"insert", u"into", u"intrinsic", u"is", u"last", u"library",
    u"loop", u"next", u"not", u"of", u"on", u"open", u"or", u"parent", u"post", u"prepare", u"prior", u"private",
    u"privateread", u"privatewrite", u"procedure", u"protected", u"protectedread", u"protectedwrite", u"prototypes",
    u"public", u"readonly", u"ref", u"return", u"rollback", u"rpcfunc", u"select", u"selectblob", u"shared",
    u"static", u"step", u"subroutine", u"super", u"system", u"systemread", u"systemwrite", u"then", u"this",
    u"throw", u"throws", u"to", u"trigger", u"true", u"try", u"type", u"until", u"update", u"updateblob", u"using",
    u"variables", u"while", u"with", u"within", u"_debug"};

constexpr std::array<std::u16string_view, 25> kTypeNames = {
    u"char", u"character", u"byte", u"int", u"integer", u"unsignedinteger", u"unsignedint", u"uint", u"long",
    u"unsignedlong", u"ulong", u"longlong", u"boolean", u"real", u"double", u"string", u"blob", u"dec", u"decimal",
    u"date", u"time", u"datetime", u"resultset", u"resultsets", u"void"};

constexpr std::array<std::u16string_view, 22> kDeviceNames = {
    u"con", u"prn", u"aux", u"nul", u"com1", u"com2", u"com3", u"com4", u"com5", u"com6", u"com7",
    u"com8", u"com9", u"lpt1", u"lpt2", u"lpt3", u"lpt4", u"lpt5", u"lpt6", u"lpt7", u"lpt8", u"lpt9"};

template <typename List>
bool inList(const List& list, std::u16string_view name) {
  return std::any_of(list.begin(), list.end(), [&](std::u16string_view word) { return EqualIgnoringCase(word, name); });
}

// substr stops at the end of the text, so a text shorter than `start` simply compares unequal.
bool startsWith(std::u16string_view text, std::u16string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

std::int32_t IsQuillonReservedWord(std::u16string_view name) { return inList(kReservedWords, name) ? 1 : 0; }

std::int32_t IsQuillonTypeName(std::u16string_view name) { return inList(kTypeNames, name) ? 1 : 0; }

bool NamesIdentifier(std::u16string_view source, std::u16string_view identifier) {
  // An empty identifier would be found at every position, so it is turned away before the search.
  if (identifier.empty())
    return false;
  // Goes on one character after a rejected hit. Looking for "Order" in "OrderItem Order", the hit
  // at 0 fails because "I" follows it, and the hit at 10 succeeds.
  for (std::size_t at = source.find(identifier); at != std::u16string_view::npos;
       at = source.find(identifier, at + 1)) {
    const std::size_t end = at + identifier.size();
    // The tests for the start and end of the source come first and keep both index reads in range.
    if ((at == 0 || !IsIdentifierCharacter(source[at - 1])) &&
        (end == source.size() || !IsIdentifierCharacter(source[end])))
      return true;
  }
  return false;
}

std::u16string BuildProxyName(std::u16string_view name, std::u16string* warning) {
  // The one rule of the WSDL component, so that proxy names are identifiers as its own names are.
  const std::u16string proxy = IdentifierStart(IdentifierText(std::u16string(name)));
  // The cleaned name is tested, not the one passed in, since cleaning could itself produce a
  // listed word. `warning` is left untouched on this path.
  if (!IsQuillonReservedWord(proxy) && !IsQuillonTypeName(proxy))
    return proxy;
  // No listed word starts with "ws_", so one prefix is enough and the new name needs no second
  // test: "string" becomes "ws_string".
  std::u16string renamed = u"ws_" + proxy;
  if (warning)
    *warning = zv::format(ProxyText(TextKeywordRenamed), proxy, renamed);
  return renamed;
}

int DeploymentLibraryProblem(std::u16string_view library) {
  if (library.empty())
    return TextNoDeploymentLibrary;
  // The last dot decides: "a.b.zvl" passes, "a.zvl.bak" does not.
  const std::size_t dot = library.rfind(u'.');
  if (dot == std::u16string_view::npos || !EqualIgnoringCase(library.substr(dot), u".zvl"))
    return TextLibraryExtension;
  return 0;
}

SourceCheck CheckProxySource(const char16_t* text) {
  SourceCheck check;
  // A null text comes back not valid and without a warning, as does a header line without a dot,
  // so Valid is the field to test.
  if (!text)
    return check;
  const std::u16string_view source(text);
  const std::u16string_view header = ProxyText(TextExportHeader);
  if (startsWith(source, header)) {
    std::u16string_view line = source.substr(header.size());
    // Cut to the header line before the dot is looked for, so that a dot in the code below cannot
    // be taken for the entry's. A source without a line break is used whole.
    line = line.substr(0, line.find_first_of(u"\r\n"));
    const std::size_t dot = line.find(u'.');
    if (dot == std::u16string_view::npos)
      return check;
    // Keeps the dot and three characters after it: in "orders.srx" the dot is at 6, so 10
    // characters are taken and anything later on the line is dropped.
    check.EntryName.assign(line.substr(0, dot + 4));
    check.Valid = true;
    return check;
  }
  if (startsWith(source, ProxyText(TextModuleList))) {
    // EntryName stays empty, which tells the module list from an object source.
    check.Valid = true;
    return check;
  }
  check.Warning = InvalidSourceWarning(source);
  return check;
}

std::u16string InvalidSourceWarning(std::u16string_view text) {
  std::u16string warning(ProxyText(TextInvalidSource));
  warning += text.substr(0, 100);
  // A text of exactly 100 characters is shown whole; from 101 on it is cut to 100 and the dots
  // show that more followed.
  if (text.size() > 100)
    warning += u". . .";
  return warning;
}

std::u16string_view EntryBody(std::u16string_view source) {
  // Looking for the line feed serves both "\n" and "\r\n" endings, as a carriage return before it
  // goes away with the header.
  const std::size_t lf = source.find(u'\n');
  return lf == std::u16string_view::npos ? std::u16string_view() : source.substr(lf + 1);
}

std::u16string EntryStem(std::u16string_view entryName) {
  // Cuts at the first dot, so "a.b.srx" gives "a"; a name without a dot is kept whole.
  return std::u16string(entryName.substr(0, entryName.find(u'.')));
}

std::u16string EntryLogStem(std::u16string_view entryName) {
  std::u16string stem(entryName);
  const std::size_t dot = stem.find(u'.');
  if (dot != std::u16string::npos)
    stem[dot] = u'_';
  return stem;
}

bool IsPlainFileName(std::u16string_view name) {
  if (name.empty() || name == u"." || name == u"..")
    return false;
  for (char16_t c : name)
    if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
        c == u'>' || c == u'|')
      return false;
  // A device name stays a device with any extension ("nul.srx") and with trailing blanks or dots.
  std::u16string_view base = name.substr(0, name.find(u'.'));
  // Removes blanks before the first dot too, so "nul .txt" is compared as "nul".
  while (!base.empty() && base.back() == u' ')
    base.remove_suffix(1);
  if (inList(kDeviceNames, base))
    return false;
  // Windows drops trailing dots and blanks from a file name, so such a name would end up as a
  // different file. Reading back() is valid because empty names returned at the top.
  return name.back() != u'.' && name.back() != u' ';
}

std::u16string NoFilesMessage(std::int32_t count, std::u16string_view servicePort, std::u16string_view errorText) {
  // A negative count selects the texts for a failed server and any other count those for an empty
  // result; within each pair, an empty error text selects the wording that has no place for it.
  if (count < 0)
    return errorText.empty() ? zv::format(ProxyText(TextNoFilesFromServerUnknown), servicePort)
                             : zv::format(ProxyText(TextNoFilesFromServer), servicePort, errorText);
  // The third value (the service's own error code) is not known here: it formats as empty.
  return errorText.empty() ? zv::format(ProxyText(TextNoFilesUnknown), servicePort)
                           : zv::format(ProxyText(TextNoFiles), servicePort, errorText, u"");
}
