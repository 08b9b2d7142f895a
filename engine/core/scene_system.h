#pragma once
// SceneSystem: a piece of the platform that joins the frame loop (physics, input,
// rendering, audio). The scene calls every installed system at fixed points of
// Scene::Tick, in installation order.

namespace engine {

class GameObject;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // Frame step 3. `deltaTime` is this frame's game time (0 while paused).
  virtual void Physics(float /*deltaTime*/) {}
  // Frame step 4: sample touches and other input for this frame.
  virtual void SampleInput() {}
  // Frame step 7: draw (or nothing, headless).
  virtual void Render() {}
  // After the frame's destroyed objects were freed (step 9).
  virtual void EndFrame() {}
};

}  // namespace engine
