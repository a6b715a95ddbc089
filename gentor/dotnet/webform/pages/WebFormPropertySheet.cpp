/*
 * Builds the pages of the sheet, puts each at the index of its tab and links the Run page with the
 * General and Deploy pages. All pages get the same generator and settings pointers, so they edit
 * one shared record. A page that could not be allocated leaves a null slot, and the linking code
 * allows for that.
 */
#include "WebFormPropertySheet.h"

#include <new>

#include "WebFormConfigurationPage.h"
#include "WebFormDeployPage.h"
#include "WebFormGeneralPage.h"
#include "WebFormJavaScriptFilePage.h"
#include "Resources.h"
#include "WebFormPostBuildPage.h"
#include "WebFormResourcePage.h"
#include "WebFormRunProjectPage.h"
#include "WebFormSecurityPage.h"
#include "WebFormSignPage.h"
#include "WebFormVersionPage.h"
#include "WebFormZVLibraryPage.h"
#include "ZVIWebformGeneratorImpl.h"
#include "host/hostshared.h"

namespace {

// Has to equal the number of SheetPage values, which index the array of this size: Sign, the last
// one, is 10.
constexpr std::int32_t SheetPageCount = 11;
// Sheet order (the tab order the user sees).
enum SheetPage { General, Deploy, Resource, Library, JavaScript, Configuration, Version, PostBuild, Security, Run, Sign };

template <class Page, class... Args>
Page* newPage(Args... args) {
  void* block = ZVMemAlloc(sizeof(Page));
  return block ? new (block) Page(args...) : nullptr;  // a failed allocation leaves no page
}

}  // namespace

WebFormPropertySheet::WebFormPropertySheet(ZVHINSTANCE instance, WebFormProjectSettings* settings,
                                           ZVIWebformGeneratorImpl* generator)
    : ZVGBaseProperties(instance, generator, WebFormSheetCaptionId), Settings(settings) {
  Pages = static_cast<PropBasePage**>(ZVMemAlloc(sizeof(PropBasePage*) * SheetPageCount));
  if (!Pages)
    return;
  for (std::int32_t i = 0; i < SheetPageCount; ++i)
    Pages[i] = nullptr;
  // The void pointer has to be made from a ZVIWebformGeneratorImpl pointer, because
  // WebFormResourcePage casts it back to exactly that type.
  auto* general = newPage<WebFormGeneralPage>(static_cast<void*>(generator), settings);
  auto* run = newPage<WebFormRunProjectPage>(static_cast<void*>(generator), settings, generator->RunInfo);
  Pages[General] = general;
  Pages[Deploy] = newPage<WebFormDeployPage>(static_cast<void*>(generator), settings);
  Pages[Resource] = newPage<WebFormResourcePage>(static_cast<void*>(generator), settings);
  Pages[Library] = newPage<WebFormZVLibraryPage>(static_cast<void*>(generator), settings);
  Pages[Configuration] = newPage<WebFormConfigurationPage>(static_cast<void*>(generator), settings);
  Pages[Security] = newPage<WebFormSecurityPage>(static_cast<void*>(generator), settings);
  Pages[Run] = run;
  Pages[JavaScript] = newPage<WebFormJavaScriptFilePage>(static_cast<void*>(generator), settings);
  Pages[Sign] = newPage<WebFormSignPage>(static_cast<void*>(generator), settings);
  Pages[PostBuild] = newPage<WebFormPostBuildPage>(static_cast<void*>(generator), settings);
  Pages[Version] = newPage<WebFormVersionPage>(static_cast<void*>(generator), settings);
  // Linked only after the Deploy slot is filled. Either link may be null, and
  // ComputeApplicationUrl tests both before use.
  if (run) {
    run->GeneralPage = general;
    run->DeployPage = Pages[Deploy];
  }
  if (general)
    general->RunPage = run;
  PageCount = SheetPageCount;
}
