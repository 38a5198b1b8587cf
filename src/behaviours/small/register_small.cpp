#include "behaviours/behaviour_scripts.h"
#include "behaviours/small/decorations.h"
#include "behaviours/small/sprinkle_choice.h"

namespace tc {

// Hops, spins, pulsing buttons, sprinkle choice. The shelf scroll and the rewarded unlock
// are carried by the controllers that use them (platform/core/shelf_scroll.h, rewarded_unlock.h).
void registerSmallBehaviours(ScriptRegistry& r) {
  r.add<jump>("jump");
  r.add<Rotation>("Rotation");
  r.add<ButtonEffect>("ButtonEffect");
  r.add<ScaleBtnEffect>("ScaleBtnEffect");
  auto instiant = r.add<Instiant>("Instiant");
  addSprinkleChoice(instiant);
}

}  // namespace tc
