// Engine: step routines, tied to the script that started them.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace tc {

namespace {

// Frames until a waiting routine runs again: at least the next one. A wait that is not a
// number or is absurdly long (a broken value) waits for ever rather than misbehaving.
long long framesToWait(const Routine::promise_type& p) {
  if (p.waitFrame) return 1;
  constexpr double kForever = 1e12;
  const double frames = std::ceil(p.waitSeconds * 60 - 1e-6);
  if (!(frames < kForever)) return static_cast<long long>(kForever);
  return std::max(1LL, static_cast<long long>(frames));
}

}  // namespace

void Engine::startRoutine(Script& owner, const std::string& name, Routine r) {
  if (!r.valid()) return;
  routines_.push_back({std::move(r), &owner, name, frame_});
  size_t idx = routines_.size() - 1;
  // Runs to its first wait at once, as a started routine does.
  auto h = routines_[idx].routine.handle();
  Script* prevScript = ctxScript_;
  std::string prevOp = ctxOp_;
  ctxScript_ = &owner;
  ctxOp_ = name;
  h.resume();
  ctxScript_ = prevScript;
  ctxOp_ = prevOp;
  auto& e = routines_[idx];
  if (e.routine.done()) {
    reportRoutineError(e);
    routines_.erase(routines_.begin() + static_cast<long>(idx));
    return;
  }
  e.wakeFrame = frame_ + framesToWait(e.routine.handle().promise());
}

void Engine::updateRoutines() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (routines_[i].wakeFrame > frame_ || routines_[i].routine.done()) continue;
    auto h = routines_[i].routine.handle();
    Script* owner = routines_[i].owner;
    std::string name = routines_[i].name;
    Script* prevScript = ctxScript_;
    std::string prevOp = ctxOp_;
    ctxScript_ = owner;
    ctxOp_ = name;
    h.resume();
    ctxScript_ = prevScript;
    ctxOp_ = prevOp;
    auto& e = routines_[i];
    if (e.routine.done()) continue;
    e.wakeFrame = frame_ + framesToWait(e.routine.handle().promise());
  }
  std::erase_if(routines_, [this](const RoutineEntry& e) {
    if (!e.routine.done()) return false;
    reportRoutineError(e);
    return true;
  });
}

void Engine::reportRoutineError(const RoutineEntry& e) {
  auto err = e.routine.handle().promise().error;
  if (!err) return;
  try {
    std::rethrow_exception(err);
  } catch (const MissingObject&) {
    // Logged when it was missed.
  } catch (const std::exception& ex) {
    warn("script " + (e.owner ? e.owner->className() : std::string("(engine)")) + ", routine " +
         e.name + " failed: " + ex.what());
  } catch (...) {
    warn("routine " + e.name + " failed");
  }
}

}  // namespace tc
