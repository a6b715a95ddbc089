// A connector session per test, and recorders for the IDE's callbacks.
#pragma once

#include <gtest/gtest.h>
#include <svn_wc.h>

#include <vector>

#include "Bridge.h"
#include "SvnWorld.h"

// Gives each test its own connector session, while the loaded library and the SvnWorld are shared
// by the whole process.
class Session : public ::testing::Test {
protected:
  void SetUp() override {
    // Creates the world before Init, so the session starts with HOME and XDG_CONFIG_HOME already
    // pointing into the test's folder.
    SvnWorld::get();
    ASSERT_EQ(b.missing, "");
    s = b.Init();
    ASSERT_NE(s, nullptr);
  }
  void TearDown() override { b.UnInit(s); }

  const Bridge& b = Bridge::get();
  SvnSessionHandle s = nullptr;
};

// One callback as recorded; error and message keep their defaults when it came through the plain
// form.
struct Notification {
  std::string path;
  int kind;
  int action;
  int error = 0;
  std::string message;
};

// The callbacks are static functions, so a test passes the address of its Notes as the data
// pointer and they append there.
struct Notes {
  std::vector<Notification> items;

  static void record(const char16_t* path, int32_t kind, int32_t action, void* data) {
    static_cast<Notes*>(data)->items.push_back({utf8(path), kind, action});
  }
  static void recordLock(const char16_t* path, int32_t kind, int32_t action, int32_t error, const char16_t* message,
                         void* data) {
    static_cast<Notes*>(data)->items.push_back({utf8(path), kind, action, error, utf8(message)});
  }
  int count(const std::string& path, int action) const {
    int n = 0;
    for (const Notification& item : items)
      n += item.path == path && item.action == action;
    return n;
  }
  bool hasAction(int action) const {
    for (const Notification& item : items)
      if (item.action == action)
        return true;
    return false;
  }
};

// Paths as the exports take them.
struct Paths {
  explicit Paths(std::initializer_list<fs::path> list) {
    for (const fs::path& p : list)
      texts.push_back(u16(p.string()));
    // Pointers are taken only once texts is complete: a growing vector moves its strings, which
    // would leave earlier pointers dangling.
    for (const std::u16string& t : texts)
      pointers.push_back(t.c_str());
  }
  const char16_t* const* data() const { return pointers.data(); }
  uint32_t size() const { return static_cast<uint32_t>(pointers.size()); }
  std::vector<std::u16string> texts;
  std::vector<const char16_t*> pointers;
};

inline std::u16string text(const fs::path& path) { return u16(path.string()); }
