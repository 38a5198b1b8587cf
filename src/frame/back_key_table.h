#pragma once
#include <string_view>

#include "frame/scene_exits.h"

namespace tc {

// What the back key does in the scene script of this class; none for classes it does not
// serve (the router, and the main menu, whose key belongs to its exit dialog).
BackKeyRule backKeyRuleFor(std::string_view scriptClass);

}  // namespace tc
