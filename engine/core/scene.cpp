#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace engine {

namespace {
Scene* g_active = nullptr;
}  // namespace

Scene* Scene::Active() { return g_active; }

Scene::Scene() {
  components_.reserve(256);
  startQueue_.reserve(64);
  dying_.reserve(64);
}

Scene::~Scene() {
  tearingDown_ = true;
  // Sequences end below without their clean-ups: what those would restore is being freed.
  const SequenceScheduler::TeardownScope teardown;
  if (g_active == this) g_active = nullptr;
  // Leaving the live state ends a component's while-enabled subscriptions to process-wide
  // channels (the rest end as the objects are freed below): every live component must
  // leave it, or the channels would keep pointers into freed objects.
  for (Component* c : components_) {
    if (c && c->isActiveAndEnabled()) c->SetLive(false);
  }
  for (Component* c : components_) {
    if (c && c->lifecycle().awoken) c->OnDestroy();
  }
  scheduler_.Clear();
  roots_.clear();
  systems_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = object.get();
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  // Needs the parent link set above. Before Load this sets the active flag but wakes nothing,
  // since activationAllowed() is false.
  raw->RefreshActive();
  return raw;
}

GameObject* Scene::Instantiate(const Prefab& prefab, Vec3 worldPosition, Quat worldRotation, GameObject* parent) {
  // A counter rather than a flag, because a prefab may instantiate another: the inner call brings
  // the depth from 2 back to 1, so its refresh wakes nothing and the outer refresh wakes the
  // nested copy with the rest of the tree.
  ++buildDepth_;
  GameObject* root = CreateObject("Clone", parent);
  prefab(*root);
  // Placed before the refresh below, so Awake and OnEnable already see the final pose.
  root->transform()->SetPositionAndRotation(worldPosition, worldRotation);
  --buildDepth_;
  root->RefreshActive();
  return root;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->isDestroyed()) return;
  // Must precede RefreshActive, which reads the destroyed flag to turn the subtree off.
  object->MarkDestroyed();
  object->RefreshActive();
  // The token shows later whether an ancestor's freeing has already taken the object, as when a
  // child is created under a destroyed parent and then destroyed itself.
  pendingFree_.push_back(PendingFree{object, object->lifeToken()});
}

void Scene::Load() {
  assert(!loaded_ && "Scene::Load runs once");
  // Set before the refresh, because activationAllowed() holds back every hook until then.
  loaded_ = true;
  g_active = this;
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshActive();
}

void Scene::RegisterComponent(Component* component) {
  // Remembers the slot so that FreeDestroyed can null it without a search.
  component->lifecycle().registryIndex = components_.size();
  components_.push_back(component);
}

void Scene::QueueStart(Component* component) {
  component->lifecycle().startQueued = true;
  startQueue_.push_back(component);
}

namespace {
void VisitTree(GameObject* object, const std::function<void(GameObject*)>& fn) {
  fn(object);
  for (const auto& child : object->children()) VisitTree(child.get(), fn);
}
}  // namespace

void Scene::ForEachObject(const std::function<void(GameObject*)>& fn) const {
  for (const auto& root : roots_) VisitTree(root.get(), fn);
}

void Scene::MoveObject(GameObject* object, GameObject* newParent) {
  for (const GameObject* p = newParent; p; p = p->parent()) {
    assert(p != object && "an object cannot become its own descendant");
  }
  std::unique_ptr<GameObject> owned;
  if (GameObject* old = object->parent()) {
    owned = old->ReleaseChild(object);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
    assert(it != roots_.end());
    owned = std::move(*it);
    roots_.erase(it);
  }
  if (newParent) {
    newParent->AdoptChild(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  object->transform()->MarkStale();
  object->RefreshActive();
}

void Scene::Tick(float unscaledDt) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point tickStart = Clock::now();
  // 1. Clock.
  time_.unscaledDeltaTime = unscaledDt;
  time_.deltaTime = unscaledDt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledDt;
  ++time_.frameCount;
  // 2. Start.
  RunStarts();
  // 3. Physics, 4. input.
  for (auto& s : systems_) s->Physics(time_.deltaTime);
  for (auto& s : systems_) s->SampleInput();
  // 5. Update.
  RunUpdates();
  // 6. Sequences and delayed calls.
  scheduler_.ResumeTimed();
  // 7. Rendering. Its clock is read only around a drawing: in the browser a clock read is a
  // call out to the page's performance.now(), about 0.2 µs (a few hundredths of that natively).
  lastRenderSeconds_ = 0.0;
  if (renderingEnabled_) {
    const Clock::time_point renderStart = Clock::now();
    for (auto& s : systems_) s->Render();
    lastRenderSeconds_ = std::chrono::duration<double>(Clock::now() - renderStart).count();
  }
  // 8. End of frame.
  scheduler_.ResumeEndOfFrame();
  // 9. Free.
  FreeDestroyed();
  for (auto& s : systems_) s->EndFrame();
  lastTickSeconds_ = std::chrono::duration<double>(Clock::now() - tickStart).count();
}

void Scene::RunStarts() {
  // Components enabled by a Start run their own Start in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    // FreeDestroyed nulls the entries of components freed while they were queued.
    if (!c) continue;
    c->lifecycle().startQueued = false;
    // A component disabled since it was queued is dropped without Start; with startQueued cleared
    // it can be queued again.
    if (c->isActiveAndEnabled() && !c->lifecycle().started) {
      c->lifecycle().started = true;
      c->Start();
    }
  }
  startQueue_.clear();
}

void Scene::RunUpdates() {
  // Components added during the pass are not started yet, so they are skipped anyway.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    // Tested just before each call, since an earlier Update may have disabled this component.
    if (c && c->lifecycle().started && c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::FreeDestroyed() {
  if (pendingFree_.empty()) return;
  // Freeing may not run coroutine frames that point into the freed components.
  scheduler_.Collect();
  // Objects destroyed by OnDestroy hooks are freed in the same pass.
  for (std::size_t i = 0; i < pendingFree_.size(); ++i) {
    // Copied, because an OnDestroy hook may call Destroy and make pendingFree_ reallocate.
    PendingFree entry = pendingFree_[i];
    if (!entry.life->alive) continue;  // freed with an ancestor
    GameObject* object = entry.object;
    std::vector<Component*>& dying = dying_;
    dying.clear();
    auto collect = [&dying](auto& self, GameObject& o) -> void {
      for (const auto& c : o.components()) dying.push_back(c.get());
      for (const auto& child : o.children()) self(self, *child);
    };
    collect(collect, *object);
    // All hooks run before anything is unregistered or freed, so an OnDestroy can still reach the
    // rest of the subtree.
    for (Component* c : dying) {
      if (c->lifecycle().awoken) c->OnDestroy();
    }
    for (Component* c : dying) {
      // Nulled rather than erased, so the registryIndex of every other component stays right until
      // the list is compacted.
      components_[c->lifecycle().registryIndex] = nullptr;
      std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    }
    componentsDirty_ = true;
    if (GameObject* parent = object->parent()) {
      // ReleaseChild hands over ownership, and the reset frees the object with its subtree.
      parent->ReleaseChild(object).reset();
    } else {
      auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == object; });
      if (it != roots_.end()) roots_.erase(it);
    }
  }
  pendingFree_.clear();
  CompactComponents();
}

void Scene::CompactComponents() {
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  std::erase(components_, nullptr);
  // Order is kept and indices are renewed: [a, null, b] becomes [a, b], and b moves from index 2
  // to 1.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->lifecycle().registryIndex = i;
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots_) {
    // Inactive objects are found too, unlike in the tag searches; roots that share a name are
    // tried in turn.
    if (root->name() != head) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
void CollectTagged(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
  // Skips the whole subtree, since nothing below an inactive object is active.
  if (!o.activeInHierarchy()) return;
  if (o.CompareTag(tag)) {
    out.push_back(const_cast<GameObject*>(&o));
    if (firstOnly) return;
  }
  for (const auto& child : o.children()) {
    // Ends the search once an earlier sibling's subtree has given a match.
    if (firstOnly && !out.empty()) return;
    CollectTagged(*child, tag, out, firstOnly);
  }
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_) {
    CollectTagged(*root, tag, out, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_) CollectTagged(*root, tag, out, false);
  return out;
}

}  // namespace engine
