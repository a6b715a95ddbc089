/*
 * Converts between what the pages show and what the settings store, and completes or formats a few
 * texts. The list choices are driven by small tables whose order carries meaning: a position is
 * the stored mode, status or unit index. Lookups from text ignore case, and apart from the
 * frequency unit, which answers -1, an unknown value falls back to a fixed choice instead of
 * failing.
 */
#include "PageTexts.h"

#include "common/pages/PageText.h"
#include "TextCompare.h"
#include "PageStrings.h"
#include "Strings.h"

namespace {

bool isLetter(char16_t c) noexcept { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

struct Choice {
  const char16_t* Shown;
  const char16_t* Stored;
};

// Both lookups of the execution level search this one table, so a new level needs one row here.
// The u"" in front joins with the macro's literal and makes the whole text char16_t.
constexpr Choice kLevels[] = {
    {u"" WINFRM_TEXT_HIGHEST_AVAILABLE, u"" WINFRM_TEXT_LEVEL_HIGHEST_AVAILABLE},
    {u"" WINFRM_TEXT_REQUIRE_ADMINISTRATOR, u"" WINFRM_TEXT_LEVEL_REQUIRE_ADMINISTRATOR},
    {u"" WINFRM_TEXT_AS_INVOKER, u"" WINFRM_TEXT_LEVEL_AS_INVOKER},
};

// Indexed by the manifest mode, so the order must stay 0, 1, 2.
constexpr const char16_t* kManifests[] = {u"" WINFRM_TEXT_NO_MANIFEST, u"" WINFRM_TEXT_EMBEDDED_MANIFEST,
                                          u"" WINFRM_TEXT_EXTERNAL_MANIFEST};

}  // namespace

std::optional<std::u16string> CompleteOutputPath(std::u16string_view typed, std::u16string_view folderText) {
  std::u16string text = TrimmedBlanks(typed);
  if (text.empty())
    return std::nullopt;
  if (text.size() >= 3 && text[0] == u'\\' && text[1] == u'\\')
    return std::nullopt;
  if (text.size() >= 4 && isLetter(text[0]) && text[1] == u':' && text[2] == u'\\')
    return std::nullopt;
  // The folder text already ends with a backslash. With folder "C:\App\", the typed text " \bin "
  // is trimmed to "\bin" and becomes "C:\App\bin".
  if (text[0] == u'\\')
    text.erase(0, 1);
  return std::u16string(folderText) + text;
}

bool PushHistoryEntry(std::vector<std::u16string>& history, const std::u16string& text) {
  if (text.empty())
    return false;
  // A text already present stays at its old place and is not moved up: pushing "a" onto {"B", "A"}
  // changes nothing and returns false. The list is not shortened here.
  for (const std::u16string& entry : history)
    if (EqualIgnoringCase(entry, text))
      return false;
  history.insert(history.begin(), text);
  return true;
}

const char16_t* const kWinFrmFrequencyUnits[3] = {u"hours", u"days", u"weeks"};

int FrequencyUnitIndex(std::u16string_view unit) noexcept {
  // The answer is the position in kWinFrmFrequencyUnits, so "Days" gives 1; reordering that table
  // changes the answers.
  for (int i = 0; i < 3; ++i)
    if (EqualIgnoringCase(unit, kWinFrmFrequencyUnits[i]))
      return i;
  return -1;
}

std::int32_t ManifestModeOfText(std::u16string_view shown) noexcept {
  // Mode 0 is not searched for, because it is also the answer for an unknown text.
  for (std::int32_t mode : {1, 2})
    if (EqualIgnoringCase(shown, kManifests[mode]))
      return mode;
  return 0;
}

// The mode is brought into range before it indexes the table, so a stored 7 shows the text of mode
// 0.
const char16_t* ManifestText(std::int32_t mode) noexcept { return kManifests[mode == 1 || mode == 2 ? mode : 0]; }

const char16_t* ExecutionLevelOfText(std::u16string_view shown) noexcept {
  for (const Choice& c : kLevels)
    if (EqualIgnoringCase(shown, c.Shown))
      return c.Stored;
  return u"" WINFRM_TEXT_LEVEL_AS_INVOKER;
}

const char16_t* ExecutionLevelText(std::u16string_view stored) noexcept {
  for (const Choice& c : kLevels)
    if (EqualIgnoringCase(stored, c.Stored))
      return c.Shown;
  return u"" WINFRM_TEXT_AS_INVOKER;
}

const char16_t* const kWinFrmPublishTypes[2] = {u"Include", u"Data file"};

std::int32_t PublishTypeOfText(std::u16string_view shown) noexcept {
  return EqualIgnoringCase(shown, kWinFrmPublishTypes[1]) ? 1 : 0;
}

const char16_t* PublishTypeText(std::int32_t status) noexcept { return kWinFrmPublishTypes[status == 1 ? 1 : 0]; }

std::u16string FormatCertificate(const WinFrmCertificate& c) {
  // The pairs hold pointers to the certificate's fields, which avoids copies and is valid because
  // `c` outlives the loop. The row order is the order of the lines; an empty field still gets its
  // line with the label.
  const std::pair<const char16_t*, const std::u16string*> lines[] = {
      {u"" WINFRM_TEXT_ISSUED_TO, &c.IssueTo},   {u"" WINFRM_TEXT_ISSUED_BY, &c.IssueBy},
      {u"" WINFRM_TEXT_PURPOSE, &c.KeyUsages},   {u"" WINFRM_TEXT_EXPIRATION, &c.ValidTo},
      {u"" WINFRM_TEXT_VALID_FROM, &c.ValidFrom}};
  std::u16string text;
  for (const auto& [label, value] : lines)
    text += std::u16string(label) + u": " + *value + u"\r\n";
  return text;
}
