/* Rasterises SVG files with the same library the game uses and writes PNG previews,
   optionally laid out on one contact sheet over a checkerboard, so art can be judged
   exactly as the game will draw it. Usage: svgpreview OUT.png IN.svg [IN.svg ...] */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: svgpreview OUT.png IN.svg [IN.svg ...]\n");
    return 2;
  }
  int n = argc - 2;
  /* an array of pointers: the size of one pointer is meant */
  SDL_Surface** imgs = SDL_calloc((size_t)n, sizeof *imgs); /* NOLINT(bugprone-sizeof-expression) */
  int w = 16, h = 0, rowh = 0, x = 16, y = 16, maxw = 1900;
  for (int i = 0; i < n; ++i) {
    imgs[i] = IMG_Load(argv[i + 2]);
    if (!imgs[i]) {
      fprintf(stderr, "%s: %s\n", argv[i + 2], IMG_GetError());
      return 1;
    }
  }
  /* first pass: sheet size */
  for (int i = 0; i < n; ++i) {
    if (x + imgs[i]->w > maxw && x > 16) {
      x = 16;
      y += rowh + 16;
      rowh = 0;
    }
    x += imgs[i]->w + 16;
    if (x > w) w = x;
    if (imgs[i]->h > rowh) rowh = imgs[i]->h;
  }
  h = y + rowh + 16;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int yy = 0; yy < h; yy += 16)
    for (int xx = 0; xx < w; xx += 16) {
      SDL_Rect r = {xx, yy, 16, 16};
      Uint32 c = ((xx / 16 + yy / 16) % 2) ? SDL_MapRGB(sheet->format, 200, 200, 200)
                                           : SDL_MapRGB(sheet->format, 235, 235, 235);
      SDL_FillRect(sheet, &r, c);
    }
  x = 16;
  y = 16;
  rowh = 0;
  for (int i = 0; i < n; ++i) {
    if (x + imgs[i]->w > maxw && x > 16) {
      x = 16;
      y += rowh + 16;
      rowh = 0;
    }
    SDL_Rect dst = {x, y, imgs[i]->w, imgs[i]->h};
    SDL_SetSurfaceBlendMode(imgs[i], SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(imgs[i], NULL, sheet, &dst);
    x += imgs[i]->w + 16;
    if (imgs[i]->h > rowh) rowh = imgs[i]->h;
  }
  if (IMG_SavePNG(sheet, argv[1]) != 0) {
    fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  return 0;
}
