// Inside the game's module (emcc --pre-js): what needs the module's file system and
// exports. The page's own script (page.js) sets up Module before this runs.

// Preferences live in IndexedDB: mount and read them before main() starts. A browser
// that refuses storage (a private window, storage blocked, a database that never answers)
// plays with defaults, says so once, and never writes those defaults over what it kept.
var kStorageWaitMs = 3000;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (Module.tinychefMarks) Module.tinychefMarks.mainStart = performance.now();
  FS.mkdir("/prefs");
  var settled = false;
  var timer = 0;
  var done = function (err) {
    if (settled) return;
    settled = true;
    clearTimeout(timer);
    if (err) {
      Module.tinychefStorageRefused = true;
      console.warn("preferences: the browser refused its storage (" + err + "); using defaults");
    }
    removeRunDependency("tinychef-prefs");
  };
  addRunDependency("tinychef-prefs");
  timer = setTimeout(function () {
    done(new Error("no answer in " + kStorageWaitMs / 1000 + " s"));
  }, kStorageWaitMs);
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, "/prefs");
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// Copies the preferences back to IndexedDB after a change: one copy at a time, the last
// change always copied, and a storage that refuses writes (quota) said once.
Module.tinychefKeepPrefs = (function () {
  var busy = false;
  var again = false;
  var warned = false;
  function copy() {
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err && !warned) {
        warned = true;
        console.warn("preferences: could not be kept in the browser's storage (" + err + ")");
      }
      if (again) {
        again = false;
        copy();
      }
    });
  }
  return function () {
    if (Module.tinychefStorageRefused) return;
    if (busy) again = true;
    else copy();
  };
})();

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
  // The grown-up check: whether it shows and how long it has been held, in game seconds.
  gate: function () {
    return JSON.parse(Module.ccall("tinychef_gate", "string", [], []));
  },
  // The state of the page's sound ("suspended" until a gesture wakes it), or "" with none.
  audio: function () {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    return ctx ? ctx.state : "";
  },
  back: function () {
    Module.ccall("tinychef_back", null, [], []);
  },
};
