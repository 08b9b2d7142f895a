/*
 * Keeps one node of the scene tree consistent while its flags, components and children change.
 * RefreshActive is the centre: SetActive and the scene's create, move, destroy and load steps lead
 * to it, and it works out the active state from the parent down and runs the hooks. AdoptChild,
 * ReleaseChild and MarkDestroyed do not update the active state, so a caller that keeps the object
 * must call RefreshActive next.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
  // Marked dead first, so holders of the token see the object as gone while its children and
  // components are being destroyed.
  life_->alive = false;
  // Children go first so that no child outlives its parent's components.
  children_.clear();
  components_.clear();
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void GameObject::SetLayer(int layer) {
  assert(layer >= 0 && layer < 32 && "layers are 0..31");
  layer_ = layer;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

GameObject* GameObject::Find(std::string_view relativePath) const {
  const auto slash = relativePath.find('/');
  const std::string_view head = relativePath.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ != head) continue;
    if (slash == std::string_view::npos) return child.get();
    // Siblings may share a name: for "A/B", if the first A has no B, the loop goes on to the next
    // A.
    if (GameObject* found = child->Find(relativePath.substr(slash + 1))) return found;
  }
  return nullptr;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->Attach(this);
  components_.push_back(std::move(component));
  scene_->RegisterComponent(raw);
  if (activeInHierarchy_ && scene_->activationAllowed()) {
    // Set before the call, so a RefreshActive from inside Awake does not run Awake again.
    raw->lifecycle().awoken = true;
    raw->Awake();
    // Awake may have switched off the object or the component, so both are tested again.
    if (activeInHierarchy_ && raw->enabled()) raw->SetLive(true);
  }
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  assert(it != children_.end() && "not a child of this object");
  // Moved out before the erase, which would otherwise free the child.
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void GameObject::MarkDestroyed() {
  destroyed_ = true;
  // Heard nothing from here on, though freed only at the end of the frame.
  for (const auto& c : components_) c->EndSubscriptions();
  for (const auto& child : children_) child->MarkDestroyed();
}

void GameObject::RefreshActive() {
  activeInHierarchy_ = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  // Hooks may change the tree: every test reads the current state, and indices are used
  // because hooks may add components or children.
  auto wantsLive = [this](const Component& c) {
    return activeInHierarchy_ && c.enabled() && scene_->activationAllowed();
  };
  if (activeInHierarchy_ && scene_->activationAllowed()) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (!activeInHierarchy_) break;
      if (!c.lifecycle().awoken) {
        c.lifecycle().awoken = true;
        c.Awake();
      }
      if (wantsLive(c)) c.SetLive(true);
    }
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    // Also catches components that went live above before a later hook deactivated the object.
    if (c.isActiveAndEnabled() && !wantsLive(c)) c.SetLive(false);
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive();
}

}  // namespace engine
