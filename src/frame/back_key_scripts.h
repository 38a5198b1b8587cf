#pragma once
// Scripts that only answer the back key; content puts them in scenes without a controller
// of their own. Their rows are in the scene table.
#include "frame/scene_exits.h"

namespace tc {

class BackKeyOnly : public SceneScript {
 public:
  void update() override { pollBackKey(); }
};

class LastScene : public BackKeyOnly {};
class SceneOne : public BackKeyOnly {};
class SceneFour : public BackKeyOnly {};
class SceneFive : public BackKeyOnly {};

}  // namespace tc
