/*
 * Checks the merging of menu entries and accelerators, and the records and states of command bar
 * controls. Accelerators are started from a menu element and enter the table once the entry's
 * identifier is known.
 */
#include <gtest/gtest.h>

#include "CommandBarControl.h"
#include "MenuMerge.h"

// The comparison ignores case but needs the whole name, so a longer name or a space for the
// underscore finds no entry.
TEST(MenuMerge, OnlyThePrintGroupHasAPlaceOfItsOwnWhateverItsCase) {
  const struct {
    std::u16string_view name;
    std::optional<std::uint16_t> entry;
  } cases[] = {{u"PRINT_GROUP", kPrintGroupEntry}, {u"print_group", kPrintGroupEntry}, {u"Print_Group", kPrintGroupEntry},
               {u"PRINT_GROUPS", std::nullopt},    {u"PRINT GROUP", std::nullopt},      {u"", std::nullopt},
               {u"&File", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(MenuGroupEntry(c.name), c.entry);
}

// A key of zero means no accelerator even when all flag bits are set; 0x0053000B splits into key
// 0x53 and flags 0x0B.
TEST(MenuMerge, AnAcceleratorFieldCarriesFlagsLowAndKeyHigh) {
  EXPECT_FALSE(AcceleratorOf(0).has_value());
  EXPECT_FALSE(AcceleratorOf(0x0000FFFF).has_value());
  auto key = AcceleratorOf(0x0053000B);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->Flags, 0x0B);
  EXPECT_EQ(key->Key, 0x53);
}

// Complete uses up the pending accelerator, and Drop discards it. A later Complete therefore adds
// nothing, and no key can attach itself to the next entry's command.
TEST(MenuMerge, AnAcceleratorCountsOnlyWhenItsEntryGetsAnIdentifier) {
  MenuAccelerators accelerators;
  accelerators.Start({0x0B, 'P'});
  accelerators.Drop();  // the element had children: no identifier
  accelerators.Complete(33000);
  EXPECT_TRUE(accelerators.Entries().empty());
  accelerators.Start({0x09, 'Q'});
  accelerators.Complete(33001);
  ASSERT_EQ(accelerators.Entries().size(), 1u);
  EXPECT_EQ(accelerators.Entries()[0].Command, 33001);
  EXPECT_EQ(accelerators.Entries()[0].Key, 'Q');
  accelerators.Complete(33002);  // nothing started
  EXPECT_EQ(accelerators.Entries().size(), 1u);
}

// The fixed entry takes one of the 100 places, leaving 99 for the loop, so the last command kept
// is 33098. Later ones are dropped and the earlier ones stay.
TEST(MenuMerge, TheTableTakesAtMostOneHundredAccelerators) {
  MenuAccelerators accelerators;
  accelerators.Add({0x0B, 'S', 1452});
  for (std::uint16_t i = 0; i < 10000; ++i) {
    accelerators.Start({0x09, static_cast<std::uint16_t>('A' + i % 26)});
    accelerators.Complete(static_cast<std::uint16_t>(33000 + i));
  }
  ASSERT_EQ(accelerators.Entries().size(), kMaxAccelerators);
  EXPECT_EQ(accelerators.Entries().front().Command, 1452);
  EXPECT_EQ(accelerators.Entries().back().Command, 33000 + kMaxAccelerators - 2);
}

// The given style gains the bit 0x10000000, turning 0x00200003 into 0x10200003. The record is
// filled with 0xCC beforehand, so the zero bytes checked below must have been written.
TEST(BarControl, AComboBoxRecordTakesTheCommandsLookOrTheDefault) {
  const BarControl given = ComboControl(33004, 0x10001000, ComboLook{0x00200003, 200});
  EXPECT_EQ(given.Style, 0x10200003u);
  EXPECT_EQ(given.Width, 200u);
  const BarControl fallback = ComboControl(33004, 0x10001000, std::nullopt);
  EXPECT_EQ(fallback.Style, kDefaultComboStyle);
  EXPECT_EQ(fallback.Width, kDefaultComboWidth);
  for (const BarControl& control : {given, fallback}) {
    unsigned char record[kBarControlRecordBytes + 2];
    std::fill(std::begin(record), std::end(record), 0xCC);
    WriteBarControl(record, control);
    EXPECT_EQ(record[0], 1);
    EXPECT_EQ(record[1], 0);
    EXPECT_EQ(record[2] | record[3] << 8, 33004);
    EXPECT_EQ(record[16], 150);
    for (std::size_t i = 20; i < kBarControlRecordBytes; ++i)
      EXPECT_EQ(record[i], 0) << i;
    EXPECT_EQ(record[kBarControlRecordBytes], 0xCC);  // nothing beyond the record
    const BarControl read = ReadBarControl(record);
    EXPECT_EQ(read.Kind, kBarControlCombo);
    EXPECT_EQ(read.ClassText, 0x10001000u);
    EXPECT_EQ(read.Style, control.Style);
    EXPECT_EQ(read.Width, control.Width);
    EXPECT_EQ(read.Height, kComboHeight);
  }
}

// Bit 2 alone decides enabling and bit 4 alone checking: 1 remains disabled, and 4 is disabled yet
// checked. A failed query gives the same states as flags of 0.
TEST(BarControl, StatesFollowTheCommandTargetsAnswer) {
  const struct {
    std::optional<std::uint32_t> flags;  // none: the query failed
    std::uint32_t bar;
    bool disabled, checked;
  } cases[] = {{std::nullopt, kBarDisabled, true, false}, {0, kBarDisabled, true, false}, {1, kBarDisabled, true, false},
               {2, kBarEnabled, false, false},           {3, kBarEnabled, false, false}, {4, kBarDisabled | kBarChecked, true, true},
               {6, kBarChecked, false, true},            {0xFFFFFFFF, kBarChecked, false, true}};
  for (const auto& c : cases) {
    std::optional<CommandStatus> status;
    if (c.flags)
      status = StatusOfFlags(*c.flags);
    EXPECT_EQ(BarStateOf(status), c.bar);
    EXPECT_EQ(MenuStateOf(status).Disabled, c.disabled);
    EXPECT_EQ(MenuStateOf(status).Checked, c.checked);
  }
}
