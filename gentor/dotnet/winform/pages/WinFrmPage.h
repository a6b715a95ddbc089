// What every page of the desktop sheet adds to genshared's page: the settings it edits, and the
// window chores the pages share (enabling by rule, checks, messages, the folder chooser).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PageEnabling.h"
#include "settings/WinFrmProjectSettings.h"
#include "host/ZVGBaseProperties.h"

class WinFrmPage : public PropBasePage {
public:
  // Pages carry the property-page Help flag.
  static constexpr std::int32_t kPageFlags = 0x20;

  WinFrmPage(void* generator, std::int32_t dialogTemplate, std::int32_t helpNumber, WinFrmProjectSettings* settings)
      : PropBasePage(generator, dialogTemplate, kPageFlags, helpNumber), Settings(settings) {}

protected:
  WinFrmProjectSettings* Settings;

  HWND Page() const { return static_cast<HWND>(Window); }
  void Apply(const std::vector<WinFrmControlState>& states) const;
  void Check(int id, bool checked) const;
  bool Checked(int id) const;
  std::u16string Text(int id) const;
  void SetText(int id, const std::u16string& text) const;
  // The message box of a refused value: text and caption from the string table (or as given).
  void Refuse(int messageId) const;
  void Refuse(const char16_t* text) const;
  // The folder chooser into an edit box; the sheet is told that the page changed.
  void ChooseFolderInto(int editId, const char16_t* title, const char16_t* prompt);
  // Tells the sheet that the page changed.
  void Changed() const;
  // The four numbers of a version into four consecutive edit boxes, and their texts.
  void SetVersion(int firstId, const WinFrmVersion& version) const;
  std::vector<std::u16string> VersionTexts(int firstId) const;
  // A list view's one column, as wide as its client area, without header text.
  void FullWidthColumn(int listId) const;
  // A path or name as genshared normalises the texts the pages store.
  static std::u16string Normalized(std::u16string text);
  static std::u16string NormalizedLocal(std::u16string text);  // a path of this machine
};
