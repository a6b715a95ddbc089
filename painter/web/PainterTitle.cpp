/*
 * Builds a painter's window title from the pattern that fits the modified flag, with the untitled
 * text standing in for an empty name.
 */
#include "PainterTitle.h"

#include "zv/format.h"

std::u16string PainterTitle(const TitleTexts& texts, std::u16string_view documentName, std::u16string_view description,
                            std::u16string_view caption, bool modified) {
  std::u16string_view name = documentName.empty() ? texts.Untitled : documentName;
  std::u16string title = zv::format(modified ? texts.Modified : texts.Clean, name, description, caption);
  // The cut takes the end of the title, so the caption suffers first.
  if (title.size() > kMaxTitleChars)
    title.resize(kMaxTitleChars);
  return title;
}
