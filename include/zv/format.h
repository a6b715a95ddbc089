// Small printf-style formatter over UTF-16 text.
//
// MinGW's wide printf family reads %s differently from the Windows C runtime, so every module
// formats its messages through this one function instead. Directives: %s (UTF-16 text),
// %d %i %u %x %X (integers), %c (one UTF-16 unit) and %%, each with an optional '-' flag,
// '0' flag and width. An argument of the wrong kind or a missing argument prints nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zv {

class FormatArg {
public:
  FormatArg(const char16_t* text) : kind_(Text), text_(text ? text : u"") {}
  FormatArg(const std::u16string& text) : kind_(Text), text_(text) {}
  FormatArg(std::u16string_view text) : kind_(Text), text_(text) {}
  FormatArg(char16_t unit) : kind_(Unit), number_(unit) {}
  FormatArg(int value) : kind_(Signed), number_(value) {}
  FormatArg(long value) : kind_(Signed), number_(value) {}
  FormatArg(long long value) : kind_(Signed), number_(value) {}
  FormatArg(unsigned value) : kind_(Unsigned), number_(static_cast<long long>(value)) {}
  FormatArg(unsigned long value) : kind_(Unsigned), number_(static_cast<long long>(value)) {}
  FormatArg(unsigned long long value) : kind_(Unsigned), number_(static_cast<long long>(value)) {}

  enum Kind { Text, Unit, Signed, Unsigned };
  Kind kind() const noexcept { return kind_; }
  std::u16string_view text() const noexcept { return text_; }
  long long number() const noexcept { return number_; }

private:
  Kind kind_;
  std::u16string_view text_;
  long long number_ = 0;
};

namespace detail {

inline std::u16string integerText(unsigned long long value, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string out;
  do {
    out.insert(out.begin(), static_cast<char16_t>(digits[value % base]));
    value /= base;
  } while (value != 0);
  return out;
}

inline std::u16string formatList(std::u16string_view pattern, std::initializer_list<FormatArg> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    if (c != u'%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    ++i;
    if (pattern[i] == u'%') {
      out += u'%';
      continue;
    }
    bool left = false, zero = false;
    for (; i < pattern.size() && (pattern[i] == u'-' || pattern[i] == u'0'); ++i)
      (pattern[i] == u'-' ? left : zero) = true;
    size_t width = 0;
    for (; i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9'; ++i)
      width = width * 10 + static_cast<size_t>(pattern[i] - u'0');
    while (i < pattern.size() && (pattern[i] == u'l' || pattern[i] == u'h'))
      ++i;  // size prefixes: every integer argument is carried as 64 bits anyway
    if (i >= pattern.size())
      break;
    char16_t directive = pattern[i];
    std::u16string piece;
    if (next != args.end()) {
      const FormatArg& arg = *next++;
      bool isText = arg.kind() == FormatArg::Text;
      long long n = arg.number();
      switch (directive) {
        case u's': if (isText) piece = std::u16string(arg.text()); break;
        case u'c': if (!isText) piece = std::u16string(1, static_cast<char16_t>(n)); break;
        case u'd': case u'i':
          if (!isText) piece = n < 0 ? u"-" + integerText(0ull - static_cast<unsigned long long>(n), 10, false)
                                     : integerText(static_cast<unsigned long long>(n), 10, false);
          break;
        case u'u': if (!isText) piece = integerText(static_cast<unsigned long long>(n) & 0xFFFFFFFFull, 10, false); break;
        case u'x': case u'X':
          if (!isText) piece = integerText(static_cast<unsigned long long>(n) & 0xFFFFFFFFull, 16, directive == u'X');
          break;
        default: break;
      }
    }
    if (piece.size() < width) {
      size_t pad = width - piece.size();
      if (left)
        piece.append(pad, u' ');
      else if (zero && directive != u's' && directive != u'c')
        piece.insert(piece[0] == u'-' ? 1 : 0, pad, u'0');
      else
        piece.insert(0, pad, u' ');
    }
    out += piece;
  }
  return out;
}

}  // namespace detail

template <typename... Args>
std::u16string format(std::u16string_view pattern, const Args&... args) {
  return detail::formatList(pattern, {FormatArg(args)...});
}

}  // namespace zv
