/*
 * Holds the single shared game state, built on first use.
 */
#include "frame/game_manager.h"

namespace tc {

GameManager& GameManager::Instance() {
  static GameManager instance;
  return instance;
}

void GameManager::reset() {
  // Assigns over the same object, so references taken earlier stay valid and see the fresh values.
  Instance() = GameManager{};
}

std::optional<std::string> GameManager::field(const std::string& name) const {
  if (name == "b_isRateCall") return b_isRateCall ? "true" : "false";
  if (name == "sprink") return std::to_string(sprink);
  if (name == "main") return std::to_string(main);
  if (name == "scene") return scene ? *scene : "unset";
  return std::nullopt;
}

}  // namespace tc
