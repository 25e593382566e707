// A small particle emitter (smoke, steam, sparkles): emission state plus a cheap deterministic
// simulation of particle positions that the renderer draws as small discs around the object.
// - Runs in Update on game time (unscaledTime: real time), so a paused game freezes its smoke.
// - Positions are in the emitter object's local units (reference pixels under a canvas, world units
//   elsewhere); particles start within shapeRadius of the centre and fly along `direction` within
//   `spread` degrees. The same seed always gives the same particles.
// - Deactivating the object clears the particles; activation with playOnAwake starts it again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

struct Particle {
  Vec2 position{};  // local units
  Vec2 velocity{};  // local units per second
  float age = 0;    // seconds
  float lifetime = 1;
  float size = 1;
  Color color{};  // current colour (fades from startColor to endColor over the lifetime)
};

class ParticleEmitter : public Component {
  VELMO_CLASS(ParticleEmitter)
 public:
  ComponentRole role() const override { return ComponentRole::Particles; }
  enum class State { Stopped, Playing, Paused };

  void Play();   // starts emitting (again from the start of its duration)
  void Stop();   // stops emitting; live particles fly out their lifetime
  void Pause();  // freezes the simulation
  void Clear();  // removes every live particle
  State state() const { return state_; }
  bool isPlaying() const { return state_ == State::Playing; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Runs the simulation by `dt` seconds (Update calls it with the frame time).
  void Simulate(float dt);

  float rate() const { return rate_; }  // particles per second
  void setRate(float r) { rate_ = r > 0 ? r : 0; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void setSortingLayerName(std::string n);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o);
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  float startSize() const { return startSize_; }

  bool WantsUpdate() const override { return true; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CopyFrom(const Component& src) override;  // a copy starts stopped and empty

 private:
  float Next01();  // the emitter's own generator: the game's random sequence is left alone
  void Emit();

  bool playOnAwake_ = true;
  bool loop_ = true;
  float duration_ = 5;  // seconds of emission per cycle
  float rate_ = 10;
  float lifetime_ = 1;    // seconds
  float startSpeed_ = 1;  // local units per second
  float startSize_ = 0.2f;
  float endSize_ = 0.2f;
  Color startColor_{1, 1, 1, 1};
  Color endColor_{1, 1, 1, 0};
  Vec2 direction_{0, 1};
  float spread_ = 30;  // degrees either side of direction
  float shapeRadius_ = 0;
  Vec2 gravity_{};  // local units per second squared
  int maxParticles_ = 100;
  uint32_t seed_ = 1;
  bool unscaledTime_ = false;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;

  State state_ = State::Stopped;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 1;
  std::vector<Particle> particles_;
};

}  // namespace velmo
