/*
 * Describes the SQL language as data for the shared scanner: styles with default colours, word
 * lists, character sets, the characters that open a special state, and four switches, all off. The
 * rules go into a Dialect, and the plug-in's scanner is built on that. Words are listed in lower
 * case and recognised in any case. Both lists are checked by count in the SQL tests, so adding or
 * removing a word means changing the number there.
 */
#include "sql_dialect.h"

namespace wedit {

namespace {

// Keywords in alphabetical order, as the language defines them.
constexpr const char* Keywords =
    "absolute add address after all alter and any as asc at atomic audit autoincrement before begin "
    "between binary bit break bufferpool by cache call cascade case cast changes char check "
    "checkpoint close cluster column comment commit concat confirm connect connection consolidate "
    "constraint continue convert create cross current cursor data database datatype date dba dbspace "
    "decimal declare default delete delimited desc distinct do double drop dsetpass dynamic each "
    "editproc else elseif encrypted end endif erase escape escapes every exception exclusive exec "
    "execute exists external false fetch fieldproc first float for foreign format freepage from full "
    "function global grant group having hold holdlock identified identity if immediate in index inner "
    "inout insensitive insert instead integer into is isolation join key last leave left level like "
    "load local lock log long loop match membership message mode modify name named natural new next "
    "no noholdlock nonclustered none not null numeric of off old on only open optimizer option or "
    "order others out outer output part passthrough pctfree precision prepare preserve primary print "
    "prior priqty privileges procedure publication publish publisher quotes raiserror read readtext "
    "real received recompile references referencing relative release remote rename replicate "
    "rereceive resend reset resignal resolve resource restrict result resume return returns revoke "
    "right rollback row rows save savepoint schedule scroll secqty select send sent server set share "
    "signal smallint some sqlcode sqlid sqlstate start statement statistics stogroup stop strip "
    "subpages subscribe subscription subtransaction synchronization synchronize syntax_error table "
    "temporary then time timestamp timezone tinyint to top transaction trigger true truncate tsequal "
    "type union unique unknown unload update use user using validate validproc value values varbinary "
    "varchar variable varying vcat verify view when where while with work writetext";

// Type names such as date, time, decimal and varchar stand in Keywords instead, and a word may be
// in one list only. "DateTime date" therefore gives a data type of 8 characters, a blank and a
// keyword of 4.
constexpr const char* DataTypes = "datetime money smalldatetime smallmoney";

// The row order fixes the style numbers, here 0 to 13; there is no row for enumerations because
// that switch is off. Besides letters, "@" may start a word, while "#" and "$" may only continue
// one: "x#1" is one identifier, but "$abc" is an invalid character followed by an identifier. "%"
// and "-" may continue a word too; at the start of an element "%" opens a line comment, and "-"
// stays a symbol unless a second "-" makes it a comment. With the first switch off, "12abc" is an
// integer of 2 characters and an identifier of 3.
DialectRules sqlRules() {
  return DialectRules{
      {
          {u"White space", DefaultColor, DefaultColor},
          {u"Quillon keyword", rgb(0, 0, 255), DefaultColor},
          {u"Quillon datatype", rgb(0, 0, 255), DefaultColor},
          {u"Decimal integer", rgb(0, 0, 255), DefaultColor},
          {u"Real", rgb(0, 0, 255), DefaultColor},
          {u"Date", rgb(0, 0, 255), DefaultColor},
          {u"Time", rgb(0, 0, 255), DefaultColor},
          {u"String", rgb(0, 128, 0), DefaultColor},
          {u"Brackets and other symbols", DefaultColor, DefaultColor},
          {u"Invalid text", rgb(255, 255, 0), rgb(128, 0, 0)},
          {u"Identifier", DefaultColor, DefaultColor},
          {u"Goto Label", rgb(0, 0, 255), DefaultColor},
          {u"Comment", rgb(0, 128, 0), DefaultColor},
          {u"Incomplete string", rgb(255, 0, 0), DefaultColor},
      },
      Keywords,
      DataTypes,
      u"!#&()*+,:;<=>?[]^{|}~",
      u"@",
      u"#$%-@_",
      {
          {u'"', Role::DoubleQuoted, style::IncompleteString},
          {u'\'', Role::SingleQuoted, style::IncompleteString},
          {u'%', Role::LineComment, style::Comment},
          {u'-', Role::AfterDash, style::Symbol},
          {u'.', Role::AfterDot, style::Symbol},
          {u'/', Role::AfterSlash, style::Symbol},
      },
      false,  // a letter after a number starts the next element
      false,  // no enumeration literals
      false,  // no line continuation
      false,  // the editor may yield inside a comment
  };
}

}  // namespace

// Construction happens once, on the first call, and is thread-safe by the rules of C++. Callers
// get a reference to the same constant object, which they must not delete.
const Dialect& sqlDialect() {
  static const Dialect dialect(sqlRules());
  return dialect;
}

}  // namespace wedit
