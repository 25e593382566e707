// The orthographic camera of world scenes: it looks along +z from its object's world position and shows
// orthographicSize world units above and below its centre on the 1920 x 1080 reference screen.
// - Camera::main() is the active, enabled camera tagged "MainCamera", else the first active camera.
// - Screen points are reference pixels with the origin at the top left, y down (as Input gives them).
//   Only the position of the camera's object counts: it is never rotated.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace velmo {

struct Ray {
  Vec3 origin{};
  Vec3 direction{0, 0, 1};  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  VELMO_CLASS(Camera)
 public:
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }  // half the visible height, world units
  void setOrthographicSize(float s);
  float aspect() const;  // width / height of the reference screen
  Color backgroundColor() const { return backgroundColor_; }
  float depth() const { return depth_; }  // cameras with a higher depth draw later (on top)

  // screen.z is the distance in front of the camera; the result's z is camera z + screen.z.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // x, y in screen pixels; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // A ray from the camera's plane through the screen point, along +z.
  Ray ScreenPointToRay(Vec2 screen) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
  float depth_ = 0;
};

}  // namespace velmo
