#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/nudge_list.h"
#include "platform/core/object.h"

namespace tc {

// A pre-authored animation tagged with a group id.
struct GroupAnim {
  std::string group;
  GameObject* target = nullptr;  // may be null for a pure timer
  TweenSpec spec;
  std::vector<Action> onStart, onComplete;
  bool autoplay = false;
  enum class State { Idle, Running, Paused, Finished } state = State::Idle;
};

struct Scene {
  std::string name;
  std::string file;
  int buildIndex = -1;
  std::vector<std::unique_ptr<GameObject>> objects;  // every object, children included
  std::vector<std::unique_ptr<GroupAnim>> anims;
  std::vector<std::unique_ptr<Script>> removedScripts;  // kept so their callbacks still run
  int nextSerial = 0;
  bool leaving = false;  // set once a hand-over has begun; input no longer reaches it
  Color clear{0.95f, 0.9f, 0.82f, 1};
  // The part of the world the 16:9 frame shows: its centre and height in world units. A
  // scene may look closer (a dish to eat fills the screen) and keep its world coordinates.
  struct Camera {
    float x = 0, y = 0, height = kViewHeight;
  } camera;
  NudgeList nudge;  // what the idle hint may point at, in order
};

}  // namespace tc
