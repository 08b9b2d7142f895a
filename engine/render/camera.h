#pragma once
// Camera: a perspective view of the scene from its object's Transform (position and
// rotation; scale is ignored), looking along the object's +Z with +Y up.
//
// Conventions: world and camera space are left-handed (+X right, +Y up, +Z forward);
// pixels count x from the left and y from the bottom of the screen, like touches.
// ViewMatrix and ProjectionMatrix stay in that convention. The Gl* matrices are the only
// place where it meets OpenGL's right-handed eye space; their product maps world points
// to the same clip coordinates as ProjectionMatrix() * ViewMatrix(), so nothing else
// converts. One consequence for the renderer: triangles that face the camera wind
// clockwise on screen in our convention, so it sets glFrontFace(GL_CW).
//
// Screen size: set with SetScreenSize (a camera drawing into an image of its own size);
// otherwise the scene's Screen, which the front end sizes.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public Component {
 public:
  // The main camera: the most recently enabled camera flagged isMain that is still
  // enabled and active, or null.
  static Camera* main();

  // Flags this camera as the main one while it is enabled; off by default.
  bool isMain() const { return isMain_; }
  void SetIsMain(bool isMain);

  // Vertical field of view in degrees of a landscape screen; 60 by default, kept within
  // 1..179. See verticalFieldOfView for what a narrow screen sees.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // The narrowest horizontal field of view in degrees, 0 (the default) for none: on a
  // screen so narrow (portrait) that fieldOfView would see less across, the view widens
  // vertically until it sees this much across. Kept within 0..179.
  float minHorizontalFieldOfView() const { return minHorizontalFieldOfView_; }
  void SetMinHorizontalFieldOfView(float degrees);
  // The vertical field of view in degrees on this camera's screen, after the widening;
  // what the projection, rays and screen points use.
  float verticalFieldOfView() const;
  // Clip distances in world units along the view; 0.1 and 1000 by default.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  // Sets both; ignored with a warning unless 0 < near < far.
  void SetClipPlanes(float nearDistance, float farDistance);

  // Pixel size this camera draws to; (0, 0) returns to the scene's Screen.
  void SetScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;
  // Width over height of the screen.
  float aspect() const;

  // World to camera space (left-handed, looking along +Z).
  Mat4 ViewMatrix() const;
  // Camera space to clip space: x, y, z in -1..1 after the divide, near at z = -1.
  Mat4 ProjectionMatrix() const;
  // World to OpenGL eye space (right-handed, looking along -Z): ViewMatrix with Z flipped.
  Mat4 GlViewMatrix() const;
  // OpenGL's right-handed perspective for the same field of view and clip planes.
  Mat4 GlProjectionMatrix() const;
  // What the OpenGL renderer loads: GlProjectionMatrix() * GlViewMatrix().
  Mat4 GlViewProjection() const;

  // The ray from the near plane through a pixel (x from the left, y from the bottom),
  // its direction unit length; the screen centre gives the camera's forward.
  Ray ScreenPointToRay(Vec2 pixel) const;
  // Where a world point is seen: (pixel x, pixel y, depth in world units along the view).
  // A depth <= 0 means behind the camera; x and y are then meaningless.
  Vec3 WorldToScreenPoint(Vec3 worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float TanHalfFov() const;

  bool isMain_ = false;
  float fieldOfView_ = 60.0f;
  float minHorizontalFieldOfView_ = 0.0f;
  float near_ = 0.1f;
  float far_ = 1000.0f;
  int screenWidth_ = 0;  // 0: follow the shared screen size
  int screenHeight_ = 0;
};

}  // namespace engine
