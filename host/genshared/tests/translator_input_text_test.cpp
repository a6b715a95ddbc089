// The translator's input files as both .NET targets have them written.
#include <gtest/gtest.h>

#include <string>

#include "TranslatorInputText.h"
#include "zv/utf8.h"

namespace {

// Comparing as UTF-8 lets the expected texts be plain narrow literals.
std::string utf8(const std::u16string& text) { return zv::Utf8FromWide(text); }

TEST(ProjectInfoText, EveryFieldHasItsLine) {
  // Kind and Manifest are left unset: Kind must then come out as WebForm, and Manifest must still
  // get its line, with nothing after the equals sign.
  ProjectInfoValues v;
  v.LibraryList = u"C:\\p\\a.zvl;C:\\p\\b.zvl";
  v.TargetBaseName = u"shop";
  v.DebugBuild = true;
  v.EnableDebugSymbol = true;
  v.DashesInIdentifiers = true;
  v.OutputFolder = u"C:\\p_build\\shop";
  v.ReferenceAssemblies = u"C:\\r\\one.dll;C:\\r\\two.dll";
  v.VirtualDirectoryName = u"shop";
  v.IsFullBuild = true;
  v.StrongnameKeyfile = u"C:\\keys\\shop.snk";
  v.DelaySignOnly = true;
  v.KeyContainerName = u"container";
  v.SecurityFile = u"C:\\p_build\\shop\\securityperms.txt";
  // The whole text is compared, so the order of the lines, their CR LF ends and the flags written
  // as 1 are fixed here too.
  EXPECT_EQ("Kind=WebForm\r\nLibraryList=C:\\p\\a.zvl;C:\\p\\b.zvl\r\nTargetBaseName=shop\r\nDebugBuild=1\r\n"
            "DebugSymbols=1\r\nDashesInIdentifiers=1\r\nOutputFolder=C:\\p_build\\shop\r\n"
            "ReferenceAssemblies=C:\\r\\one.dll;C:\\r\\two.dll\r\nVirtualDirectoryName=shop\r\nManifest=\r\n"
            "FullBuild=1\r\nKeyFile=C:\\keys\\shop.snk\r\nDelaySign=1\r\nKeyContainer=container\r\n"
            "SecurityFile=C:\\p_build\\shop\\securityperms.txt\r\n",
            utf8(ProjectInfoText(v)));
}

TEST(ProjectInfoText, ValuesStayOnTheirLine) {
  ProjectInfoValues v;
  v.Kind = kProjectKindWinForm;
  // A line break inside a value would start a second Kind line. Both break characters must be
  // dropped, which joins the rest into lineKind=WebForm on the KeyContainer line.
  v.KeyContainerName = u"line\r\nKind=WebForm";
  v.Manifest = u"1;asInvoker;false";
  const std::string text = utf8(ProjectInfoText(v));
  // Position 0 means the text begins with this line; the searches below start with a line break to
  // pin each name to the start of its line.
  EXPECT_EQ(0u, text.find("Kind=WinForm\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nKeyContainer=lineKind=WebForm\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nManifest=1;asInvoker;false\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\nDebugBuild=0\r\nDebugSymbols=0\r\nDashesInIdentifiers=0\r\n"));
}

// Every name, whatever its letters, reaches the translator as it is.
TEST(ProjectInfoText, FileIsUtf16AfterAByteOrderMark) {
  // The last character before the line end lies beyond U+FFFF and takes two UTF-16 units, so the
  // text's size counts units, not characters.
  const std::u16string text = u"OutputFolder=C:\\\u041f\u0440\u043e\u0435\u043a\u0442 \u00e4\U0001F600\r\n";
  const std::string bytes = Utf16FileBytes(text);
  // Two bytes of mark, then two for each unit.
  ASSERT_EQ(2 + 2 * text.size(), bytes.size());
  EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
  std::u16string back;
  // Puts each unit together low byte first, as the mark FF FE announces. The casts to unsigned
  // char keep bytes from 0x80 up from being sign-extended into the other half.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    back += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  EXPECT_EQ(text, back);
}

TEST(AssemblyInfoSource, HoldsEveryValueAndTheSigning) {
  // The first value must appear as both title and product. Quotes and backslashes come out escaped
  // for a string literal, and the line break in the description is dropped: A\B, CR LF, C becomes
  // A\\BC.
  AssemblyInfoValues v{u"Sh\u00f6p", u"ACME \"Ltd\"", u"A\\B\r\nC", u"(c) 2026", u"1.2.3.4", u"5.6.7.8", u"9.10.11.12", true};
  const std::string text = utf8(AssemblyInfoSource(v));
  for (const char* line : {"[assembly: AssemblyTitle(\"Sh\xc3\xb6p\")]\r\n", "[assembly: AssemblyProduct(\"Sh\xc3\xb6p\")]\r\n",
                           "[assembly: AssemblyCompany(\"ACME \\\"Ltd\\\"\")]\r\n",
                           "[assembly: AssemblyDescription(\"A\\\\BC\")]\r\n",
                           "[assembly: AssemblyCopyright(\"(c) 2026\")]\r\n", "[assembly: AssemblyVersion(\"1.2.3.4\")]\r\n",
                           "[assembly: AssemblyFileVersion(\"5.6.7.8\")]\r\n",
                           "[assembly: AssemblyInformationalVersion(\"9.10.11.12\")]\r\n", "// Signed:"})
    EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
  v.SignAssembly = false;
  EXPECT_NE(std::string::npos, utf8(AssemblyInfoSource(v)).find("// Not signed.\r\n"));
  // The literal is split after BF because a hex escape takes every hex digit that follows, and the
  // letter a is one.
  EXPECT_EQ("\xEF\xBB\xBF" "a\xc3\xa4", Utf8SourceBytes(u"a\u00e4"));
}

}  // namespace
