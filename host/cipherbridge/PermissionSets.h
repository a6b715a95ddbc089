// The named .NET permission sets the desktop target offers ("FullTrust", "Everything",
// "LocalIntranet", "Internet"): which permissions each grants, with their IPermission texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct GrantedPermission {
  std::u16string Name;  // the permission's type name
  std::u16string Xml;
};

// The set's permissions in a fixed order; empty for an unknown set (names compare ignoring case).
std::vector<GrantedPermission> PermissionSet(std::u16string_view set);
