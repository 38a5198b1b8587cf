#pragma once
// Short spellings for the tween options that rules and routines use most.
#include <functional>
#include <utility>

#include "platform/core/script.h"

namespace tc {

// Starts after `delay` seconds, optionally calling `done` when it ends.
inline TweenOpts after(float delay, std::function<void()> done = {}) {
  TweenOpts o;
  o.delay = delay;
  o.done = std::move(done);
  return o;
}

// Calls `done` when it ends.
inline TweenOpts then(std::function<void()> done) {
  return after(0, std::move(done));
}

}  // namespace tc
