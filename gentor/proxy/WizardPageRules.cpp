/*
 * Holds window-free decisions and text conversions for the wizard pages. The functions share no
 * state and work on what they are given; SelectionRows also moves the list's own cursor.
 * SelectionRowTip depends on the rows SelectionRows builds, because it fills in the service names
 * left blank there. WsdlBrowseStart and WsdlLocationOf are counterparts around the same scheme
 * prefix.
 */
#include "WizardPageRules.h"

namespace {

constexpr std::u16string_view kFileScheme = u"file://";
constexpr char16_t kWholeService[] = u"Entire Service/Structure";

// Folds only A to Z; other characters pass unchanged.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

bool EngineCommandResetsSelection(bool dotNetChecked, bool fromDotNetButton) {
  // True for the .NET button with .NET checked, and for the other button with .NET unchecked.
  return dotNetChecked == fromDotNetButton;
}

std::vector<SelectionRow> SelectionRows(ZVGWPGSelectionList& selection) {
  std::vector<SelectionRow> rows;
  const char16_t* service = nullptr;
  const char16_t* port = nullptr;
  const char16_t* proxy = nullptr;
  selection.Reset();
  std::u16string previous;
  bool first = true;
  for (selection.Current(&service, &port, &proxy); service; selection.Next(&service, &port, &proxy)) {
    const bool whole = selection.CurrentIsWholeService();
    SelectionRow row;
    // Ports A and B of service S give the rows "S", "A" and "", "B".
    row.Service = !first && previous == service ? std::u16string() : std::u16string(service);
    row.Port = whole ? std::u16string(kWholeService) : std::u16string(port ? port : u"");
    rows.push_back(std::move(row));
    // Keeps the full name, not the blanked one, so a third row of the same service is blank too.
    previous = service;
    first = false;
  }
  return rows;
}

std::u16string SelectionRowTip(const std::vector<SelectionRow>& rows, std::size_t row) {
  if (row >= rows.size())
    return {};
  std::size_t named = row;
  // Climbs to the nearest row with a name and stops at row 0 at the latest.
  while (named > 0 && rows[named].Service.empty())
    --named;
  return rows[named].Service + u": " + rows[row].Port;
}

std::size_t CopyCut(std::u16string_view text, char16_t* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0)
    return 0;
  // Capacity 5 and a text of 7 give 4 characters and the zero. The test above keeps capacity - 1
  // from wrapping.
  const std::size_t count = text.size() < capacity - 1 ? text.size() : capacity - 1;
  text.copy(buffer, count);
  buffer[count] = u'\0';
  return count;
}

std::u16string WsdlBrowseStart(std::u16string_view location) {
  if (location.size() >= kFileScheme.size()) {
    bool scheme = true;
    for (std::size_t i = 0; i < kFileScheme.size(); ++i)
      scheme = scheme && folded(location[i]) == kFileScheme[i];
    if (scheme)
      location.remove_prefix(kFileScheme.size());
  }
  return std::u16string(location);
}

std::u16string WsdlLocationOf(std::u16string_view path) { return std::u16string(kFileScheme) + std::u16string(path); }

std::u16string FileDialogFilter(std::u16string_view text, bool semicolonsToo) {
  std::u16string filter(text);
  // Replaced in place, so the length stays and the result holds zeros inside. A separator at the
  // end, plus the string's own terminator, makes the double zero that closes a filter.
  for (char16_t& c : filter)
    if (c == u',' || (semicolonsToo && c == u';'))
      c = u'\0';
  return filter;
}

std::u16string AssemblyFileOf(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'\\');
  // "C:\bin\a.dll" gives "a.dll"; a path ending in a backslash gives an empty name.
  return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

bool WebServiceChanged(const WebServiceValues& page, const WebServiceValues& copy) {
  // Flags are compared as true or false, so 1 against -1 is no change.
  return page.Location != copy.Location || page.AssemblyFile != copy.AssemblyFile ||
         (page.UseDotNet != 0) != (copy.UseDotNet != 0) || (page.Firewall != 0) != (copy.Firewall != 0);
}
