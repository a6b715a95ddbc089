/*
 * Checks how the commands of a painter's view become the identifier lists of its toolbar and menu
 * groups. BuildCommandLists draws fresh identifiers from the counter it is given, remembers them
 * by command key in the CommandIdMap and reports each to the registrar, so the tests follow one
 * command through lists, counter and registration. The other tests cover the helpers around it:
 * finding a list by index, copying lists and texts into bounded buffers, removing access marks and
 * stopping at the end of the identifier range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CommandLists.h"

namespace {

// Records which element each painter identifier stands for.
struct Registrar final : CommandRegistrar {
  // Both calls overwrite the table entry, so the table holds the element registered last; the two
  // counters tell first registrations from repeats.
  void Add(std::uint16_t id, const void* element) override { table[id] = element, ++adds; }
  void Readd(std::uint16_t id, const void* element) override { table[id] = element, ++readds; }
  std::map<std::uint16_t, const void*> table;
  int adds = 0, readds = 0;
};

// Elements are compared by address alone; the zero contents play no part.
const int kElements[8] = {};
const void* element(int i) { return &kElements[i]; }

using Ids = std::vector<std::uint16_t>;

// Empty input still yields one group list. The separator 0xFFFF stands only between Save (1452)
// and Close (2290), so without Save the list is Close alone, and the toolbar gets no separator at
// all.
TEST(CommandLists, AViewWithoutGroups) {
  for (bool hasSave : {true, false}) {
    CommandIdMap map;
    Registrar registrar;
    std::uint16_t next = kFirstPainterCommand;
    PainterCommandLists lists = BuildCommandLists(hasSave, {}, {}, next, map, registrar);
    ASSERT_EQ(lists.Groups.size(), 1u);
    EXPECT_EQ(lists.Groups[0].Ids(), (hasSave ? Ids{1452, 0xFFFF, 2290} : Ids{2290}));
    EXPECT_EQ(lists.Toolbar.Ids(), (hasSave ? Ids{1452, 2290} : Ids{2290}));
  }
}

// The odd counter 33003 is first raised to 33004. The toolbar then gives key 7 33004 and key 9
// 33006, while key 0 takes no identifier. The groups reuse both, key -1 becomes a separator, and
// key 11 takes 33008, which leaves the counter at 33010. That makes three adds and two readds.
// Save and Close frame the first group only.
TEST(CommandLists, SharedCommandsKeepOneIdentifierAndIdentifiersAreEven) {
  CommandIdMap map;
  Registrar registrar;
  std::uint16_t next = 33003;  // after three menu entries
  std::vector<std::vector<ViewCommand>> toolbars = {{{7, element(0)}, {0, element(1)}, {9, element(2)}}};
  std::vector<std::vector<ViewCommand>> groups = {{{9, element(3)}, {-1, element(4)}, {11, element(5)}},
                                                  {{7, element(6)}}};
  PainterCommandLists lists = BuildCommandLists(true, toolbars, groups, next, map, registrar);
  EXPECT_EQ(lists.Toolbar.Ids(), (Ids{1452, 33004, 33006, 2290}));
  ASSERT_EQ(lists.Groups.size(), 2u);
  EXPECT_EQ(lists.Groups[0].Ids(), (Ids{1452, 0xFFFF, 33006, 0xFFFF, 33008, 0xFFFF, 2290}));
  EXPECT_EQ(lists.Groups[1].Ids(), (Ids{33004}));
  EXPECT_EQ(next, 33010);
  EXPECT_EQ(registrar.adds, 3);
  EXPECT_EQ(registrar.readds, 2);
  EXPECT_EQ(registrar.table[33006], element(3));  // re-registered under the group's element
}

// Sixty commands with the separator and Close would need 62 places, more than a group list holds,
// and ten groups exceed the number of lists; both surpluses are dropped without an error. A null
// buffer copies nothing, whatever room is claimed.
TEST(CommandLists, FullListsDropFurtherIdentifiersAndCopiesAreBounded) {
  CommandIdMap map;
  Registrar registrar;
  std::uint16_t next = kFirstPainterCommand;
  std::vector<ViewCommand> many;
  for (int i = 1; i <= 60; ++i)
    many.push_back({i, element(0)});
  std::vector<std::vector<ViewCommand>> groups(10, many);
  PainterCommandLists lists = BuildCommandLists(false, {}, groups, next, map, registrar);
  EXPECT_EQ(lists.Groups.size(), kMaxGroupLists);
  EXPECT_EQ(lists.Groups[0].Ids().size(), kGroupListCapacity);
  std::uint16_t buffer[10] = {};
  EXPECT_EQ(lists.Groups[1].CopyTo(buffer, 10), 10u);
  EXPECT_EQ(lists.Groups[1].CopyTo(nullptr, 10), 0u);
}

// Setting an existing key replaces its value and must leave its bucket neighbour alone: 5 changes
// from 3 to 6 while 22 keeps 4. Negative keys must hash to a valid bucket too, down to INT32_MIN,
// which has no positive counterpart.
TEST(CommandIdMap, NegativeKeysReplacedValuesAndChains) {
  CommandIdMap map;
  EXPECT_FALSE(map.Find(5));
  map.Set(-1, 1);
  map.Set(-18, 2);
  map.Set(5, 3);
  map.Set(22, 4);   // 22 and 5 share a bucket
  map.Set(5, 6);
  EXPECT_EQ(map.Find(-1), 1);
  EXPECT_EQ(map.Find(-18), 2);
  EXPECT_EQ(map.Find(5), 6);
  EXPECT_EQ(map.Find(22), 4);
  EXPECT_EQ(map.Find(INT32_MIN), std::nullopt);
}

// Pairs are read from the left: in "&&&x" the first two marks become one literal mark and the
// third is dropped.
TEST(AccessMarks, AreDroppedAndDoubledOnesKeptOnce) {
  EXPECT_EQ(WithoutAccessMarks(u"Save &As..."), u"Save As...");
  EXPECT_EQ(WithoutAccessMarks(u"R&&D &Tools"), u"R&D Tools");
  EXPECT_EQ(WithoutAccessMarks(u"&"), u"");
  EXPECT_EQ(WithoutAccessMarks(u"&&&x"), u"&x");
}

// Index 0 is the single group list built here and 16 is the toolbar; an index with no list behind
// it gives no result, even the largest possible one.
TEST(CommandLists, TheFrameAsksForAListByIndexWithinItsRoom) {
  CommandIdMap map;
  Registrar registrar;
  std::uint16_t next = kFirstPainterCommand;
  const std::vector<std::vector<ViewCommand>> toolbars{{{7, element(0)}}};
  PainterCommandLists lists = BuildCommandLists(true, toolbars, {}, next, map, registrar);
  const struct {
    std::uintptr_t index;
    bool found;
    std::size_t room;
  } cases[] = {{0, true, kGroupListCapacity}, {1, false, 0}, {7, false, 0}, {8, false, 0},
               {16, true, kToolbarListCapacity}, {17, false, 0}, {~std::uintptr_t{0}, false, 0}};
  for (const auto& c : cases) {
    auto requested = RequestedCommandList(lists, c.index);
    EXPECT_EQ(requested.has_value(), c.found) << c.index;
    if (requested) {
      EXPECT_EQ(requested->Room, c.room) << c.index;
    }
  }
  // A full-size copy takes everything; a smaller room is never overrun.
  std::vector<std::uint16_t> buffer(kToolbarListCapacity + 1, 0xABCD);
  EXPECT_EQ(RequestedCommandList(lists, 16)->List->CopyTo(buffer.data(), kToolbarListCapacity), 3u);
  EXPECT_EQ((Ids{buffer[0], buffer[1], buffer[2]}), (Ids{1452, 33000, 2290}));
  std::fill(buffer.begin(), buffer.end(), 0xABCD);
  EXPECT_EQ(RequestedCommandList(lists, 16)->List->CopyTo(buffer.data(), 2), 2u);
  EXPECT_EQ(buffer[2], 0xABCD);
}

// The room counts the closing zero, so "Save" in a room of 4 keeps three characters, and a room of
// 1 holds just the zero.
TEST(CommandLists, CommandTextsAreCutToTheRoomWithTheirZero) {
  const std::u16string longName(1000, u'x');
  const struct {
    std::u16string text;
    std::size_t room;
    std::size_t copied;
  } cases[] = {{u"Save", kCommandTextChars, 4}, {u"Save", 4, 3}, {u"Save", 1, 0}, {u"", 8, 0},
               {longName, kCommandTextChars, kCommandTextChars - 1}};
  for (const auto& c : cases) {
    std::vector<char16_t> buffer(c.room + 1, u'#');
    EXPECT_EQ(CopyBoundedText(buffer.data(), c.room, c.text), c.copied);
    EXPECT_EQ(buffer[c.copied], u'\0');
    EXPECT_EQ(buffer[c.room], u'#');  // the character behind the room stays
    EXPECT_EQ(std::u16string(buffer.data()), c.text.substr(0, c.copied));
  }
  EXPECT_EQ(CopyBoundedText(nullptr, 10, u"x"), 0u);
}

}  // namespace

// The identifier is handed out before the counter moves, and the counter stops at 0xFFFF instead
// of wrapping: from 0xFFFE a step of 2 would otherwise reach 0. Counters of 0xFFFF and 0 yield
// nothing and stay put.
TEST(CommandLists, IdentifiersNeverWrapOntoTheFixedOnes) {
  const struct {
    std::uint16_t next, step;
    std::optional<std::uint16_t> id;
    std::uint16_t after;
  } cases[] = {{33000, 1, 33000, 33001},  {0xFFFD, 1, 0xFFFD, 0xFFFE}, {0xFFFE, 1, 0xFFFE, 0xFFFF},
               {0xFFFE, 2, 0xFFFE, 0xFFFF}, {0xFFFF, 1, std::nullopt, 0xFFFF}, {0, 2, std::nullopt, 0}};
  for (const auto& c : cases) {
    std::uint16_t next = c.next;
    EXPECT_EQ(TakeCommandId(next, c.step), c.id) << c.next;
    EXPECT_EQ(next, c.after) << c.next;
  }
}

// Even identifiers from 33000 to 65534 make 16268, fewer than the 40000 distinct keys. The rest
// must go without, since a reused identifier would send two commands to one element. Registration
// continues after a list is full, so the count of adds is far above what the lists can show.
TEST(CommandLists, AViewWithMoreCommandsThanIdentifiersKeepsThemDistinct) {
  CommandIdMap map;
  Registrar registrar;
  std::uint16_t next = kFirstPainterCommand;
  std::vector<std::vector<ViewCommand>> groups(8);
  for (int i = 1; i <= 40000; ++i)
    groups[static_cast<std::size_t>(i % 8)].push_back({i, element(i % 8)});
  PainterCommandLists lists = BuildCommandLists(true, {}, groups, next, map, registrar);
  EXPECT_EQ(registrar.adds, (kLastPainterCommand - kFirstPainterCommand) / 2 + 1);
  ASSERT_FALSE(registrar.table.empty());
  EXPECT_EQ(registrar.table.begin()->first, kFirstPainterCommand);
  EXPECT_LE(registrar.table.rbegin()->first, kLastPainterCommand);
  EXPECT_EQ(next, kCommandSeparator);
  for (const PainterCommandList& list : lists.Groups)
    for (std::uint16_t id : list.Ids())
      EXPECT_TRUE(id >= kFirstPainterCommand || id == kCommandSave || id == kCommandClose) << id;
}
