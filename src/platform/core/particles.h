#pragma once
#include <random>
#include <string>
#include <vector>

#include "platform/core/draw_list.h"
#include "platform/core/vec.h"

namespace tc {

// A particle preset as content describes it (content/effects/NAME.json).
struct ParticlePreset {
  std::string image = "fx/dot";
  int burst = 0;          // particles emitted at once when played
  float rate = 0;         // particles per second while emitting
  float duration = 0.2f;  // seconds of emission per play (ignored when looping)
  bool loop = false;      // emit until stopped
  float lifeMin = 0.6f, lifeMax = 1.0f;
  float speedMin = 1, speedMax = 3;
  float angleMin = 0, angleMax = 360;  // degrees, 90 is up
  float gravity = 0;                   // world units / s^2, negative falls
  float sizeMin = 0.2f, sizeMax = 0.4f;
  float endSize = 0.0f;            // multiplier of the start size at the end of life
  float spinMin = 0, spinMax = 0;  // degrees per second
  float areaW = 0, areaH = 0;      // emission box around the emitter
  bool fade = true;
  std::vector<Color> colors{{1, 1, 1, 1}};
};

struct Particle {
  float x, y, vx, vy, age, life, size, rot, spin;
  Color color;
};

class ParticleEmitter {
 public:
  void play(const ParticlePreset& preset);
  void stop() { emitting_ = false; }
  void clear() { particles_.clear(); }
  [[nodiscard]] bool emitting() const { return emitting_; }
  // A burst that has been played but not yet emitted counts: it must get its first update.
  [[nodiscard]] bool alive() const { return emitting_ || burstPending_ || !particles_.empty(); }
  void update(const ParticlePreset& preset, float dt, float originX, float originY);
  // `sizeScale` multiplies the preset's sizes: a scene whose camera looks closer passes the
  // inverse of its zoom, so that a particle shows on screen at the size it has everywhere.
  void appendDraw(const ParticlePreset& preset, std::vector<DrawItem>& out,
                  float sizeScale = 1) const;
  [[nodiscard]] size_t count() const { return particles_.size(); }

 private:
  void emit(const ParticlePreset& preset, int n, float ox, float oy);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool burstPending_ = false;
  float emitTime_ = 0;
  float carry_ = 0;
  std::minstd_rand rng_{12345};
};

}  // namespace tc
