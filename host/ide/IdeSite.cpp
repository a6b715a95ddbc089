#include "IdeSite.h"

namespace zvide {

std::u16string TextOf(ZVIString* string) {
  const char16_t* text = nullptr;
  if (!string || string->GetText(&text) < 0 || !text)
    return {};
  return text;
}

IdeSite::IdeSite(IdeTarget* target) : target_(target) {
  if (target_)
    target_->AddRef();
}

IdeSite::~IdeSite() {
  if (target_)
    target_->Release();
}

ZVSTATUS IdeSite::EndDeploy(ZVIGenerator*) {
  ++ends_;
  return ZV_OK;
}

ZVSTATUS IdeSite::BeginDeploy(ZVIGenerator*) {
  ++begins_;
  return ZV_OK;
}

ZVSTATUS IdeSite::WriteOutput(ZVIString* line) {
  lines_.push_back(TextOf(line));
  return ZV_OK;
}

ZVSTATUS IdeSite::GetTarget(ZVITarget** out) {
  ++targetCalls_;
  if (!out)
    return ZV_FAIL;
  *out = target_;
  if (!target_)
    return ZV_FAIL;
  target_->AddRef();
  return ZV_OK;
}

ZVSTATUS IdeSite::StatusChanged(ZVIGenerator*) {
  ++statusChanges_;
  return ZV_OK;
}

ZVSTATUS IdeSite::AddMessage(ZVIString* text) { return WriteOutput(text); }

ZVSTATUS IdeSite::AddLinkedMessage(ZVIString* text, ZVIString* link) {
  lines_.push_back(TextOf(text) + u" -> " + TextOf(link));
  return ZV_OK;
}

}  // namespace zvide
