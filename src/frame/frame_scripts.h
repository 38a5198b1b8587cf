#pragma once
#include "platform/core/script.h"

namespace tc {

// The frame's script classes, one registration function per folder.
void registerFrameScripts(ScriptRegistry& r);
void registerDialogScripts(ScriptRegistry& r);
void registerPauseScripts(ScriptRegistry& r);

}  // namespace tc
