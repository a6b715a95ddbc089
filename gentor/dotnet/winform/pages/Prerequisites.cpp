/*
 * Covers the way from a package's configuration file to the stored choice. XmlEncodingOf tells how
 * the raw bytes are to be decoded, PackageCaption then takes the caption from the decoded text,
 * and the last two functions translate between the stored prerequisites and the check marks. Those
 * marks run parallel to the offered packages by index, so the same offered list in the same order
 * must be used for both directions.
 */
#include "Prerequisites.h"

#include "TextCompare.h"
#include "settings/XmlTree.h"

namespace {

std::optional<std::u16string> captionOf(const XmlElement& element) {
  if (!EqualIgnoringCase(element.Name, u"configuration"))
    return std::nullopt;
  // The element name is matched without case, but the attribute name must match exactly.
  for (const auto& [name, value] : element.Attributes)
    if (name == u"dialog_caption")
      return value;
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> PackageCaption(std::u16string_view configurationXml) {
  std::optional<XmlElement> root = ParseXml(configurationXml, XmlDocumentType::Skip);
  if (!root)
    return std::nullopt;
  if (std::optional<std::u16string> caption = captionOf(*root))
    return caption;
  // Only direct children are searched. A configuration element without a caption does not end the
  // search; the next child is tried.
  for (const XmlElement& child : root->Children)
    if (std::optional<std::u16string> caption = captionOf(child))
      return caption;
  return std::nullopt;
}

XmlBytesEncoding XmlEncodingOf(std::string_view bytes) {
  struct Mark {
    std::string_view Bytes;
    const char* Name;
  };
  // The last two rows recognise a UTF-16 declaration without a byte-order mark. Their lengths are
  // given explicitly because a plain literal would end at its first zero byte.
  static constexpr Mark kMarks[] = {{"\xEF\xBB\xBF", "utf-8"}, {"\xFF\xFE", "utf-16le"}, {"\xFE\xFF", "utf-16be"},
                                    {std::string_view("<\0?\0", 4), "utf-16le"},
                                    {std::string_view("\0<\0?", 4), "utf-16be"}};
  for (const Mark& mark : kMarks)
    if (bytes.substr(0, mark.Bytes.size()) == mark.Bytes)
      return {mark.Name, mark.Bytes[0] == '<' || mark.Bytes[0] == '\0' ? 0 : mark.Bytes.size()};
  // The declaration is ASCII whatever follows it.
  if (bytes.substr(0, 5) != "<?xml")
    return {"utf-8", 0};
  // Cut at "?>", so that the word "encoding" further down in the document is not taken for the
  // declaration's.
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos)
    return {"utf-8", 0};
  // Steps over the 8 letters of "encoding"; blanks are allowed on both sides of the equals sign.
  at += 8;
  auto skipBlanks = [&] {
    while (at < declaration.size() && (declaration[at] == ' ' || declaration[at] == '\t' || declaration[at] == '\r' ||
                                       declaration[at] == '\n'))
      ++at;
  };
  skipBlanks();
  if (at >= declaration.size() || declaration[at] != '=')
    return {"utf-8", 0};
  ++at;
  skipBlanks();
  if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
    return {"utf-8", 0};
  // The closing quote must be the same character as the opening one. For <?xml version="1.0"
  // encoding = 'UTF-8'?> the name between the quotes is lowered to "utf-8".
  const std::size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos)
    return {"utf-8", 0};
  std::string name(declaration.substr(at + 1, end - at - 1));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return {name, 0};
}

std::u16string PackagesFolder(std::u16string_view zvnetHome) {
  // Ends with a backslash, so a sub-folder name can be appended directly.
  return std::u16string(zvnetHome) + u"\\ZVBP\\BootStrapper\\Packages\\";
}

std::vector<bool> CheckedPackages(const std::vector<WinFrmPackage>& offered, const std::vector<WinFrmPrerequisite>& stored) {
  std::vector<bool> checked(offered.size(), false);
  for (const WinFrmPrerequisite& item : stored)
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (EqualIgnoringCase(offered[i].FolderName, item.FolderName)) {
        checked[i] = true;
        // Leaves only the inner loop: one stored item checks at most one package. Offered {"A",
        // "B"} with stored {"b", "C"} gives {false, true}.
        break;
      }
  return checked;
}

std::vector<WinFrmPrerequisite> ChosenPrerequisites(const std::vector<WinFrmPackage>& offered,
                                                    const std::vector<bool>& checked) {
  std::vector<WinFrmPrerequisite> chosen;
  // Bounded by both lengths, so a package without a check mark entry counts as unchecked.
  for (std::size_t i = 0; i < offered.size() && i < checked.size(); ++i)
    if (checked[i])
      chosen.push_back({offered[i].FolderName, offered[i].Caption, 0});
  return chosen;
}
