#pragma once
#include <string>

#include "platform/core/scene_json.h"
#include "platform/core/tween_spec.h"

namespace tc::scenefile {

// One tween of a scene file (an animation or an animator's tween), its kind resolved here
// once; `wait` only where a timer makes sense.
TweenSpec readTween(const json& j, const std::string& obj, const std::string& where,
                    bool allowWait);

}  // namespace tc::scenefile
