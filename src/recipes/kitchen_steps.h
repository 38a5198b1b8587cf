#pragma once
// Steps that more than one recipe's scene carries in the same form: one copy here.
#include "frame/scene_exits.h"

namespace tc {

// A mixing scene with an egg the child taps to crack into the bowl ("Egg" cracks and
// goes, "egg" shows in the bowl, group "8" brings the next step).
class EggCrackScene : public CookingController {
 public:
  void Egg_anim();
  Routine eg();

 private:
  const Obj wholeEgg_{this, "Egg"};  // the egg the child taps
  const Obj egg_{this, "egg"};       // the egg in the bowl
  const Obj addEgg_{this, "add_egg"};
  const Group cracked_{this, "8"};
};

// A frying scene whose knob "btn" lights the flame "fir" under the hopping "pan".
class StoveScene : public CookingController {
 public:
  void stove();

 private:
  const Obj btn_{this, "btn"};
  const Obj fir_{this, "fir"};
  const Obj gasBurning_{this, "gas_burning"};
  const Obj pan_{this, "pan"};
  const Obj hand_{this, "hand"};
  const Group lit_{this, "1"};
  const Group knobHint_{this, "12"};
};

}  // namespace tc
