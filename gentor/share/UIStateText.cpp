/*
 * Builds and parses the UI-state text without touching a stream. For writing, Body lays out the
 * lines and Header states their length. For reading, LineEndChars tells from the tag how long the
 * header is, ParseLength gives the body's size and ParseBody splits the body into the two lists.
 */
#include "UIStateText.h"

#include "zv/format.h"

namespace uistate {

namespace {

// The text "ab" becomes a line of 2 + 4 = 6 characters. This must agree with what appendLines
// adds.
constexpr std::uint32_t kLineOverhead = 4;  // tag, tab, CR LF

void appendLines(std::u16string& out, char16_t tag, const std::vector<std::u16string>& texts) {
  for (const std::u16string& text : texts) {
    out += tag;
    out += u'\t';
    out += text;
    out += u"\r\n";
  }
}

}  // namespace

std::uint32_t BodyLength(const UIStateSelection& selection) {
  std::uint32_t length = 0;
  for (const auto* texts : {&selection.Libraries, &selection.Objects})
    for (const std::u16string& text : *texts)
      length += static_cast<std::uint32_t>(text.size()) + kLineOverhead;
  return length;
}

std::u16string Header(std::uint32_t bodyLength) { return zv::format(u"GENBC%08u\r\n", bodyLength); }

std::u16string Body(const UIStateSelection& selection) {
  std::u16string out;
  // BodyLength is the exact final size, so the appends need no further allocation.
  out.reserve(BodyLength(selection));
  appendLines(out, u'L', selection.Libraries);
  appendLines(out, u'O', selection.Objects);
  return out;
}

std::size_t LineEndChars(std::u16string_view tag) {
  if (tag == u"GENBC")
    return 2;
  if (tag == u"GENUI")
    return 1;
  return 0;
}

std::uint32_t ParseLength(std::u16string_view digits) {
  std::size_t i = 0;
  // Leading blanks are skipped, so a length padded with spaces reads like one padded with zeros.
  while (i < digits.size() && digits[i] == u' ')
    ++i;
  std::uint32_t value = 0;
  // Eight digits at most: the value cannot overflow.
  for (; i < digits.size() && digits[i] >= u'0' && digits[i] <= u'9'; ++i)
    value = value * 10 + static_cast<std::uint32_t>(digits[i] - u'0');
  return value;
}

UIStateSelection ParseBody(std::u16string_view body) {
  UIStateSelection selection;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find(u'\n', start);
    // A last line without a line feed still counts.
    if (end == std::u16string_view::npos)
      end = body.size();
    std::u16string_view line = body.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r')
      line.remove_suffix(1);
    if (!line.empty() && (line[0] == u'L' || line[0] == u'O')) {
      // The character after the tag is the tab; a line of the tag alone gives the empty text
      // instead of reading into the next line.
      std::u16string text(line.size() > 2 ? line.substr(2) : std::u16string_view());
      (line[0] == u'L' ? selection.Libraries : selection.Objects).push_back(std::move(text));
    }
    // For "L<tab>a" with CR LF, the first pass takes "a" and sets start to 5, the body's size; the
    // second pass sees an empty line and stops here.
    if (end == body.size())
      break;
    start = end + 1;
  }
  return selection;
}

}  // namespace uistate
