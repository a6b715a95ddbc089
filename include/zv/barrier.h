// The barrier at a module boundary: no exception crosses an interface method, an export, a
// window or dialog procedure or a thread entry. The IDE and Windows call these from code that
// knows nothing of C++ exceptions (an exception there ends the whole IDE process), so the body of
// each runs inside Barrier, which turns any exception (a failed host allocation, mostly) into
// the boundary's failure answer.
//
//   ZVSTATUS Object::Load(Stream* stream) {
//     return zv::Barrier(ZV_FAIL, [&] { return load(stream); });
//   }
//
// Work that holds a resource across the call releases it in a destructor, so the barrier leaves
// nothing behind.
#pragma once

#include <type_traits>
#include <utility>

namespace zv {

// The body's answer, or `failure` when the body throws.
template <typename Result, typename Body>
Result Barrier(Result failure, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failure;
  }
}

// For a body without an answer (a notification, a thread's work): true when it ran to its end.
template <typename Body>
bool BarrierVoid(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace zv
