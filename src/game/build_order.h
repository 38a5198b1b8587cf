#pragma once
#include <string>
#include <vector>

namespace tc {

// Scene names by build index. The back key of most scenes loads the index below, the
// rolling scene hands over to index 11, the pause menu goes home to 0 and back to 1.
const std::vector<std::string>& buildOrder();

}  // namespace tc
