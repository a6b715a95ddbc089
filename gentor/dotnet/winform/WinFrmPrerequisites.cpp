/*
 * Reads the caption of a prerequisite package from its configuration XML and translates between
 * the packages on offer and those stored in the settings. CheckedPackages turns the stored list
 * into flags in the order of the offered one, and ChosenPrerequisites turns such flags back into a
 * list; the shared index is what ties them together.
 */
#include "WinFrmPrerequisites.h"

#include "TextCompare.h"
#include "XmlTree.h"

namespace {

std::optional<std::u16string> captionOf(const XmlElement& element) {
  if (!EqualIgnoringCase(element.Name, u"configuration"))
    return std::nullopt;
  for (const auto& [name, value] : element.Attributes)
    if (name == u"dialog_caption")
      return value;
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> PackageCaption(std::u16string_view configurationXml) {
  std::optional<XmlElement> root = ParseXml(configurationXml);
  if (!root)
    return std::nullopt;
  // The configuration element may be the root or a direct child of it; deeper levels are not
  // searched.
  if (std::optional<std::u16string> caption = captionOf(*root))
    return caption;
  for (const XmlElement& child : root->Children)
    if (std::optional<std::u16string> caption = captionOf(child))
      return caption;
  return std::nullopt;
}

std::u16string PackagesFolder(std::u16string_view zvnetHome) {
  return std::u16string(zvnetHome) + u"\\ZVBP\\BootStrapper\\Packages\\";
}

std::vector<bool> CheckedPackages(const std::vector<WinFrmPackage>& offered, const std::vector<WinFrmPrerequisite>& stored) {
  std::vector<bool> checked(offered.size(), false);
  // With A and B offered and b stored, the result is {false, true}. A stored package that is not
  // offered leaves no mark.
  for (const WinFrmPrerequisite& item : stored)
    for (std::size_t i = 0; i < offered.size(); ++i)
      if (EqualIgnoringCase(offered[i].FolderName, item.FolderName)) {
        checked[i] = true;
        break;
      }
  return checked;
}

std::vector<WinFrmPrerequisite> ChosenPrerequisites(const std::vector<WinFrmPackage>& offered,
                                                    const std::vector<bool>& checked) {
  std::vector<WinFrmPrerequisite> chosen;
  // Stops at the shorter list, so a missing flag counts as unchecked.
  for (std::size_t i = 0; i < offered.size() && i < checked.size(); ++i)
    if (checked[i])
      chosen.push_back({offered[i].FolderName, offered[i].Caption, 0});
  return chosen;
}
