#include "game/register_scripts.h"

namespace tc {

// Game state, router, transit scenes, menus and selection.
void registerFrameScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc
