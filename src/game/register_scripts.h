#pragma once
#include "platform/core/script.h"

namespace tc {

// Registers every script class of the game with the script registry; call once at start-up.
void registerGameScripts();

// One registration function per folder, so each part of the game lists its own classes.
void registerFrameScripts(ScriptRegistry& r);
void registerDialogScripts(ScriptRegistry& r);
void registerPauseScripts(ScriptRegistry& r);
void registerSmallBehaviours(ScriptRegistry& r);
void registerDragScripts(ScriptRegistry& r);
void registerEatingScripts(ScriptRegistry& r);
void registerBurgerPrepScripts(ScriptRegistry& r);
void registerBurgerFinishScripts(ScriptRegistry& r);
void registerPizzaScripts(ScriptRegistry& r);
void registerHotdogScripts(ScriptRegistry& r);

}  // namespace tc
