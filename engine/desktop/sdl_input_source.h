#pragma once
// SdlInputSource: the desktop's InputSource. SDL events go in as they are polled; each
// frame's input step turns them into touches and key actions.
//
// Implemented features:
// - the left mouse button is finger 0: press = Began, drag = Moved, release = Ended
//   (a release away from the last drag point moves there first);
// - touch-screen fingers, when SDL reports any, are fingers 1, 2...; SDL's mouse events
//   synthesised from touches are ignored so a finger is not counted twice;
// - one change per finger per frame, as Input requires: a click shorter than a frame
//   still shows Began and Ended on consecutive frames; drags within one frame merge into
//   one move to the latest point, so fast motion never queues up lag;
// - losing window focus cancels the touches held (Canceled);
// - positions are in drawable pixels (the frame loop sizes the scene's Screen to match);
// - key bindings: an action on Input (set the device orientation...) run at the input
//   step after its key went down; key repeats are ignored;
// - holding touches back: while held, touch changes wait in the queue, in order, and reach
//   Input once released (a front end that turns the camera to a click before the click
//   counts).
// Coordinates: SDL counts window points from the top-left; touches are pixels of the
// drawable from the bottom-left, at pixel centres.

#include <SDL.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_source.h"
#include "engine/input/touch_queue.h"

namespace engine {

class SdlInputSource : public InputSource {
 public:
  // Sizes as in SetScreenSize.
  SdlInputSource(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);

  // The drawable's size in pixels and the window's in points (they differ on
  // high-density screens). Both positive; others are ignored.
  void SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
  // Takes one polled event; returns whether it was one this source uses.
  bool HandleEvent(const SDL_Event& event);
  // Runs `action` at the input step after `key` goes down; replaces an earlier binding.
  void BindKey(SDL_Keycode key, std::function<void(Input&)> action);

  // The drawable pixel under a window point (mouse coordinates).
  Vec2 WindowToPixel(float x, float y) const;
  // The drawable pixel at a touch position (0..1 across the window, y down).
  Vec2 TouchToPixel(float x, float y) const;

  // Frame step 4 (see InputSource).
  void Sample(Input& input) override;
  // Touch changes waiting for a later frame.
  std::size_t pending() const { return queue_.size(); }
  // While true, Sample hands no touch change to Input; they wait, in order. Key bindings
  // still run.
  void HoldTouches(bool hold) { holdTouches_ = hold; }
  bool touchesHeld() const { return holdTouches_; }

 private:
  using Kind = TouchQueue::Kind;
  void Push(Kind kind, int fingerId, Vec2 position);
  // Queues a move, merged into a move of the same finger still waiting at the end.
  void PushMove(int fingerId, Vec2 position);
  void CancelAll();

  TouchQueue queue_;
  std::map<SDL_Keycode, std::function<void(Input&)>> bindings_;
  std::vector<SDL_Keycode> keysDown_;  // since the last Sample, in order
  bool mouseDown_ = false;
  bool holdTouches_ = false;
  // Where each held finger was last reported (queued or applied).
  std::map<int, Vec2> held_;
  std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids to ours
  int nextFinger_ = 1;
  int drawableWidth_;
  int drawableHeight_;
  int windowWidth_;
  int windowHeight_;
};

}  // namespace engine
