// autoindent.dll as the editor uses it: loaded by file name, entry points looked up by their
// decorated names, reading the line above from a small window of our own that answers
// WEM_GETLINELENGTH and WEM_GETLINETEXT from a list of lines.
#include "plugin_library.h"

#include <wedit/plugin_protocol.h>
#include <zv/wtext.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace wedit;

namespace {

// The lines the test window holds, and what the plug-in asked of it.
struct LineSource {
  std::vector<std::u16string> lines;
  int32_t shortCopy = -1;  // when >= 0, WEM_GETLINETEXT copies at most this many characters
  std::vector<UINT> messages;
  std::vector<LineTextRequest> requests;
};
LineSource* source = nullptr;

LRESULT CALLBACK lineSourceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WEM_GETLINELENGTH || message == WEM_GETLINETEXT)
    source->messages.push_back(message);
  if (message == WEM_GETLINELENGTH) {
    size_t line = static_cast<size_t>(lParam);
    return line < source->lines.size() ? static_cast<LRESULT>(source->lines[line].size()) : 0;
  }
  if (message == WEM_GETLINETEXT) {
    auto* request = reinterpret_cast<LineTextRequest*>(lParam);
    source->requests.push_back(*request);
    const std::u16string& text = source->lines.at(static_cast<size_t>(request->line));
    size_t n = std::min(text.size(), static_cast<size_t>(request->capacity));
    if (source->shortCopy >= 0)
      n = std::min(n, static_cast<size_t>(source->shortCopy));
    std::copy_n(text.begin(), n, request->buffer);
    return static_cast<LRESULT>(n);
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class AutoindentDll : public ::testing::Test {
protected:
  PluginLibrary library{L"autoindent.dll"};
  IndentInitFn init = library.entry<IndentInitFn>(IndentInitName);
  IndentFn curr = library.entry<IndentFn>(IndentCurrName);
  IndentFn check = library.entry<IndentFn>(IndentCheckName);
  LineSource lines;
  HWND window = nullptr;

  void SetUp() override {
    ASSERT_TRUE(library.loaded());
    ASSERT_TRUE(init && curr && check);
    WNDCLASSW cls{};
    cls.lpfnWndProc = lineSourceProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"IndentLineSource";
    RegisterClassW(&cls);
    window = CreateWindowExW(0, L"IndentLineSource", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    source = &lines;
  }
  void TearDown() override {
    if (window)
      DestroyWindow(window);
    source = nullptr;
  }

  // The editor passes the line's own characters up to the caret.
  int32_t indent(int32_t line, const std::u16string& current, int32_t unit = 4, int32_t tabWidth = 8) {
    return curr(window, unit, tabWidth, line, current.data(), static_cast<int32_t>(current.size()));
  }
};

TEST_F(AutoindentDll, AcceptsOnlyVersionTwo) {
  EXPECT_EQ(init(IndenterVersion), 1);
  EXPECT_EQ(init(1), 0);
}

TEST_F(AutoindentDll, ReadsTheLineAboveFromTheEditor) {
  lines.lines = {u"x = 1", u"    if x then", u"a"};
  EXPECT_EQ(indent(2, u"a"), 8);
  ASSERT_EQ(lines.messages, (std::vector<UINT>{WEM_GETLINELENGTH, WEM_GETLINETEXT}));
  ASSERT_EQ(lines.requests.size(), 1u);
  EXPECT_EQ(lines.requests[0].line, 1);
  EXPECT_EQ(lines.requests[0].reserved, 0u);
  EXPECT_EQ(lines.requests[0].capacity, 13);
}

TEST_F(AutoindentDll, FirstAndEmptyLines) {
  lines.lines = {u"    end if", u"", u"      end if"};
  // The first line has nothing above it: no message, and a closer goes to column 0.
  EXPECT_EQ(indent(0, u"    end if"), -4);
  EXPECT_EQ(indent(0, u"    x"), 0);
  EXPECT_TRUE(lines.messages.empty());
  // An empty line above is taken as it is, without asking for its text.
  EXPECT_EQ(indent(2, u"      end if"), -6);
  EXPECT_EQ(indent(2, u"      x"), 0);
  EXPECT_EQ(lines.messages, (std::vector<UINT>{WEM_GETLINELENGTH, WEM_GETLINELENGTH}));
}

TEST_F(AutoindentDll, UsesOnlyTheCharactersTheEditorCopied) {
  lines.lines = {u"    choose case x", u"x"};
  lines.shortCopy = 6;  // "    ch": no longer a choose line
  EXPECT_EQ(indent(1, u"x"), 4);
}

TEST_F(AutoindentDll, ChecksForClosingWords) {
  const struct { std::u16string text; int32_t answer; } table[] = {
      {u"    End", 1}, {u"    end if", 0}, {u"#else", 1}, {u"    catch", 1}, {u"    x", 0}, {u"", 0}};
  for (const auto& row : table)
    EXPECT_EQ(check(window, 4, 8, 0, row.text.data(), static_cast<int32_t>(row.text.size())), row.answer)
        << std::string(row.text.begin(), row.text.end());
  EXPECT_TRUE(lines.messages.empty());
}

}  // namespace
