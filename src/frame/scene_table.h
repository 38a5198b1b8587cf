#pragma once
// The one table of the game's scenes: build order, how the router reaches each, what its
// back key does, the dish or music it drops and where its hand-over leads. The router, the
// back key, Home, next/Wait, the transit and eating scenes, the engine's build order and
// the content checker all read it; adding a scene is one row here and one content file.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tc {

// How the router in "Loading" reaches a scene named in the game state.
enum class Route {
  None,       // never routed (the router itself, transit scenes, a scene reached by index)
  Menu,       // by the router's own rules (unset or "MainMenu"; "Selection" and `main`)
  Now,        // as soon as the router's wait ends
  ExtraWait,  // after another 0.5 s
};

// What the back key does in the scene's script.
enum class Back {
  None,      // nothing (the router; the main menu's key belongs to its exit dialog)
  ToScene,   // loadScene `backTo` directly
  Previous,  // loadSceneIndex current - 1, then drop `drops` if the scene holds it
};

// How a scene leaves once its last step is done (a cooking scene's `Wait`, a transit
// scene's `Level`).
enum class Leave {
  None,           // no hand-over of its own (menus, the router, eating scenes)
  Router,         // scene = `to`; loadScene "Loading"
  Direct,         // loadScene `to`; the game state keeps its scene
  SetThenDirect,  // scene = `to`; loadScene `to`
  Index,          // loadSceneIndex `toIndex`
};

struct SceneRow {
  std::string_view name = {};        // the scene; its place in the table is its build index
  std::string_view controller = {};  // the scene script class the row's rules belong to
  Route route = Route::None;
  Back back = Back::None;
  std::string_view backTo = {};  // Back::ToScene
  // The object brought from another scene that the scene drops on the way back and on
  // Home: the dish ("plate", "piza") or the menu's music ("BG").
  std::string_view drops = {};
  Leave leave = Leave::None;
  double delay = 0;          // seconds from `next` to leaving
  std::string_view to = {};  // Leave::Router, Direct, SetThenDirect
  int toIndex = -1;          // Leave::Index
};

// Every scene, in build order.
[[nodiscard]] std::span<const SceneRow> sceneTable();
// The row of the scene of that name, or null.
[[nodiscard]] const SceneRow* sceneRow(std::string_view scene);
// The row whose rules the script class follows, or null. Scripts that serve only the back
// key (`LastScene`, `SceneOne`, `SceneFour`, `SceneFive`) sit where the content puts them
// and have a row of their own without a scene.
[[nodiscard]] const SceneRow* controllerRow(std::string_view scriptClass);
// Scene names by build index, for the engine.
[[nodiscard]] std::vector<std::string> sceneBuildOrder();
// Every inconsistency of a table in itself (a target that is no row, an index past the
// end); empty when it holds together.
[[nodiscard]] std::vector<std::string> sceneTableProblems(std::span<const SceneRow> rows);

}  // namespace tc
