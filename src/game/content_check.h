#pragma once
// Proves that the content and the code agree: every scene of the build loads, and every
// object a script finds by name and every animation group it plays is there.
#include <string>
#include <vector>

namespace tc {

struct ContentReport {
  std::vector<std::string> errors;  // each one names the scene, object and name
  std::vector<std::string> notes;   // scenes of the build not written yet, and the like
};

ContentReport checkContent(const std::string& contentRoot,
                           const std::vector<std::string>& buildOrder);

}  // namespace tc
