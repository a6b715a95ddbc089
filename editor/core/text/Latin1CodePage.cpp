#include "text/AnsiCodePage.h"

namespace zv {

void Latin1CodePage::ToWide(std::string_view bytes, std::u16string& out) const {
  out.resize(bytes.size());
  auto p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size(); ++i)
    out[i] = p[i];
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
