/*
 * Checks how a window's rectangle and full-screen flag are chosen at launch, kept in the
 * preferences and read back, and which SDL events count as leaving or returning to the screen. The
 * earlier tests call the placement, storage and event functions directly with fixed rectangles and
 * in-memory preferences. The last two go through SDL's dummy video driver, where a launch reads
 * the preferences, opens a window and writes its place back at exit. In those two, the preferences
 * object is all that passes from one launch to the next, so it must outlive both.
 */
#include "platform/sdl/window_memory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "../engine/harness.h"
#include "game/memory_preferences.h"
#include "platform/core/window_placement.h"
#include "platform/sdl/window_app.h"

namespace tc {
namespace {

const ScreenRect kLaptop{0, 0, 1920, 1050};
// Starts at x = 1920, exactly where kLaptop ends, so a window at x = 2200 lies wholly on this
// display and wholly off the other.
const ScreenRect kMonitorRight{1920, 0, 2560, 1410};

struct PlaceCase {
  const char* what;
  std::optional<WindowPlacement> remembered;
  std::vector<ScreenRect> displays;
  WindowPlacement expected;
};

// The expected numbers follow from three outcomes. Centring halves the spare room: (1920 - 1280) /
// 2 = 320 and (1050 - 720) / 2 = 165. Pulling back aligns the far edges: 1920 - 1024 = 896 and
// 1050 - 576 = 474. With no display, the fresh 1280 x 720 stands in for one, so an 800 x 450
// window lands at 240, 135. The window whose top is at -500 is centred, not just shifted down, and
// the full-screen flag survives even when the position does not.
TEST(WindowPlacement, OpensWhereItWasWhileThatPlaceIsStillOnADisplay) {
  const PlaceCase cases[] = {
      {"first launch: centred, fresh size",
       std::nullopt,
       {kLaptop},
       {{320, 165, 1280, 720}, false}},
      {"as it was",
       WindowPlacement{{100, 80, 1024, 576}, false},
       {kLaptop},
       {{100, 80, 1024, 576}, false}},
      {"full screen is kept",
       WindowPlacement{{100, 80, 1024, 576}, true},
       {kLaptop},
       {{100, 80, 1024, 576}, true}},
      {"on the second monitor",
       WindowPlacement{{2200, 300, 1600, 900}, false},
       {kLaptop, kMonitorRight},
       {{2200, 300, 1600, 900}, false}},
      {"second monitor unplugged: centred on the first",
       WindowPlacement{{2200, 300, 1600, 900}, true},
       {kLaptop},
       {{160, 75, 1600, 900}, true}},
      {"hanging off the edge: pulled back on",
       WindowPlacement{{1500, 700, 1024, 576}, false},
       {kLaptop},
       {{896, 474, 1024, 576}, false}},
      {"title bar above the screen: moved down",
       WindowPlacement{{100, -500, 800, 600}, false},
       {kLaptop},
       {{560, 225, 800, 600}, false}},
      {"bigger than the display it opens on: shrunk",
       WindowPlacement{{2000, 0, 2500, 1400}, false},
       {kLaptop},
       {{0, 0, 1920, 1050}, false}},
      {"no display reported: centred in the fresh size",
       WindowPlacement{{5000, 5000, 800, 450}, false},
       {},
       {{240, 135, 800, 450}, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placeWindow(c.remembered, c.displays, 1280, 720), c.expected) << c.what;
  }
}

// Empty preferences read as nothing, while a slightly negative x such as -40 is a legal position
// and must survive the round trip.
TEST(WindowPlacement, KeptInThePreferencesAndNonsenseReadsAsNothing) {
  MemoryPreferences prefs;
  EXPECT_FALSE(WindowPlacement::read(prefs).has_value());
  const WindowPlacement p{{-40, 20, 1280, 720}, true};
  p.write(prefs);
  EXPECT_EQ(WindowPlacement::read(prefs), p);

  const std::pair<const char*, int> broken[] = {{WindowPlacement::kW, 0},
                                                {WindowPlacement::kH, 50},
                                                {WindowPlacement::kW, 1 << 20},
                                                {WindowPlacement::kX, -(1 << 20)}};
  // Each round starts from a complete, valid placement and spoils one key, so a single bad value
  // has to reject the whole placement instead of being patched or clamped.
  for (const auto& [key, value] : broken) {
    MemoryPreferences edited;
    p.write(edited);
    edited.setInt(key, value);
    EXPECT_FALSE(WindowPlacement::read(edited).has_value()) << key << " = " << value;
  }
}

// Counts writes: each one saves the whole preferences file.
class CountingPreferences : public MemoryPreferences {
 public:
  // Counts before forwarding and does not look at the value, so a repeated identical write would
  // show up. The comparison with what is stored therefore has to happen in the caller.
  void setInt(const std::string& key, int value) override {
    ++writes;
    MemoryPreferences::setInt(key, value);
  }
  int writes = 0;
};

// The first write stores five values: four for the rectangle and one for the flag. Writing the
// same placement again adds none, and flipping the flag adds one, which gives 5, 5 and 6.
TEST(WindowPlacement, WritesOnlyWhatChanged) {
  CountingPreferences prefs;
  WindowPlacement p{{10, 20, 1280, 720}, false};
  p.write(prefs);
  EXPECT_EQ(prefs.writes, 5);
  p.write(prefs);
  EXPECT_EQ(prefs.writes, 5);
  p.fullScreen = true;
  p.write(prefs);
  EXPECT_EQ(prefs.writes, 6);
}

// Window changes arrive as a subtype inside SDL_WINDOWEVENT, while the application ones are event
// types of their own, hence the two builders. Losing focus must stay Unchanged, because a window
// can be fully visible without having the focus.
TEST(Presence, OnlyLeavingTheScreenPausesAndComingBackResumes) {
  auto window = [](Uint8 e) {
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = e;
    return ev;
  };
  auto app = [](Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    return ev;
  };
  const std::pair<SDL_Event, Presence> cases[] = {
      {window(SDL_WINDOWEVENT_MINIMIZED), Presence::Away},
      {window(SDL_WINDOWEVENT_HIDDEN), Presence::Away},
      {app(SDL_APP_WILLENTERBACKGROUND), Presence::Away},
      {window(SDL_WINDOWEVENT_RESTORED), Presence::Back},
      {window(SDL_WINDOWEVENT_SHOWN), Presence::Back},
      {app(SDL_APP_DIDENTERFOREGROUND), Presence::Back},
      {window(SDL_WINDOWEVENT_FOCUS_LOST), Presence::Unchanged},
      {window(SDL_WINDOWEVENT_MOVED), Presence::Unchanged},
      {app(SDL_KEYDOWN), Presence::Unchanged},
  };
  for (const auto& [ev, want] : cases) {
    // The subtype is a Uint8, which a stream would print as a character without the cast.
    EXPECT_EQ(presenceChange(ev), want) << "event " << ev.type << "/" << int(ev.window.event);
  }
}

// The real window through SDL's dummy video driver: kept at exit, and the next launch
// opens on a display even though the remembered one is gone.
TEST(WindowMemory, AWindowIsKeptAtExitAndTheNextLaunchOpensOnAVisibleDisplay) {
  // Must be set before the video subsystem starts, since SDL picks its driver at that moment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);

  MemoryPreferences prefs;
  {
    WindowMemory memory(&prefs);
    const WindowPlacement place = memory.opening(640, 360);
    EXPECT_EQ(place.rect.w, 640);
    SDL_Window* w = SDL_CreateWindow("t", place.rect.x, place.rect.y, place.rect.w, place.rect.h,
                                     SDL_WINDOW_RESIZABLE);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    // The new size differs from the 640 x 360 asked of opening(), so the checks below can tell the
    // window's last size from its first.
    SDL_SetWindowSize(w, 800, 450);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = SDL_GetWindowID(w);
    ev.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // No event loop runs here, so the resize event is built by hand and passed on directly.
    memory.observe(w, ev);
    // Has to come before SDL_DestroyWindow, as it is given the live window.
    memory.save(w);
    SDL_DestroyWindow(w);
  }
  EXPECT_EQ(prefs.getInt(WindowPlacement::kW, 0), 800);
  EXPECT_EQ(prefs.getInt(WindowPlacement::kH, 0), 450);
  // The default of -1 separates a stored 0 from a key that was never written.
  EXPECT_EQ(prefs.getInt(WindowPlacement::kFull, -1), 0);

  // Last time it was far to the right, on a monitor this machine no longer has.
  prefs.setInt(WindowPlacement::kX, display.x + display.w + 3000);
  WindowMemory next(&prefs);
  const WindowPlacement again = next.opening(640, 360);
  EXPECT_GE(again.rect.x, display.x);
  EXPECT_LE(again.rect.x + again.rect.w, display.x + display.w);
  // The width comes from the preferences, not from the fresh 640, and is cut only if the display
  // is narrower than 800.
  EXPECT_EQ(again.rect.w, std::min(800, display.w));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The whole window front end, twice: it opens where the preferences say, and what it keeps
// at exit is where it opened (or, when that place is gone, where it had to open instead).
TEST(WindowMemory, TheGameWindowOpensWhereItWasLastTime) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video: " << SDL_GetError();
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &display), 0);
  // Video was needed only to learn the display's bounds; it is released before the launches.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);

  // Builds a new harness and control for each launch, so nothing but prefs can carry the window's
  // place over. The options hold pointers to control and prefs, and both live until runWindow
  // returns.
  auto launch = [](MemoryPreferences& prefs) {
    test::Harness h;
    h.start("basic");
    SdlWindowControl control;
    control.quit(0);  // one turn of the loop, then out as a closed window would go
    WindowOptions o;
    o.contentRoot = test::fixtureContent();
    o.control = &control;
    o.prefs = &prefs;
    return runWindow(h.engine(), o);
  };
  MemoryPreferences prefs;
  const WindowPlacement there{{display.x + 20, display.y + 30, 480, 270}, false};
  there.write(prefs);
  ASSERT_EQ(launch(prefs), 0);
  EXPECT_EQ(WindowPlacement::read(prefs), there);

  // Kept on a monitor that is gone: it opens on this display, and that is what is kept.
  WindowPlacement gone = there;
  gone.rect.x = display.x + display.w + 4000;
  gone.write(prefs);
  ASSERT_EQ(launch(prefs), 0);
  const auto now = WindowPlacement::read(prefs);
  ASSERT_TRUE(now.has_value());
  EXPECT_GE(now->rect.x, display.x);
  EXPECT_LE(now->rect.x + now->rect.w, display.x + display.w);
  // Moving the window back onto the display must not fall back to another size.
  EXPECT_EQ(now->rect.w, 480);
}

}  // namespace
}  // namespace tc
