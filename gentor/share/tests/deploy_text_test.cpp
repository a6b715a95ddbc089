// Texts the deploy run works out before it calls anything outside: macro replacement in
// post-build commands, the full local path rule and the ZVD file of a library.
#include <gtest/gtest.h>

#include "LocalPathRule.h"
#include "MacroExpansion.h"
#include "ZvdName.h"

namespace {

// Each UTF-16 unit becomes one char, so the path starting with é gives a label that is not UTF-8.
// That is good enough for trace messages and not meant for comparing results.
std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(MacroExpansion, ReplacesEachOccurrenceOnce) {
  struct Case {
    const char16_t* text;
    const char16_t* name;
    const char16_t* value;
    const char16_t* expected;
  } cases[] = {
      {u"copy $(Out)\\a $(Out)\\b", u"$(Out)", u"c:\\bin", u"copy c:\\bin\\a c:\\bin\\b"},
      {u"echo $(X)", u"$(X)", u"[$(X)]", u"echo [$(X)]"},  // the value holds the name: not again
      {u"echo $(x)", u"$(X)", u"v", u"echo $(x)"},         // case-sensitive
      {u"echo", u"", u"v", u"echo"},                        // an empty name replaces nothing
      {u"$(X)$(X)", u"$(X)", u"", u""},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same EXPECT line.
    SCOPED_TRACE(narrow(c.text));
    EXPECT_EQ(c.expected, ExpandMacro(c.text, c.name, c.value));
  }
}

TEST(LocalPathRule, Table) {
  struct Case {
    const char16_t* path;
    bool allowEmpty;
    bool valid;
    // Null for a refused path. It is compared only when valid is true, because comparing a string
    // with a null pointer is undefined.
    const char16_t* result;
  } cases[] = {
      {u"", true, true, u""},
      {u"   ", true, true, u""},
      {u"", false, false, nullptr},
      {u"   ", false, false, nullptr},
      {u"  d:\\project\\  ", false, true, u"d:\\project"},
      {u"c:\\", false, true, u"c:"},
      {u"c:", false, true, u"c:"},
      {u"c:\\my files\\x", false, true, u"c:\\my files\\x"},
      {u"e:\\project\\res", false, true, u"e:\\project\\res"},
      {u"c:x", false, false, nullptr},
      {u"c:/x", false, false, nullptr},
      {u"1:\\x", false, false, nullptr},
      {u"c:\\\\x", false, false, nullptr},
      {u"c:\\ a", false, false, nullptr},
      {u"c:\\a \\b", false, false, nullptr},
      {u"c:\\a?b", false, false, nullptr},
      {u"c", false, false, nullptr},
      {u"\u00e9:\\x", false, false, nullptr},  // letters are ASCII letters only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.path));
    std::optional<std::u16string> result = CheckLocalFullPath(c.path, c.allowEmpty);
    // An ASSERT, so that a refused path that should have passed ends the test here instead of
    // dereferencing an empty optional below. Rows after the first mismatch are then not run.
    ASSERT_EQ(c.valid, result.has_value());
    if (c.valid) {
      EXPECT_EQ(c.result, *result);
    }
  }
}

TEST(LocalPathRule, LongPathsAreRefused) {
  std::u16string path = u"c:\\" + std::u16string(kLocalPathChars - 3, u'a');
  EXPECT_TRUE(CheckLocalFullPath(path, false).has_value());
  EXPECT_FALSE(CheckLocalFullPath(path + u"a", false).has_value());
}

// Only the last letter of the extension changes, so .ZVL becomes .ZVd. A given folder replaces the
// library's own directory, and an empty result means there is no file to write.
TEST(ZvdName, Table) {
  struct Case {
    const char16_t* library;
    const char16_t* folder;
    const char16_t* expected;
  } cases[] = {
      {u"c:\\app\\lib1.zvl", u"", u"c:\\app\\lib1.zvd"},
      {u"c:\\app\\lib1.ZVL", u"", u"c:\\app\\lib1.ZVd"},
      {u"c:\\app\\lib1.zvl", u"d:\\out", u"d:\\out\\lib1.zvd"},
      {u"lib1.zvl", u"d:\\out", u"d:\\out\\lib1.zvd"},
      {u"c:\\app\\lib1.zvd", u"", u""},  // would be written over the library itself
      {u"c:\\app\\lib1", u"", u""},
      {u"", u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.library));
    // The limit of 259 is far above every row's length, so here only the form of the path decides.
    EXPECT_EQ(c.expected, ZvdTargetPath(c.library, c.folder, 259));
  }
  // The result would be c:\lib1.zvd with 11 characters, one over the limit of 10. The answer is
  // empty rather than a shortened path.
  EXPECT_EQ(u"", ZvdTargetPath(u"c:\\lib1.zvl", u"", 10)) << "longer than allowed";
}

}  // namespace
