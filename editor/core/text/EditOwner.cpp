#include "text/EditOwner.h"

#include "text/AnsiCodePage.h"
#include "text/C_Line.h"

namespace zv {

bool EditOwner::IsAlphaNumeric(char16_t c) const {
  // The window answers with the platform's classification; this stands in for it: ASCII letters
  // and digits, Latin-1 letters, and everything above Latin-1 except punctuation blocks.
  if (c < 0x80)
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  if (c < 0x100)
    return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
  return !(c >= 0x2000 && c < 0x2C00) && !(c >= 0x3000 && c < 0x3040) && !(c >= 0xD800 && c < 0xE000) &&
         !(c >= 0xFE30 && c < 0xFE70) && !(c >= 0xFF00 && c < 0xFF10);
}

int32_t TabWidthOf(const EditOwner* owner) {
  int32_t tab = owner ? owner->TabWidth() : kDefaultTabWidth;
  return tab > 0 ? tab : kDefaultTabWidth;
}

const AnsiCodePage& EditOwner::CodePage() const { return Latin1CodePage::Instance(); }

void DropColouring(TextChange& change) noexcept {
  for (TextChange::Line& entry : change.lines) {
    entry.line->FreeElements();
    if (entry.added)
      entry.line->SetScanState(0);
  }
}

void ChangeWatcher::TextChanged(TextChange& change) { DropColouring(change); }

}  // namespace zv
