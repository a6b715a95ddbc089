/*
 * Copies the texts and version numbers between the settings and the dialog, driven by two tables
 * that pair controls with settings members. Loading writes straight through, while saving first
 * collects and checks all the number boxes and only then stores anything. A further text needs
 * just a table row; a further number group also needs the literal 3 in SavePage raised.
 */
#include "WebFormVersionPage.h"

#include <windows.h>

#include <string>

#include "HostText.h"
#include "ModuleInstance.h"
#include "common/pages/ModuleText.h"
#include "common/pages/PageControls.h"
#include "common/pages/VersionNumbers.h"
#include "PageResources.h"

namespace {

constexpr int VersionHelpNumber = 450;

struct TextField {
  int Control;
  // A pointer to member lets one constant table serve whichever settings object the page holds.
  CZV_String WebFormProjectSettings::*Field;
};
constexpr TextField TextFields[] = {
    {VersionProductNameBox, &WebFormProjectSettings::ProductName},
    {VersionCompanyNameBox, &WebFormProjectSettings::CompanyName},
    {VersionDescriptionBox, &WebFormProjectSettings::Description},
    {VersionCopyrightBox, &WebFormProjectSettings::Copyright},
    {VersionProductStringBox, &WebFormProjectSettings::ProductVersionString},
    {VersionFileStringBox, &WebFormProjectSettings::FileVersionString},
};

// Product, file and assembly version: the field and its four boxes.
struct NumberGroup {
  // Points to the whole array of four; its elements pair with Controls index by index.
  std::int32_t (WebFormProjectSettings::*Field)[4];
  int Controls[4];
};
constexpr NumberGroup NumberGroups[] = {
    {&WebFormProjectSettings::ProductVersion,
     {VersionProductMajor, VersionProductMinor, VersionProductBuild, VersionProductRevision}},
    {&WebFormProjectSettings::FileVersion, {VersionFileMajor, VersionFileMinor, VersionFileBuild, VersionFileRevision}},
    {&WebFormProjectSettings::AssemblyVersion,
     {VersionAssemblyMajor, VersionAssemblyMinor, VersionAssemblyBuild, VersionAssemblyRevision}},
};

}  // namespace

WebFormVersionPage::WebFormVersionPage(void* generator, WebFormProjectSettings* settings)
    : WebFormPage(generator, WebFormVersionDialog, VersionHelpNumber, settings) {}

std::int32_t WebFormVersionPage::LoadPage() {
  HWND page = static_cast<HWND>(Window);
  for (const TextField& text : TextFields)
    SetControlText(page, text.Control, (Settings->*text.Field).GetText());
  // The final TRUE shows the value as signed, so -1 would appear as -1 and not as 4294967295.
  for (const NumberGroup& group : NumberGroups)
    for (int i = 0; i < 4; ++i)
      SetDlgItemInt(page, group.Controls[i], static_cast<UINT>((Settings->*group.Field)[i]), TRUE);
  return 1;
}

std::int32_t WebFormVersionPage::SavePage() {
  HWND page = static_cast<HWND>(Window);
  // Kept for the whole call: the texts that are checked are the same ones converted at the end,
  // with no second reading of the boxes.
  std::u16string texts[3][4];
  VersionTexts views{};
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 4; ++i) {
      texts[g][i] = ControlTextOrEmpty(page, NumberGroups[g].Controls[i]);
      views[static_cast<size_t>(g)][static_cast<size_t>(i)] = texts[g][i];
    }
  if (const int message = VersionRefusalMessage(views)) {
    ShowMessage(page, ModuleText(message), VersionErrorCaption, MB_OK);
    return 0;  // nothing is stored
  }
  for (const TextField& text : TextFields)
    Settings->*text.Field = HostText(ControlTextOrEmpty(page, text.Control).c_str());
  // Reached only when the check above refused nothing, so the conversion sees accepted texts.
  for (int g = 0; g < 3; ++g)
    for (int i = 0; i < 4; ++i)
      (Settings->*NumberGroups[g].Field)[i] = VersionPartValue(texts[g][i]);
  return 1;
}
