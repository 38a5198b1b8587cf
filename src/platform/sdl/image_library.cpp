#include "platform/sdl/image_library.h"

#include <SDL.h>

namespace tc {
namespace {

struct Loaded {
  ImageLibrary functions{};
  bool ok = false;
  std::string why;
};

#ifdef TINYCHEF_IMAGE_LIBRARY
template <class F>
bool bind(void* library, const char* name, F& f, std::string& why) {
  f = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!f && why.empty()) why = std::string("no ") + name + " in " + TINYCHEF_IMAGE_LIBRARY;
  return f != nullptr;
}

Loaded load() {
  Loaded l;
  void* library = SDL_LoadObject(TINYCHEF_IMAGE_LIBRARY);
  if (!library) {
    l.why = std::string("cannot open ") + TINYCHEF_IMAGE_LIBRARY + ": " + SDL_GetError();
    return l;
  }
  ImageLibrary& f = l.functions;
  l.ok = bind(library, "IMG_LoadSizedSVG_RW", f.loadSizedSvg, l.why) &&
         bind(library, "IMG_Load", f.load, l.why) &&
         bind(library, "IMG_SavePNG", f.savePng, l.why) &&
         bind(library, "IMG_SavePNG_RW", f.savePngRw, l.why);
  return l;  // the library stays open for the life of the process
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
  if (!loaded.ok) SDL_SetError("%s", loaded.why.c_str());
  return loaded.ok ? &loaded.functions : nullptr;
}

}  // namespace tc
