/*
 * Checks that a zero-separated filter text ends at its first empty part or its length, and gains a
 * closing zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "FileFilter.h"

namespace {

// The length is passed along because the text contains zeros.
std::u16string filterOf(std::u16string_view text) { return DialogFilter(text.data(), text.size()); }

TEST(FileFilter, PartsKeepTheirZerosAndGetOneMore) {
  using namespace std::string_literals;
  EXPECT_EQ(filterOf(u"HTML\0*.htm\0All\0*.*\0\0"s), u"HTML\0*.htm\0All\0*.*\0\0"s);
  EXPECT_EQ(filterOf(u"HTML\0*.htm\0\0ignored\0"s), u"HTML\0*.htm\0\0"s);    // the empty part ends it
  EXPECT_EQ(filterOf(u"HTML\0*.htm"s), u"HTML\0*.htm\0\0"s);                 // no closing part
  EXPECT_EQ(filterOf(u""s), u"\0\0"s);
  EXPECT_EQ(DialogFilter(nullptr, 5), u"\0\0"s);
}

}  // namespace
