#pragma once
// Proves that the content and the code agree: every scene of the build loads, every
// object a script finds by name and every animation group it plays is there, and every row
// of the scene table matches its scene.
#include <span>
#include <string>
#include <vector>

#include "frame/scene_table.h"

namespace tc {

struct ContentReport {
  std::vector<std::string> errors;  // each one names the scene, object and name
  std::vector<std::string> notes;   // scenes of the build not written yet, and the like
};

// With a scene table, also proves each row against its scene: the table holds together,
// the scene carries the row's controller, and what the row drops is there or arrives.
ContentReport checkContent(const std::string& contentRoot,
                           const std::vector<std::string>& buildOrder,
                           std::span<const SceneRow> table = {});

}  // namespace tc
