// Engine: scene loading by name and build index, and what survives a load.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/frame_trace.h"
#include "platform/core/scene_loader.h"

namespace tc {

namespace {

// After a load, a survivor's object fields must not point into the scene that is gone:
// they keep a fellow survivor, else take the new scene's object of that name, else none.
class RebindRefs : public FieldBinder {
 public:
  // Both arguments are held by reference and must outlive the binder.
  RebindRefs(const Scene& scene, const std::vector<const GameObject*>& kept)
      : scene_(scene), kept_(kept) {}
  void field(const char*, float&) override {}
  void field(const char*, int&) override {}
  void field(const char*, bool&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, ObjRef& v) override {
    // A reference that was already empty stays empty; it is not looked up by name.
    if (!v.obj || std::find(kept_.begin(), kept_.end(), v.obj) != kept_.end()) return;
    v.obj = nullptr;
    for (const auto& o : scene_.objects) {
      if (o->name == v.name) {
        v.obj = o.get();
        return;
      }
    }
  }

 private:
  const Scene& scene_;
  const std::vector<const GameObject*>& kept_;
};

}  // namespace

int Engine::sceneIndexOf(const std::string& name) const {
  const auto& b = config_.buildOrder;
  auto it = std::find(b.begin(), b.end(), name);
  return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

// Only notes the wish; applyPendingLoad does the load. Name and index clear each other, so the
// latest request wins.
void Engine::requestLoad(const std::string& name) {
  pendingName_ = name;
  pendingIndex_.reset();
}

void Engine::requestLoadIndex(int index) {
  pendingIndex_ = index;
  pendingName_.reset();
}

bool Engine::loadNow(const std::string& name) {
  int index = sceneIndexOf(name);
  if (index < 0) {
    warn("scene \"" + name + "\" is not in the build");
    return false;
  }
  std::string error;
  const TraceSpan span("load-scene", name);
  // The new scene is built completely while the old one is still in place, so a failed load leaves
  // the player where they were.
  auto next = SceneLoader::load(*this, name, index, error);
  if (!next) {
    warn(error);
    return false;
  }
  return switchTo(std::move(next));
}

// An index outside the build order gives nothing, while a name is returned unchecked.
std::optional<std::string> Engine::pendingScene() const {
  if (pendingName_) return pendingName_;
  if (pendingIndex_ && *pendingIndex_ >= 0 &&
      *pendingIndex_ < static_cast<int>(config_.buildOrder.size()))
    return config_.buildOrder[static_cast<size_t>(*pendingIndex_)];
  return std::nullopt;
}

void Engine::applyPendingLoad() {
  if (pendingIndex_) {
    int i = *pendingIndex_;
    // Cleared before loading, so a request made during the new scene's start-up is kept for the
    // next call, and a bad index warns only once.
    pendingIndex_.reset();
    if (i < 0 || i >= static_cast<int>(config_.buildOrder.size())) {
      warn("no scene at build index " + std::to_string(i));
      return;
    }
    loadNow(config_.buildOrder[static_cast<size_t>(i)]);
  } else if (pendingName_) {
    std::string n = *pendingName_;
    pendingName_.reset();
    loadNow(n);
  }
}

// Does not delete the script; it removes the routines it owns and has tweens_ forget it, which
// must happen before the script is destroyed.
void Engine::freeScript(Script& s) {
  tweens_.forgetOwner(&s);
  std::erase_if(routines_, [&](const RoutineEntry& e) { return e.owner == &s; });
}

void Engine::freeObject(GameObject& obj) {
  stopSound(obj);
  tweens_.killTarget(&obj);
  for (auto& s : obj.scripts) freeScript(*s);
}

bool Engine::switchTo(std::unique_ptr<Scene> next) {
  const TraceSpan span("switch");
  std::vector<std::unique_ptr<GameObject>> keep;
  if (scene_) {
    // Survivors: objects marked to live on, with everything below them.
    std::vector<GameObject*> kept;
    for (auto& o : scene_->objects) {
      // Only a root's own mark counts: a marked child under an unmarked parent goes with the old
      // scene.
      if (o->survives && !o->parent && !o->destroyed) {
        std::vector<GameObject*> stack{o.get()};
        while (!stack.empty()) {
          GameObject* g = stack.back();
          stack.pop_back();
          kept.push_back(g);
          for (auto* c : g->children) stack.push_back(c);
        }
      }
    }
    auto isKept = [&](const GameObject* g) {
      return std::find(kept.begin(), kept.end(), g) != kept.end();
    };
    // Has to come before survivors are moved out below, because that leaves null entries in this
    // list, and before the reset destroys the rest.
    for (auto& o : scene_->objects) {
      if (!isKept(o.get())) freeObject(*o);
    }
    for (auto& s : scene_->removedScripts) freeScript(*s);
    // The scene's own animations go with it, even those that move a survivor.
    for (auto& a : scene_->anims) tweens_.killTag(a.get());
    for (auto& o : scene_->objects) {
      if (isKept(o.get())) keep.push_back(std::move(o));
    }
    scene_.reset();
  }
  overlay_->cancelReward();
  nudge_.reset();
  ++scenesShown_;
  scene_ = std::move(next);
  std::vector<const GameObject*> keptObjects;
  keptObjects.reserve(keep.size());
  for (auto& o : keep) keptObjects.push_back(o.get());
  RebindRefs rebind(*scene_, keptObjects);
  for (auto& o : keep) {
    // Runs before survivors join the new scene's list, so a lookup by name finds only the new
    // scene's own objects.
    for (auto& s : o->scripts) s->fields(rebind);
  }
  for (auto& o : keep) {
    // Fresh serials place survivors after the scene's own objects, so they draw later and win hit
    // tests when all else is equal.
    o->serial = scene_->nextSerial++;
    scene_->objects.push_back(std::move(o));
  }
  // Placed after the survivors are added, so their anchors also follow the new camera's height.
  applyAnchors();
  // These may point at objects just destroyed; a press held across the switch is dropped even if
  // its object survived.
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  scrollTarget_ = nullptr;
  scrolling_ = false;
  lastControl_ = nullptr;
  log("scene " + scene_->name);
  // Start-up of the new objects: created, then what plays on its own. Survivors have
  // done all that in the scene they came from.
  const size_t freshCount = scene_->objects.size() - keep.size();
  for (size_t i = 0; i < freshCount; ++i) callCreated(*scene_->objects[i]);
  for (size_t i = 0; i < freshCount; ++i) {
    GameObject& g = *scene_->objects[i];
    // Checked after every created call has run, so an object switched off by one of them does not
    // start playing.
    if (!g.activeInHierarchy()) continue;
    if (g.sound && g.sound->playOnStart) playSound(g);
    if (g.effect && g.effect->playOnStart) playEffect(g);
    if (g.frames && g.frames->playOnStart) playAnimation(g);
    if (g.animator && g.animator->enabled) setAnimatorEnabled(g, true);
  }
  // Group animations start last, once the new objects have been created.
  for (auto& a : scene_->anims) {
    if (a->autoplay) beginGroupAnim(*a);
  }
  return true;
}

}  // namespace tc
