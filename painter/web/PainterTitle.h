// The title of a document painter's frame window: the document's name (or the untitled text),
// the editor's description of the document type and the view's caption, with a "*" after the
// name while the document has unsaved changes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kMaxTitleChars = 359;

struct TitleTexts {
  std::u16string_view Clean;     // "%s (%s) - %s"
  std::u16string_view Modified;  // "%s * (%s) - %s"
  std::u16string_view Untitled;  // "(Untitled)"
};

std::u16string PainterTitle(const TitleTexts& texts, std::u16string_view documentName, std::u16string_view description,
                            std::u16string_view caption, bool modified);
