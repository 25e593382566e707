/*
 * Renders the loaded scenes twice, first as they stand and then with the given objects
 * deactivated, and reports for each area whether its pixels changed. Both passes use the same
 * target and the same list of areas, so the two results line up index by index. The form for a
 * single area wraps it in a list of one.
 */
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
// The pixels (0xAARRGGBB, rows from the top) of each of `areas` in a fresh render of the loaded scenes.
std::vector<std::vector<uint32_t>> Render(OffscreenTarget& target, const std::vector<Rect>& areas) {
  target.Render(BuildDrawList());
  std::vector<std::vector<uint32_t>> out;
  for (const Rect& area : areas) {
    auto& px = out.emplace_back();
    // Both edges are cut to whole pixels and the far one is left out: y 10.5 with h 4 reads rows
    // 10 to 13.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y)
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x)
        px.push_back(target.Pixel(x, y));
  }
  return out;
}
}  // namespace

std::vector<bool> ShowsIn(std::initializer_list<GameObject*> objects, const std::vector<Rect>& areas) {
  OffscreenTarget target;
  const auto shown = Render(target, areas);
  std::vector<bool> was;
  for (GameObject* g : objects) {
    was.push_back(g->activeSelf());
    g->SetActive(false);
  }
  const auto hidden = Render(target, areas);
  size_t i = 0;
  for (GameObject* g : objects) g->SetActive(was[i++]);
  std::vector<bool> differs;
  for (size_t a = 0; a < areas.size(); ++a) differs.push_back(shown[a] != hidden[a]);
  return differs;
}

bool ShowsIn(std::initializer_list<GameObject*> objects, const Rect& area) {
  return ShowsIn(objects, std::vector<Rect>{area})[0];
}

Rect Inset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy}; }

}  // namespace velmo::test
