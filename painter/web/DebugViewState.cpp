/*
 * Turns a view's activation, its end and the events of other views into changes of its two flags,
 * and reports what the view has to do next. MarkCurrent sets both flags, OnEvent sets or clears
 * them in answer to other views, and End hands them out and clears them. Nothing here fires an
 * event or calls a site; that is left to the caller, who reads the returned values.
 */
#include "DebugViewState.h"

namespace {

constexpr DebugViewKind kViewKinds[] = {
    {DebugViewType::Source, u"WDS", u"Debug.HTML"},
    {DebugViewType::Watch, u"WDW", u"Debug.Watch"},
    {DebugViewType::CallStack, u"WDCS", u"Debug.CallStack"},
};

char16_t upper(char16_t c) noexcept { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

const DebugViewKind* FindDebugViewKind(std::u16string_view typeCode) noexcept {
  for (const DebugViewKind& kind : kViewKinds)
    if (kind.TypeCode == typeCode)
      return &kind;
  return nullptr;
}

bool DebugViewFlags::sameType(std::u16string_view typeCode) const noexcept {
  if (typeCode.size() != typeCode_.size())
    return false;
  for (std::size_t i = 0; i < typeCode.size(); ++i)
    if (upper(typeCode[i]) != upper(typeCode_[i]))
      return false;
  return true;
}

bool DebugViewFlags::MarkCurrent() noexcept {
  if (current_)
    return false;
  current_ = true;
  highlighted_ = true;
  return true;
}

DebugViewFlags::Handover DebugViewFlags::End() noexcept {
  // Copied before the flags are cleared, so the caller still learns which roles to pass on.
  Handover handover{highlighted_, current_};
  current_ = false;
  highlighted_ = false;
  return handover;
}

ViewEventOutcome DebugViewFlags::OnEvent(std::uint32_t event, std::u16string_view typeCode, bool siteShown,
                                         bool fromSelf) {
  ViewEventOutcome outcome;
  if (fromSelf)
    return outcome;
  switch (event) {
    case kEventShownViewBecomesCurrent:
      if (siteShown) {
        outcome.Answered = true;
        outcome.Refresh = true;
        // A view that is current already still answers and refreshes, but reports no change.
        outcome.NotifyChanged = MarkCurrent();
      }
      break;
    case kEventViewBecameCurrent:
      // Current is lost to a view of whatever type, highlighted only to one of the same type: when
      // a WDW view becomes current, a WDS view with both flags goes from 15 to 11.
      if (current_) {
        current_ = false;
        outcome.NotifyChanged = true;
      }
      if (highlighted_ && sameType(typeCode)) {
        highlighted_ = false;
        outcome.NotifyChanged = true;
      }
      break;
    case kEventHasViewOfType:
      outcome.Answered = sameType(typeCode);
      break;
    case kEventHighlightViewOfType:
      if (sameType(typeCode)) {
        outcome.Answered = true;
        highlighted_ = true;
        outcome.NotifyChanged = true;
      }
      break;
    default:
      break;
  }
  return outcome;
}
