#pragma once
// Scripts that only answer the back key; content puts them in scenes without a controller
// of their own. Their rows are in the scene table.
#include "frame/scene_exits.h"

namespace tc {

class BackKeyOnly : public SceneScript {
 public:
  void update() override { pollBackKey(); }
};

class LastScene : public BackKeyOnly {
 public:
  static void registerClass(ScriptRegistry& r) { r.add<LastScene>("LastScene"); }
};
class SceneOne : public BackKeyOnly {
 public:
  static void registerClass(ScriptRegistry& r) { r.add<SceneOne>("SceneOne"); }
};
class SceneFour : public BackKeyOnly {
 public:
  static void registerClass(ScriptRegistry& r) { r.add<SceneFour>("SceneFour"); }
};
class SceneFive : public BackKeyOnly {
 public:
  static void registerClass(ScriptRegistry& r) { r.add<SceneFive>("SceneFive"); }
};

}  // namespace tc
