#pragma once
// Drop rules: which dragged object, over which zone, does what.
//
// How a scene supplies its rules: the scene's controller derives from tc::DropRuleSource as
// well as from its usual base, builds its table once (a member, so the actions may capture
// `this`) and returns it from dropRules(). The recipe drag script on the pressed object finds
// the scene's one DropRuleSource and, on every drag frame, runs the rows whose `dragged` is
// that object's name, in table order:
//
//   class MyScene : public CookingController, public DropRuleSource {
//     const DropRules& dropRules() const override { return rules_; }
//     const Obj beefBowl_{this, "beef_bowl"}, bowl_{this, "bowl"}, beef_{this, "beef"};
//     DropRules rules_ = {   // after the objects it names
//         {beefBowl_, DropZone::sprite(bowl_), [this](RecipeDrag& d) {
//            log("in bowl");
//            d.removeSelf();
//            scaleTo(beef_, {1, 1, 0}, 3, after(2.5f, d.soundPartical()));
//          }},
//     };
//   };
//
// An action runs while the drag frame is being handled; d is the drag script of the dragged
// object (for removeSelf() and for completion callbacks that belong to the drag script).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/script_names.h"
#include "platform/core/vec.h"

namespace tc {

class RecipeDrag;
class ScriptHost;

// The zone a rule tests, and which of its bounds: what is drawn, or the box collider (a
// disabled collider has empty bounds, so its zone never accepts a drop).
// The zone is one of the controller's declared objects, so it lives as long as the rules.
struct DropZone {
  enum class Kind { Sprite, Collider } kind = Kind::Sprite;
  const Obj* obj = nullptr;
  static DropZone sprite(const Obj& o) { return {Kind::Sprite, &o}; }
  static DropZone collider(const Obj& o) { return {Kind::Collider, &o}; }
};

// A rectangle the dragged object is kept inside before the zone test.
struct ClampRect {
  float minX, maxX, minY, maxY;
  [[nodiscard]] Vec3 apply(Vec3 p) const;
};

struct DropRule {
  DropRule(const Obj& draggedObj, DropZone dropZone, std::function<void(RecipeDrag&)> run,
           std::optional<ClampRect> clampTo = {}, std::function<bool()> extra = {})
      : dragged(draggedObj.name()),
        zone(dropZone),
        actions(std::move(run)),
        clamp(clampTo),
        when(std::move(extra)) {}

  std::string dragged;
  DropZone zone;
  std::function<void(RecipeDrag&)> actions;
  std::optional<ClampRect> clamp;
  // Extra condition tested with the zone; empty means none.
  std::function<bool()> when;
};

using DropRules = std::vector<DropRule>;

class DropRuleSource {
 public:
  virtual ~DropRuleSource() = default;
  [[nodiscard]] virtual const DropRules& dropRules() const = 0;
};

// The scene's rule table, or null when no script of the scene carries one.
[[nodiscard]] const DropRuleSource* findDropRuleSource(const ScriptHost& host);

}  // namespace tc
