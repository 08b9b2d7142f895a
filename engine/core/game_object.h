#pragma once
// GameObject: a node of the scene tree with a name, tag, layer, own active flag, a
// Transform, owned children and owned components.
//
// "Active" for behaviour means active in the hierarchy: the own flag and every
// ancestor's. Objects are made by Scene (CreateObject, Instantiate) and freed by it.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/weak_ref.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene* scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Path of names from the root, joined by "/".
  std::string Path() const;

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer index 0..31 (see Layers).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  // The own flag.
  bool activeSelf() const { return activeSelf_; }
  // The own flag and every ancestor's.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sets the own flag; hooks of the subtree run at once (OnEnable / OnDisable).
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  Scene& scene() const { return *scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
  // Direct child by name, or a descendant by relative path "A/B"; null if none.
  GameObject* Find(std::string_view relativePath) const;
  // True once Scene::Destroy was called on it or an ancestor (it is freed at frame end).
  bool isDestroyed() const { return destroyed_; }

  // Adds a component constructed from `args`. On a live object its Awake and OnEnable
  // run before this returns.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }
  // First component of type T (or derived), or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  // All components of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // First T on this object or a descendant, depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // First T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // --- engine use only ---
  std::shared_ptr<LifeToken> lifeToken() const { return life_; }
  void AttachComponent(std::unique_ptr<Component> component);
  // Moves `child` (owned elsewhere) under this object at the end of the children.
  void AdoptChild(std::unique_ptr<GameObject> child);
  // Releases ownership of a direct child.
  std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
  void SetParentPointer(GameObject* parent) {
    parent_ = parent;
    transform_.MarkStale();
  }
  void MarkDestroyed();
  // Recomputes activeInHierarchy below a change and runs the enable/disable hooks.
  void RefreshActive();

 private:
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set true by the scene when it goes live
  bool destroyed_ = false;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
};

inline std::shared_ptr<LifeToken> LifeTokenOf(const GameObject& object) { return object.lifeToken(); }

}  // namespace engine
