/*
 * Puts the user object's name and the settings into one text: GatewayStatusReport writes the title
 * and the object, then walks kLines for the rest.
 */
#include "GatewayReport.h"

namespace {

struct ReportLine {
  std::u16string_view Label;
  GatewaySetting Setting;
};

// The lines after the user object's, in report order.
constexpr ReportLine kLines[] = {
    {u"Function:  ", GatewaySetting::FunctionName}, {u"HTML File Name:  ", GatewaySetting::FileName},
    {u"Page title:  ", GatewaySetting::PageTitle},  {u"Page style:  ", GatewaySetting::PageStyle},
    {u"Form method:  ", GatewaySetting::FormMethod}, {u"Link text:  ", GatewaySetting::LinkText},
    {u"Interface:  ", GatewaySetting::Interface},   {u"URL path:  ", GatewaySetting::UrlPath},
    {u"Zvweb.ini file:  ", GatewaySetting::IniFile}, {u"Section:  ", GatewaySetting::Section},
};

// Written before each labelled line and not after the last, so the report ends with the section's
// text.
constexpr std::u16string_view kBreak = u"\r\r\n\r\r\n";

}  // namespace

std::u16string GatewayStatusReport(std::u16string_view userObject, const GatewayTexts& settings) {
  std::u16string report = u"Web.ZV Generator Project Status";
  report += kBreak;
  report += u"User object:  ";
  report += userObject;
  for (const ReportLine& line : kLines) {
    report += kBreak;
    report += line.Label;
    // The value is found by its setting, so the order of kLines can change without mixing up
    // labels and values.
    report += settings[index(line.Setting)];
  }
  return report;
}
