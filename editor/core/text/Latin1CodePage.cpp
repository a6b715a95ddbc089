#include "text/AnsiCodePage.h"

namespace zv {

std::u16string Latin1CodePage::ToWide(std::string_view bytes) const {
  std::u16string text(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    text[i] = static_cast<unsigned char>(bytes[i]);
  return text;
}

bool Latin1CodePage::FromWide(std::u16string_view text, std::string& out) const {
  out.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] > 0xFF)
      return false;
    out[i] = static_cast<char>(text[i]);
  }
  return true;
}

const Latin1CodePage& Latin1CodePage::Instance() {
  static const Latin1CodePage instance;
  return instance;
}

}  // namespace zv
