// Tool log, deploy-log summary and compiler output records, as the tools write them.
#include <gtest/gtest.h>

#include "LogRecords.h"

namespace {

// Returns the first parameter of that name. The text for a missing one differs from an empty
// value, so a test can tell the two apart.
std::u16string param(const ObjectLink& link, const std::u16string& name) {
  for (const auto& [n, v] : link.Parameters)
    if (n == name)
      return v;
  return u"(absent)";
}

// Joins the names in stored order with a blank after each, so one comparison checks which
// parameters exist and how they are ordered. Expected texts therefore end in a blank.
std::u16string names(const ObjectLink& link) {
  std::u16string all;
  for (const auto& p : link.Parameters)
    all += p.first + u" ";
  return all;
}

// Thirteen fields, of which the ninth, at index 8, has a comma of its own between its parentheses.
// Splitting at every comma would give 14.
const char16_t* kToolLine =
    u"System,Window,DDE is not supported,Window,w_main,cb_ok,clicked,of_x,of_x(int a, int b),12,x,y,C:\\app\\shop.zvl";

TEST(ToolLog, ARecordWithAPrototypeHoldingCommas) {
  ToolLogRecord r;
  ASSERT_TRUE(ParseToolLogRecord(kToolLine, r));
  EXPECT_EQ(u"of_x(int a, int b)", r.Fields[8]);
  EXPECT_EQ(u"C:\\app\\shop.zvl", r.Fields[12]);
  ObjectLink link = BuildToolLogLink(r);
  EXPECT_EQ(u"Window", link.Kind);
  EXPECT_EQ(u"path action parentType entry control event function functionproto line ", names(link));
  // The comma gets a blank after it and the blank already there stays, hence two blanks before
  // "int b".
  EXPECT_EQ(u"of_x ( int a,  int b )", param(link, u"functionproto"));
  // A first field of "System" selects the first format, which takes only the third field. The
  // fields x and y show up neither here nor in the link.
  EXPECT_EQ(u"C:\\app\\shop.zvl(w_main).cb_ok.clicked.of_x.12  system: DDE is not supported",
            FormatToolLogMessage(r, u"system: %s", u"%s|%s|%s"));
}

TEST(ToolLog, BlankFieldsAndOtherClasses) {
  ToolLogRecord r;
  // A field holding one blank still counts towards the thirteen, but the message and the link both
  // leave it out.
  ASSERT_TRUE(ParseToolLogRecord(u"Lattica,DataControl,Crosstab,Window,w_main, , , , ,3, , ,shop.zvl", r));
  // Other classes use the second format, filled with fields 1, 2 and 0 in that order.
  EXPECT_EQ(u"shop.zvl(w_main).3  DataControl|Crosstab|Lattica", FormatToolLogMessage(r, u"%s", u"%s|%s|%s"));
  EXPECT_EQ(u"path action parentType entry line ", names(BuildToolLogLink(r)));
}

TEST(ToolLog, OnlyThirteenFieldsMakeARecord) {
  // In the last line a plain split would find 8 + 1 + 4 = 13 fields and accept it. It fails
  // because commas after an open parenthesis do not separate.
  const char16_t* lines[] = {
      u"a,b,c,d,e,f,g,h,i,j,k,l",          // 12
      u"a,b,c,d,e,f,g,h,i),j,k,l,m,n",    // 14
      u"",
      u",,,,",
      u"a,b,c,d,e,f,g,h,of_x(int a,j,k,l,m",  // the prototype swallows the rest
  };
  for (const char16_t* line : lines) {
    ToolLogRecord r;
    EXPECT_FALSE(ParseToolLogRecord(line, r)) << std::u16string(line).size();
  }
  // Neighbouring commas act as one separator, and those at the ends add nothing, so a to m are 13
  // fields. An empty field must be written as a blank to keep its place.
  ToolLogRecord r;
  EXPECT_TRUE(ParseToolLogRecord(u",a,,b,c,d,e,f,g,h,i),j,k,l,m,", r)) << "extra commas give no field";
}

TEST(Prototype, FormsForTheLink) {
  // Blanks are set around the parentheses and after a comma. Without an opening parenthesis
  // followed by a closing one the result is empty, also when both exist in the wrong order.
  const struct {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"of_a(int a,string b)", u"of_a ( int a, string b )"},
               {u"of_b(long x)", u"of_b ( long x )"},
               {u"of_c()", u"of_c ( )"},
               {u"no parenthesis", u""},
               {u"open(only", u""},
               {u"close)only(", u""}};
  for (const auto& c : cases)
    EXPECT_EQ(c.out, FormatPrototypeForLink(c.in)) << std::u16string(c.in).size();
}

TEST(DeployLog, Records) {
  // Unlike in the tool log, empty fields between separators keep their place: the six colons after
  // the first f_calc stand for two empty fields. The message normally sits at index 11; here a
  // further field follows it and replaces "bad".
  DeployLogRecord r = ParseDeployLogRecord(u"shop.zvl::GlobalFunction::f_calc::::::f_calc::f_calc(int a)::7::x::y::Error::bad::worse");
  EXPECT_EQ(u"shop.zvl(f_calc).f_calc.7  Error: worse", FormatDeployLogMessage(r)) << "the last field wins";
  ObjectLink link = BuildDeployLogLink(r);
  // GlobalFunction is turned into the link kind Function, while Window below stays as it is.
  EXPECT_EQ(u"Function", link.Kind);
  EXPECT_EQ(u"path action parentType entry line function functionproto ", names(link));
  EXPECT_EQ(u"f_calc ( int a )", param(link, u"functionproto"));

  // Only two fields are present. The fixed punctuation of the message is still written, with
  // nothing between.
  DeployLogRecord shortLine = ParseDeployLogRecord(u"lib.zvl::Window");
  EXPECT_EQ(u"lib.zvl().  : ", FormatDeployLogMessage(shortLine)) << "missing fields stay empty";
  EXPECT_EQ(u"Window", BuildDeployLogLink(shortLine).Kind);
}

TEST(DeployLog, SummarySections) {
  const char16_t* lines[] = {u"Compiling...",
                             u"Error Summary : 2",
                             u"-----",
                             u"a.zvl::Window::w::::::::::1::::::E::one",
                             u"",
                             u"b.zvl::Window::w::::::::::2::::::E::two",
                             u"after the section",
                             u"Warning Summary : 0",
                             u"not a record",
                             u"Warning Summary : 1",
                             u"-----",
                             u"c.zvl::Menu::m::::::::::3::::::W::three"};
  // Take remembers the current section between calls, so one object must see the lines in file
  // order.
  DeployLogSummaries summaries;
  std::u16string kinds;
  for (const char16_t* line : lines)
    kinds += u"-EW"[summaries.Take(line)];
  EXPECT_EQ(u"---E-E-----W", kinds);
}

TEST(CompilerOutput, Lines) {
  // The place of the word "error" matters: the same CS0006 text is an ordinary error after a file
  // position, but a missing extensions library when it begins the line.
  const struct {
    const char16_t* line;
    CompilerLine kind;
  } cases[] = {
      {u"app.cs(3,9): error CS1002: ; expected", CompilerLine::Error},
      {u"app.cs(3,9): error CS0006: Metadata file 'System.Web.Extensions.dll' could not be found", CompilerLine::Error},
      {u"error CS0006: Metadata file 'System.Web.Extensions.dll' could not be found", CompilerLine::MissingWebExtensions},
      {u"error CS1548: Cryptographic failure while signing assembly 'x'", CompilerLine::SigningFailed},
      {u"app.cs(1,1): warning CS0168: unused", CompilerLine::Other},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.kind, ClassifyCompilerLine(c.line)) << std::u16string(c.line).size();
}

TEST(TextFiles, LinesKeepTheirLastCharacter) {
  // Both CR LF and a lone LF end a line, and two LF in a row give an empty line between them.
  EXPECT_EQ((std::vector<std::u16string>{u"one", u"two", u"", u"last"}), TextFileLines(u"one\r\ntwo\n\nlast"));
  // An overlong line is cut, so the first entry holds 1023 of the 2000 characters.
  EXPECT_EQ(std::u16string(1023, u'x'), TextFileLines(std::u16string(2000, u'x'))[0]);
  EXPECT_EQ(u"abc", FirstLinePart(u"abc\rdef\n"));
}

}  // namespace
