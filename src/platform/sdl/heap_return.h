#pragma once
// Hands the heap's free pages back to the system. A scene's objects, its parsed file and
// the sound clips that come and go leave holes in the heap that free() keeps; at the next
// change they would sit under the pictures of two scenes held at once.
namespace tc {

// Once the wanted pictures change (a scene or its next one), at most every `gapMs`, and
// once the textures let go of there have been freed.
class HeapReturn {
 public:
  explicit HeapReturn(double gapMs = 1000.0) : gapMs_(gapMs) {}
  // Returns the free pages now unless it did so less than the gap ago (`nowMs` a monotonic
  // clock); true if it did.
  bool atChange(double nowMs);
  // Returns them now: a run of large frees has ended (at most once a frame).
  void afterFreeing();

 private:
  double gapMs_;
  double last_ = -1e18;
};

}  // namespace tc
