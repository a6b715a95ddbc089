// The proxy project's stream: what a save writes line by line, and what loading makes of saved,
// reordered, damaged and foreign texts.
#include <gtest/gtest.h>

#include <string>

#include "FolderPaths.h"
#include "ProxyProject.h"
#include "hostsharedControl.h"

namespace {

// The project folder. Paths below it are stored relative to it and made full again on loading,
// while paths elsewhere stay full.
const FolderPaths kPaths(u"C:\\proj\\");

// The lines already carry their own line ends, so nothing is put between them.
std::u16string joined(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const auto& line : lines)
    text += line;
  return text;
}

std::u16string saved(const ZVGWPGServerInfo& info, ZVGWPGSelectionList& list) {
  return joined(ProjectStreamLines(info, list, kPaths));
}

// A copy of one list entry that can be compared, so a whole selection is checked with one vector
// comparison.
struct Entry {
  std::u16string service, port, proxy;
  bool whole;
  bool operator==(const Entry& o) const {
    return service == o.service && port == o.port && proxy == o.proxy && whole == o.whole;
  }
};

// Walks the list from its start until the service pointer is null. A null port or proxy is written
// as "<null>", which keeps it apart from an empty text.
std::vector<Entry> entries(ZVGWPGSelectionList& list) {
  std::vector<Entry> out;
  const char16_t *s = nullptr, *p = nullptr, *n = nullptr;
  // The list keeps its own position, so without this a second walk over the same list would not
  // start at the first entry.
  list.Reset();
  for (list.Current(&s, &p, &n); s; list.Next(&s, &p, &n))
    out.push_back({s, p ? p : u"<null>", n ? n : u"<null>", list.CurrentIsWholeService()});
  return out;
}

class ProjectStreamTest : public ::testing::Test {
protected:
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  // Runs after the test body's lists are destroyed, so a difference means that a block was not
  // released or was released once too often.
  void TearDown() override { EXPECT_EQ(ZVStubLiveBlocks(), before_); }
  std::int32_t before_ = 0;
};

TEST_F(ProjectStreamTest, SaveWritesTheEightLines) {
  ZVGWPGServerInfo info;
  info.WsdlLocation = u"FILE://C:\\proj\\svc\\calc.wsdl";
  info.Prefix = u"ws_";
  info.ProjectName = u"Calc";
  info.DeploymentLibrary = u"C:\\proj\\proxies.zvl";
  info.ClearLibrary = 1;
  info.Firewall = 1;
  info.AssemblyPath = u"D:\\asm\\calc.dll";
  // A whole service is added between two ports. The save must gather the ports in COMPONENT and
  // the service in PACKAGE, each with its own count, keeping the order within a group.
  ZVGWPGSelectionList list;
  list.Add(u"S", u"P1", u"N1", true);
  list.AddService(u"Whole", true);
  list.Add(u"S", u"P2", u"N2", true);
  const std::vector<std::u16string> expected = {
      u"\r\n",
      u"WSDLLOCATION:svc\\calc.wsdl\t\r\n",
      u"COMPONENT:2\tS::P1::N1\tS::P2::N2\r\n",
      u"PACKAGE:1\tWhole\r\n",
      u"COMMENT:\r\n",
      u"DEPLOYMENT:proxies.zvl\t1\t0\r\n",
      u"PROJECT:Calc\r\n",
      u"PREFIX:ws_\r\n",
      u"ASSEMBLY:1\t0\tD:\\asm\\calc.dll\r\n",
  };
  EXPECT_EQ(ProjectStreamLines(info, list, kPaths), expected);
  EXPECT_EQ(info.WsdlLocation, u"FILE://C:\\proj\\svc\\calc.wsdl") << "the record is not changed";
}

TEST_F(ProjectStreamTest, RoundTripKeepsSettingsAndSelection) {
  ZVGWPGServerInfo info;
  info.WsdlLocation = u"file://C:\\proj\\a.wsdl";
  info.Prefix = u"p_";
  info.ProjectName = u"Name with blanks";
  info.DeploymentLibrary = u"C:\\other\\lib.zvl";
  info.Comments = u"made by the wizard";
  info.ConfirmRemoval = 1;
  info.UseDotNet = 0;
  info.AssemblyPath = u"C:\\proj\\bin\\a.dll";
  ZVGWPGSelectionList list;
  list.Add(u"Svc", u"Port", u"p_Port", true);
  // A component without port and proxy must come back with null for both, not with empty texts.
  list.Add(u"Svc", nullptr, nullptr, true);
  list.AddService(u"Struct1", true);

  ZVGWPGServerInfo loaded;
  ZVGWPGSelectionList loadedList;
  ReadProjectStream(saved(info, list), loaded, loadedList, kPaths);
  EXPECT_EQ(loaded.WsdlLocation, u"file://C:\\proj\\a.wsdl");
  EXPECT_EQ(loaded.Prefix, info.Prefix);
  EXPECT_EQ(loaded.ProjectName, info.ProjectName);
  EXPECT_EQ(loaded.DeploymentLibrary, info.DeploymentLibrary);
  EXPECT_EQ(loaded.Comments, info.Comments);
  EXPECT_EQ(loaded.ClearLibrary, 0);
  EXPECT_EQ(loaded.ConfirmRemoval, 1);
  EXPECT_EQ(loaded.AssemblyPath, info.AssemblyPath);
  // Derived on loading and not stored: the assembly's file name placed in the project folder, so
  // C:\proj\bin\a.dll gives C:\proj\a.dll.
  EXPECT_EQ(loaded.AssemblyFile, u"C:\\proj\\a.dll");
  EXPECT_EQ(entries(loadedList), (std::vector<Entry>{{u"Svc", u"Port", u"p_Port", false},
                                                     {u"Svc", u"<null>", u"<null>", false},
                                                     {u"Struct1", u"", u"", true}}));
  // Loading again adds nothing for entries already present.
  ReadProjectStream(saved(info, list), loaded, loadedList, kPaths);
  // The second load meets the same three entries, so the count stays at 3 and does not become 6.
  EXPECT_EQ(entries(loadedList).size(), 3u);
}

TEST_F(ProjectStreamTest, LocationForms) {
  struct Case {
    const char* name;
    std::u16string stored;
    std::u16string loaded;
  } cases[] = {
      {"stored path", u"a.wsdl", u"file://C:\\proj\\a.wsdl"},
      {"full path", u"D:\\x\\a.wsdl", u"file://D:\\x\\a.wsdl"},
      {"https", u"https://host/a?wsdl", u"https://host/a?wsdl"},
      {"http in capitals", u"HTTP://host/a", u"HTTP://host/a"},
      {"file kept", u"file://E:\\a.wsdl", u"file://E:\\a.wsdl"},
      {"empty keeps", u"", u"old"},
  };
  for (const Case& c : cases) {
    ZVGWPGServerInfo info;
    info.WsdlLocation = u"old";
    ZVGWPGSelectionList list;
    // Built as a save writes it, with the empty first line and the tab that closes the location
    // field.
    ReadProjectStream(u"\r\nWSDLLOCATION:" + c.stored + u"\t\r\n", info, list, kPaths);
    EXPECT_EQ(info.WsdlLocation, c.loaded) << c.name;
  }
}

TEST_F(ProjectStreamTest, TolerantReading) {
  struct Case {
    const char* name;
    // Lines before WSDLLOCATION are skipped if the text has one, else reading starts at the top. A
    // key is found anywhere in its line, but the value is cut by the key's length from the line
    // start: PROJECT: has 8 characters, so xxPROJECT:abcdefgh loses "xxPROJEC" and leaves
    // "T:abcdefgh".
    std::u16string text;
    std::u16string project, comment, library;
    // In a DEPLOYMENT line an empty library still takes up its field, so the 1 after it is read as
    // the clear flag and not as the library.
    std::int32_t clear, confirm;
  } cases[] = {
      {"reordered, form feeds", u"PROJECT:P\nDEPLOYMENT:lib.zvl\f1\f1\nCOMMENT:c\n", u"P", u"c", u"C:\\proj\\lib.zvl", 1, 1},
      {"line before the location is skipped", u"PROJECT:Skipped\r\nWSDLLOCATION:a\t\r\nPROJECT:Kept\r\n", u"Kept",
       u"old", u"old", 0, 0},
      {"empty comment keeps", u"WSDLLOCATION:\t\r\nCOMMENT:\r\n", u"old", u"old", u"old", 0, 0},
      {"empty library keeps its place", u"DEPLOYMENT:\t1\t0\r\n", u"old", u"old", u"old", 1, 0},
      {"no line end", u"PROJECT:last", u"last", u"old", u"old", 0, 0},
      {"unknown lines", u"garbage\r\n\r\nX:1\r\n", u"old", u"old", u"old", 0, 0},
      {"key in the middle", u"xxPROJECT:abcdefgh", u"T:abcdefgh", u"old", u"old", 0, 0},
  };
  for (const Case& c : cases) {
    ZVGWPGServerInfo info;
    // Each text starts as "old", so that value in a case means the reader left the setting
    // untouched.
    info.ProjectName = info.Comments = info.DeploymentLibrary = u"old";
    ZVGWPGSelectionList list;
    ReadProjectStream(c.text, info, list, kPaths);
    EXPECT_EQ(info.ProjectName, c.project) << c.name;
    EXPECT_EQ(info.Comments, c.comment) << c.name;
    EXPECT_EQ(info.DeploymentLibrary, c.library) << c.name;
    EXPECT_EQ(info.ClearLibrary, c.clear) << c.name;
    EXPECT_EQ(info.ConfirmRemoval, c.confirm) << c.name;
  }
}

TEST_F(ProjectStreamTest, ComponentEntries) {
  struct Case {
    const char* name;
    // Tabs part the entries and double colons the parts of one entry. Empty fields are passed over
    // without using up the count, and a count that is not a number reads as 0, so nothing is
    // taken.
    std::u16string line;
    std::vector<Entry> expected;
  } cases[] = {
      {"proxy name defaults to the port", u"COMPONENT:1\tS::P", {{u"S", u"P", u"P", false}}},
      {"count limits the entries", u"COMPONENT:1\tS::P::N\tT::Q::M", {{u"S", u"P", u"N", false}}},
      {"count larger than entries", u"COMPONENT:5\tS::P::N", {{u"S", u"P", u"N", false}}},
      {"no count", u"COMPONENT:x\tS::P::N", {}},
      {"empty fields are skipped", u"COMPONENT:2\t\tS::P::N\t\tT::Q::M",
       {{u"S", u"P", u"N", false}, {u"T", u"Q", u"M", false}}},
      {"packages", u"PACKAGE:2\tA\tB\tC", {{u"A", u"", u"", true}, {u"B", u"", u"", true}}},
      {"missing service ends nothing", u"COMPONENT:1\t::P::N", {}},
  };
  for (const Case& c : cases) {
    ZVGWPGServerInfo info;
    ZVGWPGSelectionList list;
    ReadProjectStream(c.line, info, list, kPaths);
    EXPECT_EQ(entries(list), c.expected) << c.name;
  }
}

TEST_F(ProjectStreamTest, DotNetFlagSetBeforeLoadMakesPortEntriesWholeServices) {
  ZVGWPGServerInfo info;
  // The reader looks at this flag while it handles the COMPONENT line, so the value from before
  // the load decides, and the entry loses its port and proxy.
  info.UseDotNet = 1;
  ZVGWPGSelectionList list;
  ReadProjectStream(u"COMPONENT:1\tS::P::N\r\nASSEMBLY:0\t0\t\r\n", info, list, kPaths);
  EXPECT_EQ(entries(list), (std::vector<Entry>{{u"S", u"", u"", true}}));
  // The ASSEMBLY line comes later and clears the flag, too late to change the entry already added.
  EXPECT_EQ(info.UseDotNet, 0);
}

TEST_F(ProjectStreamTest, LeadingNumbers) {
  EXPECT_EQ(ReadLeadingNumber(u"12ab"), 12);
  // No digits and an empty text both give 0, so a caller cannot tell them from a written 0.
  EXPECT_EQ(ReadLeadingNumber(u"ab"), 0);
  EXPECT_EQ(ReadLeadingNumber(u""), 0);
  // A number too large for 32 bits stops at the largest value and does not wrap round to a
  // negative count.
  EXPECT_EQ(ReadLeadingNumber(u"99999999999999"), INT32_MAX);
}

TEST_F(ProjectStreamTest, LargeSelectionRoundTrips) {
  ZVGWPGServerInfo info;
  ZVGWPGSelectionList list;
  for (int i = 0; i < 1000; ++i) {
    const std::string digits = std::to_string(i);
    // Decimal digits are ASCII, so copying them char by char into UTF-16 units is a correct
    // conversion.
    const std::u16string n = u"Port" + std::u16string(digits.begin(), digits.end());
    list.Add(u"Svc", n.c_str(), n.c_str(), false);
  }
  ZVGWPGSelectionList loaded;
  // The same record is saved and loaded into. That works because the text is complete before the
  // reader starts to change the record.
  ReadProjectStream(saved(info, list), info, loaded, kPaths);
  EXPECT_EQ(loaded.Count, 1000);
}

}  // namespace
