/*
 * Binds the names of the frame's script classes, operations and routines to C++ code, and lists in
 * `needs` the objects a class relies on. The class names matter beyond this registry, because
 * `controllerRow` looks up a script's rules by class name.
 */
#include "frame/back_key_scripts.h"
#include "frame/bg_sound.h"
#include "frame/frame_scripts.h"
#include "frame/loading_router.h"
#include "frame/main_menu.h"
#include "frame/parents/parents_corner.h"
#include "frame/recipe_selection.h"
#include "frame/transit_scenes.h"

namespace tc {

namespace {

// Shared by the three transit classes, whose methods all come from `TransitScene`; "dp" is the bar
// that `loading` slides.
template <class T>
void addTransit(ScriptRegistry& r, const char* name) {
  r.add<T>(name).routine("loading", &T::loading).op("Level", &T::Level).needs({"dp"});
}

}  // namespace

// Game state, router, transit scenes, menus and selection.
void registerFrameScripts(ScriptRegistry& r) {
  r.add<Loading>("Loading")
      .routine("loading", &Loading::loading)
      .op("Level", &Loading::Level)
      .routine("Loadgame", &Loading::Loadgame)
      .needs({"dp"});
  addTransit<Loading1>(r, "Loading1");
  addTransit<Loading2>(r, "Loading2");
  addTransit<Loading3>(r, "Loading3");
  // These four expose no operations; their rows in the scene table give them only a back-key rule.
  r.add<LastScene>("LastScene");
  r.add<SceneOne>("SceneOne");
  r.add<SceneFour>("SceneFour");
  r.add<SceneFive>("SceneFive");

  r.add<MainMenu>("MainMenu")
      .op("Play", &MainMenu::Play)
      .op("privicy", &MainMenu::privicy)
      .op("moregames", &MainMenu::moregames)
      .routine("play_btn", &MainMenu::play_btn)
      .needs({"select", "p_btn"});
  // Thirteen objects: the switch, knob and picture of each of three switches, plus the panel,
  // card, click and ads row.
  r.add<ParentsCorner>("ParentsCorner")
      .op("Open", &ParentsCorner::Open)
      .op("Close", &ParentsCorner::Close)
      .op("ToggleMusic", &ParentsCorner::ToggleMusic)
      .op("ToggleEffects", &ParentsCorner::ToggleEffects)
      .op("ToggleAds", &ParentsCorner::ToggleAds)
      .needs({"ParentsPanel", "parents_card", "parents_click", "music_switch", "music_knob",
              "music_icon", "effects_switch", "effects_knob", "effects_icon", "ads_switch",
              "ads_knob", "ads_icon", "ads_row"});
  // "p_btn" is here the sparkle that moves onto the pressed button.
  r.add<SceneTwo>("SceneTwo")
      .op("Burger", &SceneTwo::Burger)
      .op("Piza", &SceneTwo::Piza)
      .op("HOtBurger", &SceneTwo::HOtBurger)
      .op("scoral", &SceneTwo::scoral)
      .routine("b", &SceneTwo::b)
      .routine("p", &SceneTwo::p)
      .routine("h", &SceneTwo::h)
      .needs({"p_btn", "Panel"});
  r.add<BgSoundScript>("BgSoundScript");
}

}  // namespace tc
