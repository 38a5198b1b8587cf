/*
 * Runs one emitter's particles from play to drawing. Playing only arms the emitter; the next
 * update emits the burst and the steady share due for its time step, then moves the particles and
 * drops those whose life is over. Drawing reads what is left without changing it. The preset is
 * not stored, so the caller hands it in again with update and appendDraw.
 */
#include "platform/core/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tc {

namespace {
// Presets are refused past what a screen shows; this holds for presets built in code too.
constexpr size_t kMaxAlive = 4000;

float pick(std::minstd_rand& rng, float lo, float hi) {
  // An empty or reversed range gives its low end: the standard distribution requires lo <= hi.
  if (hi <= lo) return lo;
  std::uniform_real_distribution<float> d(lo, hi);
  return d(rng);
}
}  // namespace

void ParticleEmitter::play(const ParticlePreset& preset) {
  emitting_ = preset.loop || preset.rate > 0;
  burstPending_ = preset.burst > 0;
  emitTime_ = 0;
  // The fraction of a particle owed is kept: an effect played again every frame (a stir
  // that restarts its bubbles each drag frame) must still emit at its rate.
}

void ParticleEmitter::emit(const ParticlePreset& p, int n, float ox, float oy) {
  if (n <= 0 || particles_.size() >= kMaxAlive) return;
  // The return above keeps this subtraction from wrapping. With 3990 alive, a request for 50 emits
  // 10.
  n = static_cast<int>(std::min(static_cast<size_t>(n), kMaxAlive - particles_.size()));
  for (int i = 0; i < n; ++i) {
    float ang = pick(rng_, p.angleMin, p.angleMax) * std::numbers::pi_v<float> / 180.0f;
    float speed = pick(rng_, p.speedMin, p.speedMax);
    Particle q{};
    q.x = ox + pick(rng_, -p.areaW / 2, p.areaW / 2);
    q.y = oy + pick(rng_, -p.areaH / 2, p.areaH / 2);
    q.vx = std::cos(ang) * speed;
    q.vy = std::sin(ang) * speed;
    q.life = pick(rng_, p.lifeMin, p.lifeMax);
    q.size = pick(rng_, p.sizeMin, p.sizeMax);
    q.rot = pick(rng_, 0, 360);
    q.spin = pick(rng_, p.spinMin, p.spinMax);
    q.color = p.colors.empty() ? Color{} : p.colors[static_cast<size_t>(rng_() % p.colors.size())];
    particles_.push_back(q);
  }
}

void ParticleEmitter::update(const ParticlePreset& p, float dt, float ox, float oy) {
  if (burstPending_) {
    emit(p, p.burst, ox, oy);
    burstPending_ = false;
  }
  if (emitting_) {
    emitTime_ += dt;
    const float rate = p.rate > 0 ? std::min(p.rate, static_cast<float>(kMaxAlive)) : 0.0f;
    // Whole particles are emitted and the fraction waits: at rate 10 and dt 0.25, 2.5 are owed, 2
    // emitted and 0.5 kept, so the next update emits 3. The cap bounds the count after a long
    // step.
    carry_ = std::min(carry_ + rate * dt, static_cast<float>(kMaxAlive));
    int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(p, n, ox, oy);
    // Tested after emitting, so even a zero duration emits for one update.
    if (!p.loop && emitTime_ >= p.duration) emitting_ = false;
  }
  for (auto& q : particles_) {
    q.age += dt;
    q.vy += p.gravity * dt;
    q.x += q.vx * dt;
    q.y += q.vy * dt;
    q.rot += q.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& q) { return q.age >= q.life; });
}

void ParticleEmitter::appendDraw(const ParticlePreset& p, std::vector<DrawItem>& out,
                                 float sizeScale) const {
  for (const auto& q : particles_) {
    float k = q.life > 0 ? q.age / q.life : 1;
    float s = q.size * lerp(1.0f, p.endSize, k) * sizeScale;
    Color c = q.color;
    if (p.fade) c.a *= 1 - k;
    out.push_back(DrawItem{p.image, q.x, q.y, s, s, q.rot, c});
  }
}

}  // namespace tc
