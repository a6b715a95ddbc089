// The names a compile refuses: declared names outside the identifier alphabet, or beginning
// with something other than a letter or "_".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillonNames.h"

namespace {

TEST(QuillonNames, Identifiers) {
  struct Case {
    const char16_t* name;
    // The refused names cover a digit, hyphen or dollar sign in first place, signs outside the
    // alphabet, the empty name, and the line separator U+2028, which stays out although other
    // characters beyond ASCII count as letters.
    bool identifier;
  } cases[] = {
      {u"ws_Calc", true},   {u"_x", true},        {u"a$b#c%d-e", true}, {u"Größe", true},
      {u"1digit", false},   {u"-x", false},       {u"$x", false},       {u"a.b", false},
      {u"a/b", false},      {u"a b", false},      {u"a:b", false},      {u"", false},
      {u"x\u2028", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.identifier, IsQuillonIdentifier(c.name)) << std::u16string(c.name).size();
}

TEST(QuillonNames, DeclaredNamesOfASource) {
  // Some lines must stay silent: names[] is valid without its brackets, the quoted function text
  // is cut off at the quote, and long count comes after the structure has ended, so it is no
  // member.
  const std::u16string source =
      u"global type ws_Port.1 from nonvisualobject\n"
      u"end type\n"
      u"type tns__Point from structure\n"
      u"  long x\n"
      u"  long 2y\n"
      u"  string names[]\n"
      u"end type\n"
      u"forward prototypes\n"
      u"public function string 1digit (string a, ref long b.c[], readonly string d)\n"
      u"public subroutine ok (long e)\n"
      u"end prototypes\n"
      u"string descriptor = \"function string x.y (long z)\"\n"
      u"long count\n";
  const std::vector<std::u16string> errors = UndeclarableNames(source);
  const std::vector<std::u16string> expected = {
      u"(1): Error C0020: \"ws_Port.1\" is not an identifier",
      u"(5): Error C0020: \"2y\" is not an identifier",
      u"(9): Error C0020: \"1digit\" is not an identifier",
      u"(9): Error C0020: \"b.c\" is not an identifier",
  };
  EXPECT_EQ(expected, errors);
  EXPECT_TRUE(UndeclarableNames(u"").empty());
}

}  // namespace
