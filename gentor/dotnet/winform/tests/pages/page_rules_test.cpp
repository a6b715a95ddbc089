// The desktop property pages' rules without windows: enabling as truth tables, the apply checks
// in their order, the output path completion, the histories and the list choices.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "pages/PageChecks.h"
#include "pages/PageEnabling.h"
#include "PageStrings.h"
#include "pages/PageTexts.h"

namespace {

// Checks the page rules by calling their functions directly with tables of inputs and expected
// results, without creating a window. The enabling functions return lists of control states; byId
// turns such a list into a map by control id and reports an id that occurs twice. An id that is
// not in the list reads as false from the map. The checks return 0 or the id of a message, and the
// text functions are compared by value.
std::map<int, bool> byId(const std::vector<WinFrmControlState>& states) {
  std::map<int, bool> out;
  for (const WinFrmControlState& s : states) {
    EXPECT_EQ(0u, out.count(s.Id)) << "control " << s.Id << " decided twice";
    out[s.Id] = s.Enabled;
  }
  return out;
}

// Cuts each unit to one byte, which is enough for the ASCII texts shown in failure messages.
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Mode 0 enables the web box, 2 the folder controls, and 1 and 7 the FTP group. The login controls
// need that group and no anonymous access, while the page controls follow the generate flag in
// every mode.
TEST(WinFrmPageEnabling, PublishPageTruthTable) {
  struct Row {
    int mode;
    bool anonymous, generate;
    bool web, folder, ftp, login, page;
  } rows[] = {
      {0, false, true, true, false, false, false, true},   {2, false, false, false, true, false, false, false},
      {1, false, true, false, false, true, true, true},    {1, true, true, false, false, true, false, true},
      {7, false, false, false, false, true, true, false},  {0, true, false, true, false, false, false, false},
  };
  for (const Row& r : rows) {
    std::map<int, bool> e = byId(PublishPageEnabling(r.mode, r.anonymous, r.generate));
    // Packs the row into one number: mode 1 with anonymous set and generate unset shows as 110.
    SCOPED_TRACE(r.mode * 100 + r.anonymous * 10 + r.generate);
    EXPECT_EQ(r.web, e[1114]);
    EXPECT_EQ(r.folder, e[1115]);
    EXPECT_EQ(r.folder, e[1131]);
    for (int id : {1173, 1116, 1174, 1117, 1175, 1118, 1121})
      EXPECT_EQ(r.ftp, e[id]) << id;
    for (int id : {1176, 1119, 1177, 1120})
      EXPECT_EQ(r.login, e[id]) << id;
    for (int id : {1124, 1178, 1125})
      EXPECT_EQ(r.page, e[id]) << id;
  }
}

TEST(WinFrmPageEnabling, UpdatePageTruthTable) {
  struct Row {
    const char* name;
    WinFrmUpdateChoices c;
    bool media, updateRadios, webEdit, shareEdit, shareButton, modes, interval, count, mandatory, minimum, readOnly,
        notify;
  };
  // The other choices are copies of this one with a few fields changed, so a different result in a
  // row comes from those fields.
  WinFrmUpdateChoices web;  // defaults: from the web site, check before start
  WinFrmUpdateChoices online = web;
  online.OnlineOnly = true;
  WinFrmUpdateChoices never = web;
  never.UpdateMode = 0;
  WinFrmUpdateChoices cdShare = web;
  cdShare.InstallWeb = false;
  cdShare.InstallMedia = true;
  cdShare.UpdateFromWeb = false;
  WinFrmUpdateChoices after = web;
  after.UpdateMode = 2;
  after.Everytime = false;
  after.Mandatory = true;
  // Running online only switches off all the controls listed, the update modes included. Never
  // checking keeps the modes enabled, so the choice can be changed back, but disables the
  // mandatory box and hides the notify page.
  const Row rows[] = {
      {"web install, check before start", web, true, false, true, false, false, true, false, false, true, false, true, true},
      {"run from browser only", online, false, false, false, false, false, false, false, false, false, false, true, false},
      {"never check for updates", never, true, false, false, false, false, true, false, false, false, false, true, false},
      {"media install, updates from a share", cdShare, true, true, false, true, true, true, false, false, true, false, false,
       true},
      {"check after start, at least, mandatory", after, true, false, true, false, false, true, true, true, true, true, true,
       true},
  };
  for (const Row& r : rows) {
    WinFrmUpdateEnabling u = UpdatePageEnabling(r.c);
    std::map<int, bool> e = byId(u.Enabled);
    // Enabled and read-only are separate lists, so control 1150 can be in both without counting as
    // a duplicate. In the web install row it is enabled and read-only at once.
    std::map<int, bool> ro = byId(u.ReadOnly);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.media, e[1134]);
    EXPECT_EQ(r.updateRadios, e[1148]);
    EXPECT_EQ(r.updateRadios, e[1149]);
    EXPECT_EQ(r.webEdit, e[1150]);
    EXPECT_EQ(r.shareEdit, e[1151]);
    EXPECT_EQ(r.shareButton, e[1168]);
    EXPECT_EQ(r.modes, e[1138]);
    EXPECT_EQ(r.interval, e[1141]);
    EXPECT_EQ(r.count, e[1143]);
    EXPECT_EQ(r.mandatory, e[1147]);
    EXPECT_EQ(r.minimum, e[1153]);
    EXPECT_EQ(r.readOnly, ro[1150]);
    EXPECT_EQ(r.notify, u.NotifyPageVisible);
  }
}

TEST(WinFrmPageEnabling, NotifySignAndSecurityPages) {
  std::map<int, bool> n = byId(NotifyPageEnabling(true, false));
  EXPECT_FALSE(n[1163]);
  EXPECT_TRUE(n[1139]);
  std::map<int, bool> s = byId(SignPageEnabling(false, true));
  EXPECT_FALSE(s[1258]);
  EXPECT_TRUE(s[1285]);
  // The last argument is true here and in the custom call below, yet 1280 is enabled only there:
  // mode 0 overrides the ticked row.
  std::map<int, bool> full = byId(SecurityPageEnabling(0, true, true));
  EXPECT_FALSE(full[1234]);
  EXPECT_FALSE(full[1213]);
  EXPECT_FALSE(full[1280]) << "full trust: no detail, even for a ticked row";
  std::map<int, bool> custom = byId(SecurityPageEnabling(2, false, true));
  EXPECT_TRUE(custom[1235]);
  EXPECT_TRUE(custom[1281]);
  EXPECT_TRUE(custom[1280]);
}

// The flag of IsPageNumber decides whether 0 is allowed. Numbers end at 2147483647, the largest
// signed 32-bit value, and ports run from 1 to 65535. Empty text, a leading space, a sign and a
// fraction are refused.
TEST(WinFrmPageChecks, NumbersAndTheirOrder) {
  struct Row {
    const char16_t* text;
    bool nonNegative, positive, port;
  } rows[] = {
      {u"0", true, false, false},        {u"1", true, true, true},           {u"65535", true, true, true},
      {u"65536", true, true, false},     {u"-1", false, false, false},       {u"1.5", false, false, false},
      {u"", false, false, false},        {u" 1", false, false, false},       {u"2147483647", true, true, false},
      {u"2147483648", false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(narrow(r.text));
    EXPECT_EQ(r.nonNegative, IsPageNumber(r.text, true));
    EXPECT_EQ(r.positive, IsPageNumber(r.text, false));
    EXPECT_EQ(r.port, IsPortNumber(r.text));
  }
  const WinFrmVersionTexts good{u"1", u"0", u"0", u"0"};
  const WinFrmVersionTexts bad{u"1", u"-1", u"0", u"0"};
  EXPECT_EQ(0, VersionPageRefusal(good, good, good));
  // Several bad values are passed at once, so the message returned shows which check comes first.
  EXPECT_EQ(WINFRM_IDS_PRODUCT_VERSION_NUMBER, VersionPageRefusal(bad, bad, bad)) << "product first";
  EXPECT_EQ(WINFRM_IDS_FILE_VERSION_NUMBER, VersionPageRefusal(good, bad, bad));
  EXPECT_EQ(WINFRM_IDS_ASSEMBLY_VERSION_NUMBER, VersionPageRefusal(good, good, bad));
  EXPECT_EQ(WINFRM_IDS_PUBLISH_VERSION_NUMBER, PublishPageRefusal(bad, true, u"x"));
  EXPECT_EQ(WINFRM_IDS_FTP_PORT_NUMBER, PublishPageRefusal(good, true, u"0"));
  EXPECT_EQ(0, PublishPageRefusal(good, false, u"x")) << "a disabled port box is not checked";
  // The interval of 0 would be refused too, but the minimum version is checked before it.
  EXPECT_EQ(WINFRM_IDS_UPDATE_MIN_VERSION_NUMBER, UpdatePageRefusal(true, bad, true, u"0"));
  EXPECT_EQ(0, UpdatePageRefusal(false, bad, false, u"0")) << "unchecked mandatory box: minimum not checked";
  EXPECT_EQ(WINFRM_IDS_UPDATE_INTERVAL_NUMBER, UpdatePageRefusal(false, bad, true, u"0")) << "an interval is positive";
  EXPECT_EQ((WinFrmVersion{1, 0, 0, 0}), VersionOfTexts(good));
}

TEST(WinFrmPageChecks, PublishVersionMustGoUp) {
  const WinFrmVersion last{1, 2, 3, 4};
  struct Row {
    WinFrmVersion typed;
    bool accepted;
  } rows[] = {{{1, 2, 3, 5}, true}, {{1, 2, 3, 4}, false}, {{1, 2, 3, 3}, false}, {{2, 0, 0, 0}, true},
              {{1, 1, 9, 9}, false}, {{4294967295u, 0, 0, 0}, true}};
  for (const Row& r : rows)
    EXPECT_EQ(r.accepted, PublishVersionAccepted(r.typed, last)) << narrow(FormatVersion(r.typed));
}

TEST(WinFrmPageTexts, OutputPathCompletion) {
  struct Row {
    const char16_t* typed;
    const char16_t* completed;  // null: stays as typed
  } rows[] = {
      {u"bin", u"C:\\proj\\bin"},      {u"\\bin", u"C:\\proj\\bin"},   {u"  bin  ", u"C:\\proj\\bin"},
      {u"\\\\server\\share", nullptr}, {u"D:\\out", nullptr},          {u"C:\\", u"C:\\proj\\C:\\"},
      {u"   ", nullptr},                {u"", nullptr},                 {u"\\\\s", nullptr},
      {u"1:\\out", u"C:\\proj\\1:\\out"},
  };
  for (const Row& r : rows) {
    std::optional<std::u16string> got = CompleteOutputPath(r.typed, u"C:\\proj\\");
    SCOPED_TRACE(narrow(r.typed));
    // Stops the test before the value of an empty result could be read.
    ASSERT_EQ(r.completed != nullptr, got.has_value());
    if (got) {
      EXPECT_EQ(r.completed, *got);
    }
  }
}

// A new entry goes to the front. One that differs only in case, or is empty, returns false and
// changes nothing, which the final comparison confirms.
TEST(WinFrmPageTexts, HistoryKeepsOrderAndIgnoresCase) {
  std::vector<std::u16string> history{u"Shop", u"Store"};
  EXPECT_FALSE(PushHistoryEntry(history, u"shop"));
  EXPECT_FALSE(PushHistoryEntry(history, u""));
  EXPECT_TRUE(PushHistoryEntry(history, u"Market"));
  EXPECT_EQ((std::vector<std::u16string>{u"Market", u"Shop", u"Store"}), history);
}

// Matching ignores case. Unknown text gives -1 for a frequency unit, but a default elsewhere:
// manifest mode 0 and asInvoker.
TEST(WinFrmPageTexts, ListChoicesMapBothWays) {
  EXPECT_EQ(1, FrequencyUnitIndex(u"DAYS"));
  EXPECT_EQ(-1, FrequencyUnitIndex(u"months"));
  EXPECT_EQ(1, ManifestModeOfText(u"embedded MANIFEST"));
  EXPECT_EQ(0, ManifestModeOfText(u"whatever"));
  EXPECT_EQ(std::u16string(u"No manifest"), ManifestText(3));
  // Goes to the display text and back, which also restores the usual spelling of the level.
  EXPECT_EQ(std::u16string(u"highestAvailable"), ExecutionLevelOfText(ExecutionLevelText(u"HIGHESTavailable")));
  EXPECT_EQ(std::u16string(u"As Invoker"), ExecutionLevelText(u"other"));
  EXPECT_EQ(std::u16string(u"asInvoker"), ExecutionLevelOfText(u""));
  EXPECT_EQ(1, PublishTypeOfText(u"data FILE"));
  EXPECT_EQ(0, PublishTypeOfText(u"Exclude"));
  EXPECT_EQ(std::u16string(u"Include"), PublishTypeText(5));
}

TEST(WinFrmPageTexts, CertificateSummaryLeavesOutTheHash) {
  // The fields are filled by position, with the hash first and the start date before the end date;
  // the summary prints the expiration date first.
  WinFrmCertificate c{u"ABCD", u"Root CA", u"Shop Ltd", u"2026-01-01", u"2027-01-01", u"Code Signing"};
  EXPECT_EQ(u"Issued To: Shop Ltd\r\nIssued By: Root CA\r\nIntended Purpose: Code Signing\r\n"
            u"Expiration Date: 2027-01-01\r\nValid From: 2026-01-01\r\n",
            FormatCertificate(c));
}

}  // namespace
