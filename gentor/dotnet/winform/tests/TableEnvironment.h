// The world of the portable tests: genshared's path rules over folder prefixes, a reversible
// stand-in cipher that a test can switch off, and files and times from a table.
#pragma once

#include <map>
#include <string>

#include "settings/WinFrmEnvironment.h"

// Paths are looked up as exact keys, so letter case and the direction of slashes count.
class TableEnvironment final : public WinFrmEnvironment {
public:
  // When false, both sealing and unsealing answer nothing, as a failing cipher would.
  bool CipherWorks = true;
  std::map<std::u16string, std::string> Files;          // readable files and their bytes
  std::map<std::u16string, ZVSystemTime> WriteTimes;    // files and folders with their times

  std::u16string ResolvePath(std::u16string_view path, std::u16string_view folder) const override {
    // The separator belongs to the prefix, so "C:\p2\a" does not count as inside "C:\p", while
    // "C:\p\a" shortens to "a".
    std::u16string prefix = std::u16string(folder) + u"\\";
    if (!folder.empty() && path.substr(0, prefix.size()) == prefix)
      return std::u16string(path.substr(prefix.size()));
    return std::u16string(path);
  }
  std::u16string CombinePath(std::u16string_view stored, std::u16string_view folder) const override {
    // A drive colon or a leading backslash, as in a network path, makes the name absolute; other
    // names are joined to the folder.
    bool absolute = (stored.size() >= 2 && stored[1] == u':') || (!stored.empty() && stored[0] == u'\\');
    return absolute ? std::u16string(stored) : std::u16string(folder) + u"\\" + std::u16string(stored);
  }
  std::u16string QuotePath(std::u16string_view path) const override {
    // One surrounding pair of quotes is removed and none is added. The size test keeps a lone
    // quote from counting as both ends.
    if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"')
      path = path.substr(1, path.size() - 2);
    return std::u16string(path);
  }
  std::u16string NormalizePath(std::u16string_view path) const override {
    std::u16string text(path);
    for (char16_t& c : text)
      if (c == u'\\')
        c = u'/';
    return text;
  }
  // Decided by the first seven characters alone, without a look at the tables.
  bool IsFolder(std::u16string_view name) const override { return name.substr(0, 7) == u"System."; }
  std::optional<std::u16string> ProtectText(std::u16string_view plain) const override {
    if (!CipherWorks)
      return std::nullopt;
    // "ab" becomes "sealed:ba"; the prefix makes even an empty or symmetric text differ from its
    // sealed form.
    return u"sealed:" + std::u16string(plain.rbegin(), plain.rend());
  }
  std::optional<std::u16string> UnprotectText(std::u16string_view stored) const override {
    // Text without the prefix fails just as it does with the cipher switched off.
    if (!CipherWorks || stored.substr(0, 7) != u"sealed:")
      return std::nullopt;
    stored.remove_prefix(7);
    return std::u16string(stored.rbegin(), stored.rend());
  }
  bool CanRead(std::u16string_view path) const override { return Files.count(std::u16string(path)) != 0; }
  std::optional<std::string> ReadBytes(std::u16string_view path) const override {
    auto found = Files.find(std::u16string(path));
    return found == Files.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  // Each byte becomes one character, which is right for ASCII only.
  std::u16string FromAnsi(std::string_view bytes) const override { return std::u16string(bytes.begin(), bytes.end()); }
  std::optional<ZVSystemTime> LastWriteTime(std::u16string_view path, bool) const override {
    // The flag is ignored because files and folders share one table; a path without an entry has
    // no time.
    auto found = WriteTimes.find(std::u16string(path));
    return found == WriteTimes.end() ? std::nullopt : std::optional<ZVSystemTime>(found->second);
  }
};

// ASCII test texts as UTF-16 and back, for readable assertions.
inline std::string Narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }
inline std::u16string Wide(std::string_view text) { return std::u16string(text.begin(), text.end()); }
