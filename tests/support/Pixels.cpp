#include "tests/support/Pixels.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Offscreen.h"

namespace velmo::test {

bool DrawingReady() {
  std::string error;
  return InitDrawing(error);
}

namespace {
// The pixels (0xAARRGGBB, rows from the top) of `area` in a fresh render of the loaded scenes.
std::vector<uint32_t> Render(OffscreenTarget& target, const Rect& area) {
  target.Render(BuildDrawList());
  std::vector<uint32_t> out;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) out.push_back(target.Pixel(x, y));
  return out;
}
}  // namespace

bool ShowsIn(std::initializer_list<GameObject*> objects, const Rect& area) {
  OffscreenTarget target;
  const std::vector<uint32_t> shown = Render(target, area);
  std::vector<bool> was;
  for (GameObject* g : objects) {
    was.push_back(g->activeSelf());
    g->SetActive(false);
  }
  const std::vector<uint32_t> hidden = Render(target, area);
  size_t i = 0;
  for (GameObject* g : objects) g->SetActive(was[i++]);
  return shown != hidden;
}

Rect Inset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy}; }

}  // namespace velmo::test
