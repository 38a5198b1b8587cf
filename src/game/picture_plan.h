#pragma once
// Which pictures a backend should hold: the current scene's (only what it shows once the next
// is being made ready), what the next one shows from its start (a requested load, or the
// scene the loading router leads to) and what the engine draws anywhere.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/scene_pictures.h"

namespace tc {

class Engine;

class PicturePlan {
 public:
  explicit PicturePlan(const ContentLibrary& content) : pictures_(content) {}
  // `shown` is what the engine draws now: it is held whatever the scenes name.
  std::vector<std::string> toHold(const Engine& engine, const DrawList& shown);
  // What the scene alone needs before it may show.
  const std::vector<std::string>& atStart(const std::string& scene) {
    return pictures_.atStart(scene);
  }
  // How the scenes read so far mask with a picture (ScenePictures::kErase, kEdge).
  [[nodiscard]] unsigned maskUse(const std::string& image) const {
    return pictures_.maskUse(image);
  }

 private:
  ScenePictures pictures_;
  std::optional<std::string> coming_;  // the scene being made ready, if any
  std::set<std::string> shownSince_;   // what the current scene has shown since it was asked
};

}  // namespace tc
