/*
 * Checks how scripts live in the engine: routines, scene loads, survivors, lifecycle calls and
 * errors. Tests hang small lambdas on TestActor or start the routines defined here; these note
 * lines into a shared journal, stamped with the frame. framesOf() and countNoted() then tell when
 * and how often something ran. Loads and removals take effect at the end of a step, so most tests
 * ask first, run a frame and then look.
 */
#include <gtest/gtest.h>

#include <limits>

#include "harness.h"

namespace tc::test {
namespace {

// Matches the whole entry, "Object:note", and returns one frame number for each hit in journal
// order, so the gaps between entries can be checked.
std::vector<long long> framesOf(const std::string& text) {
  std::vector<long long> out;
  for (const auto& e : journal())
    if (e.text == text) out.push_back(e.frame);
  return out;
}

// Ticks before its first wait and never returns, so it leaves the engine only when its owner's
// scene goes.
Routine ticker(TestActor* a, double every) {
  for (;;) {
    a->note("tick");
    co_await wait(every);
  }
}

// Each wait here is one step long, so a, b, c and d should land on four frames in a row.
Routine threeSteps(TestActor* a) {
  a->note("a");
  co_await nextFrame();
  a->note("b");
  co_await wait(0);
  a->note("c");
  co_await wait(1.0 / 60);
  a->note("d");
}

Routine waitsFor(TestActor* a, double seconds) {
  co_await wait(seconds);
  a->note("woke");
}

// The failed find() ends the routine, so its last note must not appear in the journal.
Routine hunt(TestActor* a) {
  co_await wait(0.1);
  a->find("nothing-here");
  a->note("hunt went on");
}

class Scripts : public ::testing::Test {
 protected:
  void SetUp() override { h.start("basic"); }
  TestActor& d() { return h.actor("Director"); }
  Harness h;
};

TEST_F(Scripts, RoutinesWaitInSimulatedTimeSideBySide) {
  d().onStart = [](TestActor& a) {
    a.startRoutine("Tick", ticker(&a, 0.5));
    a.startRoutine("Steps", threeSteps(&a));
  };
  h.frames(100);
  auto ticks = framesOf("Director:tick");
  // With 0.5 s as 30 frames, the ticks fall at offsets 0, 30, 60 and 90; the fifth would come at
  // 120, beyond the 100 frames run.
  ASSERT_EQ(ticks.size(), 4u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 30);
  auto a = framesOf("Director:a"), b = framesOf("Director:b"), c = framesOf("Director:c"),
       dd = framesOf("Director:d");
  ASSERT_EQ(dd.size(), 1u);
  EXPECT_EQ(a[0], ticks[0]) << "a routine runs to its first wait at once";
  EXPECT_EQ(b[0] - a[0], 1);
  EXPECT_EQ(c[0] - b[0], 1) << "a wait of 0 is one frame";
  EXPECT_EQ(dd[0] - c[0], 1);
  EXPECT_EQ(h.engine().routineCount(), 1u) << "the finished routine is gone";
}

TEST_F(Scripts, OddWaitsWaitAFrameOrForEver) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // -1 and 0 wake after one frame. 1e300, infinity and NaN never come due, which leaves three of
  // the five routines waiting. NaN compares false with everything, so the order of such a check
  // matters.
  for (double w : {-1.0, 0.0, 1e300, inf, nan}) d().startRoutine("Odd", waitsFor(&d(), w));
  h.frames(5);
  EXPECT_EQ(countNoted("Director:woke"), 2) << "below a frame waits a frame";
  EXPECT_EQ(h.engine().routineCount(), 3u);
}

TEST_F(Scripts, RoutinesEndWithTheirSceneButNotWithASurvivor) {
  d().startRoutine("Tick", ticker(&d(), 0.25));
  h.actor("Music").startRoutine("Tick", ticker(&h.actor("Music"), 0.25));
  h.frames(30);
  d().loadScene("second");
  h.frames(1);
  // Counted after the frame that switches scenes, so a tick during that frame does not blur the
  // comparison.
  const int directorTicks = countNoted("Director:tick");
  const int musicTicks = countNoted("Music:tick");
  h.frames(60);
  EXPECT_EQ(countNoted("Director:tick"), directorTicks);
  // 60 frames at one tick per 15 frames (0.25 s) give 4 more.
  EXPECT_EQ(countNoted("Music:tick"), musicTicks + 4);
  EXPECT_EQ(h.engine().routineCount(), 1u);
}

TEST_F(Scripts, SceneLoadsTakeEffectAfterTheStep) {
  std::string seenByLaterScript;
  d().onUpdate = [](TestActor& a) { a.loadScene("second"); };
  // Music updates after the Director in the same step, so it would see the new scene's name if the
  // load happened at once.
  h.actor("Music").onUpdate = [&](TestActor& a) { seenByLaterScript = a.host().scene()->name; };
  h.frames(1);
  EXPECT_EQ(seenByLaterScript, "basic");
  EXPECT_EQ(h.engine().scene()->name, "second");

  h.actor("Director").loadSceneIndex(2);
  EXPECT_EQ(h.engine().scene()->name, "second");
  h.frames(1);
  EXPECT_EQ(h.engine().scene()->name, "input");
  EXPECT_EQ(h.engine().scene()->buildIndex, 2);
}

TEST_F(Scripts, AFailedLoadKeepsTheCurrentScene) {
  struct Case {
    std::function<void(TestActor&)> ask;
    const char* line;
  };
  const Case cases[] = {
      {[](TestActor& a) { a.loadScene("nowhere"); }, "scene \"nowhere\" is not in the build"},
      {[](TestActor& a) { a.loadSceneIndex(99); }, "no scene at build index 99"},
      {[](TestActor& a) { a.loadSceneIndex(-1); }, "no scene at build index -1"},
  };
  // The cases share one engine, so each refused load must also leave it fit for the next request.
  for (const auto& c : cases) {
    c.ask(d());
    h.frames(1);
    EXPECT_EQ(h.engine().scene()->name, "basic");
    EXPECT_TRUE(h.logged(c.line)) << h.allLog();
  }
  h.frames(1);
  EXPECT_EQ(h.obj("Box").name, "Box") << "the scene still runs";
}

TEST_F(Scripts, SurvivorsMoveIntoTheNextSceneWithTheirChildren) {
  h.frames(1);
  // This tween moves a survivor but was started by the Director, whose scene goes away: the motion
  // should last and the callback should not.
  d().moveXTo("Music", 2, 1, {.ease = Ease::Linear, .done = [] {
                                journal().push_back({0, "stale"});
                              }});
  // Started by the survivor's own script on its child, so it should run to its end in the next
  // scene.
  h.actor("Music").moveTo("Note", {-3, 3, 0}, 1, {.ease = Ease::Linear});
  d().playGroup("8");
  d().playGroup("9");
  h.frames(30);
  // Keeps the pointer, as the next scene has a Note too and a lookup by name could return the
  // wrong one.
  GameObject* note = &h.obj("Note");
  d().loadScene("second");
  h.frames(1);
  ASSERT_EQ(h.engine().scene()->name, "second");
  GameObject* music = h.engine().find("Music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(h.engine().findAll("Note").size(), 2u) << "the new scene has a Note of its own";
  EXPECT_EQ(note->parent, music);
  EXPECT_EQ(h.engine().find("Box"), nullptr);
  EXPECT_NE(h.engine().find("Marker"), nullptr);
  EXPECT_TRUE(h.engine().isSoundPlaying(*music)) << "the music plays on";
  EXPECT_EQ(h.soundsOf("Music"), 1) << "and is not started again";
  const float x = music->worldPos().x;
  // Two seconds, well past the end of both one-second tweens, so late callbacks would have shown
  // up as well.
  h.frames(120);
  // Just y is compared: the parent is moving along x at the same time and carries its child with
  // it.
  EXPECT_NEAR(note->worldPos().y, 3, 1e-3) << "its own script's tween runs on";
  EXPECT_GT(music->worldPos().x, x) << "a tween on it runs on";
  EXPECT_EQ(countNoted("stale"), 0) << "a callback of the old scene's script does not";
  EXPECT_FALSE(h.logged("basic wait done")) << "nor do the old scene's animations";
  EXPECT_FALSE(h.logged("music moved"));
  EXPECT_EQ(countNoted("Music:start"), 1) << "a survivor does not start again";
}

TEST_F(Scripts, ASurvivorsObjectFieldsNeverPointIntoTheSceneThatIsGone) {
  TestActor& music = h.actor("Music");
  // Its object is gone after the load, so this pointer may be compared but not followed.
  GameObject* oldBeeper = music.Target.obj;
  ASSERT_EQ(oldBeeper, &h.obj("Beeper"));
  d().addScript("Note", "TestActor");
  TestActor& copy = h.actor("Note");
  // Note moves along as a child of Music. The new scene has its own Note, so looking this
  // reference up again by name could swap the target.
  copy.Target = ObjRef{"Note", &h.obj("Note")};
  GameObject* note = &h.obj("Note");
  d().loadScene("second");
  h.frames(1);
  EXPECT_EQ(music.Target.obj, h.engine().findAny("Beeper")) << "the new scene's Beeper";
  EXPECT_NE(music.Target.obj, oldBeeper);
  EXPECT_EQ(copy.Target.obj, note) << "a fellow survivor stays, whatever the new scene holds";
}

TEST_F(Scripts, LifecycleCallsComeInOrderAndOnlyToLiveEnabledScripts) {
  // Sleeper's object is inactive, while Idle is active with its script disabled. That is why Idle
  // is created but not started, and Sleeper is neither.
  for (const char* n : {"Director", "Sleeper", "Idle"})
    h.actor(n).onUpdate = [](TestActor& a) { a.note("update"); };
  h.frames(2);
  EXPECT_EQ(framesOf("Director:created").size(), 1u);
  EXPECT_EQ(framesOf("Director:start").size(), 1u);
  EXPECT_EQ(framesOf("Director:update").size(), 2u);
  EXPECT_LE(framesOf("Director:start")[0], framesOf("Director:update")[0]);
  EXPECT_EQ(countNoted("Sleeper:created"), 0) << "an inactive object is not woken";
  EXPECT_EQ(countNoted("Idle:start"), 0) << "a disabled script does not start";
  EXPECT_EQ(countNoted("Idle:created"), 1);

  // Waking an object creates its scripts inside the call; their start waits for the next frame.
  d().setActive(h.obj("Sleeper"), true);
  EXPECT_EQ(countNoted("Sleeper:created"), 1);
  h.actor("Idle").setScriptEnabled("Idle", "TestActor", true);
  h.frames(1);
  EXPECT_EQ(countNoted("Sleeper:start"), 1);
  EXPECT_EQ(countNoted("Idle:start"), 1) << "it starts when first enabled";
  EXPECT_EQ(countNoted("Idle:update"), 1);
  d().setScriptEnabled("Idle", "TestActor", false);
  d().setActive("Sleeper", false);
  // Three frames pass with both switched off, and their update counts must stay at 1.
  h.frames(3);
  EXPECT_EQ(countNoted("Idle:update"), 1);
  EXPECT_EQ(countNoted("Sleeper:update"), 1);
}

TEST_F(Scripts, RemovalTakesEffectAtTheEndOfTheFrameAndAddingStartsNext) {
  int kidUpdates = 0;
  h.actor("Kid").onUpdate = [&](TestActor& a) {
    ++kidUpdates;
    // The script removes itself from inside its own handler. The removal has to wait for the end
    // of the frame, because the handler is stored in the very actor being removed.
    a.removeScript("Kid", "TestActor");
    a.note("still here this frame");
  };
  h.frames(3);
  EXPECT_EQ(kidUpdates, 1);
  EXPECT_EQ(countNoted("Kid:still here this frame"), 1);

  d().addScript("Box", "TestActor");
  // Creation happens within addScript, but start comes with the next step.
  EXPECT_EQ(countNoted("Box:created"), 1);
  EXPECT_EQ(countNoted("Box:start"), 0);
  h.frames(1);
  EXPECT_EQ(countNoted("Box:start"), 1);
  d().addScript("Box", "NoSuchClass");
  EXPECT_TRUE(h.logged("no script class NoSuchClass"));
}

TEST_F(Scripts, AMissingObjectIsLoggedAndStopsOnlyThatOperation) {
  int updates = 0;
  d().onUpdate = [&](TestActor& a) {
    ++updates;
    // Fails in the second update alone, so the eight after it show that the script goes on being
    // called.
    if (updates == 2) a.lookForNothing();
  };
  d().startRoutine("Hunt", hunt(&d()));
  h.frames(10);
  EXPECT_EQ(updates, 10) << "the game goes on";
  EXPECT_TRUE(h.logged(
      "missing object \"nothing-here\" in scene \"basic\", script TestActor, operation update"))
      << h.allLog();
  EXPECT_TRUE(h.logged(
      "missing object \"nothing-here\" in scene \"basic\", script TestActor, operation Hunt"))
      << h.allLog();
  EXPECT_EQ(countNoted("Director:after the missing object"), 0);
  EXPECT_EQ(countNoted("Director:hunt went on"), 0);
  // The routine is dropped after its failure and not resumed, unlike the update handler.
  EXPECT_EQ(h.engine().routineCount(), 0u);
}

// Counts on Label having fewer than 100 elements, so that at() throws. The exception leaves the
// coroutine after a wait, when the engine is the one resuming it.
Routine fails(TestActor* a) {
  co_await wait(0.1);
  (void)a->Label.at(99);
  a->note("fails went on");
}

TEST_F(Scripts, AFaultInAScriptIsLoggedAndTheGameGoesOn) {
  int updates = 0;
  d().onUpdate = [&](TestActor& a) {
    // Counts before it throws, so the failing third update is included in the 20 expected below.
    if (++updates == 3) (void)a.Label.at(7);
  };
  d().startRoutine("Fails", fails(&d()));
  h.frames(20);
  EXPECT_EQ(updates, 20);
  EXPECT_TRUE(h.logged("error: script TestActor, operation update failed:")) << h.allLog();
  EXPECT_TRUE(h.logged("error: script TestActor, routine Fails failed:")) << h.allLog();
  EXPECT_EQ(countNoted("Director:fails went on"), 0);
}

TEST_F(Scripts, FindSeesOnlyActiveObjects) {
  // find() skips inactive objects and findAny() does not; scripts that want to wake something need
  // the second.
  EXPECT_EQ(h.engine().find("Sleeper"), nullptr);
  EXPECT_NE(h.engine().findAny("Sleeper"), nullptr);
  d().setActive("Parent", false);
  EXPECT_EQ(h.engine().find("Grandkid"), nullptr) << "a child of an inactive parent is inactive";
  // Set straight on the object to undo the setActive above, since the rest of the test needs
  // Parent active.
  h.obj("Parent").activeSelf = true;
  d().destroyObject("Box", 0.5f);
  h.frames(30);  // asked between steps: the next step is time 0
  EXPECT_NE(h.engine().find("Box"), nullptr);
  // The first step counted as time 0, so step 30 stood at 29/60 s and step 31 is the first to
  // reach 0.5 s.
  h.frames(1);
  EXPECT_EQ(h.engine().find("Box"), nullptr);
  d().destroyObject("Parent");
  h.frames(1);
  EXPECT_EQ(h.engine().find("Kid"), nullptr) << "destroying takes the children along";
}

}  // namespace
}  // namespace tc::test
