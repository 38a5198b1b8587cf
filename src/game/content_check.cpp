#include "game/content_check.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace tc {

namespace fs = std::filesystem;

ContentReport checkContent(const std::string& contentRoot,
                           const std::vector<std::string>& buildOrder) {
  ContentReport report;
  std::error_code ec;
  // A wrong path or a plain file is not content that happens to be empty.
  if (!fs::is_directory(fs::path(contentRoot) / "scenes", ec)) {
    report.errors.push_back(contentRoot + " is not a content folder (it has no scenes folder)");
    return report;
  }
  EngineConfig config;
  config.contentRoot = contentRoot;
  config.buildOrder = buildOrder;
  config.echoLog = false;
  Engine engine(config);
  for (const auto& line : engine.logLines())
    if (line.text.rfind("error: ", 0) == 0) report.errors.push_back(line.text.substr(7));

  std::map<std::string, std::unique_ptr<Scene>> scenes;
  std::set<std::string> survivors;  // objects that can arrive from another scene
  for (size_t i = 0; i < buildOrder.size(); ++i) {
    const std::string& name = buildOrder[i];
    if (!fs::exists(engine.content().sceneFile(name))) {
      report.notes.push_back("scene \"" + name + "\" (build index " + std::to_string(i) +
                             ") has no content file yet");
      continue;
    }
    std::string error;
    auto scene = SceneLoader::load(engine, name, static_cast<int>(i), error);
    if (!scene) {
      report.errors.push_back(error);
      continue;
    }
    for (const auto& o : scene->objects)
      if (o->survives) survivors.insert(o->name);
    scenes[name] = std::move(scene);
  }

  for (const auto& [sceneName, scene] : scenes) {
    std::set<std::string> names, groups;
    for (const auto& o : scene->objects) names.insert(o->name);
    for (const auto& a : scene->anims) groups.insert(a->group);
    std::set<std::string> reported;
    for (const auto& o : scene->objects) {
      for (const auto& s : o->scripts) {
        const ScriptClass* c = s->class_;
        if (!c) continue;
        for (const auto& n : c->needs) {
          if (names.count(n) || survivors.count(n)) continue;
          std::string e = "scene \"" + sceneName + "\": script " + c->name + " on \"" + o->name +
                          "\" finds object \"" + n + "\", which the scene does not have";
          if (reported.insert(e).second) report.errors.push_back(e);
        }
        for (const auto& g : c->groups) {
          if (groups.count(g)) continue;
          std::string e = "scene \"" + sceneName + "\": script " + c->name + " on \"" + o->name +
                          "\" plays animation group \"" + g + "\", which the scene does not have";
          if (reported.insert(e).second) report.errors.push_back(e);
        }
      }
    }
  }

  std::set<std::string> known(buildOrder.begin(), buildOrder.end());
  for (const auto& f : fs::directory_iterator(fs::path(contentRoot) / "scenes", ec)) {
    if (f.path().extension() != ".json") continue;
    if (!known.count(f.path().stem().string()))
      report.notes.push_back("scene file " + f.path().filename().string() +
                             " is not in the build order");
  }
  return report;
}

}  // namespace tc
