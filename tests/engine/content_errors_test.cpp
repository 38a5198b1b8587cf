/*
 * Loads scenes with mistakes in them and checks that each is refused with a message that says
 * where the mistake is, while the scene already playing carries on. ContentRoot builds a content
 * folder on disk, a test writes the scene in question into it, and a Harness pointed at that
 * folder starts "good" and asks for the other scene through Director's script. One frame later the
 * test looks at the current scene's name and at the log. The remaining tests cover the other side:
 * extreme but accepted numbers, short forms and moderate nesting must load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness.h"

namespace tc::test {
namespace {

namespace fs = std::filesystem;

// A content folder of its own: the fixture's sprites, sounds and effects, and a scenes
// folder holding one good scene and the scene under test.
class ContentRoot {
 public:
  // The process id keeps test processes running side by side out of each other's folders. Within
  // one process the path is the same each time, and the constructor empties it, so only one
  // ContentRoot may exist at a time.
  ContentRoot() {
    dir_ = fs::temp_directory_path() / ("tc_content_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    // The pictures, sounds and effects are links to the fixture's folders, so scenes can name real
    // ones such as "box" without copying them. Only the scenes folder belongs to the test.
    for (const char* sub : {"sprites", "sounds", "effects"})
      fs::create_directory_symlink(fs::path(fixtureContent()) / sub, dir_ / sub);
    // Director carries the script through which tests ask for the next scene, and Keep is the
    // object looked for afterwards to show that this scene is still there.
    write("good", R"J({"objects": [{"name": "Director", "scripts": ["TestActor"]},
                                  {"name": "Keep", "sprite": {"image": "box"}}]})J");
  }
  // remove_all deletes the symbolic links themselves and does not follow them, so the fixture's
  // own files stay.
  ~ContentRoot() { fs::remove_all(dir_); }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before a
  // harness reads it. Writing the same scene name again replaces the earlier text.
  void write(const std::string& scene, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (scene + ".json")) << text;
  }
  [[nodiscard]] std::string path() const { return dir_.string(); }
  // Error messages begin with this path, so it has to be spelled just as the loader spells it: the
  // content folder, "scenes", then the name with .json.
  [[nodiscard]] std::string file(const std::string& scene) const {
    return (dir_ / "scenes" / (scene + ".json")).string();
  }

 private:
  fs::path dir_;
};

// One mistake and the place the message must give for it. The name expected is the nearest one
// that helps: the child rather than its parent, an animation's target rather than the animation,
// and "(scene)" for settings that belong to no object, such as the camera.
struct BrokenCase {
  const char* what;
  const char* json;
  const char* object;  // nullptr: the file cannot name one
  // A dotted path with list positions counted from 0, such as "nudge.next[1].target" for the
  // second hint. Unused when object is nullptr.
  const char* field;
  // Looked for separately anywhere in the log, so a fragment of the message is enough.
  const char* reason;
};

// One object "A" carrying what is wrong, unless the case says otherwise.
const BrokenCase kBroken[] = {
    {"bad JSON", R"J({"objects": [{"name": "A",)J", nullptr, nullptr, "not valid JSON"},
    {"unknown component", R"J({"objects": [{"name": "A", "sprit": {"image": "box"}}]})J", "A",
     "sprit", "unknown field"},
    {"unknown component field", R"J({"objects": [{"name": "A", "collider": {"sise": [1, 1]}}]})J",
     "A", "collider.sise", "unknown field"},
    {"unknown script", R"J({"objects": [{"name": "A", "scripts": ["NoSuchScript"]}]})J", "A",
     "scripts", "unknown script \"NoSuchScript\""},
    {"unknown operation",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box"}, "scripts": ["TestActor"],
                      "button": {"onClick": "TestActor.jumpAround"}}]})J",
     "A", "button.onClick", "has no operation jumpAround"},
    {"operation with an argument it does not take",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box"}, "scripts": ["TestActor"],
                      "button": {"onClick": "TestActor.ping(2)"}}]})J",
     "A", "button.onClick", "has no operation ping(int)"},
    {"unknown sprite", R"J({"objects": [{"name": "A", "sprite": {"image": "nope"}}]})J", "A",
     "sprite.image", "no picture nope"},
    {"unknown frame",
     R"J({"objects": [{"name": "A", "sprite": {"atlas": "anim", "frame": "f9"}}]})J", "A",
     "sprite.frame", "no frame \"f9\""},
    {"unknown sound", R"J({"objects": [{"name": "A", "sound": {"clip": "nope"}}]})J", "A",
     "sound.clip", "no sound clip \"nope\""},
    {"unknown effect", R"J({"objects": [{"name": "A", "effect": {"preset": "nope"}}]})J", "A",
     "effect.preset", "no particle preset \"nope\""},
    {"unknown script field",
     R"J({"objects": [{"name": "A", "scripts": [{"class": "TestActor", "fields": {"Sped": 1}}]}]})J",
     "A", "scripts.TestActor.Sped", "unknown field"},
    {"script field of the wrong type",
     R"J({"objects": [{"name": "A", "scripts": [{"class": "TestActor", "fields": {"Count": "3"}}]}]})J",
     "A", "scripts.TestActor.Count", "expected a whole number"},
    {"script field naming a missing object",
     R"J({"objects": [{"name": "A", "scripts": [{"class": "TestActor", "fields": {"Target": "Ghost"}}]}]})J",
     "A", "scripts.TestActor.Target", "no object \"Ghost\""},
    {"action naming a missing object",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box"}, "button": {"onClick": "setActive Ghost true"}}]})J",
     "A", "button.onClick", "no object \"Ghost\""},
    {"action with a number that is not one",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box"}, "button": {"onClick": "setSortingOrder A high"}}]})J",
     "A", "button.onClick", "whole number"},
    {"error in a child",
     R"J({"objects": [{"name": "A", "children": [{"name": "B", "sound": {"clip": "nope"}}]}]})J",
     "B", "sound.clip", "no sound clip"},
    {"unknown tween",
     R"J({"objects": [{"name": "A"}], "animations": [{"group": "1", "target": "A", "tween": "wobble"}]})J",
     "A", "animations[0].tween", "unknown tween \"wobble\""},
    {"unknown ease",
     R"J({"objects": [{"name": "A"}], "animations": [{"group": "1", "target": "A", "tween": "move", "ease": "outWobble"}]})J",
     "A", "animations[0].ease", "unknown ease"},
    {"animation of a missing object",
     R"J({"objects": [{"name": "A"}], "animations": [{"group": "1", "target": "Ghost", "tween": "move"}]})J",
     "Ghost", "animations[0].target", "no object \"Ghost\""},
    {"wrong type", R"J({"objects": [{"name": "A", "pos": "left"}]})J", "A", "pos", "expected"},
    {"mask of a missing object",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box", "mask": {"of": "Ghost"}}}]})J", "A",
     "sprite.mask.of", "no object \"Ghost\""},
    {"mask of an unknown mode",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box", "mask": {"of": "A", "mode": "blur"}}}]})J",
     "A", "sprite.mask.mode", "\"erase\" or \"edge\""},
    {"camera of no size", R"J({"camera": {"height": 0}, "objects": [{"name": "A"}]})J", "(scene)",
     "camera.height", "1 to 100"},
    {"unknown anchor", R"J({"objects": [{"name": "A", "anchor": "middle"}]})J", "A", "anchor",
     "expected left, right"},
    {"anchor on a child",
     R"J({"objects": [{"name": "P", "children": [{"name": "A", "anchor": "left"}]}]})J", "A",
     "anchor", "only a root object"},
    // Numbers past any sensible value would overflow a conversion to int when played.
    {"frame rate past any screen",
     R"J({"objects": [{"name": "A", "sprite": {"atlas": "anim", "frame": "f1"}, "frames": {"frames": ["f1"], "fps": 1e30}}]})J",
     "A", "frames.fps", "out of range"},
    {"frame rate past any screen, but a float",
     R"J({"objects": [{"name": "A", "sprite": {"atlas": "anim", "frame": "f1"}, "frames": {"frames": ["f1"], "fps": 5000}}]})J",
     "A", "frames.fps", "at most 1000"},
    {"loop count past an int",
     R"J({"objects": [{"name": "A"}], "animations": [{"group": "1", "target": "A", "tween": "move", "loops": 1e300}]})J",
     "A", "animations[0].loops", "out of range"},
    {"hops past an int",
     R"J({"objects": [{"name": "A"}], "animations": [{"group": "1", "target": "A", "tween": "jump", "hops": 1e300}]})J",
     "A", "animations[0].hops", "out of range"},
    {"sorting order past an int",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box", "order": 1e300}}]})J", "A",
     "sprite.order", "out of range"},
    {"whole number with a fraction",
     R"J({"objects": [{"name": "A", "sprite": {"image": "box", "order": 2.5}}]})J", "A",
     "sprite.order", "whole number"},
    {"turn past a float", R"J({"objects": [{"name": "A", "rot": 1e39}]})J", "A", "rot",
     "out of range"},
    {"scale past any screen", R"J({"objects": [{"name": "A", "scale": 1e30}]})J", "A", "scale",
     "out of range"},
    {"position past any screen", R"J({"objects": [{"name": "A", "pos": [1e30, 0]}]})J", "A", "pos",
     "out of range"},
    {"script field past an int",
     R"J({"objects": [{"name": "A", "scripts": [{"class": "TestActor", "fields": {"Count": 99999999999}}]}]})J",
     "A", "scripts.TestActor.Count", "out of range"},
    // The idle hint's list names objects and scripts of the scene.
    {"idle hint at a missing object",
     R"J({"objects": [{"name": "A"}], "nudge": {"next": [{"target": "A"}, {"target": "Ghost"}]}})J",
     "(scene)", "nudge.next[1].target", "no object \"Ghost\""},
    {"idle hint dragged to a missing object",
     R"J({"objects": [{"name": "A"}], "nudge": {"next": [{"target": "A", "to": "Ghost"}]}})J",
     "(scene)", "nudge.next[0].to", "no object \"Ghost\""},
    {"idle hint with an unknown script",
     R"J({"objects": [{"name": "A"}], "nudge": {"next": [{"target": "A", "script": "NoSuch"}]}})J",
     "(scene)", "nudge.next[0].script", "no script class \"NoSuch\""},
    {"idle hint without a target", R"J({"objects": [{"name": "A"}], "nudge": {"next": [{}]}})J",
     "(scene)", "nudge.next[0].target", "names its object"},
    {"unknown idle hint field",
     R"J({"objects": [{"name": "A"}], "nudge": {"next": [], "hint": ["A"]}})J", "(scene)",
     "nudge.hint", "unknown field"},
    {"idle hint marker missing", R"J({"objects": [{"name": "A"}], "nudge": {"hints": ["A", 3]}})J",
     "(scene)", "nudge.hints[1]", "expected an object name"},
};

TEST(ContentErrors, BrokenSceneIsRefusedNamingFileObjectAndFieldAndTheCurrentSceneStays) {
  ContentRoot root;
  for (const auto& c : kBroken) {
    SCOPED_TRACE(c.what);
    root.write("broken", c.json);
    // A harness for each case, made after the file is written, so no case depends on what an
    // earlier one loaded.
    Harness h({.content = root.path(), .buildOrder = {"good", "broken"}});
    h.start("good");
    h.actor("Director").loadScene("broken");
    h.frames(1);
    // A failed ASSERT returns from the whole test, so the cases after it are not tried; the EXPECT
    // checks below let the loop go on.
    ASSERT_EQ(h.engine().scene()->name, "good");
    std::string want = "error: " + root.file("broken") + ": ";
    // For the case "unknown component" the text wanted is the file's path, then: object "A": field
    // "sprit": and the reason follows. Bad JSON stops at the path, since no object could be read.
    if (c.object) want += std::string("object \"") + c.object + "\": field \"" + c.field + "\": ";
    EXPECT_TRUE(h.logged(want)) << "wanted: " << want << "\n" << h.allLog();
    EXPECT_TRUE(h.logged(c.reason)) << h.allLog();
    // A further frame after the refusal shows that the old scene can still be stepped, not merely
    // that its name is unchanged.
    h.frames(1);
    EXPECT_NE(h.engine().find("Keep"), nullptr) << "the current scene goes on";
  }
}

// Content nested far deeper than any scene would exhaust the stack of whatever walks it:
// it is refused, naming where.
TEST(ContentErrors, DeepNestingIsRefusedNotACrash) {
  // Builds L0 holding L1 and so on, with "leaf" innermost. Opening and closing halves are gathered
  // in a plain loop, so the generator does not recurse however deep the result is.
  auto children = [](int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
      open += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
      close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
  };
  // The two limits are met separately. Each object adds two JSON levels, itself and its list of
  // children, so 30 deep is 2 + 60 + 1 = 63 levels: within the parser's 64, and refused by the
  // object limit instead. L0 to L23 are the 24 objects allowed, hence the complaint at L23's
  // children. The other two cases pass 64 levels and are stopped while the JSON is being read.
  struct Case {
    std::string what, json, want;
  } cases[] = {
      {"objects 30 deep", children(30),
       R"(object "L23": field "children": nested deeper than 24 objects)"},
      {"objects 10000 deep", children(10000),
       "not valid JSON: nested deeper than 64 levels at line 1, column "},
      {"an action a million lists deep",
       R"J({"objects": [{"name": "A", "sprite": {"image": "box"}, "button": {"onClick": )J" +
           std::string(1000000, '[') + std::string(1000000, ']') + "}}]}",
       "not valid JSON: nested deeper than 64 levels at line 1, column "},
  };
  ContentRoot root;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    root.write("deep", c.json);
    Harness h({.content = root.path(), .buildOrder = {"good", "deep"}});
    h.start("good");
    h.actor("Director").loadScene("deep");
    h.frames(1);
    EXPECT_EQ(h.engine().scene()->name, "good");
    // The log is cut to 2000 characters to keep a failure readable when the scene is millions of
    // characters long.
    EXPECT_TRUE(h.logged(root.file("deep") + ": " + c.want)) << h.allLog().substr(0, 2000);
  }
  // Nesting as deep as real content goes still loads.
  root.write("deep", children(20));
  // Twenty nested objects and the leaf make 21, under the limit of 24.
  Harness h({.content = root.path(), .buildOrder = {"deep"}});
  h.start("deep");
  EXPECT_NE(h.engine().find("leaf"), nullptr);
}

// Numbers at the edges of what is accepted play without an overflow (the sanitizer build
// catches a float-to-int conversion out of range).
TEST(ContentErrors, ExtremeAcceptedNumbersPlay) {
  ContentRoot root;
  // Each number strains a different sum. One step of 1/60 s over a duration of 1e-30 s is about
  // 1.7e28 loops, far more than an int holds; 1000 fps passes over 16 pictures in a step; 1000
  // hops in 0.5 s are about 33 a step.
  root.write("edges", R"J({"objects": [
      {"name": "A", "sprite": {"atlas": "anim", "frame": "f1"},
       "frames": {"frames": ["f1", "f 4"], "fps": 1000, "loop": true, "playOnStart": true}},
      {"name": "B", "sprite": {"image": "box", "order": -1000000}, "scale": 1000000}],
    "animations": [
      {"target": "A", "tween": "scale", "to": 2, "duration": 1e-30, "loops": -1,
       "loopType": "yoyo", "autoplay": true},
      {"target": "B", "tween": "jump", "to": [1, 1], "hops": 1000, "duration": 0.5,
       "autoplay": true}]})J");
  Harness h({.content = root.path(), .buildOrder = {"edges"}});
  h.start("edges");
  // Two seconds outlast the half-second jump, so its end is played too, while the endless tween
  // and the looping frames keep running.
  h.seconds(2);
  (void)h.engine().drawList();
  // A refused scene logs a line starting with "error", so this also shows that the numbers were
  // accepted.
  EXPECT_FALSE(h.logged("error")) << h.allLog();
}

TEST(ContentErrors, ASceneInTheBuildWithoutAFileIsRefused) {
  ContentRoot root;
  Harness h({.content = root.path(), .buildOrder = {"good", "lost"}});
  h.start("good");
  // Scenes are counted from 0 in the build order, so 1 is "lost", for which no file was written.
  h.actor("Director").loadSceneIndex(1);
  h.frames(1);
  EXPECT_EQ(h.engine().scene()->name, "good");
  EXPECT_TRUE(h.logged("lost.json: cannot read the scene file")) << h.allLog();
}

TEST(ContentErrors, ShortFormsLoad) {
  ContentRoot root;
  root.write("short", R"J({"objects": [{"name": "A", "rot": 30, "scale": 2,
                                        "sprite": {"image": "box", "scale": 0.5}}]})J");
  Harness h({.content = root.path(), .buildOrder = {"short"}});
  h.start("short");
  // A single number for rot turns about z, and a single scale applies to x and y, leaving z at 1.
  EXPECT_EQ(h.obj("A").localRot, (Vec3{0, 0, 30}));
  EXPECT_EQ(h.obj("A").localScale, (Vec3{2, 2, 1}));
  // The picture's scale is kept apart from the object's: 0.5 here is not multiplied by the
  // object's 2.
  EXPECT_EQ(h.obj("A").sprite->scale, (Vec3{0.5f, 0.5f, 1}));
}

TEST(ContentErrors, AnSvgWithoutAUsableSizeIsReportedNotFatal) {
  ContentRoot root;
  const std::string svg = root.path() + "/dot.svg";
  std::ofstream(svg) << R"J(<svg xmlns="http://www.w3.org/2000/svg" width="." height=".">)J";
  // A lone "." is made of characters a number may have but holds no digit, so the result must be
  // empty.
  EXPECT_FALSE(svgSize(svg).has_value());
  std::ofstream(svg) << R"J(<svg width="216" height="108" viewBox="0 0 216 108">)J";
  // Guards the dereference on the next line. The drawing has no closing tag, and its size is given
  // all the same.
  ASSERT_TRUE(svgSize(svg).has_value());
  EXPECT_FLOAT_EQ(svgSize(svg)->first, 216);
}

}  // namespace
}  // namespace tc::test
