#pragma once
#include <functional>
#include <vector>

#include "behaviours/eating/final_scene.h"
#include "platform/core/script.h"

namespace tc {

// Where a tap counts as a bite; the bounds themselves are outside.
struct BiteArea {
  float minX, maxX, minY, maxY;
  [[nodiscard]] bool contains(float x, float y) const {
    return x > minX && x < maxX && y > minY && y < maxY;
  }
};

// A tap on the dish: a bite mark, crumbs, a chew and a "yummy". From the fifteenth bite
// on every bite asks for the closing groups again.
class BiteScript : public Script {
 public:
  static constexpr int kBitesToFinish = 15;

  void pointerDown() override;

  Vec3 screenPoint{};  // depth 0: the camera is orthographic
  Vec3 offset{};       // the tapped world point
  std::vector<std::function<void()>> ActionDownEvent, ActionMoveEvent, ActionUpEvent;

 protected:
  [[nodiscard]] virtual BiteArea area() const = 0;

 private:
  void bite(Vec3 at);

  int i = 0;
  FinalScene fsScript{this};    // its names are this script's
  const Obj dpm_{this, "DPM"};  // the bite mark copied at each bite
  const Obj emp1_{this, "emp1"};
  const Obj eatPartical_{this, "eat_partical"};
  const Obj eat_{this, "eat"};
  const Obj yummy_{this, "yummy"};
  const Group finish1_{this, "1"};
  const Group finish2_{this, "2"};
  const Group finish3_{this, "3"};
};

class EatScript : public BiteScript {
 public:
  // Registers the class.
  static void registerClass(ScriptRegistry& r);

 private:
  [[nodiscard]] BiteArea area() const override { return {-1.33f, 1.15f, -1.49f, 1.06f}; }
};

class EatScript1 : public BiteScript {
 public:
  static void registerClass(ScriptRegistry& r);

 private:
  [[nodiscard]] BiteArea area() const override { return {-1.821f, 1.759f, -1.0f, 0.6f}; }
};

class EatScriptPiza : public BiteScript {
 public:
  static void registerClass(ScriptRegistry& r);

 private:
  [[nodiscard]] BiteArea area() const override { return {-1.71f, 1.01f, -2.77f, -0.38f}; }
};

}  // namespace tc
