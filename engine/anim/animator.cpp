#include "engine/anim/animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

enum WarnFlag : unsigned {
  kWarnUnknownState = 1u << 0,
  kWarnUnknownParam = 1u << 1,
  kWarnBadSpeed = 1u << 2,
  kWarnPlayNotLive = 1u << 3,
};

// Long sessions fire triggers for hours; the history keeps the recent past only.
constexpr std::size_t kHistoryLimit = 512;

AnimatorObserver& Observer() {
  static AnimatorObserver observer;
  return observer;
}

template <class Entry, class Value>
void Remember(std::vector<Entry>& history, Value entry) {
  if (history.size() >= kHistoryLimit) {
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
  }
  history.emplace_back(entry);
}

const std::string& NoState() {
  static const std::string none;
  return none;
}

void Notify(const Animator& animator, AnimatorEventKind kind, std::string_view name) {
  // A copy, so an observer may replace itself while it runs.
  if (AnimatorObserver observer = Observer()) observer(animator, kind, name);
}

}  // namespace

AnimatorObserver SetAnimatorObserver(AnimatorObserver observer) {
  return std::exchange(Observer(), std::move(observer));
}

void Animator::AddState(std::string name, float lengthSeconds) {
  assert(!name.empty() && "states need a name");
  assert(lengthSeconds >= 0.0f && "a state's length is 0 (instant) or more");
  assert(!HasState(name) && "state declared twice");
  // A name played before on a controller without states is already kept: reuse it, so a
  // current state of that name stays the same pointer.
  const std::string* kept = Intern(name);
  states_.push_back(State{kept, lengthSeconds});
  if (!defaultState_) defaultState_ = states_.front().name;
  if (isActiveAndEnabled() && !current_) Enter(states_.back().name, states_.back().length, 0.0);
}

void Animator::SetDefaultState(std::string_view name) {
  assert(HasState(name) && "the default state must be declared");
  if (const State* s = FindState(name)) defaultState_ = s->name;
}

bool Animator::HasState(std::string_view name) const { return FindState(name) != nullptr; }

void Animator::AddTransition(AnimatorTransition transition) {
  assert((transition.from.empty() || HasState(transition.from)) && "unknown source state");
  assert(HasState(transition.to) && "unknown target state");
  assert((!transition.trigger.empty() || transition.exitTime || transition.condition) &&
         "a transition without a requirement would fire every frame");
  transitions_.push_back(std::move(transition));
}

void Animator::AddTriggerTransition(std::string from, std::string trigger, std::string to) {
  assert(!trigger.empty());
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.trigger = std::move(trigger);
  AddTransition(std::move(t));
}

void Animator::AddExitTransition(std::string from, std::string to, float exitTime) {
  assert(!from.empty() && "an exit time belongs to one state");
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = exitTime;
  AddTransition(std::move(t));
}

void Animator::SetTrigger(std::string_view name) {
  // As for the entered states: room for the whole history at the first trigger.
  if (firedTriggers_.capacity() < kHistoryLimit) firedTriggers_.reserve(kHistoryLimit);
  Remember(firedTriggers_, name);
  Notify(*this, AnimatorEventKind::Trigger, name);
  if (!Responsive() && !Paused()) return;
  if (!IsTriggerPending(name)) pendingTriggers_.emplace_back(name);
  // Going live or paused, it waits: a transition taken now would be heard by listeners not
  // listening yet, and a fresh start would overwrite it.
  if (isActiveAndEnabled()) TakeTransition();
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase_if(pendingTriggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerPending(std::string_view name) const {
  return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) != pendingTriggers_.end();
}

void Animator::Play(std::string_view stateName) {
  if (!Responsive()) {
    if (FirstWarning(kWarnPlayNotLive)) Warn("Play on an animator that is not live ignored");
    return;
  }
  const State* s = FindState(stateName);
  if (!s && !states_.empty()) {
    if (FirstWarning(kWarnUnknownState)) Warn("Play of an undeclared state '" + std::string(stateName) + "' ignored");
    return;
  }
  if (!isActiveAndEnabled()) {
    playOnEnable_ = s ? s->name : Intern(stateName);
  } else if (s) {
    Enter(s->name, s->length, 0.0);
  } else {
    Enter(Intern(stateName), 1.0, 0.0);
  }
}

void Animator::SetSpeed(float speed) {
  if (!(speed >= 0.0f)) {
    if (FirstWarning(kWarnBadSpeed)) Warn("speed must be >= 0; using 0");
    speed = 0.0f;
  }
  speed_ = speed;
}

const std::string& Animator::currentState() const { return current_ ? *current_ : NoState(); }

float Animator::normalizedTime() const {
  // A state of no length is over the moment it is entered.
  if (currentLength_ <= 0.0) return 1.0f;
  return static_cast<float>(stateTime_ / currentLength_);
}

void Animator::SetBool(std::string_view name, bool value) { SetParam(bools_, name, value); }
bool Animator::GetBool(std::string_view name) const { return GetParam(bools_, name); }
void Animator::SetInteger(std::string_view name, int value) { SetParam(ints_, name, value); }
int Animator::GetInteger(std::string_view name) const { return GetParam(ints_, name); }
void Animator::SetFloat(std::string_view name, float value) { SetParam(floats_, name, value); }
float Animator::GetFloat(std::string_view name) const { return GetParam(floats_, name); }

int Animator::AddStateListener(std::function<void(std::string_view state)> listener) {
  assert(listener && "an empty state listener");
  const int key = nextListenerKey_++;
  stateListeners_.push_back(StateListener{key, std::move(listener)});
  return key;
}

void Animator::RemoveStateListener(int key) {
  std::erase_if(stateListeners_, [key](const StateListener& l) { return l.key == key; });
}

void Animator::ClearHistory() {
  firedTriggers_.clear();
  enteredStates_.clear();
  enteredStateNamesStale_ = true;
}

const std::vector<std::string>& Animator::enteredStates() const {
  if (enteredStateNamesStale_) {
    enteredStateNames_.clear();
    for (const std::string* name : enteredStates_) enteredStateNames_.push_back(*name);
    enteredStateNamesStale_ = false;
  }
  return enteredStateNames_;
}

void Animator::OnEnable() {
  const std::string* first = std::exchange(playOnEnable_, nullptr);
  // A paused controller resumes where it was; Update takes the triggers it raised meanwhile.
  if (!first && keepStateOnDisable_ && current_) return;
  const std::string* name = first ? first : defaultState_;
  const State* s = name ? FindState(*name) : nullptr;
  // Without declared states, a Play made while going live names any state.
  if (!s && (!first || !states_.empty())) return;
  enableEntry_ = entryCount_ + 1;
  if (s) {
    Enter(s->name, s->length, 0.0);
  } else {
    Enter(first, 1.0, 0.0);
  }
}

bool Animator::Responsive() const {
  return isActiveAndEnabled() || (enabled() && gameObject()->activeInHierarchy() && scene().activationAllowed());
}

bool Animator::Paused() const { return keepStateOnDisable_ && current_ && !isActiveAndEnabled(); }

void Animator::OnDisable() {
  if (!keepStateOnDisable_) pendingTriggers_.clear();
}

void Animator::Update() {
  if (!current_) return;
  stateTime_ += static_cast<double>(time().deltaTime) * speed_;
  TakeTransition();
}

const Animator::State* Animator::FindState(std::string_view name) const {
  for (const State& s : states_) {
    if (*s.name == name) return &s;
  }
  return nullptr;
}

const std::string* Animator::Intern(std::string_view name) {
  for (const std::string& n : names_) {
    if (n == name) return &n;
  }
  return &names_.emplace_back(name);
}

bool Animator::Holds(const AnimatorTransition& t) const {
  if (t.from.empty()) {
    // Without a trigger to consume, an any-state transition into the current state would
    // re-enter it on every check.
    if (t.to == *current_ && t.trigger.empty()) return false;
  } else if (t.from != *current_) {
    return false;
  }
  if (!t.trigger.empty() && !IsTriggerPending(t.trigger)) return false;
  if (t.exitTime && normalizedTime() < *t.exitTime) return false;
  return !t.condition || t.condition(*this);
}

bool Animator::TakeTransition() {
  if (!current_) return false;
  const AnimatorTransition* chosen = nullptr;
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& t : transitions_) {
      if (t.from.empty() == anyState && Holds(t)) {
        chosen = &t;
        break;
      }
    }
    if (chosen) break;
  }
  if (!chosen) return false;
  if (!chosen->trigger.empty()) ResetTrigger(chosen->trigger);
  const double carried = chosen->exitTime ? std::max(0.0, stateTime_ - *chosen->exitTime * currentLength_) : 0.0;
  const State* to = FindState(chosen->to);
  assert(to);
  Enter(to->name, to->length, carried);
  return true;
}

void Animator::Enter(const std::string* name, double length, double carriedSeconds) {
  current_ = name;
  currentLength_ = length;
  stateTime_ = carriedSeconds;
  // Room for the whole history at the first entry: later entries never allocate.
  if (enteredStates_.capacity() < kHistoryLimit) enteredStates_.reserve(kHistoryLimit);
  Remember(enteredStates_, current_);
  enteredStateNamesStale_ = true;
  // Listeners may switch again; the name they get is the kept one, which does not change
  // under them.
  const std::string_view entered = *current_;
  Notify(*this, AnimatorEventKind::State, entered);
  const std::uint64_t entry = ++entryCount_;
  if (onStateEntered) onStateEntered(entered);
  if (stateListeners_.empty()) return;
  // By key, against the live list: a listener may remove another (whose owner may be
  // about to go) or add one while this loop runs. Once a listener has switched again,
  // the rest hear only the newer entry: hearing this one after it would leave them
  // following a state the animator has already left.
  // Keys grow in list order (listeners are appended with a fresh key), so the walk needs no
  // copy of the list: each step calls the first listener after the last one called, up to
  // the last one present at the start. No allocation per entry.
  const int lastKey = stateListeners_.back().key;
  int calledKey = 0;
  while (entryCount_ == entry) {
    auto it = std::find_if(stateListeners_.begin(), stateListeners_.end(),
                           [calledKey](const StateListener& l) { return l.key > calledKey; });
    if (it == stateListeners_.end() || it->key > lastKey) return;
    calledKey = it->key;
    const auto call = it->call;  // the list may grow under the call
    call(entered);
  }
}

template <class T>
void Animator::SetParam(Params<T>& params, std::string_view name, T value) {
  auto it = params.find(name);
  if (it == params.end()) {
    params.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
  if (isActiveAndEnabled()) TakeTransition();
}

template <class T>
T Animator::GetParam(const Params<T>& params, std::string_view name) const {
  auto it = params.find(name);
  if (it != params.end()) return it->second;
  if (FirstWarning(kWarnUnknownParam)) Warn("parameter '" + std::string(name) + "' read before it was set");
  return T{};
}

bool Animator::FirstWarning(unsigned flag) const { return warned_.First(flag); }

void Animator::Warn(std::string_view message) const {
  const std::string where = gameObject() ? gameObject()->Path() : std::string("?");
  Log::Warn("Animator on '" + where + "': " + std::string(message));
}

}  // namespace engine
