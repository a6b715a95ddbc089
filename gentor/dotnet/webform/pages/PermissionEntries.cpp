/*
 * Converts between the stored permissions and the full list the page edits. Entry i belongs to
 * table row i, and the functions that grant or reset rely on that, so the entries must not be
 * sorted or filtered in between.
 */
#include "PermissionEntries.h"

#include "settings/Tables.h"

std::vector<PermissionEntry> BuildPermissionEntries(const std::vector<StoredPermission>& stored) {
  std::vector<PermissionEntry> entries;
  for (const WebPermission& row : WebPermissionTable) {
    PermissionEntry entry{row.Name, {}, row.OnByDefault};
    for (const StoredPermission& s : stored)
      if (s.Name == row.Name) {
        entry.Xml = s.Xml;
        break;
      }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void SetPermissionGranted(std::vector<PermissionEntry>& entries, size_t index, bool granted) {
  // An index past either the entries or the table is ignored, because the next line reads both.
  if (index >= entries.size() || index >= static_cast<size_t>(WebPermissionCount))
    return;
  entries[index].Xml = granted ? WebPermissionTable[index].PermissionXml : u"";
}

void ResetPermissionEntries(std::vector<PermissionEntry>& entries) {
  for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(WebPermissionCount); ++i) {
    entries[i].Name = WebPermissionTable[i].Name;
    entries[i].IsDefault = WebPermissionTable[i].OnByDefault;
    SetPermissionGranted(entries, i, WebPermissionTable[i].OnByDefault != 0);
  }
}

void GrantDefaultPermissions(std::vector<PermissionEntry>& entries) {
  // Only entries without a text are granted here, since SetPermissionGranted would replace an
  // edited text with the table's.
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Xml.empty() && entries[i].IsDefault)
      SetPermissionGranted(entries, i, true);
}

std::vector<StoredPermission> GrantedPermissions(const std::vector<PermissionEntry>& entries) {
  std::vector<StoredPermission> granted;
  for (const PermissionEntry& e : entries)
    if (!e.Xml.empty())
      granted.push_back({e.Name, e.Xml});
  return granted;
}
