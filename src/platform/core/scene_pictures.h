#pragma once
// The pictures a scene may show, known before it loads, so that a backend can make
// them ready while the current scene still plays.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/content_library.h"

namespace tc {

class ScenePictures {
 public:
  explicit ScenePictures(const ContentLibrary& content) : content_(content) {}

  // Every picture the scene's file names: sprites, every frame of an atlas it names,
  // pictures held by its scripts' fields, its effects' particles. Read once per scene;
  // a file that cannot be read names none (its load reports why).
  const std::vector<std::string>& of(const std::string& scene);
  // Of those, what the scene may show from its first frame: all but the pictures named only
  // by its scripts' fields (a topping shown once chosen) or by objects that start inactive
  // (a panel opened on a tap), which can follow the scene in rather than be held beside
  // the one it replaces.
  const std::vector<std::string>& atStart(const std::string& scene);

  // What the engine itself draws in any scene (cards, the grown-up check, hints).
  static const std::vector<std::string>& engineWide();

  // How the scenes read so far use a picture as a mask: kErase and kEdge bits, 0 for none.
  static constexpr unsigned kErase = 1, kEdge = 2;
  [[nodiscard]] unsigned maskUse(const std::string& image) const;

 private:
  struct Named {
    std::vector<std::string> all, atStart;
  };
  const Named& read(const std::string& scene);
  void noteMask(const nlohmann::json& sprite);  // a sprite that masks others
  const ContentLibrary& content_;
  std::map<std::string, Named> scenes_;
  std::map<std::string, unsigned> masks_;
};

}  // namespace tc
