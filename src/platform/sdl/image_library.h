#pragma once
// SDL_image's functions. On a desktop the library is opened on first use, not at exec (as
// SDL_mixer is): the first frame's pictures come from the picture store and need none of
// it, and it links a dozen image libraries the game never asks for.
#include <SDL_image.h>

#include <string>

namespace tc {

struct ImageLibrary {
  decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;
  decltype(&IMG_Load) load;
  decltype(&IMG_SavePNG) savePng;
  decltype(&IMG_SavePNG_RW) savePngRw;
};

// The functions, the library opened on the first call (any thread; later calls wait for
// it); null, with SDL's error set to why, when it cannot be opened.
const ImageLibrary* imageLibrary();

}  // namespace tc
