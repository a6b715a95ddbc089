/*
 * Builds the status text in one pass: the settings, then the selected services and ports, then the
 * build messages. The fixed pieces come from ProxyText and bring their own line breaks, so the
 * code mostly appends. The selection is walked with the list's own cursor, which this moves.
 */
#include "ProxyStatusReport.h"

#include "ProxyTexts.h"
#include "zv/format.h"

namespace {

std::u16string_view yesNo(std::int32_t flag) { return ProxyText(flag ? TextYes : TextNo); }

// The file part of the assembly path: after its last backslash, else after its last ":".
std::u16string_view assemblyName(std::u16string_view path) {
  std::size_t cut = path.rfind(u'\\');
  if (cut == std::u16string_view::npos)
    cut = path.rfind(u':');
  // "C:\out\Proxy.dll" gives "Proxy.dll"; a path with neither separator is returned whole.
  return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::u16string BuildStatusReport(const ZVGWPGServerInfo& info, ZVGWPGSelectionList& selection,
                                 const ZVGStringList& messages) {
  // Three entries give 3 * 266 + 2048 = 2846 characters.
  const std::int64_t room = static_cast<std::int64_t>(selection.Recount()) * 266 + 2048;
  std::u16string report;
  report += ProxyText(TextReportTitle);
  report += info.DeploymentLibrary;
  report += ProxyText(TextReportClear);
  report += yesNo(info.ClearLibrary);
  report += ProxyText(TextReportConfirm);
  report += yesNo(info.ConfirmRemoval);
  report += ProxyText(TextReportLocation);
  report += info.WsdlLocation;
  report += ProxyText(TextReportDotNet);
  report += yesNo(info.UseDotNet);
  if (info.UseDotNet) {
    report += ProxyText(TextReportAssembly);
    report += assemblyName(info.AssemblyPath);
  }
  report += ProxyText(TextReportServices);

  const char16_t* service = nullptr;
  const char16_t* port = nullptr;
  const char16_t* proxy = nullptr;
  std::u16string previous;
  bool first = true;
  selection.Reset();
  for (selection.Current(&service, &port, &proxy); service; selection.Next(&service, &port, &proxy)) {
    // Entries of one service share a heading only when they follow each other. The flag makes the
    // first entry print its heading even if its name is empty like the initial previous.
    if (first || previous != service)
      report += zv::format(ProxyText(TextReportService), service);
    first = false;
    previous = service;
    if (selection.CurrentIsWholeService())
      report += ProxyText(TextReportWholeService);
    else
      report += u"\r\n\t\t" + std::u16string(port ? port : u"");
  }

  if (messages.Count > 0) {
    report += ProxyText(TextGenerationErrors);
    for (std::int32_t i = 0; i < messages.Count; ++i) {
      const std::u16string_view item(messages.GetAt(i));
      // The 11 extra characters cover the item's line break and tab and the closing mark, 8 in
      // all.
      if (static_cast<std::int64_t>(report.size() + item.size() + 11) > room) {
        report += u"\r\n...";
        break;
      }
      report += u"\r\n\t";
      report += item;
    }
  }
  return report;
}
