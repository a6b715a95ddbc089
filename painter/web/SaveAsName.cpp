/*
 * Works out the name a Save As writes to and whether that means asking, an ordinary save or a new
 * document.
 */
#include "SaveAsName.h"

namespace {

char16_t folded(char16_t c) noexcept {
  // Covers ASCII and Latin-1 capitals, so 0xC4 becomes 0xE4; 0xD7 is the multiplication sign and
  // stays. Other letters must match exactly.
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return static_cast<char16_t>(c + 32);
  return c;
}

}  // namespace

std::u16string SaveAsName(std::u16string_view chosen, bool dialogReportedExtension, std::u16string_view defaultExtension) {
  std::u16string name(chosen.substr(0, kMaxPathChars));
  // The name is already cut to 259, so the subtraction cannot wrap; after 257 characters ".html"
  // is cut to ".h".
  if (!dialogReportedExtension)
    name += defaultExtension.substr(0, kMaxPathChars - name.size());
  return name;
}

bool SameDocumentName(std::u16string_view a, std::u16string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (folded(a[i]) != folded(b[i]))
      return false;
  return true;
}

SaveAsStep NextSaveAsStep(bool extensionAppended, bool fileExists, std::u16string_view name,
                          std::u16string_view documentName) noexcept {
  if (extensionAppended && fileExists)
    return SaveAsStep::AskOverwrite;
  return SameDocumentName(name, documentName) ? SaveAsStep::SaveInPlace : SaveAsStep::SaveUnderName;
}
