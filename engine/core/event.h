#pragma once
// Event<Args...>: a multicast notification channel, owned by the class that raises it.
//
// Rules the game relies on:
// - A subscription appends a (listener, member function) pair; the same pair subscribed
//   twice is called twice.
// - Raise calls the pairs in subscription order, synchronously. It walks the list as it was
//   when the raise began: a pair subscribed during a raise is first called by the next
//   raise, and a pair unsubscribed during a raise (Unsubscribe, Subscription::Retire: its
//   component disabled by an earlier listener) is still called by the raises already under
//   way, and by no raise that begins after. Only an end that may free the listener
//   (Subscription::End, which its destruction runs) stops its calls at once, even in the
//   raises under way. A channel without subscribers is raised as a no-op.
// - A channel has a name ("Rock.OnRockDestroyedEvent") under which every raise and its
//   payload can be observed (SetEventObserver), for the trace.
//
// Who ends a subscription: a component listens through Component::Listen and its kin, which
// end with the component (see component.h); other code keeps the Subscription that Connect
// returns, which ends when it is destroyed. Nobody pairs a subscribe with an unsubscribe by
// hand. Subscribe/Unsubscribe are the bare list operations underneath, for the channel's own
// tests and free functions.
//
// A channel must outlive every Subscription made on it (the game's channels live for the
// whole run). Raising never allocates; neither does a subscription or its end once the
// list has grown to its size. Ends made during a raise leave a mark (the last raise that may
// still call the pair) that the outermost raise sweeps when it returns, so indices stay
// valid while any raise walks the list.

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/trace_value.h"

namespace engine {

// Observes every raise of every channel; installed by the trace. Null: nobody observes.
using EventObserver = void (*)(std::string_view channel, std::span<const TraceValue> args);
void SetEventObserver(EventObserver observer);
EventObserver GetEventObserver();

// A member function pointer as raw bytes, so that equality compares the exact function.
// Member function pointers are at most two words on the ABIs we target.
using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

template <class M>
MethodBytes MethodBytesOf(M method) {
  static_assert(std::is_member_function_pointer_v<M> || std::is_pointer_v<M>);
  static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
  MethodBytes bytes{};
  std::memcpy(bytes.data(), &method, sizeof(M));
  return bytes;
}

// One pair on one channel, ended when this is destroyed, reassigned or End()ed. Move-only;
// an empty Subscription (default, moved from, or ended) does nothing.
class Subscription {
 public:
  using Id = std::uint64_t;
  // `retire`: the raises under way still call the pair; otherwise none calls it again.
  using EndFn = void (*)(void* channel, Id id, bool retire);

  Subscription() = default;
  Subscription(void* channel, Id id, EndFn end) : channel_(channel), id_(id), end_(end) {}
  Subscription(Subscription&& o) noexcept
      : channel_(std::exchange(o.channel_, nullptr)),
        id_(std::exchange(o.id_, 0)),
        end_(o.end_),
        retired_(std::exchange(o.retired_, false)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      End();
      channel_ = std::exchange(o.channel_, nullptr);
      id_ = std::exchange(o.id_, 0);
      end_ = o.end_;
      retired_ = std::exchange(o.retired_, false);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { End(); }

  // Removes the pair from its channel; not called again, not even by a raise under way (the
  // listener may be about to be freed).
  void End() {
    if (channel_) end_(std::exchange(channel_, nullptr), id_, false);
    retired_ = false;
  }
  // Unsubscribes: no raise that begins from now on calls the pair, while the raises under
  // way still do. The handle stays, so that End() can still stop those calls.
  void Retire() {
    if (channel_ && !retired_) end_(channel_, id_, true);
    retired_ = true;
  }
  // Lets go of a retired pair without stopping the raises under way (its channel drops it
  // by itself).
  void Forget() {
    assert((!channel_ || retired_) && "forgetting a pair that is still subscribed");
    channel_ = nullptr;
    retired_ = false;
  }
  // Made and neither ended nor retired by this object. A once-subscription that has fired
  // stays "held" until ended, though its channel no longer calls it.
  bool held() const { return channel_ != nullptr && !retired_; }
  const void* channel() const { return channel_; }

 private:
  void* channel_ = nullptr;
  Id id_ = 0;
  EndFn end_ = nullptr;
  bool retired_ = false;
};

template <class... Args>
class Event {
 public:
  // `name` must outlive the channel (a string literal).
  explicit Event(std::string_view name) : name_(name) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  std::string_view Name() const { return name_; }

  // Appends listener->method until the returned Subscription ends. `method` takes the
  // payload (by value or const reference). With `once`, the pair ends just before its
  // first call (so that call may subscribe it again).
  template <class T, class... P>
  [[nodiscard]] Subscription Connect(T* listener, void (T::*method)(P...), bool once = false) {
    static_assert(sizeof...(P) == sizeof...(Args), "listener must take the channel's payload");
    return Hold(Append(MakeCallback(listener, method), once));
  }
  [[nodiscard]] Subscription Connect(void (*fn)(Args...)) { return Hold(Append(MakeFree(fn), false)); }

  // Bare list operations: appends a pair that only Unsubscribe (or Clear) removes.
  template <class T, class... P>
  void Subscribe(T* listener, void (T::*method)(P...)) {
    static_assert(sizeof...(P) == sizeof...(Args), "listener must take the channel's payload");
    Append(MakeCallback(listener, method), false);
  }
  void Subscribe(void (*fn)(Args...)) { Append(MakeFree(fn), false); }
  // Unsubscribes the last pair equal to listener->method, if any (the raises under way still
  // call it).
  template <class T, class... P>
  void Unsubscribe(T* listener, void (T::*method)(P...)) {
    RemoveLast(MakeCallback(listener, method));
  }
  void Unsubscribe(void (*fn)(Args...)) { RemoveLast(MakeFree(fn)); }

  // Number of subscribed pairs still to be called, duplicates included.
  std::size_t SubscriberCount() const { return live_; }
  bool HasSubscribers() const { return live_ != 0; }
  // Subscribed pairs that repeat an earlier subscribed pair (same listener, same method):
  // legal, but a listener that subscribes again on re-enabling without having ended its
  // first subscription shows here. Walks the list: for checks, not for play.
  std::size_t RepeatedPairCount() const {
    std::size_t repeated = 0;
    for (std::size_t i = 0; i < list_.size(); ++i) {
      if (!list_[i].live()) continue;
      for (std::size_t j = 0; j < i; ++j) {
        if (list_[j].live() && list_[j].cb == list_[i].cb) {
          ++repeated;
          break;
        }
      }
    }
    return repeated;
  }
  // Removes every pair (tests reset channels between cases with this).
  void Clear() {
    for (Entry& e : list_) Kill(e);
    Sweep();
  }

  // Calls every subscribed pair in order with the payload. Runs listeners synchronously;
  // they may subscribe, end subscriptions and raise again.
  void Raise(const Args&... args) const {
    if (EventObserver observer = GetEventObserver()) {
      std::array<TraceValue, sizeof...(Args) + 1> values{ToTraceValue(args)..., nullptr};
      observer(name_, std::span<const TraceValue>(values.data(), sizeof...(Args)));
    }
    if (list_.empty()) return;
    struct Depth {
      const Event& e;
      explicit Depth(const Event& ev) : e(ev) { ++e.raising_; }
      ~Depth() {
        if (--e.raising_ == 0) e.Sweep();
      }
    } depth(*this);
    // Pairs appended by listeners lie beyond `count`. The list may reallocate during a call:
    // a thunk reads its method bytes before it calls, and `e` is not touched after.
    const std::uint64_t serial = ++raiseSerial_;
    const std::size_t count = list_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = list_[i];
      if (serial > e.lastRaise) continue;
      if (e.once) Kill(e);
      e.cb.thunk(e.cb.listener, e.cb.method, args...);
    }
  }

 private:
  // Reads `method` before it calls the listener, which may reallocate the list it lies in.
  using Thunk = void (*)(void* listener, const MethodBytes& method, const Args&... args);

  struct Callback {
    void* listener;
    MethodBytes method;
    Thunk thunk;
    bool operator==(const Callback& o) const {
      return listener == o.listener && thunk == o.thunk && method == o.method;
    }
  };
  // The last raise (by serial) that calls the entry: kLive while subscribed, the serial of
  // the newest raise begun when it was unsubscribed, 0 once ended.
  static constexpr std::uint64_t kLive = ~std::uint64_t{0};
  struct Entry {
    Callback cb;
    Subscription::Id id;
    bool once;
    std::uint64_t lastRaise;
    bool live() const { return lastRaise == kLive; }
  };

  template <class T, class... P>
  static Callback MakeCallback(T* listener, void (T::*method)(P...)) {
    using M = void (T::*)(P...);
    assert(listener && "subscribing a null listener");
    Callback cb{static_cast<void*>(listener), MethodBytesOf(method), nullptr};
    cb.thunk = [](void* l, const MethodBytes& bytes, const Args&... a) {
      M m;
      std::memcpy(&m, bytes.data(), sizeof(M));
      (static_cast<T*>(l)->*m)(a...);
    };
    return cb;
  }
  static Callback MakeFree(void (*fn)(Args...)) {
    using F = void (*)(Args...);
    Callback cb{nullptr, MethodBytesOf(fn), nullptr};
    cb.thunk = [](void*, const MethodBytes& bytes, const Args&... a) {
      F f;
      std::memcpy(&f, bytes.data(), sizeof(F));
      f(a...);
    };
    return cb;
  }

  Subscription::Id Append(const Callback& cb, bool once) {
    const Subscription::Id id = ++lastId_;
    list_.push_back(Entry{cb, id, once, kLive});
    ++live_;
    return id;
  }
  Subscription Hold(Subscription::Id id) {
    return Subscription(this, id, [](void* channel, Subscription::Id which, bool retire) {
      static_cast<Event*>(channel)->EndId(which, retire);
    });
  }
  void EndId(Subscription::Id id, bool retire) {
    for (Entry& e : list_) {
      if (e.id == id) {
        retire ? Retire(e) : Kill(e);
        break;
      }
    }
    Sweep();
  }
  void RemoveLast(const Callback& cb) {
    for (auto i = list_.size(); i-- > 0;) {
      if (list_[i].live() && list_[i].cb == cb) {
        Retire(list_[i]);
        break;
      }
    }
    Sweep();
  }
  void Kill(Entry& e) const {
    if (e.live()) --live_;
    e.lastRaise = 0;
  }
  void Retire(Entry& e) const {
    if (!e.live()) return;
    --live_;
    e.lastRaise = raiseSerial_;
  }
  // Drops ended pairs, unless a raise is walking the list (the outermost one sweeps).
  void Sweep() const {
    if (raising_ == 0 && live_ != list_.size()) std::erase_if(list_, [](const Entry& e) { return !e.live(); });
  }

  std::string_view name_;
  // Mutable because a raise counts itself, marks the once-pairs it fires and sweeps ended pairs.
  mutable std::vector<Entry> list_;
  mutable std::size_t live_ = 0;           // entries still subscribed
  mutable int raising_ = 0;                // raises in progress on this channel (nested raises count each)
  mutable std::uint64_t raiseSerial_ = 0;  // raises begun on this channel
  Subscription::Id lastId_ = 0;
};

}  // namespace engine
