// Deploy: writes the project's HTML page (UTF-16 with a byte-order mark, so browsers read it as
// UTF-16) at the page's file name.
#include <windows.h>

#include "ClassScripts.h"
#include "GatewayPage.h"
#include "ZVIWZVGeneratorImpl.h"
#include "zv/wtext.h"

namespace {

// The deploy bracket of the site: ended on every path.
class DeployBracket {
public:
  // Neither pointer is owned, so site and generator must outlive the bracket. Without a site both
  // ends do nothing.
  DeployBracket(ZVIGeneratorSite* site, ZVIGenerator* generator) : site_(site), generator_(generator) {
    if (site_)
      site_->BeginDeploy(generator_);
  }
  ~DeployBracket() {
    if (site_)
      site_->EndDeploy(generator_);
  }
  // A copy would call EndDeploy a second time for one BeginDeploy.
  DeployBracket(const DeployBracket&) = delete;
  DeployBracket& operator=(const DeployBracket&) = delete;

private:
  ZVIGeneratorSite* site_;
  ZVIGenerator* generator_;
};

// CREATE_ALWAYS empties an existing page before the new text is written, so a failed write does
// not leave the old page in place.
bool writePage(const std::u16string& path, const std::u16string& page) {
  HANDLE file = CreateFileW(zv::wide(path.c_str()), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  std::u16string text = u"\xFEFF" + page;
  // WriteFile counts bytes, not characters: a page of two UTF-16 units plus the mark makes 3 * 2 =
  // 6 bytes.
  auto bytes = static_cast<DWORD>(text.size() * sizeof(char16_t));
  DWORD written = 0;
  bool whole = WriteFile(file, text.data(), bytes, &written, nullptr) && written == bytes;
  // CloseHandle stands first so that the file is closed even when the write fell short.
  return CloseHandle(file) && whole;
}

}  // namespace

ZVSTATUS ZVIWZVGeneratorImpl::deploy() {
  if (!settings_)
    return ZV_FAIL;
  // Opened before the file name is checked, so the site sees a begin and an end even when there is
  // no page to write.
  DeployBracket bracket(site_.get(), this);
  // A project without a page name has nothing to write, which is no failure to write.
  std::u16string fileName = settings_->Value(GatewaySetting::FileName);
  if (fileName.empty())
    return ZV_OK;

  GatewayPageSettings page;
  page.Interface = settings_->Value(GatewaySetting::Interface);
  page.PageStyle = settings_->Value(GatewaySetting::PageStyle);
  page.UrlPath = settings_->Value(GatewaySetting::UrlPath);
  page.Section = settings_->Value(GatewaySetting::Section);
  page.ObjectName = settings_->UserObject();
  page.FunctionName = settings_->Value(GatewaySetting::FunctionName);
  page.PageTitle = settings_->Value(GatewaySetting::PageTitle);
  page.LinkText = settings_->Value(GatewaySetting::LinkText);
  page.FormMethod = settings_->Value(GatewaySetting::FormMethod);

  ZVSTATUS status = ZV_OK;
  if (IsFormPage(page.PageStyle)) {
    // Cleared before the lookup, so a failed one leaves no argument names of an earlier deploy
    // behind.
    settings_->Arguments.clear();
    HostReference<ZVIClassDef> cls = userObjectClass(status);
    if (status >= 0 && cls)
      status = FunctionArgumentNames(cls.get(), page.FunctionName, page.Arguments);
    for (const std::u16string& name : page.Arguments) {
      HostReference<ZVIString> text;
      // A name whose host string cannot be created is missing from the settings but still appears
      // on the page.
      if (NewHostString(name, text) >= 0)
        settings_->Arguments.push_back(std::move(text));
    }
  }
  // The page is written even when the argument lookup failed, with the names found so far. A write
  // failure then answers ZV_FAIL in place of the lookup's status.
  if (!writePage(fileName, GatewayPage(page)))
    return ZV_FAIL;
  return status;
}
