#pragma once
// Timing spans for finding long frames: with TINYCHEF_TRACE set to a file path, each span
// of a thread is written there as "begin_ms duration_ms thread name detail" (monotonic
// clock, so it lines up with other timing logs). Unset, a span costs one branch.
#include <chrono>
#include <string>

namespace tc {

class TraceSpan {
 public:
  explicit TraceSpan(const char* name, std::string detail = {});
  ~TraceSpan();
  TraceSpan(const TraceSpan&) = delete;
  TraceSpan& operator=(const TraceSpan&) = delete;

  [[nodiscard]] static bool enabled();

 private:
  const char* name_;
  std::string detail_;
  std::chrono::steady_clock::time_point begin_;
};

}  // namespace tc
