#pragma once
// Reading one object's own fields and components from a scene file. Each reader checks its
// fields against the content (pictures, clips, presets, frames); what names other objects
// or actions is left to the scene loader, which binds it once every object exists.
#include <string>

#include "platform/core/content_library.h"
#include "platform/core/object.h"
#include "platform/core/scene_json.h"

namespace tc::scenefile {

// Position, turn, scale, and whether it starts active and survives a scene change.
void readPlacement(const json& j, GameObject& g);
// A root object may keep to a side or corner of the screen.
void readAnchor(const json& a, GameObject& g, bool isChild);

SpriteComp readSprite(const json& s, const std::string& name, const ContentLibrary& lib);
// Without a size the collider takes the sprite's.
ColliderComp readCollider(const json& c, const GameObject& g);
// `onClick` is read by the loader.
ButtonComp readButton(const json& b, const std::string& name);
SoundComp readSound(const json& s, const std::string& name, const ContentLibrary& lib);
EffectComp readEffect(const json& e, const std::string& name, const ContentLibrary& lib);
FrameAnimComp readFrames(const json& f, const GameObject& g, const ContentLibrary& lib);
AnimatorComp readAnimator(const json& a, const std::string& name);
// `onComplete` is read by the loader.
PathComp readPath(const json& p, const std::string& name);
// The content child is found by the loader.
ScrollComp readScroll(const json& s, const std::string& name);

}  // namespace tc::scenefile
