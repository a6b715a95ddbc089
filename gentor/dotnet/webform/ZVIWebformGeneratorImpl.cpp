/*
 * Sets up the generator's state and answers the IDE's questions about its identity, icon and
 * properties. The constructor takes the session from the settings, passes an already known target
 * folder on to them and creates the run info. The property sheet handed out and the modal one work
 * on the same Settings object, which GetProperties also exposes.
 */
#include "ZVIWebformGeneratorImpl.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "HostObject.h"
#include "HostText.h"
#include "ModuleInstance.h"
#include "Identity.h"
#include "pages/WebFormPropertySheet.h"
#include "host/hostshared.h"
#include "zv/barrier.h"
#include "host/hostsys.h"
#include "host/hostvm.h"

ZVIWebformGeneratorImpl::ZVIWebformGeneratorImpl(ZVSTATUS* status)
    : ZVIGeneratorBaseImpl(status), Settings(ZVGetSession()) {
  Session = Settings.Session;
  if (TargetFolder[0])
    SetTargetFolder(TargetFolder);
  RunInfo = HostNew<ZVRunInfo>(Session);
  ResetRunInfo();
}

ZVIWebformGeneratorImpl::~ZVIWebformGeneratorImpl() {
  DropDeployedInfo();
  ChangeText.Clear();
  BinPath.Clear();
  BuildFolder.Clear();
}

void ZVIWebformGeneratorImpl::Destroy(std::uint32_t flags) { DestroyHostObject(this, flags); }

void ZVIWebformGeneratorImpl::SetTargetFolder(const char16_t* folder) {
  // The text goes through a local copy because the constructor passes TargetFolder itself. The
  // loop stops one short of ZV_PATH_CHARS, so a longer path is cut and still ends with a zero;
  // null gives an empty folder.
  char16_t copy[ZV_PATH_CHARS] = {};
  for (size_t i = 0; folder && folder[i] && i < ZV_PATH_CHARS - 1; ++i)
    copy[i] = folder[i];
  std::copy(copy, copy + ZV_PATH_CHARS, TargetFolder);
  Settings.TargetFolderString = HostText(TargetFolder);
  BuildFolder = ProjectFolder;
  // No backslash is added: a ProjectFolder of "C:\app\" gives "C:\app\_build".
  BuildFolder += CZV_String(u"_build");
}

void ZVIWebformGeneratorImpl::ResetRunInfo() {
  if (!RunInfo)
    return;
  // Arguments and StartIn are overwritten at each call, while an Application that has text is
  // kept.
  RunInfo->Arguments = Settings.ApplicationUrl().c_str();
  RunInfo->StartIn = u"";
  if (ZVGenIsEmptyString(RunInfo->Application.Get()))
    RunInfo->Application = u"";
}

// --- the property sheet --------------------------------------------------------------------

// Kept in the generator for the painter; the framework destroys it through its base.
ZVGBaseProperties* ZVIWebformGeneratorImpl::CreatePropertySheet() {
  return zv::Barrier(static_cast<ZVGBaseProperties*>(nullptr), [&]() -> ZVGBaseProperties* {
    void* block = ZVMemAlloc(sizeof(WebFormPropertySheet));
    return block ? new (block) WebFormPropertySheet(ModuleInstance, &Settings, this) : nullptr;
  });
}

ZVSTATUS ZVIWebformGeneratorImpl::EditProperties() {
  zv::BarrierVoid([&] {
    WebFormPropertySheet sheet(ModuleInstance, &Settings, this);
    // A nonzero DoModal marks the project as modified; the caller gets ZV_OK either way.
    if (sheet.DoModal())
      IsModified = 1;
  });
  return ZV_OK;
}

void* ZVIWebformGeneratorImpl::GetProperties() { return &Settings; }

// --- identity -------------------------------------------------------------------------------

ZVSTATUS ZVIWebformGeneratorImpl::GetClassId(ZVGUID* clsid) { return ZVCopyGUID(&WebFormClassId, clsid); }

namespace {

// A null string left in `out` counts as a failure whatever status the creation reports.
ZVSTATUS answerText(const char16_t* text, ZVIString** out) {
  if (!out)
    return ZV_FAIL;
  ZVSTATUS status = CreateZVIString(text, out);
  return *out ? status : ZV_FAIL;
}

}  // namespace

ZVSTATUS ZVIWebformGeneratorImpl::GetName(ZVIString** name) { return answerText(WebFormName, name); }

ZVSTATUS ZVIWebformGeneratorImpl::GetDescription(ZVIString** text) { return answerText(WebFormDescription, text); }

// The IDE reads the icon through the address of the generator's own handle field, which the
// byte-packed layout may leave unaligned; x86 reads it all the same.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Waddress-of-packed-member"
ZVSTATUS ZVIWebformGeneratorImpl::GetIcon(ZVHICON** icon) {
  // A loaded handle is reused by later calls. The caller gets a pointer into this object, valid
  // only while the generator lives.
  if (!CachedIcon)
    CachedIcon = LoadIconW(static_cast<HINSTANCE>(ModuleInstance), MAKEINTRESOURCEW(WebFormIconId));
  if (icon)
    *icon = &CachedIcon;
  return ZV_OK;
}
#pragma GCC diagnostic pop
