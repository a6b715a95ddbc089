// The colouring of one editor window: the bound scanner (the built-in one or a plug-in DLL), the
// style table copied from it, the scanning of single lines, and the background pass that carries
// the scanner's state word through the whole text a line at a time, yielding to input.
//
// The pass: Restart sets phase 0 and queues WEM_CONTINUERECOLOR; each Continue scans lines from
// where the last one stopped until a message is waiting, and repaints only visible lines whose
// start state changed (every scanned line during a full pass, after a scanner change).
//
// The colourer keeps only its own state: what it reads of its window (whether painting is on,
// the host's line styles, the element pool, the visible lines and how to repaint them) comes as
// parameters of each call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wedit/plugin_protocol.h>

#include "WeditMessages.h"

#include "text/C_Cursor.h"

namespace zv {

class Buffer;
class C_Line;
class DLL_Handler;
class ElementPool;

// What scanning a line reads of its window.
struct ColourContext {
  bool redraw = true;  // painting is on
  bool hostLineStyles = false;
  // WEN_QUERYLINESTYLE: non-zero when the host gives the whole line its style.
  std::function<int32_t(wedit::LineStyleRecord&)> queryLineStyle;
  ElementPool* pool = nullptr;
};

// The lines a pass step treats as visible, and how it repaints those whose colouring changed.
struct VisibleLines {
  int32_t first = 0, last = 0;
  std::function<void(int32_t first, int32_t last)> repaint;
};

class SyntaxColorer {
public:
  enum Phase : int32_t { kStartPending = 0, kIdle = 1, kAbove = 2, kVisible = 3, kBelow = 4 };

private:
  HWND window_;
  Buffer* text_;  // the text the pass walks
  DLL_Handler* handler_ = nullptr;  // null: the built-in scanner
  C_Cursor cursor_;                 // the line the pass scans next
  uint32_t carried_ = 0;
  std::vector<wedit::StyleRecord> styles_;
  wedit::StyleRecord default_{};
  int32_t phase_ = kStartPending;
  bool fullPass_ = true;
  int32_t dirtyFirst_ = 0, dirtyLast_ = 0;
  bool dirtyValid_ = false;
  bool continueQueued_ = false;
  int32_t flag_ = 0;

public:
  SyntaxColorer(HWND window, Buffer& text);

  // WEM_SETSCANNER: an empty name binds the built-in scanner (and answers 1).
  int32_t Bind(const std::wstring& fileName, bool redraw);
  int32_t Flag() const noexcept { return flag_; }

  // Styles: numbers at or above the count resolve to the default style.
  int32_t StyleCount() const noexcept { return handler_ ? static_cast<int32_t>(styles_.size()) : 1; }
  const wedit::StyleRecord& Style(int32_t style) const noexcept;
  wedit::StyleRecord* MutableStyle(int32_t style) noexcept;
  void RefreshDefaultColours();

  // Scans one line from its stored start state and answers the state at its end. Unless forced,
  // a window whose redraw is suspended only drops the line's elements. Resuming keeps the elements
  // before the line's first change, which holds only while the pass is idle: a pending pass may
  // follow a change of scanner, after which no kept element is valid.
  uint32_t ScanLine(C_Line& line, const ColourContext& context, bool forced, bool resume = false);
  // The rescan test of the bound plug-in on a line's text (the built-in scanner never asks).
  bool WantsRescan(const C_Line& line) const;
  bool HasRescanTest() const noexcept { return handler_ != nullptr; }

  // Nothing is queued while painting is off; turning it on restarts the pass.
  void Restart(bool redraw);
  void Stop() noexcept { phase_ = kIdle; }
  // WEM_CONTINUERECOLOR; synchronous (WEM_RECOLORNOW) runs the pass to its end.
  void Continue(const ColourContext& context, const VisibleLines& visible, bool synchronous);
  void QueueContinuation(bool redraw);

private:
  void AddDirty(int32_t line) noexcept;
  void RepaintDirty(const VisibleLines& visible);
};

}  // namespace zv
