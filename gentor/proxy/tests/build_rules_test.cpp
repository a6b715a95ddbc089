// The build's naming and checking rules, and the status report, as tables of cases.
#include <gtest/gtest.h>

#include <string>

#include "ProxyBuildRules.h"
#include "ProxyStatusReport.h"
#include "ProxyTexts.h"

namespace {

// A ws_ prefix and a warning are separate outcomes. Reserved words and type names get both, so
// u"end" becomes ws_end with a warning. Names that merely start with an unsuitable character are
// prefixed silently, as u"1digit" becomes ws_1digit. The reserved word check ignores case and
// looks at the name after separators were mapped; a longer word such as u"ends" is left alone.
TEST(BuildRules, ProxyNames) {
  struct Case {
    const char* name;
    std::u16string in, out;
    bool warned;
  } cases[] = {
      {"plain", u"CalcSoap", u"CalcSoap", false},
      {"keyword", u"end", u"ws_end", true},
      {"keyword in capitals", u"End", u"ws_End", true},
      {"type name", u"unsignedint", u"ws_unsignedint", true},
      {"separators", u"a.b/c\\d", u"a_b_c_d", false},
      {"becomes a keyword only after mapping", u"_debug", u"ws__debug", true},
      {"prefix of a keyword", u"ends", u"ends", false},
      {"blank, colon, brackets and quotes", u"ws_Port 1:x(\"y\")", u"ws_Port_1_x__y__", false},
      {"letters beyond ASCII stay", u"Dienst_Größe", u"Dienst_Größe", false},
      {"a control character", u"a\tb", u"a_b", false},
      {"a leading digit", u"1digit", u"ws_1digit", false},
      {"a leading character that only goes on a name", u"-op", u"ws_-op", false},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that text from an earlier row cannot pass for a warning of this
    // one.
    std::u16string warning;
    EXPECT_EQ(BuildProxyName(c.in, &warning), c.out) << c.name;
    EXPECT_EQ(!warning.empty(), c.warned) << c.name;
    if (c.warned) {
      // The warning has to quote the new name, 'ws_end' rather than 'end', because that is the
      // name the user will meet in the generated code.
      EXPECT_NE(warning.find(u"'" + c.out + u"'"), std::u16string::npos) << c.name;
    }
  }
  // Reserved words and type names are two separate lookups, both ignoring case: string is not a
  // reserved word, while DateTime is found as a type name. The expected answers are exactly 1 and
  // 0.
  EXPECT_EQ(IsQuillonReservedWord(u"WITHIN"), 1);
  EXPECT_EQ(IsQuillonReservedWord(u"string"), 0);
  EXPECT_EQ(IsQuillonTypeName(u"DateTime"), 1);
}

// The characters on both sides of a match decide. A blank or a bracket ends the word, while a
// letter or an underscore continues it, so tns__Point is not named by tns__PointList or
// my_tns__Point. An empty identifier has to be turned down explicitly, since a plain substring
// search would find it at position 0.
TEST(BuildRules, NamesIdentifierAsAWholeWord) {
  struct Case {
    const char16_t* source;
    const char16_t* identifier;
    bool named;
  } cases[] = {
      {u"tns__Point p", u"tns__Point", true},
      {u"function tns__Point f()", u"tns__Point", true},
      {u"tns__PointList p", u"tns__Point", false},
      {u"my_tns__Point p", u"tns__Point", false},
      {u"x[] = tns__Point[]", u"tns__Point", true},
      {u"tns__Point", u"", false},
  };
  // The rows have no name, so a failure prints the length of the source instead. The lengths 12,
  // 23, 16, 15, 18 and 10 all differ and identify the row; a new row should keep that so.
  for (const Case& c : cases)
    EXPECT_EQ(NamesIdentifier(c.source, c.identifier), c.named) << std::u16string(c.source).size();
}

// A result of 0 means the path is acceptable, otherwise it is the id of the text to show. An empty
// path has its own id instead of counting as a missing extension. The extension is compared
// without case and only in the last path part, so the .zvl in C:\lib.zvl\proxies does not count.
TEST(BuildRules, DeploymentLibrary) {
  struct Case {
    const char* name;
    std::u16string library;
    int problem;
  } cases[] = {
      {"plain", u"C:\\lib\\proxies.zvl", 0},
      {"capitals", u"C:\\lib\\PROXIES.ZVL", 0},
      {"empty", u"", TextNoDeploymentLibrary},
      {"no extension", u"C:\\lib\\proxies", TextLibraryExtension},
      {"dot only in a folder", u"C:\\lib.zvl\\proxies", TextLibraryExtension},
      {"other extension", u"C:\\lib\\proxies.zvd", TextLibraryExtension},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DeploymentLibraryProblem(c.library), c.problem) << c.name;
}

// Validity, entry name and warning vary independently. A module list is valid yet has no entry
// name, and a header without a dot is invalid yet gives no warning, so a caller cannot derive one
// result from another.
TEST(BuildRules, SourceChecks) {
  // Longer than the 100 characters a warning quotes, so the cut becomes visible. It has to outlive
  // the table, because the "other text" row keeps only a pointer into it.
  const std::u16string longText(150, u'x');
  struct Case {
    const char* name;
    const char16_t* text;
    bool valid;
    std::u16string entry;
    bool warned;
  } cases[] = {
      {"object", u"$ZVExportHeader$ws_calc.srx\nglobal type ws_calc from NonVisualObject\n", true, u"ws_calc.srx", false},
      {"header only", u"$ZVExportHeader$point.srs", true, u"point.srs", false},
      {"short suffix stops at the line end", u"$ZVExportHeader$a.b\r\nbody", true, u"a.b", false},
      {"no dot", u"$ZVExportHeader$nodot\nbody", false, u"", false},
      {"module list", u"/* Ordered list of files generated for module: x */", true, u"", false},
      {"other text", longText.c_str(), false, u"", true},
      {"null", nullptr, false, u"", false},
  };
  for (const Case& c : cases) {
    const SourceCheck check = CheckProxySource(c.text);
    EXPECT_EQ(check.Valid, c.valid) << c.name;
    EXPECT_EQ(check.EntryName, c.entry) << c.name;
    EXPECT_EQ(!check.Warning.empty(), c.warned) << c.name;
  }
  const std::u16string warning = InvalidSourceWarning(longText);
  // Of the 150 characters the first 100 are quoted, followed by the spaced dots. A text that fits,
  // like u"short", is quoted whole and gets no dots.
  EXPECT_EQ(warning, std::u16string(ProxyText(TextInvalidSource)) + std::u16string(100, u'x') + u". . .");
  EXPECT_EQ(InvalidSourceWarning(u"short"), std::u16string(ProxyText(TextInvalidSource)) + u"short");
  // The body begins after the first line break, so just the header line is dropped. A header with
  // no line break has an empty body and is not itself taken for source.
  EXPECT_EQ(EntryBody(u"$ZVExportHeader$a.srx\nline 1\nline 2"), u"line 1\nline 2");
  EXPECT_EQ(EntryBody(u"$ZVExportHeader$a.srx"), u"");
  EXPECT_EQ(EntryStem(u"ws_calc.srx"), u"ws_calc");
  // The log stem turns the dot into an underscore instead of cutting the extension off, so the
  // entry's type stays visible in the log name.
  EXPECT_EQ(EntryLogStem(u"ws_calc.srx"), u"ws_calc_srx");
}

// Files a fatal compile leaves behind are named after the entry: only a plain name may be used.
TEST(BuildRules, PlainFileNames) {
  // Windows reserves device names even with an extension or a blank behind them, so NUL.srx and
  // "aux .srx" are refused, while console.srx merely begins like one. A colon can mean a drive or
  // a stream, and a trailing dot is dropped by Windows, which would give a file of another name
  // than the one checked.
  struct Case {
    const char* name;
    std::u16string text;
    bool plain;
  } cases[] = {
      {"object", u"ws_calc.srx", true},
      {"log", u"ws_calc_srx.log", true},
      {"parent", u"..", false},
      {"climbing", u"..\\..\\windows\\x.srx", false},
      {"forward slash", u"a/b.srx", false},
      {"drive", u"C:x.srx", false},
      {"stream", u"a.srx:evil", false},
      {"device", u"NUL.srx", false},
      {"device alone", u"com1", false},
      {"device with blank", u"aux .srx", false},
      {"device-like", u"console.srx", true},
      {"trailing dot", u"a.srx.", false},
      {"empty", u"", false},
      {"control", std::u16string(u"a\x01.srx"), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsPlainFileName(c.text), c.plain) << c.name;
}

// The sign of the count tells a failed request (-1) from one that succeeded but brought no files
// (0).
TEST(BuildRules, NoFilesMessages) {
  struct Case {
    const char* name;
    std::int32_t count;
    std::u16string error;
    int id;
  } cases[] = {
      {"failed with text", -1, u"timeout", TextNoFilesFromServer},
      {"failed without text", -1, u"", TextNoFilesFromServerUnknown},
      {"empty with text", 0, u"no port", TextNoFiles},
      {"empty without text", 0, u"", TextNoFilesUnknown},
  };
  for (const Case& c : cases) {
    const std::u16string message = NoFilesMessage(c.count, u"Calc_CalcSoap", c.error);
    EXPECT_NE(message.find(u"'Calc_CalcSoap'"), std::u16string::npos) << c.name;
    // A remaining placeholder would mean that the chosen text has more places than values were
    // supplied.
    EXPECT_EQ(message.find(u"%s"), std::u16string::npos) << c.name << ": every value is filled";
    EXPECT_NE(message.find(c.error), std::u16string::npos) << c.name;
  }
  EXPECT_NE(NoFilesMessage(0, u"S_P", u"e").find(u"Web Service error code: ''"), std::u16string::npos);
}

// Compares the entire layout, so order, blank lines and tabs are all part of the contract. Two
// ports added separately for Calc come out under one service heading, and a service added without
// a port prints as selected entirely. The overwrite setting is left at its default and must read
// No.
TEST(StatusReport, SettingsSelectionAndMessages) {
  ZVGWPGServerInfo info;
  info.DeploymentLibrary = u"C:\\lib\\p.zvl";
  info.ClearLibrary = 1;
  info.WsdlLocation = u"file://C:\\a.wsdl";
  info.UseDotNet = 1;
  // Only the last path part, calc.dll, may appear in the report.
  info.AssemblyPath = u"C:\\bin\\calc.dll";
  ZVGWPGSelectionList selection;
  selection.Add(u"Calc", u"P1", u"N1", true);
  selection.Add(u"Calc", u"P2", u"N2", true);
  selection.AddService(u"Other", true);
  ZVGStringList messages;
  messages.Add(u"first problem");
  const std::u16string report = BuildStatusReport(info, selection, messages);
  const std::u16string expected =
      u"Web Service Generator Project Status\r\n\r\nDeployment ZVL:  C:\\lib\\p.zvl\r\n\r\nClear ZVL on build:  Yes"
      u"\r\n\r\nConfirm overwrites:  No\r\n\r\nWSDL location:  file://C:\\a.wsdl\r\n\r\nUse .NET engine:  Yes"
      u"\r\n\r\nAssembly name:  calc.dll\r\n\r\nServices selected :\r\n\tService Calc:\r\n\t\tP1\r\n\t\tP2"
      u"\r\n\tService Other:\r\n\t\tEntire Service Selected\r\n\r\nGeneration Errors:\r\n\tfirst problem";
  EXPECT_EQ(report, expected);
}

TEST(StatusReport, LongSettingsGrowAndMessagesAreCut) {
  ZVGWPGServerInfo info;
  // Settings are never shortened: this location exceeds the report's usual room and must still
  // appear whole.
  info.WsdlLocation = u"https://127.0.0.1/" + std::u16string(5000, u'a');  // longer than the room
  ZVGWPGSelectionList selection;
  ZVGStringList messages;
  messages.Add(u"lost");
  const std::u16string report = BuildStatusReport(info, selection, messages);
  EXPECT_NE(report.find(std::u16string(5000, u'a')), std::u16string::npos);
  // The settings have already used up the room, so the message is replaced by the closing mark.
  EXPECT_EQ(report.substr(report.size() - 5), u"\r\n...");

  // With a short location the settings fit again, and the messages alone cause the overflow: 100
  // of them with 100 characters make 10000, far beyond the limit of 2048.
  info.WsdlLocation = u"x";
  messages.RemoveAll();
  for (int i = 0; i < 100; ++i)
    messages.Add(std::u16string(100, u'm').c_str());
  const std::u16string cut = BuildStatusReport(info, selection, messages);
  // The five extra characters are the closing mark, a line break and three dots, which may go
  // beyond the limit.
  EXPECT_LE(cut.size(), 2048u + 5u);
  EXPECT_EQ(cut.substr(cut.size() - 5), u"\r\n...");
}

}  // namespace
