// The plug-in DLL as the editor uses it: loaded by file name, entry points looked up by their
// decorated names, answering exactly as the portable scanner does.
#include "plugin_library.h"
#include "plugin_scanner.h"
#include "scan_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace wedit;

namespace {

// Loads the plug-in DLL anew for each test and compares its answers with those of the scanner
// linked into the test. The library member has to stay first, because members are initialised in
// the order of their declaration and the entry points below are looked up through it. One test
// checks that the lookups succeed, the other calls the functions and expects equal results.
class ScannerDll : public ::testing::Test {
protected:
  PluginLibrary library{SCANNER_DLL};
  ScanInitFn init = library.entry<ScanInitFn>(ScanInitName);
  StyleCountFn styleCount = library.entry<StyleCountFn>(StyleCountName);
  StyleDefaultFn styleDefault = library.entry<StyleDefaultFn>(StyleDefaultName);
  RescanFileFn rescanFile = library.entry<RescanFileFn>(RescanFileName);
  ScanElementFn scanElement = library.entry<ScanElementFn>(ScanElementName);
};

TEST_F(ScannerDll, ExportsTheFiveEntryPoints) {
  ASSERT_TRUE(library.loaded());
  EXPECT_NE(init, nullptr);
  EXPECT_NE(styleCount, nullptr);
  EXPECT_NE(styleDefault, nullptr);
  EXPECT_NE(rescanFile, nullptr);
  EXPECT_NE(scanElement, nullptr);
  // The plain name must not be found: the export exists under its decorated name.
  EXPECT_EQ(library.entry<ScanInitFn>("wedit_init"), nullptr);
}

TEST_F(ScannerDll, AnswersAsTheScanner) {
  // A missing entry point ends the test here, before a null function pointer is called.
  ASSERT_TRUE(scanElement && init && styleCount && styleDefault && rescanFile);
  const Scanner& scanner = pluginScanner();
  EXPECT_EQ(init(ScannerVersion), 1);
  EXPECT_EQ(init(ScannerVersion + 1), 0);
  ASSERT_EQ(styleCount(), scanner.styleCount());
  // The editor fills its table from the last style down to the first.
  for (int32_t i = styleCount() - 1; i >= 0; --i) {
    StyleRecord fromDll, expected;
    // The memcmp below covers the whole record, so the DLL has to write the unused tail of the
    // name as well as the text.
    std::fill(std::begin(fromDll.name), std::end(fromDll.name), u'\xFFFF');
    ASSERT_EQ(styleDefault(i, &fromDll), 1);
    scanner.styleDefault(i, &expected);
    EXPECT_EQ(std::memcmp(&fromDll, &expected, sizeof expected), 0) << i;
  }
  // The index one past the last style is refused with 0, here even with no record to fill.
  EXPECT_EQ(styleDefault(styleCount(), nullptr), 0);

  const std::u16string lines[] = {u"/* a /* b */", u"still */ select x from y -- z", u"if a = 'b&  ", u"c' then",
                                  u"Left! 12abc 1999-12-31", u"", u"  label: x"};
  // Both sides carry their own state, so each goes on from its own answer. The first line opens
  // two comments and closes one, which leaves the second line to start at depth 1.
  uint32_t dllState = 0, state = 0;
  for (const std::u16string& line : lines) {
    SCOPED_TRACE(std::string(line.begin(), line.end()));
    EXPECT_EQ(rescanFile(line.data(), static_cast<int32_t>(line.size())),
              scanner.rescanFile(line.data(), static_cast<int32_t>(line.size())));
    ScannedLine viaDll = scanLine(scanElement, line, dllState);
    ScannedLine direct = scanLine(scanner, line, state);
    EXPECT_TRUE(viaDll.advanced);
    EXPECT_EQ(viaDll.elements, direct.elements);
    EXPECT_EQ(viaDll.flags, direct.flags);
    EXPECT_EQ(viaDll.endState, direct.endState);
    dllState = viaDll.endState;
    state = direct.endState;
  }
}

}  // namespace
