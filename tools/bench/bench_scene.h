#pragma once
// A busy synthetic scene over the game's own art: a kitchen background and 299 small
// pictures, 50 of them looping a tween and 3 of them steaming, sizzling or burning.
#include <string>

namespace tc::bench {

// The game's content folder.
std::string gameContent();
// A content folder holding the game's sprites, sounds and effects and the scene
// "bench300"; written once per run, removed at exit.
const std::string& benchContent();

}  // namespace tc::bench
