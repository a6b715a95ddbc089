// The selection of services, ports and structures: finding, adding, growing, walking and proxy
// naming.
#include <gtest/gtest.h>

#include <string>

#include "ZVGWPGSelectionList.h"
#include "hostsharedControl.h"

namespace {

// The tests fill a ZVGWPGSelectionList and check the indices it answers, its capacity, the cursor
// walk, a copy, and the names AssignProxyNames writes into it. The fixture notes the host heap's
// live blocks before a test and compares them afterwards. That works because the lists are locals,
// destroyed before TearDown runs.
class SelectionListTest : public ::testing::Test {
protected:
  void SetUp() override { before_ = ZVStubLiveBlocks(); }
  void TearDown() override { EXPECT_EQ(ZVStubLiveBlocks(), before_); }
  std::int32_t before_ = 0;
};

TEST_F(SelectionListTest, AddFindsExistingEntries) {
  ZVGWPGSelectionList list;
  EXPECT_EQ(list.Capacity, 20);
  EXPECT_EQ(list.Add(u"S", u"P", u"N", false), 0);
  // Service and port together are the key: the second Add answers the existing index 0, and the
  // first proxy name, N, stays.
  EXPECT_EQ(list.Add(u"S", u"P", u"Other", false), 0);
  EXPECT_EQ(std::u16string(list.ProxyNames[0]), u"N");
  EXPECT_EQ(list.Add(u"S", nullptr, nullptr, false), 1);
  EXPECT_EQ(list.Find(u"S", nullptr), 1);
  // A null port and an empty port are different keys, so the entry at 1 is found only with null.
  EXPECT_EQ(list.Find(u"S", u""), -1);
  EXPECT_EQ(list.AddService(u"S", false), 2);
  EXPECT_EQ(list.FindService(u"S"), 2);
  EXPECT_EQ(list.FindService(u"T"), -1);
  EXPECT_EQ(list.Find(u"s", u"P"), -1) << "exact comparison";
  EXPECT_EQ(list.CountServices(), 1);
  EXPECT_EQ(list.Add(nullptr, u"P", u"N", false), -1);
}

TEST_F(SelectionListTest, GrowsByTenAndWalksWithoutGaps) {
  ZVGWPGSelectionList list;
  for (int i = 0; i < 25; ++i)
    list.Add(u"S", std::u16string(1, static_cast<char16_t>(u'A' + i)).c_str(), u"N", true);
  // 25 entries exceed the first 20 slots, and one step of ten gives 30.
  EXPECT_EQ(list.Capacity, 30);
  EXPECT_EQ(list.Recount(), 25);
  int walked = 0;
  const char16_t *s = nullptr, *p = nullptr, *n = nullptr;
  list.Reset();
  for (list.Current(&s, &p, &n); s; list.Next(&s, &p, &n))
    EXPECT_EQ(p[0], static_cast<char16_t>(u'A' + walked++));
  EXPECT_EQ(walked, 25);
  // Past the slots the cursor comes back to the last entry.
  list.SetCursor(29);
  // Slot 29 exists but is empty, as the entries end at 24. Next answers -1, nulls the service and
  // sets the cursor to Count - 1.
  EXPECT_EQ(list.Next(&s, &p, &n), -1);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(list.Cursor, 24);
  list.SetCursor(-3);
  EXPECT_EQ(list.Cursor, 0);
}

TEST_F(SelectionListTest, CopyIsDeep) {
  ZVGWPGSelectionList list;
  list.Add(u"S", u"P", u"N", true);
  list.AddService(u"W", true);
  ZVGWPGSelectionList copy(list);
  // The source is emptied before the copy is read, so texts shared between the two would show
  // here.
  list.Clear();
  ASSERT_EQ(copy.Count, 2);
  EXPECT_EQ(std::u16string(copy.Services[0]), u"S");
  EXPECT_EQ(copy.WholeService[1], 1);
}

TEST_F(SelectionListTest, ProxyNamesTakePrefixAndPortCutToForty) {
  struct Case {
    const char* name;
    std::u16string prefix, port, expected;
  } cases[] = {
      {"short", u"ws_", u"Port", u"ws_Port"},
      {"cut", std::u16string(38, u'x'), u"PortName", std::u16string(38, u'x') + u"Po"},
      {"empty prefix", u"", u"Port", u"Port"},
  };
  for (const Case& c : cases) {
    ZVGWPGSelectionList list;
    list.Add(u"S", c.port.c_str(), u"old", true);
    list.Add(u"S", nullptr, u"kept", true);
    list.AddService(u"W", true);
    AssignProxyNames(list, c.prefix.c_str());
    // For "cut", 38 characters of prefix leave room for two of the port: 38 + 2 = 40.
    EXPECT_EQ(std::u16string(list.ProxyNames[0]), c.expected) << c.name;
    EXPECT_EQ(std::u16string(list.ProxyNames[1]), u"kept") << c.name;
    EXPECT_EQ(std::u16string(list.ProxyNames[2]), u"") << c.name;
  }
}

}  // namespace
