// Inside the game's module (emcc --pre-js): what needs the module's file system and
// exports. The page's own script (page.js) sets up Module before this runs.

// Preferences live in IndexedDB: mount and read them before main() starts. A browser
// that refuses storage (a private window) plays with defaults and says so once.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (Module.tinychefMarks) Module.tinychefMarks.mainStart = performance.now();
  FS.mkdir("/prefs");
  var done = function (err) {
    if (err) {
      Module.tinychefStorageRefused = true;
      console.warn("preferences: the browser refused its storage (" + err + "); using defaults");
    }
    removeRunDependency("tinychef-prefs");
  };
  addRunDependency("tinychef-prefs");
  try {
    if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, "/prefs");
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// The test hook's readers, on top of the exported C functions.
Module.tinychefHook = {
  scene: function () {
    return Module.ccall("tinychef_scene", "string", [], []);
  },
  lines: function () {
    return JSON.parse(Module.ccall("tinychef_lines", "string", ["number"], [0]));
  },
  rect: function (name) {
    return JSON.parse(Module.ccall("tinychef_rect", "string", ["string"], [String(name)]));
  },
  point: function (x, y) {
    return JSON.parse(Module.ccall("tinychef_point", "string", ["number", "number"], [x, y]));
  },
  pref: function (key) {
    return JSON.parse(Module.ccall("tinychef_pref", "string", ["string"], [String(key)]));
  },
  back: function () {
    Module.ccall("tinychef_back", null, [], []);
  },
};
