// Section names of a gateway ini file (Zvweb.ini), read as UTF-16 text in blocks.
//
// Every "[" starts a name (a further "[" before the "]" is dropped), every character up to the
// next "]" belongs to it, line ends included; a "]" outside a name is ignored. The sections
// "web.zv" and "default" (any case) are the gateway's own and are left out. Bytes may arrive in
// blocks of any size; a name longer than kMaxSectionChars keeps its first kMaxSectionChars
// characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class IniSectionScanner {
public:
  static constexpr std::size_t kMaxSectionChars = 32767;

  void Feed(const void* bytes, std::size_t count);
  // The names found so far, in file order.
  const std::vector<std::u16string>& Sections() const noexcept { return sections_; }

private:
  void take(char16_t c);

  std::vector<std::u16string> sections_;
  std::u16string name_;
  bool collecting_ = false;
  bool oddByte_ = false;  // a character's first byte ended the last block
  unsigned char lowByte_ = 0;
};

// The file-name rule of the page: a name with no "." anywhere gets ".htm"; an empty one stays.
std::u16string WithPageExtension(std::u16string name);
