/*
 * Checks zv::format by comparing whole output strings, first for well-formed directives, then for
 * arguments that are missing or of the wrong kind.
 */
#include "zv/format.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::u16string expected;
  std::u16string actual;
};

TEST(Format, Directives) {
  const std::u16string name = u"Web";
  // -42 under %u keeps its low 32 bits: 4294967296 - 42 = 4294967254.
  const Case cases[] = {
      {u"plain", zv::format(u"plain")},
      {u"a Web b", zv::format(u"a %s b", name)},
      {u"[C:\\x]", zv::format(u"[%s]", u"C:\\x")},
      {u"-42 42 4294967254", zv::format(u"%d %u %u", -42, 42u, -42)},
      {u"0x80043C00", zv::format(u"0x%08X", 0x80043C00u)},
      {u"ff", zv::format(u"%x", 255)},
      {u"  7|7  |007|-07", zv::format(u"%3d|%-3d|%03d|%03d", 7, 7, 7, -7)},
      {u"100%", zv::format(u"%d%%", 100)},
      {u"Q", zv::format(u"%c", u'Q')},
      {u"ab", zv::format(u"a%sb", static_cast<const char16_t*>(nullptr))},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, c.actual);
}

TEST(Format, MissingOrMismatchedArgumentsPrintNothing) {
  // The text is consumed by %d although it prints nothing, so %s finds no argument left.
  EXPECT_EQ(u"x= y=", zv::format(u"x=%d y=%s", u"text"));
  EXPECT_EQ(u"end:", zv::format(u"end:%s"));
  EXPECT_EQ(u"trailing %", zv::format(u"trailing %"));
}

}  // namespace
