/*
 * Push appends to one list in arrival order, MergeMove rewrites a waiting move in place, and Drain
 * removes a run from the front, so the remainder is still in order for the next frame.
 */
#include "engine/input/touch_queue.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

TouchQueue::TouchQueue() {
  commands_.reserve(16);
  changed_.reserve(8);
}

void TouchQueue::Push(Kind kind, int fingerId, Vec2 position) {
  commands_.push_back(Command{kind, fingerId, position});
}

bool TouchQueue::MergeMove(int fingerId, Vec2 position) {
  for (auto it = commands_.rbegin(); it != commands_.rend(); ++it) {
    if (it->fingerId != fingerId) continue;
    // Moving past a queued begin, end or cancel would reorder the finger's changes; on false the
    // caller has to Push the move itself.
    if (it->kind != Kind::Move) return false;
    it->position = position;
    return true;
  }
  return false;
}

void TouchQueue::Drain(Input& input) {
  changed_.clear();
  std::size_t applied = 0;
  for (; applied < commands_.size(); ++applied) {
    const Command c = commands_[applied];
    // Stops rather than skips: with begin 0, move 0, begin 1 queued, only the first applies and
    // finger 1 waits too.
    if (std::find(changed_.begin(), changed_.end(), c.fingerId) != changed_.end()) break;
    changed_.push_back(c.fingerId);
    switch (c.kind) {
      case Kind::Begin:
        input.BeginTouch(c.fingerId, c.position);
        break;
      case Kind::Move:
        input.MoveTouch(c.fingerId, c.position);
        break;
      case Kind::End:
        input.EndTouch(c.fingerId);
        break;
      case Kind::Cancel:
        input.CancelTouch(c.fingerId);
        break;
    }
  }
  commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace engine
