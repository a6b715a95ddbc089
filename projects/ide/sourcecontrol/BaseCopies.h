// The temporary copies of base files that the IDE diffs against, in a folder of the session's own.
//
// The IDE asks twice for one diff: first for the length of the answer (no buffer), then for the
// text. Both calls of such a request get the same copy, so a request costs one name, not two.
// Each working file has 1000 names (counter 000 to 3e7); once all of them are taken, the name of
// the oldest copy is used again. A copy is always written anew, so what the IDE or a diff tool did
// to an earlier copy never shows; the base file itself is never handed out.
#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <string>

namespace vcs {

class BaseCopies {
public:
  BaseCopies() = default;
  BaseCopies(const BaseCopies&) = delete;
  BaseCopies& operator=(const BaseCopies&) = delete;
  ~BaseCopies() { clear(); }

  // A fresh copy of the base file for the working file; "" when none could be made. A call for
  // the length only keeps its copy for the call that follows it for the same file.
  std::u16string copy(const std::filesystem::path& base, const std::filesystem::path& working, bool lengthOnly);

  // Removes the folder and every copy in it.
  void clear() noexcept;

private:
  const std::filesystem::path& folder();
  std::filesystem::path freshName(const std::filesystem::path& working);

  std::filesystem::path folder_;  // "" until the first copy
  std::filesystem::path pendingWorking_, pendingCopy_;
  // The names made for each working file's name, oldest first.
  std::map<std::u16string, std::deque<std::filesystem::path>> made_;
};

}  // namespace vcs
