/*
 * Turns scripted calls into queued touch changes that reach Input only when Sample drains the
 * queue, so a call made between frames has no effect until then.
 */
#include "engine/input/scripted_input.h"

namespace engine {

void ScriptedInput::TouchBegin(float x, float y, int fingerId) {
  queue_.Push(TouchQueue::Kind::Begin, fingerId, Vec2(x, y));
}
void ScriptedInput::TouchMove(float x, float y, int fingerId) {
  queue_.Push(TouchQueue::Kind::Move, fingerId, Vec2(x, y));
}
void ScriptedInput::TouchEnd(int fingerId) { queue_.Push(TouchQueue::Kind::End, fingerId); }
void ScriptedInput::TouchCancel(int fingerId) { queue_.Push(TouchQueue::Kind::Cancel, fingerId); }

void ScriptedInput::Sample(Input& input) { queue_.Drain(input); }

}  // namespace engine
