#include "platform/core/scene_pictures.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/core/json_util.h"

namespace tc {

const std::vector<std::string>& ScenePictures::engineWide() {
  // The banner, the buttons of the overlay's cards and the idle hint, drawn over whichever
  // scene is up. The full-screen cards are left out: megabytes each, rarely shown.
  static const std::vector<std::string> pictures = {
      "ui/ad_banner", "ui/btn_close", "ui/btn_no",     "ui/btn_play",      "ui/gate_target",
      "ui/hand",      "ui/ring",      "ui/screen_dim", "ui/progress_ring", "fx/dot"};
  return pictures;
}

unsigned ScenePictures::maskUse(const std::string& image) const {
  const auto it = masks_.find(image);
  return it == masks_.end() ? 0u : it->second;
}

// A mode that is missing or is not "edge" counts as erase. Bits add up: an image used both ways
// ends at 1 | 2 = 3.
void ScenePictures::noteMask(const nlohmann::json& sprite) {
  if (!sprite.is_object()) return;
  const auto image = sprite.find("image");
  const auto mask = sprite.find("mask");
  if (image == sprite.end() || mask == sprite.end() || !image->is_string() || !mask->is_object())
    return;
  const auto mode = mask->find("mode");
  const bool edge = mode != mask->end() && mode->is_string() && *mode == "edge";
  masks_[image->get<std::string>()] |= edge ? kEdge : kErase;
}

const std::vector<std::string>& ScenePictures::of(const std::string& scene) {
  return read(scene).all;
}

const std::vector<std::string>& ScenePictures::atStart(const std::string& scene) {
  return read(scene).atStart;
}

const ScenePictures::Named& ScenePictures::read(const std::string& scene) {
  if (auto it = scenes_.find(scene); it != scenes_.end()) return it->second;
  std::set<std::string> found, afterStart;
  const auto& images = content_.images();
  auto name = [&](const std::string& s, bool shownLater) {
    std::set<std::string>& into = shownLater ? afterStart : found;
    if (images.count(s)) into.insert(s);
    if (content_.hasAtlas(s)) {
      // An atlas: all of its frames (a frame animation may show any of them).
      for (auto it = images.lower_bound(s + "/");
           it != images.end() && it->first.rfind(s + "/", 0) == 0; ++it)
        into.insert(it->first);
    }
    if (const ParticlePreset* p = content_.preset(s)) into.insert(p->image);
  };
  try {
    std::ifstream in(content_.sceneFile(scene));
    const nlohmann::json j = parseJson(in);
    // Each value with whether it is shown only later: inside an object's scripts, or in an
    // object that starts inactive.
    std::vector<std::pair<const nlohmann::json*, bool>> todo{{&j, false}};
    while (!todo.empty()) {
      auto [v, later] = todo.back();
      todo.pop_back();
      if (v->is_string()) {
        name(v->get<std::string>(), later);
      } else if (v->is_object()) {
        noteMask(*v);
        const auto active = v->find("active");
        later = later || (active != v->end() && active->is_boolean() && !active->get<bool>());
        for (const auto& [key, child] : v->items())
          todo.emplace_back(&child, later || key == "scripts");
      } else if (v->is_array()) {
        for (const auto& child : *v) todo.emplace_back(&child, later);
      }
    }
  } catch (const std::exception&) {
    found.clear();
    afterStart.clear();
  }
  Named named;
  named.atStart.assign(found.begin(), found.end());
  found.insert(afterStart.begin(), afterStart.end());
  named.all.assign(found.begin(), found.end());
  return scenes_[scene] = std::move(named);
}

}  // namespace tc
