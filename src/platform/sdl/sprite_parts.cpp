// What the sprite renderer keeps in memory beside its pictures' textures: of a picture larger
// than the output only the middle, and one target for the masked layers, let go when unused.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/frame_trace.h"
#include "platform/sdl/sprite_renderer.h"

namespace tc {
namespace {

// The middle of a picture larger than the output is kept this many pixels past its edges.
constexpr int kPartMargin = 8;
// The layer target grows in steps of this many pixels, and is let go after this many frames
// without a masked layer (a dish not bitten yet, a scene without masks).
constexpr int kLayerStep = 128;
constexpr int kLayerIdleFrames = 30;

bool upright(float rotation) {
  float r = std::fmod(rotation, 360.0f);
  if (r < 0) r += 360.0f;
  return r < 1e-3f || r > 360.0f - 1e-3f;
}

}  // namespace

std::pair<int, int> SpriteRenderer::middleSize(const std::string& image) const {
  if (outputW_ <= 0 || outputH_ <= 0 || wholeOnly_.count(image) != 0) return {0, 0};
  return {outputW_ + 2 * kPartMargin, outputH_ + 2 * kPartMargin};
}

SurfacePtr SpriteRenderer::middleOf(const std::string& image, const RasterPicture& raster,
                                    SDL_Rect& part) const {
  SDL_Surface* sf = raster.surface.get();
  part = {0, 0, sf->w, sf->h};
  if (raster.wholeW > 0) {  // rasterised in part already
    part = raster.part;
    return nullptr;
  }
  // Of a picture larger than the output only the middle is made a texture: the rest of a
  // background lies off the screen, and a software GL keeps every texture in memory.
  if (raster.bitmap || outputW_ <= 0 || outputH_ <= 0 || sf->format->BytesPerPixel != 4 ||
      SDL_MUSTLOCK(sf) || wholeOnly_.count(image) != 0)
    return nullptr;
  const auto [mw, mh] = middleSize(image);
  const SDL_Rect middle = middleArea(sf->w, sf->h, mw, mh);
  const int w = middle.w, h = middle.h;
  if (w == sf->w && h == sf->h) return nullptr;
  SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(sf->pixels) + static_cast<std::ptrdiff_t>(middle.y) * sf->pitch +
          static_cast<std::ptrdiff_t>(middle.x) * 4,
      w, h, 32, sf->pitch, sf->format->format));
  if (view) part = middle;
  return view;
}

const SpriteRenderer::Entry& SpriteRenderer::covering(const Entry& e, const DrawItem& item,
                                                      const Placement& at, Point2 c, float w,
                                                      float h) {
  if (e.part.w == e.width && e.part.h == e.height) return e;
  // Cut to what is drawn, the rest clear: whole wherever it goes, unless turned or mirrored
  // (the renderer turns and mirrors the part about its own middle).
  const bool straight = upright(item.rotation) && item.width > 0 && item.height > 0;
  if (e.clearOutside && straight) return e;
  const float sx = w / static_cast<float>(e.width), sy = h / static_cast<float>(e.height);
  const float left = c.x - w / 2, top = c.y - h / 2;
  const float partLeft = left + static_cast<float>(e.part.x) * sx;
  const float partTop = top + static_cast<float>(e.part.y) * sy;
  const float partRight = partLeft + static_cast<float>(e.part.w) * sx;
  const float partBottom = partTop + static_cast<float>(e.part.h) * sy;
  const bool covers =
      upright(item.rotation) && item.width > 0 && item.height > 0 && at.originX == 0 &&
      at.originY == 0 && std::max(left, 0.0f) >= partLeft - 0.5f &&
      std::max(top, 0.0f) >= partTop - 0.5f && std::min(left + w, at.W) <= partRight + 0.5f &&
      std::min(top + h, at.H) <= partBottom + 0.5f;
  if (covers) return e;
  wholeOnly_.insert(item.image);
  if (e.texture) SDL_DestroyTexture(e.texture);
  cache_.erase(RasterKey{item.image, at.bucket});
  return load(item.image, at.bucket);
}

SDL_Texture* SpriteRenderer::layerTarget(int w, int h) {
  if (layer_ && layerW_ >= w && layerH_ >= h) return layer_;
  const TraceSpan span("layer-target");
  // Grown in coarse steps and never shrunk while in use, so a layer whose box changes a
  // little from frame to frame keeps one target; a dish is far smaller than the screen.
  const auto step = [](int v, int most) {
    const int up = (v + kLayerStep - 1) / kLayerStep * kLayerStep;
    return most > 0 ? std::max(v, std::min(up, most)) : up;
  };
  const int tw = step(std::max(w, layerW_), outputW_);
  const int th = step(std::max(h, layerH_), outputH_);
  releaseLayer();
  layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  layerW_ = layer_ ? tw : 0;
  layerH_ = layer_ ? th : 0;
  if (layer_) SDL_SetTextureScaleMode(layer_, SDL_ScaleModeNearest);
  return layer_;
}

void SpriteRenderer::releaseLayer() {
  layerIdleFrames_ = 0;
  if (!layer_) return;
  // SDL's GL renderers keep a framebuffer per target size with the last texture drawn into
  // it still attached, and an attached texture's storage outlives glDeleteTextures: the
  // texture is taken off its framebuffer first.
  if (glRenderer_ || glesRenderer_) {
    using Attach = void(GLAPIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
    const auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress(
        glRenderer_ ? "glFramebufferTexture2DEXT" : "glFramebufferTexture2D"));
    SDL_Texture* output = SDL_GetRenderTarget(renderer_);
    if (attach && SDL_SetRenderTarget(renderer_, layer_) == 0)
      attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    SDL_SetRenderTarget(renderer_, output);
  }
  SDL_DestroyTexture(layer_);
  layer_ = nullptr;
  layerW_ = layerH_ = 0;
  if (blank_) SDL_DestroyTexture(blank_);
  blank_ = nullptr;
}

void SpriteRenderer::unbindLayer() {
  // Mesa keeps a texture for good once it is drawn into while still bound for drawing from:
  // a clear pixel of another texture is drawn after each time the layer is laid on.
  if (!glRenderer_ && !glesRenderer_) return;
  if (!blank_) {
    blank_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 clear = 0;
    if (blank_) SDL_UpdateTexture(blank_, nullptr, &clear, 4);
    if (blank_) SDL_SetTextureBlendMode(blank_, SDL_BLENDMODE_BLEND);
  }
  if (!blank_) return;
  SDL_SetTextureAlphaMod(blank_, 0);
  const SDL_Rect pixel{0, 0, 1, 1};
  SDL_RenderCopy(renderer_, blank_, nullptr, &pixel);
}

void SpriteRenderer::ageLayer(bool drewLayer) {
  if (drewLayer) {
    layerIdleFrames_ = 0;
    sceneChanged_ = false;
  } else if (layer_ && (++layerIdleFrames_ >= kLayerIdleFrames || sceneChanged_)) {
    releaseLayer();
  }
}

}  // namespace tc
