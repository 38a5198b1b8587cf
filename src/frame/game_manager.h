#pragma once
#include <optional>
#include <string>

namespace tc {

// The one piece of state that outlives a scene: what the router loads next and a few
// choices carried between scenes. Never saved.
class GameManager {
 public:
  static GameManager& Instance();
  // A fresh process's values; the playtest driver starts each run with them.
  static void reset();

  bool b_isRateCall = false;
  int sprink = 0;
  int main = 0;
  std::optional<std::string> scene;  // unset until something routes

  // A field by name as text, for the playtest driver ("unset" for an unset scene).
  [[nodiscard]] std::optional<std::string> field(const std::string& name) const;
};

}  // namespace tc
