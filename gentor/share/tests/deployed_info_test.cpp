// The deployed-information elements written into the stand-in's XML document (Windows' XML DOM
// under Wine), saved, loaded into a new document and read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DeployedInfoXml.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

// Owns one reference and releases it at the end of its scope. Initialising it in braces from a raw
// pointer takes over that reference without an AddRef. It must not be copied, as both copies would
// release the same object.
template <typename T>
struct Ref {
  T* p = nullptr;
  ~Ref() {
    if (p)
      p->Release();
  }
  // Does not release what is already held, so a Ref is filled through this only while it is empty.
  T** out() { return &p; }
  T* operator->() const { return p; }
};

// GetTempPathW returns a folder that ends in a backslash, so the name can be appended directly.
std::wstring tempFile(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + name;
}

// Packs the calendar fields into one 64-bit count of 100-nanosecond steps since 1601, with no time
// zone conversion.
ZVFileTime fileTimeOf(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s, WORD ms) {
  // The 0 in third place is the day of the week, which SystemTimeToFileTime ignores.
  SYSTEMTIME st{y, mo, 0, d, h, mi, s, ms};
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  // The cast has to come before the shift, because shifting a 32-bit DWORD by 32 is undefined.
  return (static_cast<ZVFileTime>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Uses two documents, so that what a test reads back comes from the file and not from nodes still
// in memory from writing.
class DeployedInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Needed only to create the documents. It is released when SetUp returns, while both documents
    // live on in the fixture.
    Ref<ZVIXmlDocumentFactory> factory;
    ASSERT_EQ(ZV_OK, ZVXmlCreateDocument(factory.out()));
    ASSERT_EQ(ZV_OK, factory->CreateDocument(doc_.out()));
    ASSERT_EQ(ZV_OK, factory->CreateDocument(loaded_.out()));
  }
  // An element built from XML text, loaded through a file as the readers meet it.
  ZVIXmlElement* parse(const std::string& xml) {
    std::wstring path = tempFile(L"zv-element.xml");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
    // The file was opened with share mode 0, so it has to be closed before Load can open it.
    // Closing also comes after the write, so the reader meets the whole text.
    CloseHandle(file);
    CZV_String p(zv::u16(path.c_str()));
    EXPECT_EQ(ZV_OK, loaded_->Load(p.Get())) << xml;
    // The caller owns the returned reference and puts it into a Ref.
    ZVIXmlElement* root = nullptr;
    loaded_->GetRoot(&root);
    return root;
  }

  Ref<ZVIXmlDocument> doc_;
  Ref<ZVIXmlDocument> loaded_;
};

TEST_F(DeployedInfoTest, WrittenSavedLoadedAndReadBack) {
  CZV_String v(u"1.0"), enc(u"UTF-8"), yes(u"yes");
  ASSERT_EQ(ZV_OK, doc_->CreateDeclaration(v.Get(), enc.Get(), yes.Get()));
  Ref<ZVIXmlElement> root;
  CZV_String rootName(u"ZVProject");
  ASSERT_EQ(ZV_OK, doc_->SetRoot(rootName.Get(), root.out()));
  // The order of these writes fixes the indexes used after loading: Empty is child 0, Markup 1,
  // Flag 2, Number 3, DllFile 4, the configuration 5 and the version 6.
  XmlWriteTextElement(doc_.p, root.p, u"Empty", CZV_String(u""));
  XmlWriteTextElement(doc_.p, root.p, u"Markup", CZV_String(u"a<b & \"c\" é"));
  // Writes 2 rather than 1 to show that a non-zero flag comes back as exactly 1.
  XmlWriteBoolElement(doc_.p, root.p, u"Flag", 2);
  XmlWriteIntElement(doc_.p, root.p, u"Number", -42);
  // A leap day with 900 milliseconds: the day has to survive, and the fraction has to be dropped
  // without rounding the second up to 60.
  XmlWriteFileItem(doc_.p, root.p, u"DllFile", CZV_String(u"native.dll"), fileTimeOf(2024, 2, 29, 23, 59, 59, 900));
  ConfigSettingList settings{{CZV_String(u"ZVTrace"), CZV_String(u"enabled")}, {CZV_String(u"Mine"), CZV_String(u"x&y")}};
  XmlWriteConfiguration(doc_.p, root.p, settings);
  CZV_String texts[6] = {CZV_String(u"Shop"), CZV_String(u""), CZV_String(u"(c)"), CZV_String(u"Quentor"),
                         CZV_String(u"1.2"), CZV_String(u"1.3")};
  const CZV_String* textList[6] = {&texts[0], &texts[1], &texts[2], &texts[3], &texts[4], &texts[5]};
  // Parts of different lengths show that each number is written in full, giving 2.10.300.4000.
  const std::int32_t assembly[4] = {2, 10, 300, 4000};
  XmlWriteVersion(doc_.p, root.p, textList, assembly);

  std::wstring path = tempFile(L"zv-deployed.xml");
  CZV_String file(zv::u16(path.c_str()));
  ASSERT_EQ(ZV_OK, doc_->Save(file.Get(), enc.Get()));
  std::string bytes;
  {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4096];
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, so the loop has to test the count as
    // well as the result.
    while (ReadFile(h, buffer, sizeof(buffer), &read, nullptr) && read)
      bytes.append(buffer, read);
    CloseHandle(h);
  }
  EXPECT_NE(std::string::npos, bytes.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << bytes;
  // The bytes C3 A9 are é in UTF-8. The quotation marks stay as they are, since text content needs
  // no escape for them.
  EXPECT_NE(std::string::npos, bytes.find("a&lt;b &amp; \"c\" \xC3\xA9")) << "UTF-8 with standard escaping";

  ASSERT_EQ(ZV_OK, loaded_->Load(file.Get()));
  Ref<ZVIXmlElement> back;
  ASSERT_EQ(ZV_OK, loaded_->GetRoot(back.out()));
  std::int32_t count = 0;
  back->GetChildCount(&count);
  ASSERT_EQ(7, count);
  // Returns a raw pointer with its reference. The Ref objects below take it over, so each child is
  // fetched only once.
  auto child = [&](int i) {
    ZVIXmlNode* node = nullptr;
    back->GetChild(i, &node);
    return node;
  };
  // Starts with text so that reading the empty element has to clear it; a reader that skipped
  // empty elements would leave "unchanged".
  CZV_String text(u"unchanged");
  Ref<ZVIXmlNode> empty{child(0)}, markup{child(1)}, flag{child(2)}, number{child(3)}, item{child(4)},
      config{child(5)}, version{child(6)};
  XmlReadText(empty.p, text);
  EXPECT_EQ(u"", std::u16string(text.GetText()));
  XmlReadText(markup.p, text);
  EXPECT_EQ(u"a<b & \"c\" é", std::u16string(text.GetText()));
  std::uint8_t b = 0;
  XmlReadBool(flag.p, b);
  EXPECT_EQ(1, b);
  std::int32_t n = 0;
  XmlReadInt(number.p, n);
  EXPECT_EQ(-42, n);
  ZVSystemTime time{};
  CZV_String name;
  ASSERT_TRUE(XmlReadFileItem(item.p, name, time));
  EXPECT_EQ(u"native.dll", std::u16string(name.GetText()));
  EXPECT_EQ(2024, time.Year);
  EXPECT_EQ(29, time.Day);
  EXPECT_EQ(59, time.Second) << "milliseconds are lost";
  EXPECT_EQ(0, time.Milliseconds);

  Ref<ZVIXmlNode> second;
  // Index 1 is the second setting, Mine with the value x&y, whose ampersand had to be escaped in
  // the file.
  config->GetChild(1, second.out());
  Ref<ZVIXmlElement> secondItem;
  second->AsElement(secondItem.out());
  ZVIString* value = nullptr;
  CZV_String valueName(u"Value");
  ASSERT_EQ(ZV_OK, secondItem->GetAttribute(valueName.Get(), &value));
  CZV_String valueText;
  valueText.Attach(value);
  EXPECT_EQ(u"x&y", std::u16string(valueText.GetText()));

  Ref<ZVIXmlNode> assemblyElement;
  // The six texts take indexes 0 to 5, so the assembly version is child 6.
  version->GetChild(6, assemblyElement.out());
  XmlReadText(assemblyElement.p, text);
  EXPECT_EQ(u"2.10.300.4000", std::u16string(text.GetText()));
  DeleteFileW(path.c_str());
}

// TRUE and True read as 1, while yes, 1 and empty text read as 0. Numbers take an optional sign
// and the leading digits: 12abc gives 12, +7 after a space gives 7 and empty text gives 0.
TEST_F(DeployedInfoTest, ValuesAsRead) {
  Ref<ZVIXmlElement> root{parse(
      "<r><a>TRUE</a><a>True</a><a>yes</a><a>1</a><a></a>"
      "<n>12abc</n><n>-3</n><n></n><n> +7</n></r>")};
  const std::uint8_t bools[] = {1, 1, 0, 0, 0};
  for (int i = 0; i < 5; ++i) {
    Ref<ZVIXmlNode> node;
    root->GetChild(i, node.out());
    // Neither 0 nor 1, so a reader that leaves the value alone fails the check. The 99 below does
    // the same for numbers.
    std::uint8_t b = 9;
    XmlReadBool(node.p, b);
    EXPECT_EQ(bools[i], b) << i;
  }
  const std::int32_t ints[] = {12, -3, 0, 7};
  for (int i = 0; i < 4; ++i) {
    Ref<ZVIXmlNode> node;
    // The five a elements come first, so the numbers start at index 5.
    root->GetChild(5 + i, node.out());
    std::int32_t v = 99;
    XmlReadInt(node.p, v);
    EXPECT_EQ(ints[i], v) << i;
  }
}

TEST_F(DeployedInfoTest, DateTimesAndFileItems) {
  Ref<ZVIXmlElement> root{parse(
      "<r><t><Year>2020</Year><Month>1</Month><Day>2</Day><Hour>3</Hour><Minute>4</Minute></t>"
      "<t><year>2021</year><Month>5</Month><Day>6</Day><Hour>7</Hour><Minute>8</Minute><Other>9</Other></t>"
      "<i><ModifyTime><Year>2022</Year><Month>1</Month><Day>1</Day><Hour>0</Hour><Minute>0</Minute><Second>1</Second>"
      "</ModifyTime><FileName>b.dll</FileName></i>"
      "<i><FileName>only.dll</FileName></i>"
      "<i><FileName>first.dll</FileName><FileName>second.dll</FileName></i></r>")};
  auto child = [&](int i) {
    ZVIXmlNode* node = nullptr;
    root->GetChild(i, &node);
    return node;
  };
  // Every field starts non-zero, so it shows whether a read leaves the time alone, fills a field
  // or clears it.
  ZVSystemTime time{1999, 12, 3, 31, 23, 59, 58, 500};
  Ref<ZVIXmlNode> five{child(0)}, six{child(1)}, reversed{child(2)}, only{child(3)}, twice{child(4)};
  XmlReadDateTime(five.p, time);
  EXPECT_EQ(1999, time.Year) << "five children leave the time as it was";
  EXPECT_EQ(500, time.Milliseconds);
  // Six children are enough for a read. The lower-case year is still matched, and the seconds go
  // from 58 to 0 because the time is cleared before the named fields are filled.
  XmlReadDateTime(six.p, time);
  EXPECT_EQ(2021, time.Year);
  EXPECT_EQ(8, time.Minute);
  EXPECT_EQ(0, time.Second) << "the child of another name sets nothing";
  EXPECT_EQ(0, time.DayOfWeek);

  CZV_String name(u"kept");
  ZVSystemTime itemTime{};
  // ModifyTime comes before FileName here, so the children must be found by name and not by
  // position.
  EXPECT_TRUE(XmlReadFileItem(reversed.p, name, itemTime));
  EXPECT_EQ(u"b.dll", std::u16string(name.GetText()));
  EXPECT_EQ(2022, itemTime.Year);
  name = u"kept";
  EXPECT_FALSE(XmlReadFileItem(only.p, name, itemTime));
  EXPECT_EQ(u"kept", std::u16string(name.GetText())) << "an incomplete item is not read";
  ZVSystemTime untouched{1, 2, 3, 4, 5, 6, 7, 8};
  // Two children are enough even when both are FileName: the later one wins, and without a
  // ModifyTime the time stays as passed in.
  EXPECT_TRUE(XmlReadFileItem(twice.p, name, untouched));
  EXPECT_EQ(u"second.dll", std::u16string(name.GetText()));
  EXPECT_EQ(1, untouched.Year);
}

// A record is only ever data: a document type declaration (and with it any external entity)
// makes the load fail.
TEST_F(DeployedInfoTest, DocumentTypesAreRefused) {
  std::wstring path = tempFile(L"zv-dtd.xml");
  std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r>&e;</r>";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, xml.data(), static_cast<DWORD>(xml.size()), &written, nullptr);
  CloseHandle(file);
  CZV_String p(zv::u16(path.c_str()));
  EXPECT_EQ(ZV_FAIL, loaded_->Load(p.Get()));
  DeleteFileW(path.c_str());
}

// Checks CalendarOf against Windows' own conversion. The value 0 is the start of 1601, 2000 is a
// leap year although it is a century, and 2100 is not. The day of the week and the milliseconds
// are not compared.
TEST(Calendar, FileTimesToFields) {
  const ZVFileTime times[] = {0, fileTimeOf(1970, 1, 1, 0, 0, 0, 0), fileTimeOf(2000, 2, 29, 12, 30, 15, 0),
                              fileTimeOf(2100, 12, 31, 23, 59, 59, 999)};
  for (ZVFileTime t : times) {
    // FILETIME holds its low half first, so the truncated value comes before the shifted one.
    FILETIME ft{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    SYSTEMTIME expected{};
    FileTimeToSystemTime(&ft, &expected);
    ZVSystemTime got = CalendarOf(t);
    EXPECT_EQ(expected.wYear, got.Year);
    EXPECT_EQ(expected.wMonth, got.Month);
    EXPECT_EQ(expected.wDay, got.Day);
    EXPECT_EQ(expected.wHour, got.Hour);
    EXPECT_EQ(expected.wMinute, got.Minute);
    EXPECT_EQ(expected.wSecond, got.Second);
  }
}

}  // namespace
