#include "cafe/play/TextureScroller.h"

#include "engine/Describe.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/world/Renderer.h"

namespace velmo {

void TextureScroller::Describe(ClassBuilder<TextureScroller>& c) { c.VELMO_MEMBER(offset).VELMO_FIELD(damper); }

void TextureScroller::LateUpdate() {
  offset += damper * Time::deltaTime();
  // Whole turns of the texture look the same; keeping the offset small keeps its precision.
  if (Renderer* r = go().GetComponent<Renderer>()) r->setTextureOffset({0, offset - std::floor(offset)});
}

}  // namespace velmo
