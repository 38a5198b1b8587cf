// JavaScript the game's module links (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL2's audio calls these from its inline JavaScript without declaring them, so they
  // are pulled in through a function that does nothing.
  tinychef_js_deps__deps: ["$autoResumeAudioContext", "$dynCall"],
  tinychef_js_deps: function () {},

  // Browsers hold sound back until a gesture, and SDL asks this to wake it. The stock one
  // listens once, to keydown, mousedown and touchstart; but a touch screen's browser
  // counts only the lifted finger (touchend, pointerup) as a gesture, and SDL keeps a
  // touch from becoming a mouse press, so a phone stayed silent. This one wakes the sound
  // on every event that counts, whenever it waits (a phone call also suspends it).
  $autoResumeAudioContext: function (ctx) {
    function wake() {
      if (ctx.state === "running" || ctx.state === "closed") return;
      var resumed = ctx.resume();
      if (resumed && resumed.catch) resumed.catch(function () {});
    }
    ["touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function (type) {
      document.addEventListener(type, wake, true);
    });
  },
});
