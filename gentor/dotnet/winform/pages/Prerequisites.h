// The bootstrapper packages the Prerequisites page offers: each sub-folder of the packages
// folder whose configuration.xml names a caption, and the stored choice among them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

struct WinFrmPackage {
  std::u16string FolderName;
  std::u16string Caption;
};

// The caption of a package's configuration.xml text: the "dialog_caption" attribute of the first
// element named "configuration" (without case), the document's top element or one of its
// children. None when the text is no document or names no caption.
std::optional<std::u16string> PackageCaption(std::u16string_view configurationXml);

// How a configuration file's bytes are to be read, as an XML reader decides: by a byte-order
// mark (UTF-8, UTF-16 in either order), else by the encoding the XML declaration names (its name
// in lower case), else as UTF-8.
struct XmlBytesEncoding {
  std::string Name;       // "utf-8", "utf-16le", "utf-16be", or the declared name
  std::size_t Start = 0;  // bytes of the byte-order mark, which are no text
};
XmlBytesEncoding XmlEncodingOf(std::string_view bytes);

// The packages folder below ZVNET_HOME.
std::u16string PackagesFolder(std::u16string_view zvnetHome);

// Which offered packages are checked: for each stored prerequisite, the first package of its
// folder name (without case). A stored prerequisite that is not offered is dropped.
std::vector<bool> CheckedPackages(const std::vector<WinFrmPackage>& offered, const std::vector<WinFrmPrerequisite>& stored);

// What the page stores for the checked packages, in list order.
std::vector<WinFrmPrerequisite> ChosenPrerequisites(const std::vector<WinFrmPackage>& offered,
                                                    const std::vector<bool>& checked);
