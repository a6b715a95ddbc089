/*
 * Works out control states as lists of id and flag, from plain values and without a window. Each
 * function first reduces its inputs to a few conditions, then adds the control ids that share a
 * condition in one call. The lists cover only controls that depend on a choice; a control not
 * listed has no rule here. The id numbers are not unique across pages, so a list belongs to its
 * own page.
 */
#include "PageEnabling.h"

#include <initializer_list>

namespace {

void add(std::vector<WinFrmControlState>& out, std::initializer_list<int> ids, bool enabled) {
  for (int id : ids)
    out.push_back({id, enabled});
}

}  // namespace

std::vector<WinFrmControlState> PublishPageEnabling(int locationMode, bool anonymous, bool generatePage) {
  std::vector<WinFrmControlState> out;
  // Every mode other than 0 and 2 counts as FTP, so exactly one of the three location groups is
  // enabled.
  const bool ftp = locationMode != 0 && locationMode != 2;
  add(out, {1114}, locationMode == 0);
  add(out, {1115, 1131}, locationMode == 2);
  add(out, {1173, 1116, 1174, 1117, 1175, 1118, 1121}, ftp);
  add(out, {1176, 1119, 1177, 1120}, ftp && !anonymous);
  // The generate-page controls do not depend on the location.
  add(out, {1124, 1178, 1125}, generatePage);
  return out;
}

WinFrmUpdateEnabling UpdatePageEnabling(const WinFrmUpdateChoices& c) {
  WinFrmUpdateEnabling r;
  const bool online = c.OnlineOnly;
  const bool cd = c.InstallMedia;
  const bool web = c.UpdateFromWeb;
  // Online-only overrides the update mode: with OnlineOnly set and UpdateMode 2, both `noUpdates`
  // is true and `interval` is false, so the update controls are off and the notify page is hidden.
  const bool noUpdates = online || c.UpdateMode == 0;
  const bool interval = !online && c.UpdateMode == 2;
  auto& e = r.Enabled;
  add(e, {1134}, !online);
  add(e, {1135}, c.InstallWeb);
  add(e, {1136, 1167}, c.InstallShare);
  // The next four lines split the update source by `web`: 1150 and 1151 are never enabled
  // together, and 1168 also needs the install media choice. With the default choices 1150 is
  // enabled, 1151 is not, and both are read-only.
  add(e, {1148, 1149}, cd && !noUpdates);
  add(e, {1168}, cd && !noUpdates && !web);
  add(e, {1150}, !noUpdates && web);
  add(e, {1151}, !noUpdates && !web);
  add(e, {1138, 1139, 1140}, !online);
  add(e, {1169, 1141, 1142}, interval);
  add(e, {1143, 1144}, interval && !c.Everytime);
  add(e, {1147}, !noUpdates);
  add(e, {1153, 1154, 1155, 1156}, !noUpdates && c.Mandatory);
  // Installed from a web site or a share, the application is updated from there too.
  add(r.ReadOnly, {1150, 1151}, !cd);
  r.NotifyPageVisible = !noUpdates;
  return r;
}

std::vector<WinFrmControlState> NotifyPageEnabling(bool defaultIcon, bool defaultBackground) {
  std::vector<WinFrmControlState> out;
  add(out, {1165, 1163, 1164}, !defaultIcon);
  // Ids 1138 and 1139 also occur in UpdatePageEnabling, where they follow another rule.
  add(out, {1166, 1139, 1138}, !defaultBackground);
  return out;
}

std::vector<WinFrmControlState> SignPageEnabling(bool signManifests, bool signAssembly) {
  std::vector<WinFrmControlState> out;
  add(out, {1256, 1258, 1257}, signManifests);
  add(out, {1283, 1284, 1285, 1286}, signAssembly);
  return out;
}

std::vector<WinFrmControlState> SecurityPageEnabling(int manifestMode, bool fullTrust, bool selectedInSet) {
  std::vector<WinFrmControlState> out;
  add(out, {1237, 1235, 1234}, manifestMode != 0);
  add(out, {1213, 1281}, !fullTrust);
  add(out, {1280}, selectedInSet && !fullTrust);
  return out;
}
