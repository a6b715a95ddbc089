/*
 * Collects section names from an ini file's bytes: Feed pairs bytes into UTF-16 characters, and
 * take gathers those between brackets.
 */
#include "IniSections.h"

#include "TextCompare.h"

void IniSectionScanner::Feed(const void* bytes, std::size_t count) {
  const auto* data = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    // The first byte of a pair is the low one and may wait in lowByte_ for the next Feed: 5B, then
    // 00, gives "[".
    if (!oddByte_) {
      lowByte_ = data[i];
      oddByte_ = true;
      continue;
    }
    oddByte_ = false;
    take(static_cast<char16_t>(lowByte_ | (data[i] << 8)));
  }
}

void IniSectionScanner::take(char16_t c) {
  if (c == u'[') {
    collecting_ = true;  // a "[" inside a name is dropped and the name goes on
    return;
  }
  if (!collecting_)
    return;
  if (c != u']') {
    if (name_.size() < kMaxSectionChars)
      name_ += c;
    return;
  }
  collecting_ = false;
  if (!EqualIgnoringCase(name_, u"web.zv") && !EqualIgnoringCase(name_, u"default"))
    sections_.push_back(name_);
  // Cleared for left-out sections too, or their text would begin the next name.
  name_.clear();
}

std::u16string WithPageExtension(std::u16string name) {
  if (!name.empty() && name.find(u'.') == std::u16string::npos)
    name += u".htm";
  return name;
}
