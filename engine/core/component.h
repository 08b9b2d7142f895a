#pragma once
// Component: behaviour attached to a GameObject. Game classes derive from it and override
// the hooks they need; every hook has an empty default.
//
// Lifecycle (the contract every component relies on):
// - Awake, then OnEnable, run when the object first becomes active in the hierarchy: at
//   Scene::Load for objects active then, when an inactive object is first activated, in
//   Scene::Instantiate, or in AddComponent on an object that is already live. An object
//   inactive at load gets nothing until it is activated.
// - Start runs once, at the beginning of the first frame after the component was first
//   enabled, before any Update of that frame. Update runs every frame after that while
//   the component is enabled and its object active in the hierarchy.
// - Deactivating the object (or an ancestor), disabling the component, or destroying the
//   object calls OnDisable, and ends every timed sequence and every pending delayed call
//   that runs on this component. Reactivating calls OnEnable again, not Awake or Start.
// - OnDestroy runs when a destroyed object is freed at the end of the frame, and when the
//   scene is torn down (after OnDisable).
// - OnCollisionEnter and OnTriggerEnter run after a physics step, once per new contact or
//   overlap; they may deactivate or destroy objects, but may not destroy the scene.
// Hooks may activate, deactivate, create and destroy objects; changes to the object tree
// made inside a hook take effect for hooks not yet called.
//
// Event subscriptions are owned by the component that made them (Listen and its kin below),
// never paired with an unsubscribe by hand:
// - Listen, from OnEnable: unsubscribed as the component leaves the live state (disabled,
//   deactivated with its object), before its OnDisable runs, so a disabled component hears
//   no raise that begins after that; a raise already under way still calls it, since a raise
//   walks the list as it began. Destroying the object ends it at once, even for the raises
//   under way. Re-enabling listens afresh.
// - ListenOnce: as Listen, and also ends just before its first call (a listener that
//   removes itself).
// - ListenUntilDestroyed: for listeners that follow the whole run even while their object
//   is hidden; ends when the object is destroyed (Scene::Destroy, or the scene's teardown),
//   since the channels outlive the scene.
// A component holds at most one subscription per channel and member function: listening
// again to a pair it holds unsubscribes the held one first, so the pair moves to the end of
// the channel's order and is never doubled.
//
// Frame order of Scene::Tick: clock; Start; physics steps with their contact and trigger
// hooks; input; Update; sequences and delayed calls due; rendering; end-of-frame
// sequences; freeing destroyed objects.

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/core/weak_ref.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- hooks (see the lifecycle above) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // A contact with another collider began; `collision.gameObject` is the other object.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // Another collider entered this object's trigger, or this object entered another's.
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene& scene() const;
  // The scene's clock.
  const Time& time() const;

  // The component's own switch; effective only while its object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy: hooks and sequences run.
  bool isActiveAndEnabled() const { return live_; }

  // Starts a timed sequence on this component; its first step runs before this returns.
  // On an inactive component nothing runs, a warning is logged and an empty handle returned.
  SequenceHandle StartSequence(Sequence sequence);
  // Ends a sequence; stale or empty handles are ignored.
  void StopSequence(SequenceHandle handle);
  // Ends every sequence running on this component.
  void StopAllSequences();
  // True while the sequence runs (not ended, not stopped).
  bool IsSequenceRunning(SequenceHandle handle) const;

  // Calls `call` once after `seconds` of game time (a delay of 0 runs next frame). Named
  // so it can be cancelled; ends with deactivation like a sequence.
  void Invoke(std::string name, float seconds, std::function<void()> call);
  // Cancels every pending call with that name.
  void CancelInvoke(std::string_view name);
  // Cancels every pending call of this component.
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // --- event channels (see the rules above) ---
 protected:
  template <class... A, class T, class... P>
  void Listen(Event<A...>& channel, void (T::*method)(P...)) {
    Own(channel, method, ListenScope::WhileEnabled, false);
  }
  template <class... A, class T, class... P>
  void ListenOnce(Event<A...>& channel, void (T::*method)(P...)) {
    Own(channel, method, ListenScope::WhileEnabled, true);
  }
  template <class... A, class T, class... P>
  void ListenUntilDestroyed(Event<A...>& channel, void (T::*method)(P...)) {
    Own(channel, method, ListenScope::UntilDestroyed, false);
  }

 public:
  // --- engine use only ---
  struct LifecycleState {
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    std::size_t registryIndex = static_cast<std::size_t>(-1);  // slot in the scene's list
  };
  LifecycleState& lifecycle() { return lifecycle_; }
  void Attach(GameObject* owner) { gameObject_ = owner; }
  // Moves to the live state (OnEnable) or out of it (OnDisable), as the engine decides.
  void SetLive(bool live);
  // Ends every subscription of any scope: the object is destroyed.
  void EndSubscriptions() { subscriptions_.clear(); }

 private:
  enum class ListenScope : unsigned char { WhileEnabled, UntilDestroyed };
  struct OwnedSubscription {
    Subscription subscription;
    MethodBytes method;  // with subscription.channel(), the pair's identity
    ListenScope scope;
  };

  template <class... A, class T, class... P>
  void Own(Event<A...>& channel, void (T::*method)(P...), ListenScope scope, bool once) {
    static_assert(std::is_base_of_v<Component, T>, "a component listens with its own member functions");
    if (scope == ListenScope::WhileEnabled && !MayListenWhileEnabled(channel.Name())) return;
    T* self = static_cast<T*>(this);
    assert(dynamic_cast<T*>(this) == self && "listening with another class's member function");
    Keep(channel.Connect(self, method, once), MethodBytesOf(method), scope);
  }
  // False, with a warning, when a while-enabled subscription could never be ended.
  bool MayListenWhileEnabled(std::string_view channel) const;
  void Keep(Subscription subscription, const MethodBytes& method, ListenScope scope);
  void EndWhileEnabledSubscriptions();

  bool CanRun() const;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;
  LifecycleState lifecycle_;
  // Destroyed with the component, which ends what is still held.
  std::vector<OwnedSubscription> subscriptions_;
};

std::shared_ptr<LifeToken> LifeTokenOf(const Component& component);

}  // namespace engine
