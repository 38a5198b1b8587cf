#include "game/register_scripts.h"

namespace tc {

// Exit dialog, rate prompt, publisher links and the pause panel.
void registerDialogScripts(ScriptRegistry& r) { (void)r; }

}  // namespace tc
