/*
 * Maps a text number to its fixed text through one constant table and a binary search. The caller
 * gets a view into a string literal, so nothing is allocated or freed and the result stays valid
 * for the whole run. Some rows are complete messages; others are fragments with their own line
 * breaks, or formats with %s and %d places that the caller must fill. Nothing here changes at run
 * time, so lookups may come in any order.
 */
#include "ProxyTexts.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table. Both members can be built in constant expressions, so the table needs no
// set-up before the first lookup.
struct Entry {
  // The search key. Rows must rise by it without duplicates, since the search would reach only the
  // first of two equal numbers.
  int Id;
  // A view of a literal, not a copy. The literal's closing zero lies just past the view and is not
  // counted in its size.
  std::u16string_view Text;
};

// Sorted by number.
constexpr Entry kTexts[] = {
    {TextCaption, u"Web Service Proxy Generator"},
    {TextGenericError, u"Generic system error."},
    {TextLibraryLocked, u"System Error: Library '%s' is locked."},
    {TextCannotOpenLibrary, u"System Error: Cannot open library '%s'."},
    {TextCannotOpenEntry, u"System Error: Cannot open entry '%s' for write."},
    {TextEntryWriteFailed, u"System Error: Write for entry '%s' failed. Return code = %d"},
    {TextNoDeploymentLibrary, u"No deployment ZVL was specified.\n\nPlease specify the Deployment ZVL property."},
    {TextOverwriteLibrary,
     u"Do you want to overwrite the existing library:    \n\n   %s?\n\nNOTE: If OK is selected, all objects currently "
     u"in\nthis library will be removed."},
    {TextLibraryExtension, u"The deployment ZVL must have a '.zvl' extension."},
    {TextReportTitle, u"Web Service Generator Project Status\r\n\r\nDeployment ZVL:  "},
    {TextReportClear, u"\r\n\r\nClear ZVL on build:  "},
    {TextReportConfirm, u"\r\n\r\nConfirm overwrites:  "},
    {TextReportLocation, u"\r\n\r\nWSDL location:  "},
    {TextReportServices, u"\r\n\r\nServices selected :"},
    {TextReportService, u"\r\n\tService %s:"},
    {TextGenerationErrors, u"\r\n\r\nGeneration Errors:"},
    {TextReportWholeService, u"\r\n\t\tEntire Service Selected"},
    {TextYes, u"Yes"},
    {TextNo, u"No"},
    {TextInvalidSource,
     u"Warning: WSDL file has an invalid format and will be bypassed.\r\n\tThe beginning of the file follows:\r\n\t\t"},
    {TextModuleList, u"/* Ordered list of files generated for module:"},
    {TextNoFilesUnknown,
     u"Deployment Warning:\r\n\tNo files returned for service_port '%s'\r\n\tError code: Unknown\r\n\tProxy was not created."},
    {TextNoFilesFromServerUnknown,
     u"Deployment Error:\r\n\tNo files returned from server for service_port '%s'\r\n\tError code: Unknown\r\n\tProxy was "
     u"not created."},
    {TextRebuildWarning,
     u"Warning: A full or incremental rebuild should be performed.\r\n\t\tThe following object(s) may not be usable in "
     u"their present state."},
    {TextFatalCompile,
     u"Error: The object %s had fatal compile error(s).\r\n\t\tThe source for %s has been saved as %s%s.\r\n\t\tThe "
     u"error(s) for %s have been saved in file %s%s.log"},
    {TextReportDotNet, u"\r\n\r\nUse .NET engine:  "},
    {TextReportAssembly, u"\r\n\r\nAssembly name:  "},
    {TextLibraryNotCleared,
     u"Deployment Warning:\r\n\tNothing was generated, so the library '%s' was not cleared.\r\n\tIt holds what it held "
     u"before the build."},
    {TextNoServiceListCaption, u"Error: Failed to get the service list"},
    {TextNoLocation, u"Please specify a WSDL location."},
    {TextNoServiceList, u"Failed to get the service list for the following reason:\n\n%s"},
    {TextLibraryDialogTitle, u"Web Service Proxy Generator - Destination Library"},
    {TextLibraryExtensionDefault, u"zvl"},
    {TextLibraryFilter, u"Libraries (*.zvl), *.zvl,,"},
    {TextExportHeader, u"$ZVExportHeader$"},
    {TextEntryComment, u"Proxy imported from Web service using Web Service Proxy Generator."},
    {TextRetrieving, u"Retrieving Zolvar proxies from Web service..."},
    {TextImporting, u"Importing Web Service proxies into Zolvar library %s..."},
    {TextNoFiles,
     u"Deployment Warning:\r\n\tNo files returned for service_port '%s'\r\n\tError: %s\r\n\tWeb Service error code: "
     u"'%s'\r\n\tProxy was not created."},
    {TextNoFilesFromServer,
     u"Deployment Error:\r\n\tNo files returned from server for service_port '%s'\r\n\tError code: '%s'\r\n\tProxy was "
     u"not created."},
    {TextErrorLine, u"Error: %s"},
    {TextSummaryItem, u"    %s"},
    {TextWsdlDialogTitle, u"Web Service Proxy Generator - Source WSDL File"},
    {TextWsdlExtensionDefault, u"wsdl"},
    {TextWsdlFilter,
     u"WSDL files(*.wsdl),*.wsdl;.Net Web Services(*.asmx),*.asmx;XML files(*.xml),*.xml;All files(*.*),*.*,,"},
    {TextKeywordRenamed,
     u"Deployment Warning:\r\n\t'%s' is a Zolvar keyword and cannot be used as proxy name. It is changed to '%s'\r\n\t"},
    {TextSelectedColumn, u"Selected Services/Structures"},
    {TextPortsColumn, u"Ports"},
    {TextNoServices, u"No services selected"},
    {TextFirewallLink,
     u"You can change firewall settings in the <a id=\"idSystemOptionsFirewall\">System Options</a> dialog box."},
};

}  // namespace

// Takes a plain int, so numbers outside the enumeration are accepted and simply find no row.
std::u16string_view ProxyText(int id) {
  // Finds the first row whose number is not below id, in about six comparisons. A row inserted out
  // of order could hide itself or its neighbours from this search.
  const auto found = std::lower_bound(std::begin(kTexts), std::end(kTexts), id,
                                      [](const Entry& entry, int wanted) { return entry.Id < wanted; });
  // The row found may belong to a larger number: for 1044 the search stops at 1045, the numbers
  // differ and the result is empty. For 5000 it runs to the end, which must be tested before the
  // row is read. The empty view has a null data pointer, so test its size before using its data as
  // a text.
  return found != std::end(kTexts) && found->Id == id ? found->Text : std::u16string_view();
}
