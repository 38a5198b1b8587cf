#pragma once
#include "platform/core/script.h"

namespace tc {

// Registers every script class of the game with the script registry; call once at start-up.
void registerGameScripts();

}  // namespace tc
