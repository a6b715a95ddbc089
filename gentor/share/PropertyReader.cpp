/*
 * Reads values from the front of a text, copying them out only once they are accepted. valueAt
 * finds a value and the start of the following line without moving, and the public reads advance
 * position_ as their last step. List first proves that its lines exist, then collects them in a
 * vector of its own.
 */
#include "PropertyReader.h"

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

}  // namespace

bool PropertyReader::valueAt(std::u16string_view key, std::u16string_view& value, size_t& next) const {
  std::u16string_view rest = text_.substr(position_);
  if (rest.size() < key.size() || rest.compare(0, key.size(), key) != 0)
    return false;
  // With key "Name" and "Name:abc" before the line end, start is 5, end is 8 and next lies 10 past
  // the position.
  size_t start = key.size() + 1;  // the colon, unchecked
  if (start > rest.size())
    return false;
  size_t end = rest.find(kLineEnd, start);
  if (end == std::u16string_view::npos)
    return false;
  value = rest.substr(start, end - start);
  next = position_ + end + kLineEnd.size();
  return true;
}

bool PropertyReader::Text(std::u16string_view key, std::u16string& value) {
  std::u16string_view found;
  size_t next = 0;
  if (!valueAt(key, found, next))
    return false;
  value.assign(found);
  position_ = next;
  return true;
}

bool PropertyReader::Bool(std::u16string_view key, std::int32_t& value) {
  std::u16string_view found;
  size_t next = 0;
  if (!valueAt(key, found, next))
    return false;
  value = !found.empty() && found[0] == u'1' ? 1 : 0;
  position_ = next;
  return true;
}

bool PropertyReader::Int(std::u16string_view key, std::int32_t& value) {
  std::u16string_view found;
  size_t next = 0;
  std::int32_t number = 0;
  if (!valueAt(key, found, next) || !ParseInt(found, number))
    return false;
  value = number;
  position_ = next;
  return true;
}

bool PropertyReader::hasLines(size_t from, size_t count) const noexcept {
  for (size_t at = from; count > 0; --count, at += kLineEnd.size()) {
    at = text_.find(kLineEnd, at);
    if (at == std::u16string_view::npos)
      return false;
  }
  return true;
}

bool PropertyReader::List(std::u16string_view key, std::vector<std::u16string>& items) {
  std::u16string_view found;
  size_t next = 0;
  std::int32_t count = 0;
  if (!valueAt(key, found, next) || !ParseInt(found, count))
    return false;
  if (count < 0)
    count = 0;
  // A count of 2000000000 with three lines behind it fails here, before reserve could ask for that
  // many strings. It also means that the searches in the loop below cannot miss.
  if (!hasLines(next, static_cast<size_t>(count)))
    return false;
  std::vector<std::u16string> read;
  read.reserve(static_cast<size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    size_t end = text_.find(kLineEnd, next);
    read.emplace_back(text_.substr(next, end - next));
    next = end + kLineEnd.size();
  }
  // Swapping last leaves the caller's items as they were if an allocation above throws.
  items.swap(read);
  position_ = next;
  return true;
}

bool PropertyReader::Line(std::u16string& line) {
  size_t end = text_.find(kLineEnd, position_);
  if (end == std::u16string_view::npos)
    return false;
  line.assign(text_.substr(position_, end - position_));
  position_ = end + kLineEnd.size();
  return true;
}

bool PropertyReader::ParseInt(std::u16string_view text, std::int32_t& value) noexcept {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
    negative = text[i++] == u'-';
  if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
    return false;
  // Beyond 32 bits the number saturates, so a stored count can never wrap to a small one.
  long long number = 0;
  // Digits past the bound are consumed but no longer added, so `number` stays far inside 64 bits
  // however long the text is. 4294967297 ends as INT32_MAX instead of wrapping to 1.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    if (number <= 0x80000000LL)
      number = number * 10 + (text[i] - u'0');
  if (negative)
    number = -number;
  if (number > INT32_MAX)
    number = INT32_MAX;
  if (number < INT32_MIN)
    number = INT32_MIN;
  value = static_cast<std::int32_t>(number);
  return true;
}
