#pragma once
// Event<Args...>: a multicast notification channel, owned by the class that raises it.
//
// Rules the game relies on:
// - Subscribe appends a (listener, member function) pair; the same pair subscribed twice
//   is called twice.
// - Unsubscribe removes the LAST equal pair (same object, same member function); removing
//   a pair that is not there does nothing.
// - Raise calls the pairs in subscription order, synchronously. It calls a snapshot of the
//   list taken when the raise began: subscribing or unsubscribing during a raise acts from
//   the next raise on. A channel without subscribers is raised as a no-op.
// - A channel has a name ("Rock.OnRockDestroyedEvent") under which every raise and its
//   payload can be observed (SetEventObserver), for the trace.
//
// The list is shared copy-on-write: a raise holds a reference to the current list, and a
// change made while one is held copies it. Raising never allocates; neither does a change
// made while no raise is running (once the list has grown to its size).

#include <array>
#include <cassert>
#include <cstring>
#include <memory>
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

template <class... Args>
class Event {
 public:
  // `name` must outlive the channel (a string literal).
  explicit Event(std::string_view name) : name_(name) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  std::string_view Name() const { return name_; }

  // Appends listener->method. `method` takes the payload (by value or const reference).
  template <class T, class... P>
  void Subscribe(T* listener, void (T::*method)(P...)) {
    static_assert(sizeof...(P) == sizeof...(Args), "listener must take the channel's payload");
    Mutable().push_back(MakeCallback(listener, method));
  }
  // Appends a free function (tests and tools).
  void Subscribe(void (*fn)(Args...)) { Mutable().push_back(MakeFree(fn)); }

  // Removes the last pair equal to listener->method, if any.
  template <class T, class... P>
  void Unsubscribe(T* listener, void (T::*method)(P...)) {
    RemoveLast(MakeCallback(listener, method));
  }
  void Unsubscribe(void (*fn)(Args...)) { RemoveLast(MakeFree(fn)); }

  // Number of subscribed pairs, duplicates included.
  std::size_t SubscriberCount() const { return list_ ? list_->size() : 0; }
  bool HasSubscribers() const { return SubscriberCount() != 0; }
  // Removes every pair (tests reset channels between cases with this).
  void Clear() { list_.reset(); }

  // Calls every subscribed pair in order with the payload. Runs listeners synchronously;
  // they may subscribe, unsubscribe and raise again.
  void Raise(const Args&... args) const {
    if (EventObserver observer = GetEventObserver()) {
      std::array<TraceValue, sizeof...(Args) + 1> values{ToTraceValue(args)..., nullptr};
      observer(name_, std::span<const TraceValue>(values.data(), sizeof...(Args)));
    }
    if (!list_) return;
    const std::shared_ptr<List> snapshot = list_;  // keeps the list alive and unchanged
    for (const Callback& cb : *snapshot) cb.thunk(cb.listener, cb.method, args...);
  }

 private:
  // Member function pointers are at most two words on the ABIs we target; stored as raw
  // bytes so that equality compares the exact member function.
  using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
  using Thunk = void (*)(void* listener, const MethodBytes& method, const Args&... args);

  struct Callback {
    void* listener;
    MethodBytes method;
    Thunk thunk;
    bool operator==(const Callback& o) const {
      return listener == o.listener && thunk == o.thunk && method == o.method;
    }
  };
  using List = std::vector<Callback>;

  template <class T, class... P>
  static Callback MakeCallback(T* listener, void (T::*method)(P...)) {
    using M = void (T::*)(P...);
    static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
    assert(listener && "subscribing a null listener");
    Callback cb{static_cast<void*>(listener), {}, nullptr};
    std::memcpy(cb.method.data(), &method, sizeof(M));
    cb.thunk = [](void* l, const MethodBytes& bytes, const Args&... a) {
      M m;
      std::memcpy(&m, bytes.data(), sizeof(M));
      (static_cast<T*>(l)->*m)(a...);
    };
    return cb;
  }
  static Callback MakeFree(void (*fn)(Args...)) {
    using F = void (*)(Args...);
    Callback cb{nullptr, {}, nullptr};
    std::memcpy(cb.method.data(), &fn, sizeof(F));
    cb.thunk = [](void*, const MethodBytes& bytes, const Args&... a) {
      F f;
      std::memcpy(&f, bytes.data(), sizeof(F));
      f(a...);
    };
    return cb;
  }

  // The list to change: shared with a running raise, it is copied first.
  List& Mutable() {
    if (!list_) {
      list_ = std::make_shared<List>();
    } else if (list_.use_count() > 1) {
      list_ = std::make_shared<List>(*list_);
    }
    return *list_;
  }
  void RemoveLast(const Callback& cb) {
    if (!list_) return;
    for (auto i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == cb) {
        List& list = Mutable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::string_view name_;
  std::shared_ptr<List> list_;
};

}  // namespace engine
