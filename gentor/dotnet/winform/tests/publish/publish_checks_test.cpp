// The checks before publishing, in their order, with the system's answers from a table.
#include <gtest/gtest.h>

#include <set>

#include "TableEnvironment.h"
#include "publish/PublishChecks.h"

namespace {

// Checks the validation that runs before publishing, with each question to the system answered
// from this table. A test fills in the existing files, the writable folders and the two
// certificate answers, and hands get() to CheckPublishSettings, which returns its error texts in a
// fixed order. The check can also change the settings, since it keeps an opened certificate in
// them, so repeated calls on one object depend on each other. The last test covers the publisher's
// program path, which needs no probe.
struct Probe {
  std::set<std::u16string> files, writable;
  int openAnswer = 0, findAnswer = 0;
  int opened = 0;
  // The lambdas hold a pointer to this object and read its members when called. The object must
  // therefore outlive the returned probe, and a later change to an answer is seen by it.
  WinFrmPublishProbe get() {
    WinFrmPublishProbe p;
    p.CanCreateFileIn = [this](const std::u16string& f) { return writable.count(f) > 0; };
    p.IsHttpUrl = [](const std::u16string& t) {
      return (t.rfind(u"http://", 0) == 0 || t.rfind(u"https://", 0) == 0) && t.find(u' ') == std::u16string::npos;
    };
    // The prefix itself has 6 characters, so at least one more must follow.
    p.IsFtpLocation = [](const std::u16string& t) { return t.rfind(u"ftp://", 0) == 0 && t.size() > 6; };
    p.IsUncPath = [](const std::u16string& t) { return t.rfind(u"\\\\", 0) == 0 && t.size() > 2; };
    p.FileExists = [this](const std::u16string& f) { return files.count(f) > 0; };
    p.OpenCertificate = [this](const std::u16string&, WinFrmCertificate& c) {
      ++opened;
      // The certificate is filled in even when openAnswer reports a failure, so a test can see
      // whether the check drops it then.
      c = {u"HASH", u"CA", u"Shop", u"a", u"b", u"signing"};
      return openAnswer;
    };
    p.FindCertificate = [this](const std::u16string&) { return findAnswer; };
    return p;
  }
};

std::vector<std::string> narrow(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& t : texts)
    out.emplace_back(t.begin(), t.end());
  return out;
}

TEST(WinFrmPublishChecks, DefaultSettingsPass) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  Probe probe;
  // The message is evaluated only on failure, when the list has an entry for front() to return.
  EXPECT_TRUE(CheckPublishSettings(s, probe.get()).empty()) << narrow(CheckPublishSettings(s, probe.get())).front();
}

TEST(WinFrmPublishChecks, EveryProblemInOrder) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.PublishLocationMode = WinFrmPublishFolder;
  s.PublishFilePath = u"C:\\p\\out\\pub";
  s.OutputPath = u"C:\\p\\out";
  s.SignManifests = 1;
  s.CertificateFileName = u"C:\\keys\\missing.pfx";
  // A bare extension is not accepted as a page name, although it does end in ".htm".
  s.PublishPageName = u".htm";
  s.InstallLocationMode = WinFrmInstallFilePath;
  s.InstallFilePath = u"C:\\share";
  s.UpdateFromWebSite = 0;
  s.UpdateUNCPath = u"share";
  s.UseDefaultIcon = 0;
  // Blanks alone count as an empty name.
  s.IconFileName = u"   ";
  s.UseDefaultBackgroundFile = 0;
  // The expected message shows this name without its outer blanks.
  s.BackgroundFileName = u" back.png ";
  // The probe stays empty: no folder is writable and no file exists, so the folder, certificate
  // and image checks all fail.
  Probe probe;
  EXPECT_EQ((std::vector<std::string>{
                "Publish file path \"C:\\p\\out\\pub\"  is not a valid local drive directory or UNC path (such as "
                "\"\\\\server\\sharepath\" ), or there are no access rights to create files in it.",
                "Cannot find certificate file.C:\\keys\\missing.pfx",
                "Publish page name must end with \".htm\" or \".html\"",
                "Install or launch file share path name \"C:\\share\" is invalid. It must be in UNC format, such as "
                "\\\\servername\\sharedpath",
                "Update file share path name \"share\" is invalid. It must be in UNC format, such as "
                "\\\\servername\\sharedpath",
                "Notifer icon file name cannot be empty if not using default notifier icon.",
                "Cannot find specified notifier background image file: back.png",
                "The publish folder \"C:\\p\\out\\pub\" lies inside the output path; publishing there would remove the "
                "new publication.",
            }),
            narrow(CheckPublishSettings(s, probe.get())));
}

TEST(WinFrmPublishChecks, LocationsByMode) {
  TableEnvironment env;
  struct Row {
    int mode;
    const char16_t* value;
    std::size_t errors;
  } rows[] = {{0, u"http://localhost/shop", 0}, {0, u"http://local host/", 1}, {0, u"ftp://x", 1},
              {1, u"ftp://server", 0},          {1, u"http://x", 1},           {2, u"", 1},
              {2, u"C:\\pub", 0},               {2, u"C:\\readonly", 1}};
  for (const Row& r : rows) {
    WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
    s.PublishLocationMode = r.mode;
    s.PublishWebSite = s.PublishFtpSite.Server = s.PublishFilePath = r.value;
    Probe probe;
    probe.writable.insert(u"C:\\pub");
    EXPECT_EQ(r.errors, CheckPublishSettings(s, probe.get()).size()) << r.mode;
  }
  WinFrmProjectSettings same(u"C:\\p\\", u"shop", env);
  same.PublishLocationMode = WinFrmPublishFolder;
  same.PublishFilePath = u"c:\\P\\OUT";
  same.OutputPath = u"C:\\p\\out";
  Probe probe;
  // The folder is made writable so that its match with the output path, which ignores case, is the
  // only problem left.
  probe.writable.insert(u"c:\\P\\OUT");
  EXPECT_EQ((std::vector<std::string>{"Publish location cannot be the same as Output path: C:\\p\\out"}),
            narrow(CheckPublishSettings(same, probe.get())));
}

TEST(WinFrmPublishChecks, CertificateFileIsOpenedOnceAndLookedUp) {
  TableEnvironment env;
  WinFrmProjectSettings s(u"C:\\p\\", u"shop", env);
  s.SignManifests = 1;
  s.CertificateFileName = u"C:\\k.pfx";
  Probe probe;
  probe.files.insert(u"C:\\k.pfx");
  EXPECT_TRUE(CheckPublishSettings(s, probe.get()).empty());
  EXPECT_EQ(u"HASH", s.Certificate.HashCode) << "the opened certificate is kept";
  // The hash kept by the first call makes this one skip the opening, so the counter stays at 1.
  CheckPublishSettings(s, probe.get());
  EXPECT_EQ(1, probe.opened) << "a known hash needs no second opening";
  // The certificate is still known from before, so only the store lookup can fail now.
  probe.findAnswer = 2;
  EXPECT_EQ((std::vector<std::string>{"Cannot find certificate in store."}), narrow(CheckPublishSettings(s, probe.get())));

  WinFrmProjectSettings locked(u"C:\\p\\", u"shop", env);
  locked.SignManifests = 1;
  locked.CertificateFileName = u"C:\\k.pfx";
  Probe refusing;
  refusing.files.insert(u"C:\\k.pfx");
  refusing.openAnswer = 5;
  EXPECT_EQ((std::vector<std::string>{"Certificate file is invalid or protected."}),
            narrow(CheckPublishSettings(locked, refusing.get())));
  // The probe did fill in a hash before answering 5, so an empty one shows that a refused
  // certificate is not kept.
  EXPECT_TRUE(locked.Certificate.HashCode.empty());
}

TEST(WinFrmPublishChecks, PublisherNeedsAFullHome) {
  struct Row {
    const char16_t* home;
    // A null program marks a home that must be refused: empty, relative, without a drive, relative
    // to a drive's current folder, or containing "..".
    const char16_t* program;
  } rows[] = {{u"C:\\zv\\DotNET", u"C:\\zv\\DotNET\\bin\\zvbp.exe"},
              {u"C:\\zv\\", u"C:\\zv\\bin\\zvbp.exe"},
              {u"\\\\srv\\zv", u"\\\\srv\\zv\\bin\\zvbp.exe"},
              {u"", nullptr},
              {u"zv", nullptr},
              {u"\\zv", nullptr},
              {u"C:zv", nullptr},
              {u"C:\\zv\\..\\evil", nullptr}};
  for (const Row& r : rows) {
    std::optional<std::u16string> got = PublisherProgram(r.home);
    // This stops the test on a mismatch, so the pointer below is not null whenever a result
    // exists.
    ASSERT_EQ(r.program != nullptr, got.has_value());
    if (got) {
      EXPECT_EQ(r.program, *got);
    }
  }
}

}  // namespace
