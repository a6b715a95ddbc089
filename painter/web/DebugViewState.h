// The web debugger's views as the view manager sees them: their types, and the two flags each
// view keeps, current (the view last activated) and highlighted (per type, the view that the
// type's commands act on). Views tell each other about changes through the debug broker; this is
// how one view's flags answer those events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class DebugViewType { Source, Watch, CallStack };

struct DebugViewKind {
  DebugViewType Type;
  std::u16string_view TypeCode;    // "WDS", "WDW", "WDCS"
  std::u16string_view EditorType;  // "Debug.HTML", "Debug.Watch", "Debug.CallStack"
};

// The view kind of a type code, compared exactly (letter case counts); none for another code.
const DebugViewKind* FindDebugViewKind(std::u16string_view typeCode) noexcept;

// Broker events between views.
constexpr std::uint32_t kEventShownViewBecomesCurrent = 0x70000030;  // argument 0
constexpr std::uint32_t kEventViewBecameCurrent = 0x70000031;        // argument: type code
constexpr std::uint32_t kEventHasViewOfType = 0x70000036;            // argument: type code
constexpr std::uint32_t kEventHighlightViewOfType = 0x70000037;      // argument: type code

// What a view does after an event besides changing its flags.
struct ViewEventOutcome {
  bool Answered = false;       // the event's result becomes 1
  bool NotifyChanged = false;  // the view's site hears that its flags changed
  bool Refresh = false;        // the view becomes current and asks its site for a refresh
};

class DebugViewFlags {
public:
  explicit DebugViewFlags(std::u16string_view typeCode) : typeCode_(typeCode) {}

  bool Current() const noexcept { return current_; }
  bool Highlighted() const noexcept { return highlighted_; }
  // The view manager's flags: 3, plus 4 when current, plus 8 when highlighted.
  std::uint32_t ViewFlags() const noexcept { return 3u | (current_ ? 4u : 0u) | (highlighted_ ? 8u : 0u); }

  // Activation: true when the view was not current and now is (and highlighted); the view then
  // tells the others (kEventViewBecameCurrent with its type code) and its site.
  bool MarkCurrent() noexcept;
  // The window ends: which events the view fires for the others, its flags cleared.
  struct Handover {
    bool FireHighlight;  // kEventHighlightViewOfType with the type code
    bool FireCurrent;    // kEventShownViewBecomesCurrent
  };
  Handover End() noexcept;

  // Another view's event. A view ignores what it fired itself: it set its own flags before
  // firing, and would clear them again.
  ViewEventOutcome OnEvent(std::uint32_t event, std::u16string_view typeCode, bool siteShown, bool fromSelf);

private:
  bool sameType(std::u16string_view typeCode) const noexcept;

  std::u16string typeCode_;
  bool current_ = false;
  bool highlighted_ = false;
};
