/*
 * Writes one timing line for each finished span when tracing is on. The constructor takes the
 * start time and the destructor writes the line, so an inner span appears before the one around
 * it. Threads share a single file, opened at first use, and take a lock to write.
 */
#include "platform/core/frame_trace.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace tc {
namespace {

struct TraceFile {
  TraceFile() {
    if (const char* path = std::getenv("TINYCHEF_TRACE"); path && *path)
      file = std::fopen(path, "w");
    // A line at a time: timing tools often end the process with _exit, which flushes nothing.
    if (file) std::setvbuf(file, nullptr, _IOLBF, 0);
  }
  ~TraceFile() {
    if (file) std::fclose(file);
  }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  std::FILE* file = nullptr;
  std::mutex m;
};

TraceFile& traceFile() {
  static TraceFile t;
  return t;
}

double msOf(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

}  // namespace

bool TraceSpan::enabled() {
  return traceFile().file != nullptr;
}

TraceSpan::TraceSpan(const char* name, std::string detail)
    : name_(name), detail_(std::move(detail)) {
  if (enabled()) begin_ = std::chrono::steady_clock::now();
}

TraceSpan::~TraceSpan() {
  TraceFile& t = traceFile();
  if (!t.file) return;
  // Taken before the lock, so waiting for another thread does not lengthen the span.
  const auto end = std::chrono::steady_clock::now();
  // Shortened to 0..999 for reading; two threads can end up with the same number.
  const std::size_t thread = std::hash<std::thread::id>{}(std::this_thread::get_id()) % 1000;
  std::lock_guard lock(t.m);
  std::fprintf(t.file, "%.3f %.3f %zu %s %s\n", msOf(begin_), msOf(end) - msOf(begin_), thread,
               name_, detail_.c_str());
}

}  // namespace tc
