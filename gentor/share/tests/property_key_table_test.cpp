// A settings record kept through a key table: saving and loading walk the same rows, in order.
#include <gtest/gtest.h>

#include "BytesStream.h"
#include "PropertyKeyTable.h"

namespace {

// The starting values are those in kSaved, except for Signed, which is 0 here and 1 there.
struct Record {
  std::u16string Name = u"shop";
  std::int32_t Debug = 1;
  std::int32_t Retries = 3;
  std::vector<std::u16string> Files{u"a.zvl", u"b.zvl"};
  std::int32_t Signed = 0;  // a row that older streams lack
  std::u16string Block = u"x";
};

// Each getter puts its field into the member of PropertyValue that suits the row's kind: Text,
// Number or Lines. The setter takes it from the same member and returns false to refuse the value.
void getName(const Record& r, PropertyValue& v) { v.Text = r.Name; }
bool setName(Record& r, PropertyValue& v) {
  // The name is stored before it is judged, so a refused empty name still replaces the old one, as
  // one of the load cases below expects.
  r.Name = v.Text;
  return !v.Text.empty();  // an empty name cannot be taken
}
void getDebug(const Record& r, PropertyValue& v) { v.Number = r.Debug; }
bool setDebug(Record& r, PropertyValue& v) {
  r.Debug = v.Number;
  return true;
}
void getRetries(const Record& r, PropertyValue& v) { v.Number = r.Retries; }
bool setRetries(Record& r, PropertyValue& v) {
  r.Retries = v.Number;
  return true;
}
void getFiles(const Record& r, PropertyValue& v) { v.Lines = r.Files; }
bool setFiles(Record& r, PropertyValue& v) {
  r.Files = v.Lines;
  return true;
}
void getSigned(const Record& r, PropertyValue& v) { v.Number = r.Signed; }
bool setSigned(Record& r, PropertyValue& v) {
  r.Signed = v.Number;
  return true;
}
// Gives the row its default when its key is missing or an earlier row has failed.
void resetSigned(Record& r) { r.Signed = 0; }
// A block of two keys under one name.
bool writeBlock(const Record& r, ZVIGeneratorStream* s) {
  // The second key is not tried once the first write has failed.
  return WritePropertyText(s, u"BlockA", r.Block.c_str()) && WritePropertyText(s, u"BlockB", r.Block.c_str());
}
// Both keys are read into locals first, so Block changes only when both are there. Joining them
// makes "x" come back as "xx", which shows that this function did the loading.
bool readBlock(Record& r, PropertyReader& reader) {
  std::u16string a, b;
  if (!reader.Text(u"BlockA", a) || !reader.Text(u"BlockB", b))
    return false;
  r.Block = a + b;
  return true;
}

// The order of the rows is the order in the stream. A Step row has no getter or setter and works
// through its own write and read functions. The final true makes Name optional: a load goes on
// when it is missing or refused.
const PropertyKey<Record> kRows[] = {
    {u"Name", PropertyKind::Text, getName, setName, nullptr, nullptr, nullptr, true},
    {u"Debug", PropertyKind::Bool, getDebug, setDebug},
    {u"Retries", PropertyKind::Int, getRetries, setRetries},
    {u"Files", PropertyKind::List, getFiles, setFiles},
    {u"Block", PropertyKind::Step, nullptr, nullptr, nullptr, writeBlock, readBlock},
    {u"Signed", PropertyKind::Bool, getSigned, setSigned, resetSigned},
};

// A list is stored as its count, then one line per item without a key.
const std::u16string kSaved =
    u"Name:shop\r\nDebug:1\r\nRetries:3\r\nFiles:2\r\na.zvl\r\nb.zvl\r\nBlockA:x\r\nBlockB:x\r\nSigned:1\r\n";

TEST(PropertyKeyTable, SavesTheRowsInTableOrder) {
  Record r;
  r.Signed = 1;
  BytesStream s;
  ASSERT_TRUE(WritePropertyKeys(&s, r, kRows));
  EXPECT_EQ(kSaved, s.Text());
}

TEST(PropertyKeyTable, AFailedWriteStopsTheSave) {
  Record r;
  BytesStream s(2 * 20);  // room for the first two lines and a little more
  EXPECT_FALSE(WritePropertyKeys(&s, r, kRows));
  // The two lines are 11 + 9 = 20 characters, or 40 bytes in UTF-16. Only the start is compared,
  // so what the failing write leaves behind them is not fixed.
  EXPECT_EQ(0u, s.Text().find(u"Name:shop\r\nDebug:1\r\n"));
}

TEST(PropertyKeyTable, LoadsWhatItSaved) {
  Record r;
  // Name and Files are changed first, so finding the saved values afterwards proves that the load
  // set them.
  r.Name = u"other";
  r.Files.clear();
  PropertyReader reader(kSaved);
  ASSERT_TRUE(ReadPropertyKeys(reader, r, kRows));
  EXPECT_EQ(u"shop", r.Name);
  EXPECT_EQ((std::vector<std::u16string>{u"a.zvl", u"b.zvl"}), r.Files);
  EXPECT_EQ(u"xx", r.Block);
  EXPECT_EQ(1, r.Signed);
  EXPECT_TRUE(reader.Rest().empty());
}

// How a load ends on streams that differ from what the table writes.
TEST(PropertyKeyTable, LoadsOfOtherStreams) {
  // A required row that fails ends the reading, and later rows keep their old values unless they
  // have a default. In the third case Debug meets "Retries:7" and fails, so Retries stays 9
  // although its line is present, and Signed falls to 0.
  const struct {
    const char* name;
    std::u16string stream;
    bool ok;
    std::u16string nameAfter;
    std::int32_t retriesAfter;
    std::int32_t signedAfter;
  } cases[] = {
      {"the optional first row missing", u"Debug:0\r\nRetries:7\r\nFiles:0\r\nBlockA:\r\nBlockB:\r\nSigned:1\r\n", true,
       u"old", 7, 1},
      {"an older stream without the last row", u"Name:n\r\nDebug:0\r\nRetries:7\r\nFiles:0\r\nBlockA:\r\nBlockB:\r\n",
       false, u"n", 7, 0},
      {"a row out of order stops the rest", u"Name:n\r\nRetries:7\r\nDebug:0\r\n", false, u"n", 9, 0},
      {"an optional row whose value cannot be taken is passed over",
       u"Name:\r\nDebug:0\r\nRetries:7\r\nFiles:0\r\nBlockA:\r\nBlockB:\r\nSigned:1\r\n", true, u"", 7, 1},
      {"an empty stream", u"", false, u"old", 9, 0},
  };
  for (const auto& c : cases) {
    Record r;
    r.Name = u"old";
    // Neither 9 for Retries nor 5 for Signed occurs in the streams, so a 9 afterwards means the
    // row was not read, and a 5 would mean Signed was neither read nor reset.
    r.Retries = 9;
    r.Signed = 5;
    PropertyReader reader(c.stream);
    EXPECT_EQ(c.ok, ReadPropertyKeys(reader, r, kRows)) << c.name;
    EXPECT_EQ(c.nameAfter, r.Name) << c.name;
    EXPECT_EQ(c.retriesAfter, r.Retries) << c.name;
    EXPECT_EQ(c.signedAfter, r.Signed) << c.name << ": a row with a default takes it once an earlier row failed";
  }
}

}  // namespace
