#include "game/picture_plan.h"

#include <set>

#include "frame/game_manager.h"
#include "platform/core/engine.h"

namespace tc {

namespace {
// Longer than the loading scene runs before its card: a card the policy allows by then is
// made from the start.
constexpr double kCardLookahead = 6.0;
}  // namespace

std::vector<std::string> PicturePlan::toHold(const Engine& engine, const DrawList& shown) {
  std::set<std::string> all(ScenePictures::engineWide().begin(), ScenePictures::engineWide().end());
  auto add = [&](const std::vector<std::string>& list) { all.insert(list.begin(), list.end()); };
  const auto next = engine.pendingScene();
  if (next != coming_) {
    coming_ = next;
    shownSince_.clear();
  }
  if (const Scene* s = engine.scene()) {
    // While the next scene is made ready the one it replaces keeps only what it shows, so
    // that the two scenes' pictures are never held whole at once.
    if (!next) add(pictures_.of(s->name));
    // The loading scene's animation is the time to prepare where the router goes next. A
    // scene's later pictures follow it in, once the one before has let go of its own.
    const auto& routed = GameManager::Instance().scene;
    if (s->name == "Loading" && routed) add(pictures_.atStart(*routed));
    // It ends with the full-screen card, which is too large to make in the frame it shows;
    // made only when the advertising policy will let it show.
    if (s->name == "Loading" && engine.overlay().cardDueWithin(kCardLookahead))
      all.insert("ui/ad_card");
  }
  if (next) add(pictures_.atStart(*next));
  // What is on show: a dish brought from the scene before, a card over the scene; and while
  // a scene is made ready, whatever the one it replaces has shown since, so that a frame
  // animation there is not let go and made again at each turn.
  for (const DrawItem& item : shown.items) {
    all.insert(item.image);
    if (next) shownSince_.insert(item.image);
  }
  all.insert(shownSince_.begin(), shownSince_.end());
  return {all.begin(), all.end()};
}

}  // namespace tc
