#pragma once
#include <string>
#include <vector>

namespace tc {

// The content folder (the one holding scenes/): $TINYCHEF_CONTENT, then beside
// the executable, one level up, the installed share folder, then the source tree.
// "" if none of them has scenes/.
[[nodiscard]] std::string findContentRoot();

// The places findContentRoot tries, in order, for these inputs (empty ones skipped).
[[nodiscard]] std::vector<std::string> contentRootCandidates(const std::string& envValue,
                                                             const std::string& basePath,
                                                             const std::string& sourceContent);
// The first candidate that holds scenes/, normalised; "" if none.
[[nodiscard]] std::string firstContentRoot(const std::vector<std::string>& candidates);

// The user's data folder for this game, with a trailing separator; "" if the
// platform has none.
[[nodiscard]] std::string defaultDataDir();

}  // namespace tc
