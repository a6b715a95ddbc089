/*
 * Checks the byte layout of the open record: the first text at offset 0, the path at 520 and the
 * kind, low byte first, at 1046.
 */
#include <gtest/gtest.h>

#include <array>

#include "WebOpenRecord.h"

namespace {

TEST(OpenRecord, FieldsSitAtTheirOffsets) {
  std::array<unsigned char, kOpenRecordBytes> record{};
  WriteOpenRecord(record.data(), {u"Ab", u"C:\\p.htm", 1051});
  EXPECT_EQ(record[0], 'A');
  EXPECT_EQ(record[2], 'b');
  EXPECT_EQ(record[520], 'C');
  EXPECT_EQ(record[1046], 1051 & 0xFF);
  EXPECT_EQ(record[1047], 1051 >> 8);
  WebOpenRecordView view = ReadOpenRecord(record.data());
  EXPECT_EQ(view.FirstText, u"Ab");
  EXPECT_EQ(view.DocumentPath, u"C:\\p.htm");
  EXPECT_EQ(view.Kind, 1051);
}

// The path field has 260 units, so 300 characters are cut to 259 and a zero. The 0xAB fill shows
// which bytes the call leaves alone.
TEST(OpenRecord, DocumentInfoCutsThePathClearsTheFirstTextAndKeepsOtherBytes) {
  std::array<unsigned char, kOpenRecordBytes> record;
  record.fill(0xAB);
  std::u16string longPath(300, u'p');
  WriteDocumentInfo(record.data(), longPath, 1200);
  WebOpenRecordView view = ReadOpenRecord(record.data());
  EXPECT_EQ(view.FirstText, u"");
  EXPECT_EQ(view.DocumentPath, std::u16string(259, u'p'));
  EXPECT_EQ(view.Kind, 1200);
  EXPECT_EQ(record[1040], 0xAB);  // bytes the painters do not use stay
  EXPECT_EQ(record[1051], 0xAB);
}

// With no zero anywhere, reading must stop at the field's length instead of running into the next
// field.
TEST(OpenRecord, TextsWithoutATerminatorEndAtTheirField) {
  std::array<unsigned char, kOpenRecordBytes> record;
  record.fill('x');
  WebOpenRecordView view = ReadOpenRecord(record.data());
  EXPECT_EQ(view.FirstText.size(), kOpenRecordTextUnits);
  EXPECT_EQ(view.DocumentPath.size(), kOpenRecordTextUnits);
}

}  // namespace
