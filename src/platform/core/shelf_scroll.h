#pragma once
// The slow glide of an item shelf when it first comes into view.
//
// A controller carries it by deriving through it and registering `scoral`:
//   class Toping_Scene5 : public ShelfScroll<RewardedUnlock<CookingController>> { ... };
//   addShelfScroll(b);   // registers `scoral`, which glides "Panel" from its end to its start
// (the object is on the controller's declared names).
// A script that wants the glide without `scoral` starts AutoScroll itself.
#include <algorithm>
#include <string>

#include "platform/core/engine_io.h"
#include "platform/core/script.h"

namespace tc {

enum class ScrollAxes { Horizontal, Both };

template <class Base>
class ShelfScroll : public Base {
 public:
  // Glides "Panel" on both axes from its end to its start over 2 s.
  void scoral() { startAutoScroll(panel_, 1, 0, 2, ScrollAxes::Both); }

 protected:
  // The shelf's scroll list, as content names it.
  const Obj panel_{this, "Panel"};

  void startAutoScroll(const Obj& list, float startPosition, float endPosition, float duration,
                       ScrollAxes axes) {
    this->startRoutine("AutoScroll", AutoScroll(list, startPosition, endPosition, duration, axes));
  }

  Routine AutoScroll(const Obj& list, float startPosition, float endPosition, float duration,
                     ScrollAxes axes) {
    co_await wait(0.5);
    this->log("L");
    float t = 0;
    const auto frameTime = static_cast<float>(kStep);
    while (true) {
      t += duration > 0 ? frameTime / duration : 1.0f;
      const float k = std::clamp(t, 0.0f, 1.0f);
      // The last value written is exactly the end position.
      const float pos = k >= 1 ? endPosition : startPosition + k * (endPosition - startPosition);
      this->setScrollPosition(list, pos, axes == ScrollAxes::Both ? pos : -1.0f);
      co_await nextFrame();
      if (t >= 1) break;
    }
  }
};

template <class T>
ClassBuilder<T>& addShelfScroll(ClassBuilder<T>& b) {
  return b.op("scoral", &T::scoral);
}

}  // namespace tc
