/*
 * Lets game steps be written as coroutines that pause for a time or a frame. An awaiter only
 * writes its request into the promise and suspends; the code holding the handle reads the request
 * and decides when to resume. The Routine object owns the coroutine frame and destroys it.
 */
#pragma once
#include <exception>
#include <string>
#include <utility>

#include "platform/core/coroutine_support.h"

namespace tc {

// A step routine: a coroutine that waits in simulated seconds or single frames.
//   Routine eg() { co_await wait(0.5); ...; co_await nextFrame(); }
class Routine {
 public:
  struct promise_type {
    double waitSeconds = 0;
    bool waitFrame = false;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
    }
    // The body does not start until the first resume.
    coro::suspend_always initial_suspend() noexcept { return {}; }
    // Staying suspended at the end keeps the frame alive, so done() and the stored error can still
    // be read.
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // The exception does not leave resume(); whoever resumes must look at error.
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
  [[nodiscard]] bool done() const { return !h_ || h_.done(); }
  [[nodiscard]] Handle handle() const { return h_; }
  void reset() {
    // Destroying the frame also destroys the coroutine's live locals, so it must be suspended at
    // this point.
    if (h_) h_.destroy();
    h_ = {};
  }

 private:
  Handle h_;
};

struct WaitSeconds {
  double seconds;
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  // Both fields are written, so no earlier frame wait lingers.
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = seconds;
    h.promise().waitFrame = false;
  }
  void await_resume() const noexcept {}
};

struct WaitFrame {
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitSeconds = 0;
    h.promise().waitFrame = true;
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
  return WaitSeconds{seconds};
}
inline WaitFrame nextFrame() {
  return WaitFrame{};
}

}  // namespace tc
