/*
 * Finds the names a source declares and reports those that are not identifiers. The source is
 * taken line by line: each line is split into words, the words are matched against the few
 * declaration forms known here, and each name found is checked against the alphabet. The one thing
 * carried from line to line is whether a structure's body is open, so lines must be handled in
 * source order.
 */
#include "QuillonNames.h"

#include <string>

namespace {

bool isLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xA0 && c != 0x2028 && c != 0x2029);
}

// Carriage return counts as blank, so lines ending in CR LF give the same words as lines ending in
// LF.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

bool isMark(char16_t c) { return c == u'(' || c == u')' || c == u','; }

// The line's words up to its first quote (a literal, or what follows it, declares nothing),
// split at blanks; "(", ")" and "," are words of their own.
std::vector<std::u16string> wordsOf(std::u16string_view line) {
  std::vector<std::u16string> words;
  std::u16string word;
  auto end = [&] {
    if (!word.empty())
      words.push_back(word);
    word.clear();
  };
  for (char16_t c : line) {
    if (c == u'"' || c == u'\'')
      break;
    if (isBlank(c)) {
      end();
    } else if (isMark(c)) {
      end();
      words.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  end();
  return words;
}

// Ignores the case of ASCII letters in the word alone; the keyword has to be passed in lower case.
bool is(const std::u16string& word, std::u16string_view keyword) {
  if (word.size() != keyword.size())
    return false;
  for (size_t i = 0; i < word.size(); ++i)
    if ((word[i] >= u'A' && word[i] <= u'Z' ? static_cast<char16_t>(word[i] + 32) : word[i]) != keyword[i])
      return false;
  return true;
}

// An array member such as names[] is checked as names. Without a bracket, find gives npos and the
// whole word is kept.
std::u16string withoutBrackets(const std::u16string& name) { return name.substr(0, name.find(u'[')); }

// The names of a function's or subroutine's declaration: its own (the word before "(") and
// each parameter's (the last word of each part between "(", "," and ")").
void routineNames(const std::vector<std::u16string>& words, size_t open, std::vector<std::u16string>& names) {
  names.push_back(words[open - 1]);
  std::u16string last;
  // Keeps the latest word and takes it as a name at each comma or closing parenthesis: (string a,
  // ref long b.c[]) gives a and b.c. An empty list gives none, since last is still empty.
  for (size_t i = open + 1; i < words.size(); ++i) {
    if (words[i] == u"," || words[i] == u")") {
      if (!last.empty())
        names.push_back(withoutBrackets(last));
      last.clear();
      if (words[i] == u")")
        break;
    } else {
      last = words[i];
    }
  }
}

// The names one line declares; `inStructure` tells whether the line lies in a structure's body.
std::vector<std::u16string> declaredNames(const std::vector<std::u16string>& words, bool& inStructure) {
  std::vector<std::u16string> names;
  if (words.empty())
    return names;
  // A line starting with end closes the structure, whatever word follows.
  if (is(words[0], u"end")) {
    inStructure = false;
    return names;
  }
  const size_t at = is(words[0], u"global") ? 1 : 0;
  if (at + 1 < words.size() && is(words[at], u"type")) {
    names.push_back(words[at + 1]);
    // Set for other types too, so a type line not from structure also ends a body left open.
    inStructure = at + 3 < words.size() && is(words[at + 2], u"from") && is(words[at + 3], u"structure");
    return names;
  }
  for (size_t i = 0; i < words.size(); ++i) {
    // Index where the opening parenthesis must stand: a function has its return type and name in
    // between, a subroutine just its name. It is at least 2 when a keyword is found, so 0 can mean
    // none, and routineNames can read the word before it.
    const size_t open = is(words[i], u"function") ? i + 3 : is(words[i], u"subroutine") ? i + 2 : 0;
    if (open) {
      if (open < words.size() && words[open] == u"(")
        routineNames(words, open, names);
      return names;
    }
  }
  // A member is a type followed by its name, so in long 2y the second word is the one checked.
  if (inStructure && words.size() >= 2)
    names.push_back(withoutBrackets(words[1]));
  return names;
}

std::u16string decimal(int n) {
  std::u16string text;
  for (char c : std::to_string(n))
    text += static_cast<char16_t>(c);
  return text;
}

}  // namespace

bool IsQuillonIdentifier(std::u16string_view name) {
  if (name.empty() || !(isLetter(name[0]) || name[0] == u'_'))
    return false;
  for (char16_t c : name)
    if (!isLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_' && c != u'$' && c != u'#' && c != u'%' && c != u'-')
      return false;
  return true;
}

std::vector<std::u16string> UndeclarableNames(std::u16string_view source) {
  std::vector<std::u16string> errors;
  bool inStructure = false;
  size_t start = 0;
  // Lines are counted from 1. A line break at the very end starts no further line, because start
  // then equals the size.
  for (int line = 1; start < source.size(); ++line) {
    size_t end = source.find(u'\n', start);
    if (end == std::u16string_view::npos)
      end = source.size();
    for (const std::u16string& name : declaredNames(wordsOf(source.substr(start, end - start)), inStructure))
      if (!IsQuillonIdentifier(name))
        errors.push_back(u"(" + decimal(line) + u"): Error C0020: \"" + name + u"\" is not an identifier");
    start = end + 1;
  }
  return errors;
}
