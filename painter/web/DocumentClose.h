// The close question of a document painter: a document with unsaved changes asks whether to save
// them first. Cancel keeps the painter open (and brings its view back to the front); Yes saves
// and keeps the painter open when the save fails; No, or a document without changes, lets it go.
#pragma once

#include <cstdint>
#include <functional>

enum class CloseAnswer { Yes, No, Cancel };

// Non-zero refuses the close. ask runs only for a modified document.
std::int32_t DocumentCloseRefusal(bool modified, const std::function<CloseAnswer()>& ask,
                                  const std::function<bool()>& save, const std::function<void()>& activate);
