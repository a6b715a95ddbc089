// The status list WalkStatus fills: one entry per node, appended in the order reported.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ISvnStatusList.h"

namespace vcs {

// One reported node, owning its strings; the list hands out pointers into them.
struct SvnStatusEntry {
  std::u16string path;
  int32_t status = 0;
  int32_t nodeKind = 0;
  bool locked = false;
  std::u16string lockOwner;
  std::u16string lockComment;
};

// Answers the IDE's queries by index. Each getter goes through at(), directly or by way of text(),
// so the range check has one home.
class CSvnStatusList : public ISvnStatusList {
public:
  // Each entry has its own allocation, so growth of the vector moves the pointers and not the
  // strings. A text pointer given out earlier therefore stays valid after later appends, for as
  // long as the list lives.
  void append(SvnStatusEntry entry) { entries_.push_back(std::make_unique<SvnStatusEntry>(std::move(entry))); }

  int32_t GetCount() override { return static_cast<int32_t>(entries_.size()); }
  // An index outside the list answers "", 0 or false.
  const char16_t* GetPath(int32_t index) override { return text(index, &SvnStatusEntry::path); }
  int32_t GetStatus(int32_t index) override { return at(index) ? at(index)->status : 0; }
  int32_t GetNodeKind(int32_t index) override { return at(index) ? at(index)->nodeKind : 0; }
  bool IsLocked(int32_t index) override { return at(index) && at(index)->locked; }
  const char16_t* GetLockOwner(int32_t index) override { return text(index, &SvnStatusEntry::lockOwner); }
  const char16_t* GetLockComment(int32_t index) override { return text(index, &SvnStatusEntry::lockComment); }

private:
  // The sign is tested before the cast: -1 would otherwise become a huge size_t.
  const SvnStatusEntry* at(int32_t index) const noexcept {
    return index >= 0 && static_cast<size_t>(index) < entries_.size() ? entries_[static_cast<size_t>(index)].get()
                                                                       : nullptr;
  }
  // The field is chosen by member pointer; the fallback literal has static lifetime.
  const char16_t* text(int32_t index, std::u16string SvnStatusEntry::*field) const noexcept {
    const SvnStatusEntry* entry = at(index);
    return entry ? (entry->*field).c_str() : u"";
  }

  std::vector<std::unique_ptr<SvnStatusEntry>> entries_;
};

}  // namespace vcs
