// A script call for the export adapters' tests: arguments set by the test, what the export stores
// and sets is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ProxyScriptExports.h"

// Plays the script's side of a call. The test fills the argument containers first, passes the
// object to an export, and then reads the recorded members. The store methods ignore the argument
// index and keep the last value, so an empty optional means that kind of store never happened.
struct RecordingCall : ScriptCall {
  std::vector<const char16_t*> Args;  // text arguments by index (none: null)
  std::map<std::int32_t, std::int32_t> Integers;
  std::map<std::int32_t, std::vector<std::int32_t>> Numbers;
  std::map<std::int32_t, std::vector<std::u16string>> Texts;
  std::uint32_t RefFlagWord = 0;
  std::optional<std::vector<std::u16string>> Array;
  std::optional<std::vector<std::optional<std::u16string>>> SparseArray;
  std::optional<std::u16string> Text;
  std::int32_t Result = 12345;
  std::uint32_t TypeWord = 0;
  // Counts the SetInteger calls, because Result alone cannot tell one call from two.
  int Results = 0;

  const char16_t* ArgText(std::int32_t i) override { return i < static_cast<std::int32_t>(Args.size()) ? Args[i] : nullptr; }
  // Looks before indexing, since the map's operator[] would insert an entry for an argument the
  // test never set.
  std::int32_t ArgInteger(std::int32_t i) override { return Integers.count(i) ? Integers[i] : 0; }
  bool ArgBool(std::int32_t i) override { return ArgInteger(i) != 0; }
  std::optional<std::vector<std::int32_t>> ArgNumbers(std::int32_t i) override {
    // An argument that was not set gives nullopt, which differs from one set to an empty list.
    if (!Numbers.count(i))
      return std::nullopt;
    return Numbers[i];
  }
  std::optional<std::vector<std::u16string>> ArgTexts(std::int32_t i) override {
    if (!Texts.count(i))
      return std::nullopt;
    return Texts[i];
  }
  std::uint32_t RefFlags(std::int32_t) override { return RefFlagWord; }
  void StoreTextArray(std::int32_t, const std::vector<std::u16string>& texts) override { Array = texts; }
  void StoreSparseTextArray(std::int32_t, const std::vector<std::optional<std::u16string>>& texts) override {
    SparseArray = texts;
  }
  void StoreText(std::int32_t, const std::u16string& text) override { Text = text; }
  void SetInteger(std::int32_t value, std::uint32_t typeWord) override {
    Result = value;
    TypeWord = typeWord;
    ++Results;
  }
};

// The two-call protocol over a fixed text.
inline std::int32_t ProtocolAnswer(const std::u16string& text, char16_t* buffer) {
  // A null buffer only asks for the length. The copy adds no terminator, so "abc" writes three
  // units and answers 3 in both calls.
  if (buffer)
    text.copy(buffer, text.size());
  return static_cast<std::int32_t>(text.size());
}
