/*
 * Drives the engine from test code: the constructor puts the options, headless audio and recorded
 * links into one engine, and the pointer and frame helpers feed it events and step it. Test
 * scripts write what reached them into a single journal for the whole process, which each new
 * harness empties. A scene has to be loaded with start before its objects, actors or press points
 * can be looked up.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tc::test {

std::string fixtureContent() {
  return std::string(TC_TEST_FIXTURES) + "/engine/content";
}

std::vector<Noted>& journal() {
  // Built on first use and then kept for the whole process, so it outlives every harness.
  static std::vector<Noted> j;
  return j;
}

int countNoted(const std::string& text) {
  int n = 0;
  // The whole text must match: "Kid:press" does not count "Grandkid:press".
  for (const auto& e : journal()) n += e.text == text ? 1 : 0;
  return n;
}

void TestActor::note(const std::string& what) {
  // The text carries the object's name, so a copy that keeps its original's name adds to the same
  // count.
  journal().push_back({engine_->frame(), self().name + ":" + what});
}

void TestActor::fields(FieldBinder& b) {
  b.field("Speed", Speed);
  b.field("Count", Count);
  b.field("Flag", Flag);
  b.field("Label", Label);
  b.field("Spot", Spot);
  b.field("Target", Target);
}

void TestActor::start() {
  note("start");
  // A hook left unset is an empty std::function, and calling that would throw.
  if (onStart) onStart(*this);
}

void TestActor::update() {
  if (onUpdate) onUpdate(*this);
}

void TestActor::pointerDown() {
  note("press");
  if (onPress) onPress(*this);
}

void TestActor::drag() {
  note("drag");
  if (onDrag) onDrag(*this);
}

void TestActor::pointerUp() {
  note("release");
  if (onRelease) onRelease(*this);
}

void TestActor::lookForNothing() {
  find("nothing-here");
  // Reached only if find returns, so the journal shows whether the lookup ended the call.
  note("after the missing object");
}

namespace {
void registerTestScripts() {
  // The guard lets every harness call this while the scripts are registered just once per process.
  static bool done = false;
  if (done) return;
  done = true;
  scriptRegistry()
      .add<TestActor>("TestActor")
      .op("ping", &TestActor::ping)
      .op("count", &TestActor::count)
      .op("lookForNothing", &TestActor::lookForNothing);
}
}  // namespace

Harness::Harness(const HarnessOptions& o)
    : audio(HeadlessAudio::fromFile(o.content + "/sounds/sounds.json")) {
  registerTestScripts();
  journal().clear();
  EngineConfig c;
  c.contentRoot = o.content;
  c.buildOrder = o.buildOrder;
  c.services.audio = &audio;
  c.services.links = &links;
  c.adsOff = o.adsOff;
  c.adPolicy = o.adPolicy;
  c.parentalGate = o.parentalGate;
  c.picturesReady = o.picturesReady;
  c.echoLog = false;
  engine_ = std::make_unique<Engine>(std::move(c));
}

Harness::~Harness() = default;

void Harness::start(const std::string& scene) {
  // A failed ASSERT returns from this function only; the test body runs on with no scene of that
  // name loaded.
  ASSERT_TRUE(engine_->loadNow(scene)) << allLog();
}

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->step();
}

void Harness::seconds(double s) {
  // At 60 steps a second, 0.5 s is 30 frames, 0.01 s rounds up to one, and 0.005 s steps nothing.
  frames(static_cast<int>(std::lround(s * 60)));
}

GameObject& Harness::obj(const std::string& name) {
  GameObject* o = engine_->findAny(name);
  // Throwing lets callers use the reference without a null check and names the absent object in
  // the test's failure.
  if (!o) throw std::runtime_error("fixture has no object " + name);
  return *o;
}

TestActor& Harness::actor(const std::string& objectName) {
  Script* s = obj(objectName).scriptOf("TestActor");
  if (!s) throw std::runtime_error(objectName + " has no TestActor");
  // The cast holds because "TestActor" is registered for this very class.
  return static_cast<TestActor&>(*s);
}

void Harness::press(float x, float y) {
  px_ = x;
  py_ = y;
  engine_->pointerDown(x, y);
  engine_->step();
}

void Harness::moveTo(float x, float y) {
  px_ = x;
  py_ = y;
  engine_->pointerMove(x, y);
  engine_->step();
}

void Harness::release() {
  // Lets go where the pointer was last pressed or moved to.
  engine_->pointerUp(px_, py_);
  engine_->step();
}

void Harness::tap(float x, float y) {
  // Press and release each take a step, so a tap lasts two frames.
  press(x, y);
  release();
}

void Harness::tapObject(const std::string& name) {
  float x = 0, y = 0;
  if (!engine_->pressPoint(obj(name), x, y)) throw std::runtime_error(name + " takes no press");
  tap(x, y);
}

bool Harness::logged(const std::string& part) const {
  for (const auto& l : engine_->logLines()) {
    if (l.text.find(part) != std::string::npos) return true;
  }
  return false;
}

std::string Harness::allLog() const {
  std::string out;
  for (const auto& l : engine_->logLines())
    out += "  [" + std::to_string(l.frame) + "] " + l.text + "\n";
  return out;
}

int Harness::soundsOf(const std::string& object) const {
  int n = 0;
  for (const auto& s : engine_->soundsStarted()) n += s.text == object ? 1 : 0;
  return n;
}

}  // namespace tc::test
