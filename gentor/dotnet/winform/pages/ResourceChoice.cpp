/*
 * Pure string rules behind the file and folder choosers, with no window or dialog call in them.
 * One part builds the filter list that goes into a file dialog and takes apart the selection
 * buffer that comes out of it. The other part decides where a path lies relative to a folder.
 * Folder tests first close the folder with a backslash, so a match can end only at a folder
 * boundary.
 */
#include "ResourceChoice.h"

#include "TextCompare.h"

namespace {

std::u16string WithBackslash(std::u16string_view folder) {
  std::u16string text(folder);
  if (text.empty() || text.back() != u'\\')
    text += u'\\';
  return text;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Moves `at` just past the NUL it stopped on, or one past the end of the buffer when there was no
// NUL. Callers therefore test `at < buffer.size()` before asking again, because substr throws on a
// start beyond the end.
std::u16string_view NextString(std::u16string_view buffer, std::size_t& at) {
  std::size_t end = buffer.find(u'\0', at);
  if (end == std::u16string_view::npos)
    end = buffer.size();
  std::u16string_view piece = buffer.substr(at, end - at);
  at = end + 1;
  return piece;
}

}  // namespace

std::u16string WinFrmDialogFilter(std::u16string_view text) {
  if (text.empty())
    return {};
  // Room for the comma that may be supplied and the list's final NUL.
  std::u16string list(text.substr(0, kWinFrmPathChars - 2));
  // "Icons,*.ico" gains a comma and becomes "Icons", NUL, "*.ico", NUL, and the NUL appended last
  // closes the list. The longest text gives 258 + 1 + 1 = 260 characters.
  if (list.back() != u',')
    list += u',';
  for (char16_t& c : list)
    if (c == u',')
      c = u'\0';
  list += u'\0';
  return list;
}

std::vector<std::u16string> WinFrmChosenFiles(std::u16string_view buffer) {
  std::vector<std::u16string> paths;
  std::size_t at = 0;
  std::u16string_view first = NextString(buffer, at);
  if (first.empty())
    return paths;
  auto keep = [&](std::u16string path) {
    if (path.size() < kWinFrmPathChars)
      paths.push_back(std::move(path));
  };
  // A second string tells the two forms apart: with none, the first is a full path; otherwise the
  // first is the folder of the names after it.
  std::u16string_view name = at < buffer.size() ? NextString(buffer, at) : std::u16string_view();
  if (name.empty()) {
    keep(std::u16string(first));
    return paths;
  }
  std::u16string folder = WithBackslash(first);
  for (; !name.empty(); name = at < buffer.size() ? NextString(buffer, at) : std::u16string_view())
    keep(folder + std::u16string(name));
  return paths;
}

std::optional<std::u16string> WinFrmRelativeToBase(std::u16string_view path, std::u16string_view base) {
  if (base.empty())
    return std::u16string(path);
  std::u16string prefix = WithBackslash(base);
  // With base "C:\app" the prefix is "C:\app\", so "C:\app\a.ico" gives "a.ico" while
  // "C:\apple\a.ico" fails at the seventh character. The `<=` also refuses "C:\app\" itself, which
  // would leave an empty name.
  if (path.size() <= prefix.size() || !StartsWithIgnoringCase(path, prefix))
    return std::nullopt;
  return std::u16string(path.substr(prefix.size()));
}

bool WinFrmFolderInsideBase(std::u16string_view current, std::u16string_view base) {
  return StartsWithIgnoringCase(WithBackslash(current), WithBackslash(base));
}

std::u16string WinFrmTrimmedBaseFolder(std::u16string_view base) {
  std::u16string folder(base.substr(0, kWinFrmPathChars - 1));
  if (!folder.empty() && folder.back() == u'\\')
    folder.pop_back();
  return folder;
}

bool WinFrmResourceFolderSelectable(std::u16string_view path, std::u16string_view excluded,
                                    std::u16string_view secondExcluded) {
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  // Network paths such as "\\server\share" fail here, as they do not begin with a drive letter.
  if (path.size() < 2 || !letter(path[0]) || path[1] != u':')
    return false;
  auto same = [](std::u16string_view a, std::u16string_view b) {
    return !b.empty() && EqualIgnoringCase(WithBackslash(a), WithBackslash(b));
  };
  return !same(path, excluded) && !same(path, secondExcluded);
}
