#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/nudge_list.h"

namespace tc {

class Engine;
class GameObject;

// A child is never left alone with nothing pointing anywhere: after a few seconds without a
// touch, one hand points at the first thing of the scene's list that can be touched now
// (tapping it, or gliding it to where it goes), and again after each further idle stretch.
// Any touch ends it. While it shows, the scene's own hint markers stay out of sight.
class IdleNudge {
 public:
  static constexpr auto kIdleSeconds = static_cast<float>(TINYCHEF_NUDGE_SECONDS);
  static constexpr float kShowSeconds = 3.0f;

  // A new scene: nothing shows and the count starts again.
  void reset();
  // A press anywhere: the nudge goes and the count starts again.
  void touched();
  // busy: a finger is down, a card covers the scene or the scene is leaving.
  void update(const Engine& e, const NudgeList& list, float dt, bool busy);

  [[nodiscard]] bool showing() const { return shown_.has_value(); }
  // The object pointed at now; empty when nothing shows.
  [[nodiscard]] const std::string& target() const { return shownTarget_; }
  [[nodiscard]] bool hides(const GameObject& o, const NudgeList& list) const;
  void appendDraw(const Engine& e, std::vector<DrawItem>& out) const;

 private:
  std::optional<NudgeCandidate> shown_;
  std::string shownTarget_;  // the object it points at
  std::string shownStep_;
  std::string waitingOn_;  // the step the idle count is for: object and destination
  float idle_ = 0;
  float age_ = 0;
};

}  // namespace tc
