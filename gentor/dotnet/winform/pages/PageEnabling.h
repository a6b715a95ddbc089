// Which controls of the desktop property pages are enabled, from the state of the controls that
// decide it: each page's rule as data the page window applies in one pass.
#pragma once

#include <vector>

struct WinFrmControlState {
  int Id;
  bool Enabled;
};

// Publish page: the location choice (0 web site, 2 folder, 1 FTP), the anonymous-login box and
// the generate-page box.
std::vector<WinFrmControlState> PublishPageEnabling(int locationMode, bool anonymous, bool generatePage);

// Install / Update page inputs: the checked radio buttons and boxes.
struct WinFrmUpdateChoices {
  bool OnlineOnly = false;      // 1145
  bool InstallWeb = true;       // 1132
  bool InstallShare = false;    // 1133
  bool InstallMedia = false;    // 1134
  int UpdateMode = 1;           // 1138 / 1139 / 1140: 0 / 1 / 2
  bool Everytime = true;        // 1141
  bool Mandatory = false;       // 1147
  bool UpdateFromWeb = true;    // 1148
};
struct WinFrmUpdateEnabling {
  std::vector<WinFrmControlState> Enabled;
  std::vector<WinFrmControlState> ReadOnly;  // Enabled here means read-only
  bool NotifyPageVisible;
};
WinFrmUpdateEnabling UpdatePageEnabling(const WinFrmUpdateChoices& choices);

// Notify page: the two "use default" boxes.
std::vector<WinFrmControlState> NotifyPageEnabling(bool defaultIcon, bool defaultBackground);

// Sign page: the two signing boxes.
std::vector<WinFrmControlState> SignPageEnabling(bool signManifests, bool signAssembly);

// Security page: the manifest mode (0 none), whether full trust is chosen, and whether a row is
// selected whose permission belongs to the set.
std::vector<WinFrmControlState> SecurityPageEnabling(int manifestMode, bool fullTrust, bool selectedInSet);
