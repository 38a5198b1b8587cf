// JavaScript the game's module links (emcc --js-library).
mergeInto(LibraryManager.library, {
  // SDL2's audio calls these from its inline JavaScript without declaring them, so they
  // are pulled in through a function that does nothing.
  tinychef_js_deps__deps: ["$autoResumeAudioContext", "$dynCall"],
  tinychef_js_deps: function () {},
});
