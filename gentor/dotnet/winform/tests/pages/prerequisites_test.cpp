// Bootstrapper packages: captions from their configuration files (small fixture folders under
// tests/packages), and the stored choice among the offered packages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "pages/Prerequisites.h"

namespace {

// Checks how package configuration texts yield captions and encodings, and how a project's stored
// packages are matched with those on offer. The fixture reader takes a file's bytes unchanged and
// widens them one by one; a file that cannot be opened reads as empty text. The document type and
// encoding tests use literal inputs instead, so their edge cases stand next to the expected
// results.
std::u16string fixture(const char* folder) {
  std::ifstream in(std::string(ZV_TEST_SOURCE_DIR) + "/packages/" + folder + "/configuration.xml", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  return std::u16string(text.begin(), text.end());  // the fixtures are ASCII
}

TEST(WinFrmPrerequisites, CaptionsOfThePackageFixtures) {
  struct Row {
    const char* folder;
    std::optional<std::u16string> caption;
  } rows[] = {
      {"DotNetFX40", u".NET Framework 4 Client Profile"},
      {"WindowsInstaller31", u"Windows Installer 3.1"},
      {"NoCaption", std::nullopt},
      {"Broken", std::nullopt},
  };
  for (const Row& r : rows)
    EXPECT_EQ(r.caption, PackageCaption(fixture(r.folder))) << r.folder;
  // Empty text counts as having no caption, the same answer as for a broken file.
  EXPECT_EQ(std::nullopt, PackageCaption(u""));
  EXPECT_EQ(u"C:\\zv\\ZVBP\\BootStrapper\\Packages\\", PackagesFolder(u"C:\\zv"));
}

// A document type declaration before the root is stepped over unread: its internal subset,
// literals holding ">" and "]", and a declared entity, which stays unknown (never expanded).
TEST(WinFrmPrerequisites, ADocumentTypeIsSkippedNotLoaded) {
  // In the second row "]>" sits in an entity value and "] >" in a comment, so a scan stopping at
  // the first such pair would resume inside the subset and miss the root. The fourth row has its
  // declaration inside the root, which voids the caption already seen; in the last the subset
  // never closes.
  struct Row {
    const char16_t* xml;
    std::optional<std::u16string> caption;
  } rows[] = {
      {u"<!-- package --><!DOCTYPE configuration SYSTEM \"http://127.0.0.1:1/x.dtd\">"
       u"<configuration dialog_caption=\"Typed\"/>",
       u"Typed"},
      {u"<?xml version=\"1.0\"?>\r\n<!-- a > b -->\r\n<!DOCTYPE configuration [\r\n"
       u"  <!ENTITY big \"]>\">\r\n  <!-- ] > -->\r\n  <!ATTLIST configuration dialog_caption CDATA 'x>y'>\r\n]>\r\n"
       u"<configuration dialog_caption=\"Subset\"/>",
       u"Subset"},
      {u"<!DOCTYPE c [<!ENTITY e SYSTEM \"file:///c:/windows/win.ini\">]><configuration dialog_caption=\"&e;\"/>",
       std::nullopt},
      {u"<configuration dialog_caption=\"Late\"><!DOCTYPE x></configuration>", std::nullopt},
      {u"<!DOCTYPE configuration [ <!ENTITY x \"y\"> <configuration dialog_caption=\"Open\"/>", std::nullopt},
  };
  // The message copies exactly 40 units, so the text of each row must be at least that long.
  for (const Row& r : rows)
    EXPECT_EQ(r.caption, PackageCaption(r.xml)) << std::string(r.xml, r.xml + 40);
}

TEST(WinFrmPrerequisites, EncodingAsAnXmlReaderDecides) {
  struct Row {
    // Rows with zero bytes pass their length, since a plain literal would end at the first zero.
    // Start is the size of the byte order mark to skip: 3 for UTF-8, 2 for UTF-16, 0 without one.
    // A mark wins over a declared encoding, and an unfinished declaration falls back to utf-8.
    std::string bytes;
    const char* name;
    std::size_t start;
  } rows[] = {
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "iso-8859-1", 0},
      {"<?xml version='1.0' encoding = 'Windows-1252' ?><a/>", "windows-1252", 0},
      {"<?xml version=\"1.0\"?><a encoding=\"latin1\"/>", "utf-8", 0},
      {"<a/>", "utf-8", 0},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "utf-8", 3},
      {std::string("\xFF\xFE<\0", 4), "utf-16le", 2},
      {std::string("\xFE\xFF\0<", 4), "utf-16be", 2},
      {std::string("<\0?\0x\0", 6), "utf-16le", 0},
      {std::string("\0<\0?\0x", 6), "utf-16be", 0},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1", "utf-8", 0},
  };
  for (const Row& r : rows) {
    const XmlBytesEncoding e = XmlEncodingOf(r.bytes);
    EXPECT_EQ(r.name, e.Name) << r.bytes;
    EXPECT_EQ(r.start, e.Start) << r.bytes;
  }
}

TEST(WinFrmPrerequisites, StoredChoiceAmongTheOffered) {
  const std::vector<WinFrmPackage> offered{{u"DotNetFX40", u"Same"}, {u"Other", u"Same"}, {u"WindowsInstaller31", u"WI"}};
  // The folder names differ in case from the offered ones, so matching has to ignore case.
  const std::vector<WinFrmPrerequisite> stored{{u"dotnetfx40", u"x", 0}, {u"Gone", u"y", 0}};
  const std::vector<bool> checked = CheckedPackages(offered, stored);
  EXPECT_EQ((std::vector<bool>{true, false, false}), checked) << "two packages of one caption: only the stored folder";
  const std::vector<WinFrmPrerequisite> chosen = ChosenPrerequisites(offered, checked);
  ASSERT_EQ(1u, chosen.size()) << "a package no longer offered is dropped";
  EXPECT_EQ(u"DotNetFX40", chosen[0].FolderName);
  // The description comes from the offered package's caption, not from the stored "x".
  EXPECT_EQ(u"Same", chosen[0].Description);
}

}  // namespace
