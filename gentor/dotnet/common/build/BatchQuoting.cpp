/*
 * Turns texts and paths into what a generated batch holds, and words the errors about paths that
 * cannot go in. The caller puts the quotes around a quoted text.
 */
#include "BatchQuoting.h"

bool BatchQuotable(std::u16string_view text) noexcept {
  return text.find_first_of(u"\"\r\n") == std::u16string_view::npos;
}

std::u16string BatchQuoted(std::u16string_view text) {
  // An empty text also gives an empty answer, so only BatchQuotable tells the two cases apart.
  if (!BatchQuotable(text))
    return {};
  std::u16string out;
  for (char16_t c : text) {
    out += c;
    // "50%.txt" becomes "50%%.txt".
    if (c == u'%')
      out += u'%';
  }
  return out;
}

std::u16string BatchText(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines)
    text += line + u"\r\n";
  return text;
}

std::u16string UnsayableInBatchText(std::u16string_view path) {
  return u"Error: \"" + std::u16string(path) +
         u"\" cannot be written into a batch file: the command interpreter cannot read one of its characters there. "
         u"Use a name without it.";
}

std::u16string NotBuiltText(std::u16string_view path) {
  return u"Error: The deployment did not make \"" + std::u16string(path) + u"\" anew; see DeployLog.txt.";
}
