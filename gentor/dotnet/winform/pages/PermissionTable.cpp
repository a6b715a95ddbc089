/*
 * Keeps the rows of the custom permission set in step with the wrapper's answers.
 * LoadPermissionTable builds the rows, the reset, merge and tick functions change them in place,
 * and StoredPermissions turns them back into settings. A row carries two facts that can differ:
 * Ticked is what the list shows, while a non-empty Xml is what gets stored. An empty text from the
 * wrapper is treated like no text.
 */
#include "PermissionTable.h"

#include <algorithm>

#include "PageStrings.h"

namespace {

// Indexed by trust level, with slot 0 serving every level outside 1 to 3.
constexpr const char16_t* kSetNames[] = {u"FullTrust", u"LocalIntranet", u"Internet", u"Everything"};

// The first name of the set equal to the row's name that the wrapper gives a text for.
std::optional<std::u16string> setText(const std::u16string& set, const std::vector<std::u16string>& names,
                                      const std::u16string& row, const WinFrmPermissionXml& xml) {
  // Names are compared exactly, case included. An equal name without a text does not end the
  // search, so a later duplicate is still tried.
  for (const std::u16string& name : names)
    if (name == row)
      if (std::optional<std::u16string> text = xml(set, name); text && !text->empty())
        return text;
  return std::nullopt;
}

struct RefusalRow {
  std::int32_t Answer;
  const char16_t* Text;
};

constexpr RefusalRow kRefusals[] = {
    {11, u"" WINFRM_TEXT_PERMISSION_SYNTAX},    {12, u"" WINFRM_TEXT_PERMISSION_UNRESTRICTED},
    {13, u"" WINFRM_TEXT_PERMISSION_VALUE},     {14, u"" WINFRM_TEXT_PERMISSION_ATTRIBUTE},
    {15, u"" WINFRM_TEXT_PERMISSION_ELEMENT},   {16, u"" WINFRM_TEXT_PERMISSION_VERSION},
};

}  // namespace

const char16_t* PermissionSetName(std::int32_t level) noexcept {
  return kSetNames[level >= 1 && level <= 3 ? level : 0];
}

std::vector<WinFrmPermissionRow> LoadPermissionTable(const std::vector<std::u16string>& everything,
                                                     const std::vector<WinFrmPermission>& stored) {
  std::vector<WinFrmPermissionRow> rows;
  for (const std::u16string& name : everything) {
    WinFrmPermissionRow row{name, {}, false};
    // Only the first stored entry of a name is used. If its detail is empty the row starts
    // unticked, even when a later duplicate has a text.
    auto found = std::find_if(stored.begin(), stored.end(),
                              [&](const WinFrmPermission& p) { return p.PermissionName == name; });
    if (found != stored.end())
      row.Xml = found->PermissionDetail;
    row.Ticked = !row.Xml.empty();
    rows.push_back(std::move(row));
  }
  return rows;
}

void ResetPermissions(std::vector<WinFrmPermissionRow>& rows, std::int32_t level,
                      const std::vector<std::u16string>& setNames, const WinFrmPermissionXml& xml) {
  const std::u16string set = PermissionSetName(level);
  for (WinFrmPermissionRow& row : rows) {
    row.Xml.clear();
    // Level 3 is the custom level and is answered without asking the wrapper, so each row ends up
    // empty and unticked. For level 1 the set is "LocalIntranet", and a row stays only if that
    // name is in `setNames` and has a text. Earlier edits are lost either way, as Xml was cleared
    // above.
    std::optional<std::u16string> text = level == 3 ? std::nullopt : setText(set, setNames, row.Name, xml);
    row.Ticked = text.has_value();
    if (text)
      row.Xml = *text;
  }
}

void MergePermissions(std::vector<WinFrmPermissionRow>& rows, std::int32_t level,
                      const std::vector<std::u16string>& setNames, const WinFrmPermissionXml& xml) {
  const std::u16string set = PermissionSetName(level);
  for (WinFrmPermissionRow& row : rows) {
    // A ticked row keeps its own text, including one the user has edited, even if the level's set
    // has another.
    if (row.Ticked)
      continue;
    if (std::optional<std::u16string> text = setText(set, setNames, row.Name, xml)) {
      row.Xml = *text;
      row.Ticked = true;
    }
  }
}

void TickPermission(WinFrmPermissionRow& row, bool ticked, const WinFrmPermissionXml& xml) {
  row.Ticked = ticked;
  if (!ticked) {
    row.Xml.clear();
    return;
  }
  // Without a text from the wrapper the row is ticked but Xml stays as it was; if that is empty,
  // StoredPermissions leaves the row out.
  if (std::optional<std::u16string> text = xml(PermissionSetName(3), row.Name); text && !text->empty())
    row.Xml = *text;
}

std::vector<WinFrmPermission> StoredPermissions(const std::vector<WinFrmPermissionRow>& rows) {
  std::vector<WinFrmPermission> stored;
  // Xml decides here, not Ticked. Stored permissions that LoadPermissionTable found no row for are
  // absent from the result too.
  for (const WinFrmPermissionRow& row : rows)
    if (!row.Xml.empty())
      stored.push_back({row.Name, row.Xml});
  return stored;
}

const char16_t* PermissionRefusalText(std::int32_t answer) noexcept {
  for (const RefusalRow& row : kRefusals)
    if (row.Answer == answer)
      return row.Text;
  return u"" WINFRM_TEXT_PERMISSION_UNKNOWN;
}
