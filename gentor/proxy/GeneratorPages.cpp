// The generator's property pages: made, filled from the project record, sized to the painter and
// applied back into the record.
#include <windows.h>
#include <prsht.h>

#include <new>

#include "ZVGWPGPageSet.h"
#include "ZVIWPGGeneratorImpl.h"
#include "host/hostsys.h"

// Starts by discarding earlier pages, so it can be called repeatedly. A flag of 0 fills the pages
// at once; any other value only makes the page set and leaves the sheet to a later FillPages.
ZVSTATUS ZVIWPGGeneratorImpl::CreatePages(std::int32_t flag, ZVHWND parent) {
  DestroyPages();
  pageParent_ = static_cast<HWND>(parent);
  pageSet_ = new (std::nothrow) ZVGWPGPageSet(ZVGetSession(), pageSite_, pageParent_);
  if (!pageSet_)
    return ZV_FAIL;
  return flag == 0 ? FillPages() : ZV_OK;
}

// Needs both a page set and a project record. The record's values go into the pages' own copies
// before the sheet is created.
ZVSTATUS ZVIWPGGeneratorImpl::FillPages() {
  if (!pageSet_ || !info_)
    return ZV_FAIL;
  ZVGWPGGeneralPage& general = pageSet_->General();
  general.SetGenerator(this);
  // A reference to the page's copy: edits stay there and reach the record only through ApplyPages.
  ZVGWPGServerInfo& copy = general.Copy();
  copy.ProjectName = info_->ProjectName;
  copy.DeploymentLibrary = info_->DeploymentLibrary;
  copy.Comments = info_->Comments;
  copy.ClearLibrary = info_->ClearLibrary;
  copy.ConfirmRemoval = info_->ConfirmRemoval;
  ZVGWPGWebServicePage& webService = pageSet_->WebService();
  webService.SetGenerator(this);
  ZVGWPGWebServiceInfo& web = webService.Copy();
  web.WsdlLocation = info_->WsdlLocation;
  web.UseDotNet = info_->UseDotNet;
  web.Firewall = info_->Firewall;
  web.AssemblyPath = info_->AssemblyPath;
  web.AssemblyFile = info_->AssemblyFile;
  // A sheet from an earlier fill would stay behind as a second child of the painter.
  if (sheet_)
    DestroyWindow(sheet_);
  sheet_ = pageSet_->CreateSheet();
  if (!sheet_)
    return ZV_FAIL;
  SetParent(sheet_, pageParent_);
  return ResizePages();
}

// Stretches the sheet over the painter's whole client area. Having no sheet yet is not an error.
ZVSTATUS ZVIWPGGeneratorImpl::ResizePages() {
  if (!sheet_)
    return ZV_OK;
  RECT client{};
  GetClientRect(pageParent_, &client);
  MoveWindow(sheet_, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  return ZV_OK;
}

ZVSTATUS ZVIWPGGeneratorImpl::ApplyPages() {
  if (!sheet_ || !pageSet_ || !info_)
    return ZV_FAIL;
  // The record is touched only after the sheet has accepted the apply, so a refusal leaves it
  // unchanged.
  if (!pageSet_->Apply(sheet_))
    return ZV_FAIL;
  // These assignments mirror those in FillPages; a field added to only one of the two would not be
  // shown or would lose its edits.
  const ZVGWPGServerInfo& copy = pageSet_->General().Copy();
  info_->ProjectName = copy.ProjectName;
  info_->DeploymentLibrary = copy.DeploymentLibrary;
  info_->Comments = copy.Comments;
  info_->ClearLibrary = copy.ClearLibrary;
  info_->ConfirmRemoval = copy.ConfirmRemoval;
  const ZVGWPGWebServiceInfo& web = pageSet_->WebService().Copy();
  info_->WsdlLocation = web.WsdlLocation;
  info_->UseDotNet = web.UseDotNet;
  info_->Firewall = web.Firewall;
  info_->AssemblyPath = web.AssemblyPath;
  info_->AssemblyFile = web.AssemblyFile;
  return ZV_OK;
}

// Clears both pointers, so a second call does nothing.
void ZVIWPGGeneratorImpl::DestroyPages() {
  // The pages' objects must outlive the sheet's windows.
  if (sheet_)
    DestroyWindow(sheet_);
  sheet_ = nullptr;
  delete pageSet_;
  pageSet_ = nullptr;
}
