#pragma once
// ScriptedInput: an InputSource fed by code — the headless scenario runner, tests, and
// any front end that collects events between frames (the desktop's mouse).
//
// Implemented:
// - touches from a queue: TouchBegin, TouchMove, TouchEnd, TouchCancel;
// - one change per finger per frame, in the order queued (see TouchQueue): "begin, move,
//   end" pushed together shows Began, Moved, Ended on three frames in a row; commands for
//   different fingers pushed together apply in the same frame;
// - a held touch with nothing queued shows Stationary.
// Not implemented: orientation (set it on Input directly); the screen size is the scene's.

#include <cstddef>

#include "engine/core/math.h"
#include "engine/input/input_source.h"
#include "engine/input/touch_queue.h"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  // Queues a finger touching down at pixel (x, y), y from the bottom.
  void TouchBegin(float x, float y, int fingerId = 0);
  // Queues the finger moving to pixel (x, y).
  void TouchMove(float x, float y, int fingerId = 0);
  // Queues the finger lifting where it is.
  void TouchEnd(int fingerId = 0);
  // Queues the touch being taken away by the system.
  void TouchCancel(int fingerId = 0);
  // Commands not applied yet.
  std::size_t pending() const { return queue_.size(); }

  void Sample(Input& input) override;

 private:
  TouchQueue queue_;
};

}  // namespace engine
