// Properties of the plug-in's scanner over random lines: the editor's loop always advances,
// the elements tile the line, and the state word is always one the scanner can read back.
#include "plugin_scanner.h"
#include "scan_line.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace wedit;

namespace {

// Characters that matter to some rule of either language, plus a few that matter to none.
const std::u16string Alphabet =
    u"  \t\tabcdefxyzSELECTifthenend#$%-@_!&&()*+,:;<=>?[]^{|}~\"\"''..//**//\\0123456789eE\u00e9\u4e2d\xd800";

std::u16string randomLine(std::mt19937& random) {
  std::uniform_int_distribution<size_t> length(0, 40), pick(0, Alphabet.size() - 1);
  std::u16string line(length(random), u' ');
  for (char16_t& c : line)
    c = Alphabet[pick(random)];
  return line;
}

ScannedLine scan(std::u16string_view line, uint32_t state) { return scanLine(pluginScanner(), line, state); }

void expectSound(const ScannedLine& got, std::u16string_view line) {
  ASSERT_TRUE(got.advanced);
  int32_t at = 0;
  for (const Element& e : got.elements) {
    EXPECT_EQ(e.start, at);
    EXPECT_GE(e.length, 1);
    EXPECT_GE(e.style, 0);
    EXPECT_LT(e.style, pluginScanner().styleCount());
    at += e.length;
  }
  EXPECT_EQ(at, static_cast<int32_t>(line.size()));
}

TEST(ScannerProperties, RandomTextCarriedFromLineToLine) {
  std::mt19937 random(1234);
  uint32_t state = 0;
  for (int i = 0; i < 20000; ++i) {
    std::u16string line = randomLine(random);
    ScannedLine got = scan(line, state);
    SCOPED_TRACE(i);
    expectSound(got, line);
    // A state word the scanner made reads back as the same word.
    EXPECT_EQ(pluginScanner().dialect().stateOf(pluginScanner().dialect().roleOf(stateMachine(got.endState))),
              stateMachine(got.endState));
    state = got.endState;
  }
}

TEST(ScannerProperties, ForgedStateWordsStillAdvance) {
  std::mt19937 random(99);
  for (int i = 0; i < 20000; ++i) {
    std::u16string line = randomLine(random);
    ScannedLine got = scan(line, static_cast<uint32_t>(random()));
    SCOPED_TRACE(i);
    expectSound(got, line);
  }
}

TEST(ScannerProperties, ScanningFromAnyPositionStaysInsideTheLine) {
  std::mt19937 random(7);
  const Scanner& scanner = pluginScanner();
  for (int i = 0; i < 5000; ++i) {
    std::u16string line = randomLine(random);
    const int32_t length = static_cast<int32_t>(line.size());
    for (int32_t start = 0; start < length; ++start) {
      uint32_t state = static_cast<uint32_t>(random());
      int32_t position = start, flag = 0;
      scanner.scanElement(&state, line.data(), length, &position, &flag);
      ASSERT_GE(position, start);
      ASSERT_LT(position, length);
      ASSERT_TRUE(flag == 0 || flag == 1);
    }
  }
}

}  // namespace
