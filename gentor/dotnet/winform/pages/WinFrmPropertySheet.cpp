/*
 * Builds the pages of the desktop project's property sheet and hands them to the base class
 * through Pages and PageCount. Every page works on the same settings record, and three of them are
 * linked afterwards: Run reaches General, and General reaches Resource Files and Sign. A page that
 * could not be allocated leaves a null slot.
 */
#include "WinFrmPropertySheet.h"

#include <new>

#include "WinFrmGeneralPage.h"
#include "WinFrmLibraryPage.h"
#include "WinFrmPostBuildPage.h"
#include "WinFrmPrerequisitesPage.h"
#include "WinFrmPublishPages.h"
#include "WinFrmResourceFilesPage.h"
#include "WinFrmRunPage.h"
#include "WinFrmSecurityPage.h"
#include "WinFrmSignPage.h"
#include "WinFrmVersionPage.h"
#include "ZVIWinFrmGeneratorImpl.h"
#include "host/hostshared.h"

namespace {

constexpr std::int32_t kSheetCaption = 1;
constexpr std::int32_t kPageCount = 12;
// Sheet order; the index is also what the show and hide messages name.
enum SheetPage { General, ResourceFiles, Library, Version, PostBuild, Security, Run, Sign, Publish, Update, Notify,
                 Prerequisites };

// Pages live in ZVMemAlloc memory, built by placement new, so a plain delete does not match them.
// Arguments are taken by value, so a page's reference parameter binds to a copy that ends with
// this call.
template <class Page, class... Args>
Page* newPage(Args... args) {
  void* block = ZVMemAlloc(sizeof(Page));
  return block ? new (block) Page(args...) : nullptr;  // a failed allocation leaves no page
}

}  // namespace

WinFrmPropertySheet::WinFrmPropertySheet(ZVHINSTANCE instance, WinFrmProjectSettings* settings,
                                         ZVIWinFrmGeneratorImpl* generator)
    : ZVGBaseProperties(instance, generator, kSheetCaption), Settings(settings) {
  Pages = static_cast<PropBasePage**>(ZVMemAlloc(sizeof(PropBasePage*) * kPageCount));
  if (!Pages)
    return;
  // The slots are cleared first, so none holds a stray pointer while the pages are being built.
  for (std::int32_t i = 0; i < kPageCount; ++i)
    Pages[i] = nullptr;
  void* owner = static_cast<void*>(generator);
  const std::u16string folder = generator->TargetFolder;
  auto* general = newPage<WinFrmGeneralPage>(owner, settings, generator->RunInfo, folder);
  auto* run = newPage<WinFrmRunPage>(owner, settings, generator->RunInfo);
  auto* resources = newPage<WinFrmResourceFilesPage>(owner, settings, folder);
  Pages[General] = general;
  Pages[ResourceFiles] = resources;
  Pages[Library] = newPage<WinFrmLibraryPage>(generator, settings);
  Pages[Version] = newPage<WinFrmVersionPage>(owner, settings);
  Pages[PostBuild] = newPage<PostBuildListPage>(owner, WINFRM_IDD_POST_BUILD_PAGE, kWinFrmPostBuildHelp,
                                                kWinFrmPostBuildControls, &settings->PostBuildCmdLines,
                                                &settings->PostBuildRCmdLines);
  Pages[Security] = newPage<WinFrmSecurityPage>(owner, settings);
  Pages[Run] = run;
  auto* sign = newPage<WinFrmSignPage>(owner, settings);
  Pages[Sign] = sign;
  Pages[Publish] = newPage<WinFrmPublishPage>(generator, settings);
  Pages[Update] = newPage<WinFrmUpdatePage>(owner, settings);
  Pages[Notify] = newPage<WinFrmNotifyPage>(owner, settings);
  Pages[Prerequisites] = newPage<WinFrmPrerequisitesPage>(owner, settings);
  // The links are set once the pages exist. The holder is tested, but the page it is given may
  // itself be null.
  if (run)
    run->GeneralPage = general;
  if (general)
    general->ResourcePage = resources;
  if (general)
    general->SignPage = sign;
  // Counts slots, not built pages: it is twelve even when some are null.
  PageCount = kPageCount;
}
