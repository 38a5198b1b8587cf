/*
 * Trims glibc's heap on request; with other C libraries atChange() still keeps time but nothing is
 * freed.
 */
#include "platform/sdl/heap_return.h"

#include <cstdlib>  // defines __GLIBC__ where it applies

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/frame_trace.h"

namespace tc {

bool HeapReturn::atChange(double nowMs) {
  // With a gap of 1000 and a last return at 5000, 5999 is refused and 6000 passes.
  if (nowMs - last_ < gapMs_) return false;
  last_ = nowMs;
  afterFreeing();
  return true;
}

void HeapReturn::afterFreeing() {
#ifdef __GLIBC__
  const TraceSpan span("heap-return");
  malloc_trim(0);
#endif
}

}  // namespace tc
