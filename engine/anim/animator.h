#pragma once
// Animator: an animation controller driven by named triggers, named states and
// bool / int / float parameters. The picture itself comes from elsewhere (the front end
// attaches procedural tweens to states through onStateEntered and normalizedTime()).
//
// States and transitions are optional. A controller with no states accepts any name in
// Play; once states are declared, Play only accepts declared ones.
//
// Triggers follow the usual controller rules: SetTrigger raises a flag that stays up
// until a transition consumes it (or ResetTrigger lowers it), so a trigger fired in a
// state that does not react to it fires later from a state that does.
//
// When the state changes:
// - at once, in SetTrigger / SetBool / SetInteger / SetFloat, if a transition of the
//   current state (or of any state) now holds;
// - in Update, after the state's time has advanced by deltaTime * speed (game time, so
//   nothing moves while paused), for exit times and anything still pending.
// At most one transition is taken per call, so transitions that chain advance one step a
// frame and a cycle of them cannot hang the frame.
//
// Only a live animator (enabled, on an active object, scene loaded) changes state.
// Parameters set while not live are kept. What a deactivation (of the object, of an
// ancestor, or of the animator itself) does to the state depends on one setting:
// - By default the controller starts afresh: disabling lowers every trigger, and enabling
//   enters the default state (the first declared, unless set). Right for things whose
//   activation is their entrance, such as a menu shown again after its dismissal.
// - With SetKeepStateOnDisable(true) a deactivation pauses it: it keeps its state, the
//   time in it and its raised triggers, and triggers fired while it is inactive are raised
//   too; enabling resumes the state where it was, and the raised triggers are taken from
//   the next Update on. Right for things hidden from outside, that must come back as they
//   were. Until it first goes live, such an animator starts afresh like any other.
// SetTrigger on an animator that is not live and not paused is still recorded and
// observed, for the trace, but raises no flag: it does nothing to the state, now or after
// activation. Calls made while the animator is going live in the activation under way
// (from a sibling's Awake or OnEnable) count: a trigger stays raised, and a Play picks the
// state that enabling enters.
//
// Observation: every trigger fired and every state entered goes to the process-wide
// observer (SetAnimatorObserver) and into the animator's own history.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine {

class Animator;

enum class AnimatorEventKind { Trigger, State };

// Receives every trigger fired (even on an animator that is not live) and every state
// entered, as it happens, with the state or trigger name.
using AnimatorObserver = std::function<void(const Animator& animator, AnimatorEventKind kind, std::string_view name)>;
// Installs the observer for every animator of the process (the trace, tests) and returns
// the previous one; an empty function removes it.
AnimatorObserver SetAnimatorObserver(AnimatorObserver observer);

// "From `from` (or any state, when empty) go to `to`" once all of the given requirements
// hold. At least one requirement must be given.
struct AnimatorTransition {
  std::string from{};  // empty: any state
  std::string to{};
  std::string trigger{};                             // a pending trigger, consumed when the transition fires
  std::optional<float> exitTime{};                   // normalized time of `from` reached (1 = its length)
  std::function<bool(const Animator&)> condition{};  // a test of the parameters
};

class Animator : public Component {
 public:
  // --- the state graph (usually built right after AddComponent) ---
  // Declares a state; `lengthSeconds` is what normalized time 1 means, at speed 1. A state
  // of length 0 is instant: its normalized time is 1 from its entry, so an exit at its end
  // (or before) leaves it on the next update and a tween on it shows its end pose.
  // The first declared state is the default; a live animator without a state enters it.
  void AddState(std::string name, float lengthSeconds = 1.0f);
  // The state entered on enable; it must be declared.
  void SetDefaultState(std::string_view name);
  bool HasState(std::string_view name) const;
  // Adds a transition between declared states; earlier ones win, any-state ones first.
  void AddTransition(AnimatorTransition transition);
  // "On trigger `trigger` from `from` (empty: any) go to `to`".
  void AddTriggerTransition(std::string from, std::string trigger, std::string to);
  // "When `from` reaches normalized time `exitTime` go to `to`"; the time beyond it is
  // carried into `to`, so chained states keep the beat.
  void AddExitTransition(std::string from, std::string to, float exitTime = 1.0f);

  // --- driving it ---
  // Fires a trigger: recorded and observed always; raised and acted on only when live.
  void SetTrigger(std::string_view name);
  // Lowers a pending trigger, if raised.
  void ResetTrigger(std::string_view name);
  // True while the trigger is raised and not yet consumed.
  bool IsTriggerPending(std::string_view name) const;
  // Switches to `stateName` at once, from its beginning (also when already in it).
  void Play(std::string_view stateName);
  // Playback speed multiplier, >= 0; 1 by default, 2 twice as fast, 0 frozen.
  void SetSpeed(float speed);
  float speed() const { return speed_; }
  // Whether a deactivation pauses the controller (true) or it starts afresh when enabled
  // again (false, the default); see the rules at the top.
  void SetKeepStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }
  bool keepStateOnDisable() const { return keepStateOnDisable_; }

  // The state the controller is in; empty before it entered one. The reference stays valid
  // (and keeps naming that state) for the animator's life.
  const std::string& currentState() const;
  // Time in the current state divided by its length: 0 on entry, 1 at its end, and on
  // beyond for states that have no way out.
  float normalizedTime() const;
  // Seconds of playback in the current state (game time times speed, carried time
  // included): what a clip following the state samples. Double, so a state held for hours
  // keeps its precision.
  double stateTime() const { return stateTime_; }
  // The declared length of the current state in seconds (1 for an undeclared one).
  double stateLength() const { return currentLength_; }
  // How many states it has entered so far: tells one entry of a state from the next.
  std::uint64_t stateEntries() const { return entryCount_; }
  // True from the entry made by going live from a fresh start (its default state, or a
  // Play made while going live) until the next entry; a resume makes no entry.
  bool enteredOnEnable() const { return entryCount_ != 0 && entryCount_ == enableEntry_; }

  // --- parameters; unknown names read as false / 0 with a warning ---
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;

  // Called with the state's name each time a state is entered, after the switch (the
  // observer has seen it already). It may drive the animator again.
  std::function<void(std::string_view state)> onStateEntered;

  // Further listeners of state entries, for engine pieces that follow the state (a
  // StateTween), so that onStateEntered stays free for game code. They run after
  // onStateEntered, in the order added, and may drive the animator again. Adding or
  // removing one from inside a listener takes effect from the next entry, except that a
  // listener removed is never called again. When a listener (or onStateEntered) switches
  // state, the listeners not yet called hear only the newer state. Returns a key for
  // RemoveStateListener.
  int AddStateListener(std::function<void(std::string_view state)> listener);
  // Removes the listener added under `key`; unknown keys are ignored.
  void RemoveStateListener(int key);

  // --- history (the most recent 512 entries of each) ---
  // Every trigger fired, oldest first, including those on an animator that was not live.
  const std::vector<std::string>& firedTriggers() const { return firedTriggers_; }
  // Every state entered, oldest first. Built from the entries' ids when read, so entering a
  // state copies no string; the reference is valid until the next call.
  const std::vector<std::string>& enteredStates() const;
  void ClearHistory();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // A state's name lives in names_ and never moves, so entries, history and listeners
  // hold it by pointer or view: a state entry copies no string and allocates nothing.
  struct State {
    const std::string* name;
    double length;
  };
  template <class T>
  using Params = std::map<std::string, T, std::less<>>;

  // Live, or about to be in the activation under way.
  bool Responsive() const;
  // Not live, holding a state it resumes when enabled again.
  bool Paused() const;
  const State* FindState(std::string_view name) const;
  // The stable copy of `name`, kept on first use (the names a stateless controller plays).
  const std::string* Intern(std::string_view name);
  // Takes the first transition that holds now; true if one was taken.
  bool TakeTransition();
  bool Holds(const AnimatorTransition& t) const;
  void Enter(const std::string* name, double length, double carriedSeconds);
  template <class T>
  void SetParam(Params<T>& params, std::string_view name, T value);
  template <class T>
  T GetParam(const Params<T>& params, std::string_view name) const;
  // True the first time a kind of misuse happens on this animator: it is logged once.
  bool FirstWarning(unsigned flag) const;
  void Warn(std::string_view message) const;

  // Every name the animator has held as a state: the declared ones, then those played on a
  // controller without declared states. A deque, so a name never moves once kept.
  std::deque<std::string> names_;
  std::vector<State> states_;
  const std::string* defaultState_ = nullptr;
  std::vector<AnimatorTransition> transitions_;
  std::vector<std::string> pendingTriggers_;
  Params<bool> bools_;
  Params<int> ints_;
  Params<float> floats_;
  const std::string* playOnEnable_ = nullptr;  // a Play made while going live
  const std::string* current_ = nullptr;       // null: no state entered yet
  double currentLength_ = 1.0;                 // seconds
  double stateTime_ = 0.0;                     // seconds of playback in the current state (speed applied)
  float speed_ = 1.0f;
  bool keepStateOnDisable_ = false;
  std::uint64_t enableEntry_ = 0;  // the entry made by going live last; 0: none
  struct StateListener {
    int key;
    std::function<void(std::string_view state)> call;
  };
  std::vector<StateListener> stateListeners_;
  int nextListenerKey_ = 1;
  std::uint64_t entryCount_ = 0;  // states entered so far; tells a nested entry apart
  std::vector<std::string> firedTriggers_;
  std::vector<const std::string*> enteredStates_;
  mutable std::vector<std::string> enteredStateNames_;  // enteredStates() as read last
  mutable bool enteredStateNamesStale_ = false;
  mutable Log::WarnedKinds warned_;
};

}  // namespace engine
