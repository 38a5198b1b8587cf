#pragma once
#include <string>

#include "platform/core/script.h"

namespace tc {

// Lets an eating scene be opened on its own: when no dish arrived from the scene before,
// the scene's own (inactive) dish takes its place under the same name.
class DishStandIn : public Script {
 public:
  // Registers the class.
  static void registerClass(ScriptRegistry& r);
  void fields(FieldBinder& b) override {
    b.field("dish", dish);
    b.field("standIn", standIn);
  }
  void created() override;

  std::string dish = "plate";
  ObjRef standIn;
};

// The last bite: the food on the dish shrinks away and leaves the clean plate behind.
class CleanPlate : public Script {
 public:
  static void registerClass(ScriptRegistry& r);
  void fields(FieldBinder& b) override { b.field("dish", dish); }
  void eatUp();

  std::string dish = "plate";
};

}  // namespace tc
