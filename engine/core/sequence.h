#pragma once
// Timed sequences: behaviour over several frames written as C++20 coroutines.
//
//   engine::Sequence Blink() {
//     for (int i = 0; i < 3; ++i) {
//       model->SetActive(false);
//       co_await engine::WaitSeconds{0.2f};
//       model->SetActive(true);
//       co_await engine::EndOfFrame{};
//     }
//   }
//   ...
//   blinkHandle = StartSequence(Blink());
//
// A Sequence does nothing until a component starts it; its first step then runs inside
// StartSequence, up to the first co_await. The scene resumes it:
// - WaitSeconds{s}: once s seconds of game time have passed, never in the frame it
//   started waiting (a wait of 0 resumes on the next frame); stands still at timeScale 0.
// - NextFrame{}: in the next frame, whatever the time scale.
// - EndOfFrame{}: at the end of the current frame, after rendering.
// It ends when its body returns, when it is stopped by handle, when its component's
// StopAllSequences runs, or when its component's object is deactivated. Stopping it from
// inside its own step is safe: the step runs on to its next co_await, and then the
// coroutine is freed without ever being resumed again.
//
// A sequence cut short must not leave half-done what it set: a sequence that sets state
// it must undo says how once, with a Finally guard right after it sets that state:
//
//   engine::Sequence Button3D::PressButton() {
//     ShowPressed();
//     engine::Finally release([this] { Release(); });
//     co_await engine::WaitSeconds{0.3f};
//   }  // released here, or at once when the press is cut short

#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/coroutine.h"

namespace engine {

class SequenceScheduler;

enum class WaitKind : std::uint8_t { None, Seconds, NextFrame, EndOfFrame };

class [[nodiscard]] Sequence {
 public:
  struct promise_type {
    // Set by the scheduler before the first step; read by the awaiters.
    SequenceScheduler* scheduler = nullptr;
    WaitKind waitKind = WaitKind::None;
    double wakeTime = 0.0;        // game time at which a Seconds wait ends
    std::int64_t waitFrame = 0;   // frame in which the wait began
    std::uint64_t waitStamp = 0;  // scheduler pass in which the wait began

    // Frames come from the shared BlockPool: sequences start and end every few frames, and
    // a steady frame must not allocate.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Sequence get_return_object() { return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    [[noreturn]] void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  Handle handle_;
};

// Identifies one started sequence; 0 is "none". Stale handles are harmless.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

// Records the wait in the promise; the scheduler decides when to resume.
void BeginWait(Sequence::promise_type& promise, WaitKind kind, double seconds);

struct WaitSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { BeginWait(h.promise(), WaitKind::Seconds, seconds); }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { BeginWait(h.promise(), WaitKind::NextFrame, 0.0); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const { BeginWait(h.promise(), WaitKind::EndOfFrame, 0.0); }
  void await_resume() const noexcept {}
};

// True while a scene is being torn down: sequences are then dropped without their
// clean-up, since the objects a clean-up would restore are being freed.
bool SequencesTearingDown();

// The clean-up of a timed sequence: runs `undo` when the sequence leaves the guard's scope,
// whether its body goes on past it or returns, or the sequence is cut short (stopped by
// handle or by StopAllSequences, its component disabled, its object deactivated or
// destroyed); then inside the call that cuts it short, after the step that was running
// reached its co_await. It does not run at a scene's teardown. `undo` may show and hide
// objects and set fields; it may not start sequences on the component being stopped.
// Dismiss() drops the clean-up, for a path that has nothing left to undo.
template <class F>
class [[nodiscard]] Finally {
 public:
  explicit Finally(F undo) noexcept(std::is_nothrow_move_constructible_v<F>) : undo_(std::move(undo)) {}
  ~Finally() {
    if (armed_ && !SequencesTearingDown()) undo_();
  }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;
  void Dismiss() noexcept { armed_ = false; }

 private:
  F undo_;
  bool armed_ = true;
};

}  // namespace engine
