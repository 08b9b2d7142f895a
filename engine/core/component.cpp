#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Transform* Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const Time& Component::time() const { return scene().time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->RefreshActive();
}

void Component::SetLive(bool live) {
  if (live_ == live) return;
  live_ = live;
  if (live) {
    if (!lifecycle_.started && !lifecycle_.startQueued) scene().QueueStart(this);
    OnEnable();
  } else {
    EndWhileEnabledSubscriptions();
    auto& scheduler = scene().scheduler();
    scheduler.StopAll(this);
    scheduler.CancelAllInvokes(this);
    OnDisable();
  }
}

// Allowed from Awake too: the component is about to go live.
bool Component::CanRun() const {
  return live_ || (gameObject_ && enabled_ && gameObject_->activeInHierarchy() && scene().activationAllowed());
}

bool Component::MayListenWhileEnabled(std::string_view channel) const {
  if (CanRun()) return true;
  Log::Warn("Listen to " + std::string(channel) + " on '" + (gameObject_ ? gameObject_->Path() : std::string("?")) +
            "' ignored: the component is not enabled; listen from OnEnable, or use ListenUntilDestroyed");
  return false;
}

void Component::Keep(Subscription subscription, const MethodBytes& method, ListenScope scope) {
  for (OwnedSubscription& held : subscriptions_) {
    if (held.subscription.channel() == subscription.channel() && held.method == method) {
      // Listening again unsubscribes the held pair (a raise under way still calls it) and
      // appends the new one, which the next raise calls.
      held.subscription.Retire();
      held.subscription.Forget();
      held.subscription = std::move(subscription);
      held.scope = scope;
      return;
    }
  }
  subscriptions_.push_back(OwnedSubscription{std::move(subscription), method, scope});
}

// Retired, not ended: a raise under way still reaches the component, as it reaches every
// pair it began with. The handles stay, so that a destruction in that raise stops the call.
void Component::EndWhileEnabledSubscriptions() {
  for (OwnedSubscription& held : subscriptions_) {
    if (held.scope == ListenScope::WhileEnabled) held.subscription.Retire();
  }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!CanRun()) {
    Log::Warn("StartSequence on '" + (gameObject_ ? gameObject_->Path() : std::string("?")) +
              "' ignored: the component is inactive; activate its object first");
    return {};
  }
  return scene().scheduler().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) { scene().scheduler().Stop(handle); }
void Component::StopAllSequences() { scene().scheduler().StopAll(this); }
bool Component::IsSequenceRunning(SequenceHandle handle) const {
  return handle && scene().scheduler().IsRunning(handle);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
  if (!CanRun()) {
    Log::Warn("Invoke(\"" + name + "\") ignored: the component is inactive");
    return;
  }
  scene().scheduler().Invoke(this, std::move(name), seconds, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { scene().scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { scene().scheduler().CancelAllInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return scene().scheduler().IsInvoking(this, name); }

std::shared_ptr<LifeToken> LifeTokenOf(const Component& component) {
  return component.gameObject() ? component.gameObject()->lifeToken() : nullptr;
}

}  // namespace engine
