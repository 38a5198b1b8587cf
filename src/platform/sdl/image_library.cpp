/*
 * Fills one table of image functions, by name from a library opened at run time or from the linked
 * symbols, and hands out a pointer to it. The table is built once and a failure is remembered too.
 */
#include "platform/sdl/image_library.h"

#include <SDL.h>

#include "platform/sdl/library_binder.h"

namespace tc {
namespace {

struct Loaded {
  ImageLibrary functions{};
  bool ok = false;
  std::string why;
};

#ifdef TINYCHEF_IMAGE_LIBRARY
Loaded load() {
  Loaded l;
  LibraryBinder library(TINYCHEF_IMAGE_LIBRARY);
  ImageLibrary& f = l.functions;
  l.ok = library.bind("IMG_LoadSizedSVG_RW", f.loadSizedSvg) && library.bind("IMG_Load", f.load) &&
         library.bind("IMG_SavePNG", f.savePng) && library.bind("IMG_SavePNG_RW", f.savePngRw);
  l.why = library.why();
  return l;
}
#else
// Linked in (the web build links everything statically).
Loaded load() {
  Loaded l;
  l.functions = {&IMG_LoadSizedSVG_RW, &IMG_Load, &IMG_SavePNG, &IMG_SavePNG_RW};
  l.ok = true;
  return l;
}
#endif

}  // namespace

const ImageLibrary* imageLibrary() {
  static const Loaded loaded = load();
  // Set anew on each failing call, since other SDL calls may have replaced the message meanwhile.
  if (!loaded.ok) SDL_SetError("%s", loaded.why.c_str());
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace tc
