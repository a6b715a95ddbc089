// The Security page's permission table: one row per permission of the named set "Everything",
// with the XML text of the custom set and whether the row is ticked. The crypto wrapper's answers
// come in through `PermissionXml` (set, permission name -> the XML text, none when it gives none),
// so that the rules run without the wrapper.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/WinFrmProjectSettings.h"

struct WinFrmPermissionRow {
  std::u16string Name;
  std::u16string Xml;   // not empty: the permission belongs to the custom set
  bool Ticked = false;  // the list's item data
};

using WinFrmPermissionXml = std::function<std::optional<std::u16string>(const std::u16string& set, const std::u16string& name)>;

// The named set of a trust level: 1 "LocalIntranet", 2 "Internet", 3 "Everything", else "FullTrust".
const char16_t* PermissionSetName(std::int32_t level) noexcept;

// Rows for `everything` (the names of "Everything", in order), each with the XML text of the first
// stored permission of that exact name; a stored permission of another name is not shown.
std::vector<WinFrmPermissionRow> LoadPermissionTable(const std::vector<std::u16string>& everything,
                                                     const std::vector<WinFrmPermission>& stored);

// Reset to a trust level: the custom level clears every row; another level keeps exactly the
// permissions of its set (`setNames`) for which the wrapper gives a text.
void ResetPermissions(std::vector<WinFrmPermissionRow>& rows, std::int32_t level,
                      const std::vector<std::u16string>& setNames, const WinFrmPermissionXml& xml);
// Choosing the local intranet or internet level: the level's permissions are added to the rows
// not yet ticked; nothing is removed.
void MergePermissions(std::vector<WinFrmPermissionRow>& rows, std::int32_t level,
                      const std::vector<std::u16string>& setNames, const WinFrmPermissionXml& xml);
// The user ticks (the text of "Everything", when the wrapper gives one) or unticks (no text) a row.
void TickPermission(WinFrmPermissionRow& row, bool ticked, const WinFrmPermissionXml& xml);

// What the page stores: the rows with an XML text, in table order.
std::vector<WinFrmPermission> StoredPermissions(const std::vector<WinFrmPermissionRow>& rows);

// The text of the wrapper's refusal of an edited permission (answers 11 to 16; any other is an
// unknown error); a "%s" takes the wrapper's detail text.
const char16_t* PermissionRefusalText(std::int32_t answer) noexcept;
