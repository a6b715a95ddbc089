// The rules of the wizard's two property pages that need no window: which controls are enabled,
// what the Web Service page's list shows for a selection, when an engine button resets the
// selection, what the browse buttons start from and give back, and whether an apply changes
// anything (and so must load the document again).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZVGWPGSelectionList.h"

// General page: the confirm box and its note are enabled exactly when the clear box is checked.
inline bool ConfirmOptionsEnabled(bool clearChecked) { return clearChecked; }
// Web Service page: the assembly name and its label are enabled exactly when .NET is chosen.
inline bool AssemblyNameEnabled(bool dotNetChecked) { return dotNetChecked; }

// An engine radio button's command resets the selection when it came from the button that is
// now selected (also a click on the button that was already selected).
bool EngineCommandResetsSelection(bool dotNetChecked, bool fromDotNetButton);

// One row of the Web Service page's list: the service (empty when the row above names the same
// service) and the port, or "Entire Service/Structure" for a whole-service entry.
struct SelectionRow {
  std::u16string Service;
  std::u16string Port;
};
std::vector<SelectionRow> SelectionRows(ZVGWPGSelectionList& selection);
// The info tip of a row: its service in full (also where the list leaves it blank under the row
// above) and its second column, as "service: port". Empty for a row that is not there.
std::u16string SelectionRowTip(const std::vector<SelectionRow>& rows, std::size_t row);
// Copies text into a control's fixed buffer of capacity characters: cut to fit, always ended
// with a zero (nothing is written when there is no room at all). Answers the characters copied.
std::size_t CopyCut(std::u16string_view text, char16_t* buffer, std::size_t capacity);

// The file the WSDL browse starts from: the location without a leading "file://" (any case).
std::u16string WsdlBrowseStart(std::u16string_view location);
// The location a chosen file becomes.
std::u16string WsdlLocationOf(std::u16string_view path);
// A file-dialog filter from its resource text: every "," and ";" becomes a terminating zero.
std::u16string FileDialogFilter(std::u16string_view text, bool semicolonsToo);
// The assembly file shown for an assembly path: its part after the last backslash (all of it
// without one).
std::u16string AssemblyFileOf(std::u16string_view path);

// The page's values against its working copy.
struct WebServiceValues {
  std::u16string Location;
  std::int32_t UseDotNet = 0;
  std::u16string AssemblyFile;
  std::int32_t Firewall = 0;
};
// True when an apply changes the location, the engine, the assembly text or the firewall flag.
bool WebServiceChanged(const WebServiceValues& page, const WebServiceValues& copy);
