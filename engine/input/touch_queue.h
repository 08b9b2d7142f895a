#pragma once
// TouchQueue: touch changes collected between frames (a script's commands, a window's
// mouse and finger events) and handed to Input at its sample, at most one change per
// finger per frame, as Input requires. Each drain applies the queued changes in order and
// stops at the first one for a finger that already changed in it, so the order across
// fingers is kept too: "begin, move, end" queued together show Began, Moved, Ended on three
// frames in a row, while changes of different fingers queued together apply together.
// Draining allocates nothing once the queue has held its largest backlog.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Input;

class TouchQueue {
 public:
  enum class Kind : std::uint8_t { Begin, Move, End, Cancel };

  TouchQueue();

  // Queues one change; `position` (pixels, y from the bottom) matters for Begin and Move.
  void Push(Kind kind, int fingerId, Vec2 position = Vec2(0.0f));
  // When the last change queued for `fingerId` is a move, it goes to `position` instead
  // and this returns true: drags between two frames become one move to the latest point.
  bool MergeMove(int fingerId, Vec2 position);
  // Applies this frame's changes to `input` (see above).
  void Drain(Input& input);
  // Changes waiting for a later frame.
  std::size_t size() const { return commands_.size(); }

 private:
  struct Command {
    Kind kind;
    int fingerId;
    Vec2 position;
  };
  std::vector<Command> commands_;
  // Fingers changed by the drain under way; kept to reuse its memory.
  std::vector<int> changed_;
};

}  // namespace engine
