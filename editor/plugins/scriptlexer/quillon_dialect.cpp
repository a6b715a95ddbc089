/*
 * Describes the Quillon language as data: styles with their default colours, word lists, character
 * sets, the characters that open a special state, and four switches. The rules are handed to a
 * Dialect, which the plug-in's scanner is built on, so most changes to the language are made in
 * these tables. The words are written in lower case but are recognised in any case.
 */
#include "quillon_dialect.h"

namespace wedit {

namespace {

// Keywords as the language defines them (progma_pack is spelled so).
constexpr const char* Keywords =
    "#else #elseif #end #if alias all and asc autoinstantiate between by call case catch choose close "
    "commit connect constant continue create current cursor debug declare defined delete desc "
    "describe descriptor destroy disconnect distinct do dynamic else elseif end enumerated event "
    "execute exists exit external false fetch finally first for forward from function global goto "
    "group halt having if immediate in indirect inner insert into intrinsic is join last library like "
    "loop namespace native next not null of on open or order outer parent parentwindow zvdotnet "
    "zvnative zvwebform zvwebservice zvwinform zvwpf post prepare prior private privateread "
    "privatewrite procedure progma_pack protected protectedread protectedwrite prototypes public "
    "readonly ref return rollback rpcfunc select selectblob set shared static step subroutine super "
    "system systemread systemwrite then this throw throws to trigger true try type union until update "
    "updateable updateblob using values variables where while with within";

// A word may begin another, as "int" begins "integer"; the whole word decides the style. No word
// here may also stand in Keywords, or the word test fails.
constexpr const char* DataTypes =
    "any blob boolean byte char character date datetime dec decimal double int integer long longlong "
    "real string time uint ulong unsignedint unsignedinteger unsignedlong";

// The values are positional, so their order matters. A style's row is its number: row 1 is the
// keyword style, row 14 the enumeration style. After the word lists come the symbols, the
// characters besides letters that may start a word, and those that may continue one. "-" is a
// symbol and may continue a word but not start it, so "a-b" is one identifier, while "a - -b" has
// two symbols. "&" is in none of these sets, so in the middle of a line it is invalid text.
DialectRules quillonRules() {
  return DialectRules{
      {
          {u"White space", DefaultColor, DefaultColor},
          {u"Quillon keyword", rgb(0, 128, 0), DefaultColor},
          {u"Quillon datatype", rgb(128, 0, 128), DefaultColor},
          {u"Decimal integer", rgb(0, 0, 128), DefaultColor},
          {u"Real", rgb(128, 128, 128), DefaultColor},
          {u"Date", rgb(0, 255, 255), DefaultColor},
          {u"Time", rgb(0, 128, 128), DefaultColor},
          {u"String", rgb(128, 0, 0), DefaultColor},
          {u"Brackets and other symbols", DefaultColor, DefaultColor},
          {u"Invalid text", rgb(255, 255, 0), rgb(128, 0, 0)},
          {u"Identifier", DefaultColor, DefaultColor},
          {u"Goto Label", rgb(255, 0, 0), DefaultColor},
          {u"Comment", rgb(0, 0, 255), DefaultColor},
          {u"Incomplete string", rgb(255, 0, 0), DefaultColor},
          {u"Enumeration", rgb(0, 0, 128), DefaultColor},
      },
      Keywords,
      DataTypes,
      u"!()*+,-:;<=>[]^{}",
      u"#$%_",
      u"#$%-_",
      {
          {u'"', Role::DoubleQuoted, style::IncompleteString},
          {u'\'', Role::SingleQuoted, style::IncompleteString},
          {u'.', Role::AfterDot, style::Symbol},
          {u'/', Role::AfterSlash, style::Symbol},
      },
      true,  // digits run straight into letters: one invalid element
      true,  // Name! is an enumeration literal
      true,  // "&" at the line end continues the element on the next line
      true,  // keep colouring without yielding while inside a block comment
  };
}

}  // namespace

// The dialect is built on the first call and shared by later ones; C++ makes this first
// construction thread-safe.
const Dialect& quillonDialect() {
  static const Dialect dialect(quillonRules());
  return dialect;
}

}  // namespace wedit
