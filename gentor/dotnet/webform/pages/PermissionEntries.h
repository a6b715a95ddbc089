// The Security page's permission entries: one per row of the permission table, in table order,
// each granted when it holds an IPermission text.
#pragma once

#include <string>
#include <vector>

struct PermissionEntry {
  std::u16string Name;
  std::u16string Xml;  // empty: not granted
  int IsDefault = 0;
};

struct StoredPermission {
  std::u16string Name;
  std::u16string Xml;
};

// The table's rows; a row takes the text of the first stored permission of exactly its name.
// Stored permissions the table does not name are dropped.
std::vector<PermissionEntry> BuildPermissionEntries(const std::vector<StoredPermission>& stored);

// Grants (with the row's own text, never an earlier edited one) or withdraws one entry.
void SetPermissionGranted(std::vector<PermissionEntry>& entries, size_t index, bool granted);

// "Reset": the rows on by default granted with their table texts, every other row withdrawn.
void ResetPermissionEntries(std::vector<PermissionEntry>& entries);

// Choosing the custom level: rows on by default are granted too; granted rows keep their texts.
void GrantDefaultPermissions(std::vector<PermissionEntry>& entries);

// The entries to store: the granted ones, in table order.
std::vector<StoredPermission> GrantedPermissions(const std::vector<PermissionEntry>& entries);
