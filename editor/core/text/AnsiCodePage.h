// The ANSI code page that files without a Unicode form are read and written in.
//
// The window layer hands the Windows code page to the text store through its owner; without an
// owner (and in the portable tests) Latin-1 stands in, where every byte is the code point of the
// same value.
#pragma once

#include <string>
#include <string_view>

namespace zv {

class AnsiCodePage {
public:
  virtual ~AnsiCodePage() = default;
  // Converts bytes into out, replacing what it held; bytes that do not decode become U+FFFD.
  // The bytes end at a line break or at the end of the text, so no character is cut; CR and LF
  // are single bytes in every code page and convert to themselves.
  virtual void ToWide(std::string_view bytes, std::u16string& out) const = 0;
  // Converts text (lines with their CR LF breaks); false when a character has no form in the
  // code page.
  virtual bool FromWide(std::u16string_view text, std::string& out) const = 0;
};

class Latin1CodePage final : public AnsiCodePage {
public:
  void ToWide(std::string_view bytes, std::u16string& out) const override;
  bool FromWide(std::u16string_view text, std::string& out) const override;
  static const Latin1CodePage& Instance();
};

}  // namespace zv
