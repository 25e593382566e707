/*
 * Compares the grill's burned flag with the emitter's own state every frame and switches the
 * emitter when the two differ.
 */
#include "cafe/play/GrillSmoke.h"

#include "cafe/play/GrillController.h"
#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ParticleEmitter.h"

namespace velmo {

void GrillSmoke::Describe(ClassBuilder<GrillSmoke>& c) { c.VELMO_FIELD(grill); }

void GrillSmoke::Update() {
  GameObject* g = grill.get();
  const GrillController* gc = g ? g->GetComponent<GrillController>() : nullptr;
  ParticleEmitter* smoke = go().GetComponent<ParticleEmitter>();
  if (!gc || !smoke) {
    if (!warned_) Log::Warn("GrillSmoke on '" + go().Path() + "': needs a grill and a ParticleEmitter; no smoke");
    warned_ = true;
    return;
  }
  // Testing isEmitting as well limits Play and Stop to changes, instead of calling one of them
  // every frame.
  if (gc->isOverburned && !smoke->isEmitting()) smoke->Play();
  else if (!gc->isOverburned && smoke->isEmitting()) smoke->Stop();
}

}  // namespace velmo
