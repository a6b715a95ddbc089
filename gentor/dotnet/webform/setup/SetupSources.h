// The texts of a Web Forms setup package: the two WiX sources filled in before compiling
// (productlist.wxs as heat describes the "_setup_" folder, sourcefile.wxs from the product's
// setup template) and compilewix.bat, which runs candle and light in the build folder. The
// sources are 8-bit text; what the fill puts in is the application name, which the deployment
// has checked to be letters, digits, "_" and "-".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A new GUID as 36 upper-case hexadecimal digits and hyphens.
using GuidSource = std::function<std::string()>;

// Drops what stands before the first "<", gives every "PUT-GUID-HERE" a GUID of its own, makes
// the first "TARGETDIR" read "INSTALLDIR" and replaces every "SourceDir" by `folderName`.
std::string FillProductList(std::string_view text, std::string_view folderName, const GuidSource& newGuid);

// Drops what stands before the first "<", gives every "PUT-GUID-HERE" a GUID of its own and
// replaces "$VirtualDirectory$" and "$ProductName$" by the application name, "$Version$" by
// "1.0.0" and "$Company$" by "Quentor, Inc.".
std::string FillSetupSource(std::string_view text, std::string_view applicationName, const GuidSource& newGuid);

// compilewix.bat: the WiX user-interface files fetched from the product's tool folder, then
// candle and light, which write "<application>.msi". Empty for an unsafe application name.
std::vector<std::u16string> WixCompileBatchLines(std::u16string_view applicationName);
