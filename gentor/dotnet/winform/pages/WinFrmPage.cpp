/*
 * Window helpers shared by the sheet's pages, each finding its control by id in the page's own
 * dialog. They read and write the controls directly and keep no copy, so they need the page's
 * window to exist. Setting a text or check mark through them does not report a change to the
 * sheet; that takes a call to Changed, which the folder chooser makes itself.
 */
#include "WinFrmPage.h"

#include <commctrl.h>

#include "ModuleInstance.h"
#include "common/pages/PageControls.h"
#include "PageResources.h"
#include "Strings.h"
#include "host/genshared.h"
#include "zv/wtext.h"

namespace {

// A string missing from the table gives an empty text, as the buffer starts zeroed. Longer strings
// are cut to 1023 characters.
std::wstring resourceText(int id) {
  wchar_t buffer[1024] = {};
  LoadStringW(static_cast<HINSTANCE>(ModuleInstance), static_cast<UINT>(id), buffer, 1024);
  return buffer;
}

}  // namespace

void WinFrmPage::Apply(const std::vector<WinFrmControlState>& states) const {
  for (const WinFrmControlState& s : states)
    EnableWindow(GetDlgItem(Page(), s.Id), s.Enabled);
}

void WinFrmPage::Check(int id, bool checked) const { CheckDlgButton(Page(), id, checked ? BST_CHECKED : BST_UNCHECKED); }

bool WinFrmPage::Checked(int id) const { return IsChecked(Page(), id); }

std::u16string WinFrmPage::Text(int id) const { return ControlTextOrEmpty(Page(), id); }

void WinFrmPage::SetText(int id, const std::u16string& text) const { SetControlText(Page(), id, text); }

void WinFrmPage::Refuse(int messageId) const {
  MessageBoxW(Page(), resourceText(messageId).c_str(), resourceText(WINFRM_IDS_ERROR_CAPTION).c_str(), MB_OK);
}

void WinFrmPage::Refuse(const char16_t* text) const {
  MessageBoxW(Page(), zv::wide(text), zv::wide(u"" WINFRM_TEXT_ERROR_CAPTION), MB_OK);
}

void WinFrmPage::ChooseFolderInto(int editId, const char16_t* title, const char16_t* prompt) {
  char16_t start[ZV_PATH_CHARS] = {};
  // The target's folder is the starting point only while the edit box is empty; otherwise the
  // chooser opens at the box's text.
  ZVGenGetTargetFolder(Settings->Session, start);
  std::u16string current = Text(editId);
  char16_t chosen[ZV_PATH_CHARS] = {};
  // With any answer but 1, the box keeps its text and the sheet is not told of a change.
  if (PromptChooseDirectory(Window, title, prompt, current.empty() ? start : current.c_str(), chosen) != 1)
    return;
  SetText(editId, chosen);
  Changed();
}

void WinFrmPage::Changed() const {
  // The sheet is the page's parent window, and the page handle in wParam tells it which page
  // changed.
  SendMessageW(GetParent(Page()), WINFRM_PSM_CHANGED, reinterpret_cast<WPARAM>(Page()), 0);
}

void WinFrmPage::SetVersion(int firstId, const WinFrmVersion& v) const {
  const std::uint32_t parts[] = {v.Major, v.Minor, v.Build, v.Revision};
  for (int i = 0; i < 4; ++i)
    SetText(firstId + i, zv::u16string(std::to_wstring(parts[i])));
}

// Returns the texts unparsed in the order major, minor, build, revision, so an empty or
// non-numeric entry reaches the caller as typed.
std::vector<std::u16string> WinFrmPage::VersionTexts(int firstId) const {
  std::vector<std::u16string> texts;
  for (int i = 0; i < 4; ++i)
    texts.push_back(Text(firstId + i));
  return texts;
}

std::u16string WinFrmPage::Normalized(std::u16string text) { return NormalizedPath(std::move(text)); }

std::u16string WinFrmPage::NormalizedLocal(std::u16string text) { return NormalizedLocalPath(std::move(text)); }

// Meant to run once per list and before rows are added: a second call would insert another column
// at index 0, and row texts need a column to show in.
void WinFrmPage::FullWidthColumn(int listId) const {
  HWND list = GetDlgItem(Page(), listId);
  RECT client{};
  GetClientRect(list, &client);
  LVCOLUMNW column{};
  column.mask = LVCF_WIDTH | LVCF_TEXT;
  column.cx = client.right - client.left;
  column.pszText = const_cast<wchar_t*>(L"");
  ListView_InsertColumn(list, 0, &column);
}
