/*
 * Simulates short-lived particles and tracks whether new ones are still being released. Play seeds
 * the generator and opens a cycle; Update then feeds frame time to Simulate, which ages and moves
 * the live particles, drops the expired, and calls Emit for the new. Releasing and simulating are
 * separate: emission can end while the state stays Playing until the last particle dies.
 */
#include "engine/ui/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace velmo {

void ParticleEmitter::Play() {
  // Resuming keeps the cycle time, emission debt and random sequence; from any other state they
  // restart, though live particles stay.
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  state_ = State::Playing;
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  // Xorshift maps zero to zero forever, so seed 0 runs as 1.
  rng_ = seed_ ? seed_ : 1;
  if (gameObject()) go().MarkChanged();
}

void ParticleEmitter::Stop() {
  emitting_ = false;
  // Simulate does nothing while paused, so the leftovers would otherwise hang frozen.
  if (state_ == State::Paused) state_ = State::Playing;  // let the live particles fly out
  if (particles_.empty()) state_ = State::Stopped;
}

void ParticleEmitter::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleEmitter::Clear() {
  if (particles_.empty()) return;
  particles_.clear();
  if (gameObject()) go().MarkChanged();
}

float ParticleEmitter::Next01() {
  // xorshift32: tiny, fast and the same everywhere.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, giving 0 up to but not including 1.
  return (rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::Emit() {
  // At the cap the caller has already spent the debt, so no burst follows when room frees up.
  if (static_cast<int>(particles_.size()) >= maxParticles_) return;
  const float base = std::atan2(direction_.y, direction_.x);
  const float k = 3.14159265358979f / 180.0f;
  // With spread 30, a draw of 0.75 turns the direction by +15 degrees.
  const float ang = base + (Next01() * 2 - 1) * spread_ * k;
  // The square root spreads starts evenly over the disc's area; a plain draw would crowd the
  // centre.
  const float r = shapeRadius_ * std::sqrt(Next01());
  const float a2 = Next01() * 6.28318530718f;
  Particle p;
  p.position = {r * std::cos(a2), r * std::sin(a2)};
  p.velocity = {std::cos(ang) * startSpeed_, std::sin(ang) * startSpeed_};
  // Simulate divides age by lifetime, so it must stay above zero.
  p.lifetime = lifetime_ > 0 ? lifetime_ : 0.001f;
  p.size = startSize_;
  p.color = startColor_;
  particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  // Written as !(dt > 0) so that NaN is turned away too.
  if (state_ != State::Playing || !(dt > 0)) return;
  const bool had = !particles_.empty();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity_ * dt;
    p.position = p.position + p.velocity * dt;
    const float t = Clamp01(p.age / p.lifetime);
    p.size = Lerp(startSize_, endSize_, t);
    p.color = Lerp(startColor_, endColor_, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (emitting_) {
    cycleTime_ += dt;
    // The fraction carries over between steps: rate 10 and dt 0.25 make 2.5, so two particles now
    // and 0.5 kept.
    emitDebt_ += dt * rate_;
    while (emitDebt_ >= 1) {
      emitDebt_ -= 1;
      Emit();
    }
    if (cycleTime_ >= duration_) {
      // Carries the overshoot into the next cycle: 5.5 of 5 seconds restarts at 0.5. A zero
      // duration divides by 1, since fmod by zero gives NaN.
      if (loop_) cycleTime_ = std::fmod(cycleTime_, duration_ > 0 ? duration_ : 1);
      else emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
  // The earlier count matters when the last particle has just expired: the now empty picture still
  // needs a stamp.
  if ((had || !particles_.empty()) && gameObject()) go().MarkChanged();
}

void ParticleEmitter::setSortingLayerName(std::string n) {
  if (n == sortingLayerName_) return;
  sortingLayerName_ = std::move(n);
  if (gameObject()) go().MarkChanged();
}

void ParticleEmitter::setSortingOrder(int o) {
  if (o == sortingOrder_) return;
  sortingOrder_ = o;
  if (gameObject()) go().MarkChanged();
}

// Takes nothing from the source; it resets run state alone, and the generator waits for Play to
// reseed it.
void ParticleEmitter::CopyFrom(const Component&) {
  state_ = State::Stopped;
  emitting_ = false;
  cycleTime_ = emitDebt_ = 0;
  particles_.clear();
}

void ParticleEmitter::OnEnable() {
  if (playOnAwake_) Play();
}

// Ends as Stopped even from Paused, so the next Play restarts the cycle instead of resuming.
void ParticleEmitter::OnDisable() {
  particles_.clear();
  state_ = State::Stopped;
  emitting_ = false;
}

void ParticleEmitter::Update() { Simulate(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleEmitter::Describe(ClassBuilder<ParticleEmitter>& c) {
  c.field("playOnAwake", &ParticleEmitter::playOnAwake_)
      .field("loop", &ParticleEmitter::loop_)
      .field("duration", &ParticleEmitter::duration_)
      .field("rate", &ParticleEmitter::rate_)
      .field("lifetime", &ParticleEmitter::lifetime_)
      .field("startSpeed", &ParticleEmitter::startSpeed_)
      .field("startSize", &ParticleEmitter::startSize_)
      .field("endSize", &ParticleEmitter::endSize_)
      .field("startColor", &ParticleEmitter::startColor_)
      .field("endColor", &ParticleEmitter::endColor_)
      .field("direction", &ParticleEmitter::direction_)
      .field("spread", &ParticleEmitter::spread_)
      .field("shapeRadius", &ParticleEmitter::shapeRadius_)
      .field("gravity", &ParticleEmitter::gravity_)
      .field("maxParticles", &ParticleEmitter::maxParticles_)
      .field("seed", &ParticleEmitter::seed_)
      .field("unscaledTime", &ParticleEmitter::unscaledTime_)
      .field("sortingLayerName", &ParticleEmitter::sortingLayerName_)
      .field("sortingOrder", &ParticleEmitter::sortingOrder_)
      .getter("isPlaying", [](const ParticleEmitter& e) { return e.isPlaying(); })
      .getter("isEmitting", [](const ParticleEmitter& e) { return e.isEmitting(); })
      .getter("particleCount", [](const ParticleEmitter& e) { return static_cast<int>(e.particles_.size()); })
      .op("Play", &ParticleEmitter::Play)
      .op("Stop", &ParticleEmitter::Stop)
      .op("Clear", &ParticleEmitter::Clear);
}

}  // namespace velmo
