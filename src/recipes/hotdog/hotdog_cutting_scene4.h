#pragma once
// The bun is cut open with the knife; then its two halves go into the roasting oven one
// after the other and come out toasted onto the serving plate.
#include <string>
#include <vector>

#include "behaviours/drag/drop_rules.h"
#include "frame/scene_exits.h"

namespace tc {

class RecipeDrag;

class HotDogCutting_Scene4 : public CookingController, public DropRuleSource {
 public:
  // Registers the class with its operations, routines and the names it finds.
  static void registerClass(ScriptRegistry& r);
  HotDogCutting_Scene4();

  // Pictures of a bread piece as it toasts: entry 0 in the oven, entry 4 when it is done.
  std::vector<std::string> bunts;

  void fields(FieldBinder& b) override { b.field("bunts", bunts); }
  void start() override;

  // Hints, called by the scene's animations.
  void hand();
  void k1() { setVisible("k1", true); }
  void finger2() { setVisible("finger", true); }
  // Called by the drop rules of the two pieces.
  void berger1() { startRoutine("berger_fry", berger_fry()); }
  void berger2() { startRoutine("berger_fry2", berger_fry2()); }

  Routine berger_fry();
  Routine berger_fry2();

  [[nodiscard]] const DropRules& dropRules() const override { return rules_; }

 private:
  // The picture at `index` of `bunts`; a list too short stops the operation that asked.
  [[nodiscard]] const std::string& bunt(size_t index) const;
  void placeBread(const char* piece, Vec3 place, const char* effect, int order);
  void cut(RecipeDrag& knife);

  DropRules rules_;
};

}  // namespace tc
