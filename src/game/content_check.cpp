/*
 * Loads the scenes of the build through a real engine, then compares what they hold with what
 * their scripts and the scene table ask for. checkContent first fills the scene map and the set of
 * surviving object names, because the later checks read them. The helpers append to one shared
 * report and carry on, so one problem does not hide the next. Disagreements become errors; scenes
 * without a file and files outside the build order become notes.
 */
#include "game/content_check.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace tc {

namespace fs = std::filesystem;

namespace {

// The class name must match exactly: a script whose class merely builds on the wanted one does not
// count. Scripts without a class are passed over.
bool carries(const Scene& scene, std::string_view scriptClass) {
  for (const auto& o : scene.objects) {
    for (const auto& s : o->scripts) {
      if (s->class_ && s->class_->name == scriptClass) return true;
    }
  }
  return false;
}

// Some scene of the build has the object: a dish or the menu's music arrives from there.
bool anySceneHolds(const std::map<std::string, std::unique_ptr<Scene>>& scenes,
                   std::string_view object) {
  for (const auto& [name, scene] : scenes) {
    for (const auto& o : scene->objects) {
      if (o->name == object) return true;
    }
  }
  return false;
}

// Problems within the table itself come first, then each row is held against its loaded scene. A
// row that fails an early test skips the later ones that depend on it.
void checkTable(std::span<const SceneRow> table,
                const std::map<std::string, std::unique_ptr<Scene>>& scenes,
                ContentReport& report) {
  for (const auto& p : sceneTableProblems(table)) report.errors.push_back(p);
  for (const SceneRow& r : table) {
    // A row without a name is labelled by its controller, so that its errors can still be traced
    // to it.
    const std::string row =
        "scene table row \"" + std::string(r.name.empty() ? r.controller : r.name) + "\": ";
    if (!scriptRegistry().get(r.controller)) {
      report.errors.push_back(row + "no script class " + std::string(r.controller));
      continue;
    }
    auto it = scenes.find(std::string(r.name));
    if (it == scenes.end()) continue;  // not a scene, or reported as missing or broken
    const Scene& scene = *it->second;
    if (!carries(scene, r.controller))
      report.errors.push_back(row + "the scene has no " + std::string(r.controller) +
                              " script for the row's rules");
    // Looked for in all loaded scenes, not just the row's own, because the object may be brought
    // in from another one.
    if (!r.drops.empty() && !anySceneHolds(scenes, r.drops))
      report.errors.push_back(row + "drops \"" + std::string(r.drops) +
                              "\", which no scene of the build has");
  }
}

// What a class finds, read off an instance its factory builds; the instance never runs.
struct ClassNeeds {
  std::vector<DeclaredName> names;
  std::unique_ptr<Script> instance;  // owns the names' text
};

// Builds one instance per class, however many objects carry it. The returned reference stays valid
// while further classes are added, since a std::map does not move its elements.
const ClassNeeds& needsOf(const ScriptClass& c, std::map<const ScriptClass*, ClassNeeds>& cache) {
  auto [it, fresh] = cache.try_emplace(&c);
  if (!fresh) return it->second;
  ClassNeeds& n = it->second;
  n.instance = c.make();
  for (const DeclaredName& d : n.instance->declaredNames()) n.names.push_back(d);
  return n;
}

// This text is both the end of an error message and the key that groups names in checkScriptNeeds;
// the wording keeps an object and an animation group of the same name apart.
std::string finding(const DeclaredName& d) {
  return d.kind == DeclaredName::Kind::Object
             ? "finds object \"" + std::string(d.name) + "\""
             : "plays animation group \"" + std::string(d.name) + "\"";
}

using SceneMap = std::map<std::string, std::unique_ptr<Scene>>;

// Names found in every scene are proved against each scene that carries the script; names
// found in some scenes against all scenes whose scripts look for them, so a misspelt one
// still shows.
void checkScriptNeeds(const SceneMap& scenes, const std::set<std::string>& survivors,
                      ContentReport& report) {
  std::map<const ScriptClass*, ClassNeeds> cache;
  // By what is found, not by class: a base's names are shared by the classes built on it.
  struct Some {
    bool found = false;
    std::set<std::string> classes;
  };
  std::map<std::string, Some> some;
  // Two objects of the same name with the same script give the same message; the set lets it into
  // the report once.
  std::set<std::string> reported;
  for (const auto& [sceneName, scene] : scenes) {
    std::set<std::string> names, groups;
    for (const auto& o : scene->objects) names.insert(o->name);
    for (const auto& a : scene->anims) groups.insert(a->group);
    // A group must be in this very scene, while an object may also be one that survives from any
    // loaded scene.
    auto holds = [&](const DeclaredName& d) {
      const std::string n(d.name);
      if (d.kind == DeclaredName::Kind::Group) return groups.count(n) > 0;
      return names.count(n) > 0 || survivors.count(n) > 0;
    };
    for (const auto& o : scene->objects) {
      for (const auto& s : o->scripts) {
        const ScriptClass* c = s->class_;
        if (!c) continue;
        for (const DeclaredName& d : needsOf(*c, cache).names) {
          if (d.found == Found::NotProved) continue;
          if (d.found == Found::SomeScenes) {
            // Only gathered here, since one scene cannot settle it. If the first scene lacks the
            // name and the second has it, found goes from false to true and no error follows; if
            // both lack it, the loop at the end reports it once with all the classes that asked.
            Some& n = some[finding(d)];
            n.found = n.found || holds(d);
            n.classes.insert(c->name);
            continue;
          }
          if (holds(d)) continue;
          std::string e = "scene \"" + sceneName + "\": script " + c->name + " on \"" + o->name +
                          "\" " + finding(d) + ", which the scene does not have";
          if (reported.insert(e).second) report.errors.push_back(e);
        }
      }
    }
  }
  for (const auto& [what, n] : some) {
    if (n.found) continue;
    std::string classes;
    for (const auto& c : n.classes) classes += (classes.empty() ? "" : ", ") + c;
    report.errors.push_back("script " + classes + " " + what +
                            " in some scenes, which no scene that carries it has");
  }
}

}  // namespace

// Problems are returned in the report. The table check is left out when no table is given.
ContentReport checkContent(const std::string& contentRoot,
                           const std::vector<std::string>& buildOrder,
                           std::span<const SceneRow> table) {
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
  // Read before any scene loads, so these are the errors of the engine's own start. The first
  // seven characters are the prefix: "error: no sounds" is stored as "no sounds".
  for (const auto& line : engine.logLines())
    if (line.text.rfind("error: ", 0) == 0) report.errors.push_back(line.text.substr(7));

  SceneMap scenes;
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
    // Must come before the move below, which leaves scene empty. The set has to be complete before
    // checkScriptNeeds runs, because a survivor from a late scene also satisfies an early one.
    for (const auto& o : scene->objects)
      if (o->survives) survivors.insert(o->name);
    scenes[name] = std::move(scene);
  }

  checkScriptNeeds(scenes, survivors, report);

  if (!table.empty()) checkTable(table, scenes, report);

  std::set<std::string> known(buildOrder.begin(), buildOrder.end());
  // If the folder cannot be opened, the error code makes this an empty range instead of an
  // exception. Names are compared without the extension: "Loading.json" is known as "Loading".
  for (const auto& f : fs::directory_iterator(fs::path(contentRoot) / "scenes", ec)) {
    if (f.path().extension() != ".json") continue;
    if (!known.count(f.path().stem().string()))
      report.notes.push_back("scene file " + f.path().filename().string() +
                             " is not in the build order");
  }
  return report;
}

}  // namespace tc
