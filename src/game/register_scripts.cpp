/*
 * Fills the script registry with the frame, behaviour and recipe scripts, in that order, on the
 * first call only.
 */
#include "game/register_scripts.h"

#include "behaviours/behaviour_scripts.h"
#include "frame/frame_scripts.h"
#include "recipes/recipe_scripts.h"

namespace tc {

void registerGameScripts() {
  static bool done = false;
  if (done) return;
  done = true;
  ScriptRegistry& r = scriptRegistry();
  registerFrameScripts(r);
  registerBehaviourScripts(r);
  registerRecipeScripts(r);
}

}  // namespace tc
