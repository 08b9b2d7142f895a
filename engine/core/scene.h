#pragma once
// Scene: owns the object tree, the clock, the screen size, the timed sequences and the
// installed systems, and runs the frame loop.
//
// Scene::Tick(unscaledDt) runs, in this order:
//  1. Clock: deltaTime = unscaledDt * timeScale; time += deltaTime; frameCount++.
//  2. Start of every component enabled since the last frame (and not started yet).
//  3. Physics (systems): fixed steps of 0.02 s of accumulated game time, each followed
//     by its contact and trigger hooks. Nothing steps at timeScale 0.
//  4. Input is sampled (systems); touches are read even while paused.
//  5. Update of every started, enabled component on an active object, in the order the
//     components were added.
//  6. Sequences waiting for game time or the next frame resume; then delayed calls due.
//  7. Rendering (systems; headless: nothing).
//  8. Sequences waiting for the end of the frame resume.
//  9. Objects destroyed during the frame are freed (OnDestroy first).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/core/screen.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace engine {

// A template: fills in a fresh root object (name, components, children). Instantiate
// runs the hooks only after the whole tree is built.
using Prefab = std::function<void(GameObject& root)>;

class Scene {
 public:
  Scene();
  // Tears down: OnDisable and OnDestroy for every component, then frees everything.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Makes a new object under `parent` (null: a root), active, at the parent's origin.
  // Before Load no hooks run; afterwards its components' hooks run as they are added.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a copy of `prefab` at a world pose under `parent`, then runs Awake and
  // OnEnable of the whole copy at once (if it is active); Start follows next frame.
  GameObject* Instantiate(const Prefab& prefab, Vec3 worldPosition, Quat worldRotation, GameObject* parent = nullptr);
  // Disables `object` and its subtree at once and frees them at the end of the frame.
  void Destroy(GameObject* object);

  // Brings the scene to life: Awake and OnEnable of every object active now. The loaded
  // scene becomes the active one.
  void Load();
  // The scene loaded last and still alive, or null. The game's process-wide operations
  // (pausing sets the global time scale) act on it.
  static Scene* Active();
  bool isLoaded() const { return loaded_; }
  // Runs one frame (see the order above). `unscaledDt` in seconds, usually 1/60.
  void Tick(float unscaledDt);
  // Wall-clock seconds the last Tick took in all, and in its rendering (step 7): their
  // difference is the game's own work in that frame, measured in the very world drawn. With
  // rendering off the rendering's share is 0.
  double lastTickSeconds() const { return lastTickSeconds_; }
  double lastRenderSeconds() const { return lastRenderSeconds_; }
  // Off skips step 7 (nothing is drawn; the game plays as headless): a window run
  // fast-forwarding to the moment it is to time. On by default.
  void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
  bool renderingEnabled() const { return renderingEnabled_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // Object at a path from the root ("Menu/Buttons/Play"), or null.
  GameObject* Find(std::string_view path) const;
  // First active object with the tag, or null; all active objects with it.
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // Calls fn on every object, active or not, parents before their children, roots in
  // order. fn must not add or remove objects.
  void ForEachObject(const std::function<void(GameObject*)>& fn) const;

  // Installs a system (physics, input, renderer...) for the frame loop; the scene owns it.
  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  // The installed system of type T, or null.
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  SequenceScheduler& scheduler() { return scheduler_; }

  // --- engine use only ---
  void RegisterComponent(Component* component);
  void QueueStart(Component* component);
  // True while components may go live (loaded, not inside an Instantiate build, and not
  // being torn down: an OnDisable that shows something as the scene goes must not bring
  // components live that the teardown has already passed, such as a collider that would
  // join the physics world and stay in it).
  bool activationAllowed() const { return loaded_ && buildDepth_ == 0 && !tearingDown_; }
  void MoveObject(GameObject* object, GameObject* newParent);
  std::size_t componentCount() const { return components_.size(); }

 private:
  void RunStarts();
  void RunUpdates();
  void FreeDestroyed();
  void CompactComponents();

  Time time_;
  double lastTickSeconds_ = 0.0;
  double lastRenderSeconds_ = 0.0;
  bool renderingEnabled_ = true;
  Screen screen_;
  // Systems outlive the objects: colliders detach from physics in their hooks.
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  SequenceScheduler scheduler_{time_};
  std::vector<std::unique_ptr<GameObject>> roots_;
  // Every component in the order it was added; freed ones are nulled, then compacted.
  std::vector<Component*> components_;
  std::vector<Component*> startQueue_;
  struct PendingFree {
    GameObject* object;
    std::shared_ptr<LifeToken> life;
  };
  std::vector<PendingFree> pendingFree_;
  // The components of the object FreeDestroyed is freeing; a member so that its memory is
  // reused from frame to frame.
  std::vector<Component*> dying_;
  bool loaded_ = false;
  bool componentsDirty_ = false;
  int buildDepth_ = 0;
  bool tearingDown_ = false;
};

}  // namespace engine
