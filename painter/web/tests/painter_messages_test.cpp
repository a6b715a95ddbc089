/*
 * Checks how message numbers and their parameters are interpreted, and the byte layout of the
 * window creation record.
 */
#include <gtest/gtest.h>

#include "PainterMessages.h"
#include "WindowCreationRecord.h"

#include <cstring>

namespace {

// Two numbers, 0x0010 and 0x0011, share the meaning Close, so ending the session is handled like
// closing the window. The unhandled cases include gaps and neighbours of the private range, such
// as 0x0447 and 0x044B, which a range check would wrongly accept.
TEST(PainterMessages, EachHandledMessageAndSomeThatAreNot) {
  struct Case {
    std::uint32_t message;
    PainterMessage meaning;
  };
  const Case cases[] = {
      {0x0001, PainterMessage::Create},           {0x000F, PainterMessage::Paint},
      {0x0010, PainterMessage::Close},            {0x0011, PainterMessage::Close},
      {0x0111, PainterMessage::Command},          {0x0116, PainterMessage::InitMenu},
      {0x0117, PainterMessage::InitMenuPopup},    {0x040F, PainterMessage::RebuildStatusPanes},
      {0x041E, PainterMessage::CopyCommandList},  {0x0437, PainterMessage::DocumentInfo},
      {0x0438, PainterMessage::ActivateIfDocument}, {0x0444, PainterMessage::AddBarCommand},
      {0x0445, PainterMessage::CommandText},      {0x0446, PainterMessage::ControlDescription},
      {0x0449, PainterMessage::CommandImage},     {0x044A, PainterMessage::FrameRequest},
      {0x0000, PainterMessage::None},             {0x0005, PainterMessage::None},  // WM_SIZE
      {0x0082, PainterMessage::None},             {0x0400, PainterMessage::None},
      {0x0447, PainterMessage::None},             {0x044B, PainterMessage::None},
      {0xFFFFFFFFu, PainterMessage::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PainterMessageOf(c.message), c.meaning) << std::hex << c.message;
}

// The high word of the popup parameter marks the window menu; the low word is only a position, so
// 0xFFFF there still counts as the painter's.
TEST(PainterMessages, CloseIsAskedOnlyWithoutAFlagAndTheWindowMenuIsNotThePainters) {
  EXPECT_TRUE(AsksOnClose(0));
  EXPECT_FALSE(AsksOnClose(1));
  EXPECT_TRUE(IsPainterPopup(0x0000FFFF));
  EXPECT_FALSE(IsPainterPopup(0x00010000));
}

// Numbers are stored low byte first: kind 1049 is 0x0419 and becomes 0x19, 0x04. The value 5 at
// offset 16 is written by the function itself, not supplied by the caller. Filling with 0xAB first
// proves that the zero bytes are really written.
TEST(WindowCreationRecord, FieldsAtTheirOffsetsAndEveryOtherByteZero) {
  unsigned char record[kWindowCreationRecordBytes + 2];
  std::memset(record, 0xAB, sizeof record);
  WriteWindowCreationRecord(record, {0x11223344, 0x0000C350, 0x55667788, 0x10000000, 1049});
  const unsigned char expected[kWindowCreationRecordBytes] = {
      0x44, 0x33, 0x22, 0x11,  // title text
      0x50, 0xC3, 0, 0,        // menu
      0, 0, 0, 0, 0, 0, 0, 0,  //
      5, 0, 0, 0,              //
      0, 0, 0, 0,              //
      0x88, 0x77, 0x66, 0x55,  // window procedure
      0, 0, 0, 0x10,           // instance
      0x19, 0x04,              // kind code
      0, 0, 0, 0, 0, 0, 0, 0,  //
  };
  EXPECT_EQ(std::memcmp(record, expected, kWindowCreationRecordBytes), 0);
  EXPECT_EQ(record[kWindowCreationRecordBytes], 0xAB);  // nothing written past the record
}

}  // namespace
