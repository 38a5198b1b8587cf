// The page around the game: checks the browser can play, shows download progress,
// sizes nothing itself (CSS does), keeps the browser's back inside the game, offers
// "play again" when the game ends, registers the offline worker, and exposes the
// window.tinychef hook for tests.
"use strict";
(function () {
  var build = window.TINYCHEF_BUILD || "dev";
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var fill = document.getElementById("bar-fill");
  var marks = { navigationToScript: performance.now() };

  function show(id) {
    ["loading", "ended", "unsupported"].forEach(function (other) {
      document.getElementById(other).hidden = other !== id;
    });
  }

  function unsupported(why) {
    document.getElementById("unsupported-why").textContent = why;
    show("unsupported");
    canvas.hidden = true;
  }

  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return "This browser cannot run WebAssembly.";
    var probe = document.createElement("canvas");
    var gl = null;
    try {
      gl = probe.getContext("webgl") || probe.getContext("experimental-webgl");
    } catch (e) {
      gl = null;
    }
    if (!gl) return "This browser has WebGL turned off or cannot draw with it.";
    return "";
  }

  // A child must not scroll, zoom, select or open menus while playing.
  ["contextmenu", "selectstart", "dragstart", "gesturestart"].forEach(function (type) {
    document.addEventListener(type, function (e) {
      e.preventDefault();
    });
  });
  document.addEventListener(
    "touchmove",
    function (e) {
      e.preventDefault();
    },
    { passive: false }
  );
  document.addEventListener("dblclick", function (e) {
    e.preventDefault();
  });

  // Links leave in a new tab (SDL_OpenURL calls window.open), which never gets a hold on
  // this page. The grown-up check passes while fingers (or the mouse button) are still
  // down, so such a link opens as the last of them lifts: the game sees its touch end
  // before the tab takes the front, and the lift is the gesture a browser asks for before
  // it opens a tab. A link whose lift never came (a touch the browser cancelled) is
  // forgotten, so a child's next touch cannot open it.
  var kLinkWaitMs = 5000;
  var pendingLink = null;
  var pendingSince = 0;
  var touching = 0;
  var mouseHeld = false;
  var openWindow = window.open.bind(window);
  function openLink(url) {
    openWindow(url, "_blank", "noopener,noreferrer");
  }
  function openPending() {
    if (!pendingLink || touching > 0 || mouseHeld) return;
    var url = pendingLink;
    pendingLink = null;
    if (performance.now() - pendingSince <= kLinkWaitMs) openLink(url);
  }
  window.open = function (url) {
    var activation = navigator.userActivation;
    if (touching > 0 || mouseHeld || (activation && !activation.isActive)) {
      pendingLink = String(url);
      pendingSince = performance.now();
    } else {
      openLink(url);
    }
    return null;
  };
  var listen = function (type, fn) {
    document.addEventListener(type, fn, true);
  };
  listen("touchstart", function (e) {
    touching = e.touches.length;
  });
  listen("touchend", function (e) {
    touching = e.touches.length;
    openPending();
  });
  listen("touchcancel", function (e) {
    touching = e.touches.length;
    pendingLink = null;
  });
  listen("mousedown", function () {
    mouseHeld = true;
  });
  ["mouseup", "pointerup", "keyup"].forEach(function (type) {
    listen(type, function (e) {
      if (type === "mouseup" || (type === "pointerup" && e.pointerType === "mouse")) mouseHeld = false;
      openPending();
    });
  });

  var why = missingFeature();
  if (why) {
    unsupported(why);
    return;
  }

  var hook = {
    ready: false,
    build: build,
    marks: marks,
    scene: function () {
      return hook.ready ? Module.tinychefHook.scene() : "";
    },
    lines: function () {
      return hook.ready ? Module.tinychefHook.lines() : [];
    },
    // In CSS pixels of the page: the canvas's own place added to the game's rectangle.
    rect: function (name) {
      if (!hook.ready) return null;
      var r = Module.tinychefHook.rect(name);
      if (!r) return null;
      var c = canvas.getBoundingClientRect();
      return { x: c.left + r.x, y: c.top + r.y, width: r.width, height: r.height };
    },
    // A world point (x right, y up, 10 units tall) in CSS pixels of the page.
    point: function (x, y) {
      if (!hook.ready) return null;
      var p = Module.tinychefHook.point(x, y);
      var c = canvas.getBoundingClientRect();
      return { x: c.left + p.x, y: c.top + p.y };
    },
    // The grown-up check: { open, held, hold }, seconds as the game counts them.
    gate: function () {
      return hook.ready ? Module.tinychefHook.gate() : null;
    },
    // The sound's state: "suspended" until a gesture wakes it, then "running".
    audio: function () {
      return hook.ready ? Module.tinychefHook.audio() : "";
    },
    // A kept preference (the same store the game reads), or null.
    pref: function (key) {
      return hook.ready ? Module.tinychefHook.pref(key) : null;
    },
  };
  window.tinychef = hook;

  // The browser's back (a phone's back gesture) is the game's back key: an extra
  // history entry catches it, and is put back each time so the page stays.
  function armBack() {
    history.pushState({ tinychef: true }, "");
  }
  window.addEventListener("popstate", function () {
    if (!hook.ready || hook.ended) return;
    armBack();
    Module.tinychefHook.back();
  });

  window.Module = {
    canvas: canvas,
    tinychefMarks: marks,
    locateFile: function (path) {
      return path + "?v=" + build;
    },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && Number(m[2]) > 0) fill.style.width = (100 * Number(m[1])) / Number(m[2]) + "%";
    },
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      // SDL and the engine write their progress to stderr; only real faults are errors.
      if (/(^|\] )(error|fatal)\b|exception|abort/i.test(text)) console.error(text);
      else console.log(text);
    },
    onRuntimeInitialized: function () {
      marks.runtimeReady = performance.now();
    },
    onAbort: function (what) {
      console.error("tinychef stopped: " + what);
    },
    tinychefFirstFrame: function () {
      marks.firstFrame = performance.now();
      fill.style.width = "100%";
      loading.hidden = true;
      hook.ready = true;
      armBack();
    },
    tinychefEnded: function () {
      hook.ended = true;
      canvas.hidden = true;
      show("ended");
    },
  };

  document.getElementById("ended").addEventListener("click", function () {
    location.reload();
  });

  var script = document.createElement("script");
  script.src = "tinychef.js?v=" + build;
  script.onerror = function () {
    unsupported("The game could not be downloaded. Check the connection and reload.");
  };
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("offline play is not available: " + e);
    });
  }
})();
