/* Renders the game's SVG icon at one square size into a PNG for the desktop icon theme.
   Usage: icon_png IN.svg SIZE OUT.png */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: icon_png IN.svg SIZE OUT.png\n");
    return 2;
  }
  const int size = atoi(argv[2]);
  if (size < 16 || size > 4096) {
    fprintf(stderr, "icon_png: size %s is not between 16 and 4096\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    fprintf(stderr, "icon_png: cannot read %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  /* Rasterised at the target size, not scaled from one large picture: crisp at 48 px too. */
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(in, size, size);
  SDL_RWclose(in);
  if (!icon) {
    fprintf(stderr, "icon_png: %s is not a drawable SVG: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  if (icon->w != size || icon->h != size) {
    fprintf(stderr, "icon_png: %s came out %dx%d, not square\n", argv[1], icon->w, icon->h);
    SDL_FreeSurface(icon);
    return 1;
  }
  const int saved = IMG_SavePNG(icon, argv[3]);
  SDL_FreeSurface(icon);
  if (saved != 0) {
    fprintf(stderr, "icon_png: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
