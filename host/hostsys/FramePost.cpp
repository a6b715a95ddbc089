// The IDE's frame window as the run command reaches it: the stand-in keeps what each hand-over
// carried (the run record's three texts and the tool text) and frees the record, as the frame
// does once it has started the run.
#include <mutex>
#include <string>
#include <vector>

#include "host/hostshared.h"
#include "host/hostsys.h"
#include "hostsysControl.h"

namespace {

struct Post {
  std::uint32_t Message;
  std::uintptr_t Value;
  std::u16string Texts;
};

std::mutex postsLock;
std::vector<Post>& posts() {
  static std::vector<Post> list;
  return list;
}

// A terminated text of at most `chars` characters at `offset` bytes into the record.
std::u16string fieldAt(const void* record, size_t offset, size_t chars) {
  const auto* text = reinterpret_cast<const char16_t*>(static_cast<const char*>(record) + offset);
  size_t n = 0;
  while (n < chars && text[n])
    ++n;
  return std::u16string(text, n);
}

}  // namespace

std::int32_t ZVPostToFrame(ZVSession*, std::uint32_t message, std::uintptr_t value, void* record) {
  Post post{message, value, {}};
  // The run record: Application, Arguments, StartIn and the tool text at their byte offsets.
  if (record)
    post.Texts = fieldAt(record, 8, 256) + u"\n" + fieldAt(record, 520, 1024) + u"\n" + fieldAt(record, 2568, 260) +
                 u"\n" + fieldAt(record, 3088, 256);
  ZVMemFree(record);
  std::lock_guard<std::mutex> hold(postsLock);
  posts().push_back(post);
  return 1;
}

std::int32_t ZVStubFramePosts(std::int32_t index, std::uint32_t* message, std::uintptr_t* value, char16_t* texts,
                              std::int32_t capacity) {
  std::lock_guard<std::mutex> hold(postsLock);
  const auto count = static_cast<std::int32_t>(posts().size());
  if (index >= 0 && index < count) {
    const Post& post = posts()[static_cast<size_t>(index)];
    if (message)
      *message = post.Message;
    if (value)
      *value = post.Value;
    if (texts && capacity > 0) {
      size_t n = post.Texts.copy(texts, static_cast<size_t>(capacity - 1));
      texts[n] = 0;
    }
  }
  return count;
}
