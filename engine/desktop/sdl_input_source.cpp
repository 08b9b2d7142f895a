// SdlInputSource: SDL events to touches and key actions.
// Implemented features: left mouse button as finger 0, touch-screen fingers, one change
// per finger per frame with merged drags, cancel on focus loss, key bindings.

#include "engine/desktop/sdl_input_source.h"

#include "engine/input/input.h"

namespace engine {

namespace {
// Touch fingers are numbered from 1 by nextFinger_, so the mouse never shares an id with one.
constexpr int kMouseFinger = 0;
}  // namespace

// The sizes start at 1 because SetScreenSize ignores unusable values; WindowToPixel then never
// divides by zero.
SdlInputSource::SdlInputSource(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight)
    : drawableWidth_(1), drawableHeight_(1), windowWidth_(1), windowHeight_(1) {
  SetScreenSize(drawableWidth, drawableHeight, windowWidth, windowHeight);
}

// All four sizes change together or not at all, so the scale never mixes an old size with a new
// one.
void SdlInputSource::SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return;
  drawableWidth_ = drawableWidth;
  drawableHeight_ = drawableHeight;
  windowWidth_ = windowWidth;
  windowHeight_ = windowHeight;
}

// With an 800x600 window on a 1600x1200 drawable, both scales are 2 and the point (0, 0) becomes
// (1, 1199).
Vec2 SdlInputSource::WindowToPixel(float x, float y) const {
  const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
  // The point's pixel is [x, x + 1) from the top; its centre, counted from the bottom.
  return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

// Touch positions are fractions of the window, so the window size and the half-point shift play no
// part: (0.25, 0.25) on an 800x600 drawable gives (200, 450).
Vec2 SdlInputSource::TouchToPixel(float x, float y) const {
  return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

void SdlInputSource::BindKey(SDL_Keycode key, std::function<void(Input&)> action) {
  bindings_[key] = std::move(action);
}

// Keeps held_ in step with the queue: Begin and Move record the finger's latest position, End and
// Cancel forget the finger.
void SdlInputSource::Push(Kind kind, int fingerId, Vec2 position) {
  queue_.Push(kind, fingerId, position);
  if (kind == Kind::Begin || kind == Kind::Move) {
    held_[fingerId] = position;
  } else {
    held_.erase(fingerId);
  }
}

// A move is dropped when the finger is not held or has not changed position. A merged move
// bypasses Push, so held_ is updated here instead.
void SdlInputSource::PushMove(int fingerId, Vec2 position) {
  auto held = held_.find(fingerId);
  if (held == held_.end() || held->second == position) return;
  if (queue_.MergeMove(fingerId, position)) {
    held->second = position;
    return;
  }
  Push(Kind::Move, fingerId, position);
}

void SdlInputSource::CancelAll() {
  // The ids are copied first because each Push of a Cancel erases from held_, which would break a
  // loop running over it.
  std::vector<int> fingers;
  for (const auto& [finger, position] : held_) fingers.push_back(finger);
  for (int finger : fingers) Push(Kind::Cancel, finger, Vec2(0.0f));
  // With the press state cleared too, later motion or release events of the cancelled fingers are
  // ignored until a new press.
  mouseDown_ = false;
  fingers_.clear();
}

bool SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) return false;
      mouseDown_ = true;
      Push(Kind::Begin, kMouseFinger,
           WindowToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      PushMove(kMouseFinger, WindowToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
        return false;
      mouseDown_ = false;
      // The End below carries only a zero position, so the release point has to travel in a move
      // ahead of it.
      PushMove(kMouseFinger, WindowToPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      Push(Kind::End, kMouseFinger, Vec2(0.0f));
      return true;
    case SDL_FINGERDOWN: {
      if (fingers_.count(event.tfinger.fingerId)) return false;
      // Ids only count up and are not reused: with fingers 1 and 2 down, lifting the first and
      // touching again gives 3.
      const int id = nextFinger_++;
      fingers_[event.tfinger.fingerId] = id;
      Push(Kind::Begin, id, TouchToPixel(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return false;
      PushMove(it->second, TouchToPixel(event.tfinger.x, event.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return false;
      PushMove(it->second, TouchToPixel(event.tfinger.x, event.tfinger.y));
      Push(Kind::End, it->second, Vec2(0.0f));
      // Erased last, since the move and the End both read the id through `it`.
      fingers_.erase(it);
      return true;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST || held_.empty()) return false;
      CancelAll();
      return true;
    case SDL_KEYDOWN:
      // Unbound keys return false, which leaves them to the caller.
      if (event.key.repeat != 0 || !bindings_.count(event.key.keysym.sym)) return false;
      keysDown_.push_back(event.key.keysym.sym);
      return true;
    default:
      return false;
  }
}

void SdlInputSource::Sample(Input& input) {
  if (!holdTouches_) queue_.Drain(input);
  // The list is emptied before any action runs, so a key recorded during an action waits for the
  // next Sample. The clear() is needed because a moved-from vector has no guaranteed content.
  const std::vector<SDL_Keycode> keys = std::move(keysDown_);
  keysDown_.clear();
  for (SDL_Keycode key : keys) {
    // Looked up now rather than at the key press, so a binding replaced in between runs its new
    // action.
    if (auto it = bindings_.find(key); it != bindings_.end()) it->second(input);
  }
}

}  // namespace engine
