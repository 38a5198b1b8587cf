#include "game/picture_plan.h"

#include <set>

#include "frame/game_manager.h"
#include "platform/core/engine.h"

namespace tc {

std::vector<std::string> PicturePlan::toHold(const Engine& engine, const DrawList& shown) {
  std::set<std::string> all(ScenePictures::engineWide().begin(), ScenePictures::engineWide().end());
  auto add = [&](const std::string& scene) {
    const auto& list = pictures_.of(scene);
    all.insert(list.begin(), list.end());
  };
  if (const Scene* s = engine.scene()) {
    add(s->name);
    // The loading scene's animation is the time to prepare where the router goes next.
    const auto& routed = GameManager::Instance().scene;
    if (s->name == "Loading" && routed) add(*routed);
    // It ends with the full-screen card, which is too large to make in the frame it shows.
    if (s->name == "Loading" && engine.overlay().cardsAllowed()) all.insert("ui/ad_card");
  }
  if (auto next = engine.pendingScene()) add(*next);
  // What is on show: a dish brought from the scene before, a card over the scene.
  for (const DrawItem& item : shown.items) all.insert(item.image);
  return {all.begin(), all.end()};
}

}  // namespace tc
