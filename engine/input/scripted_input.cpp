#include "engine/input/scripted_input.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"

namespace engine {

void ScriptedInput::TouchBegin(float x, float y, int fingerId) {
  queue_.push_back({Kind::Begin, fingerId, Vec2(x, y)});
}
void ScriptedInput::TouchMove(float x, float y, int fingerId) {
  queue_.push_back({Kind::Move, fingerId, Vec2(x, y)});
}
void ScriptedInput::TouchEnd(int fingerId) { queue_.push_back({Kind::End, fingerId, Vec2(0.0f)}); }
void ScriptedInput::TouchCancel(int fingerId) {
  queue_.push_back({Kind::Cancel, fingerId, Vec2(0.0f)});
}

void ScriptedInput::Sample(Input& input) {
  std::vector<int> changed;
  while (!queue_.empty()) {
    const Command c = queue_.front();
    if (std::find(changed.begin(), changed.end(), c.fingerId) != changed.end()) break;
    queue_.pop_front();
    changed.push_back(c.fingerId);
    switch (c.kind) {
      case Kind::Begin: input.BeginTouch(c.fingerId, c.position); break;
      case Kind::Move: input.MoveTouch(c.fingerId, c.position); break;
      case Kind::End: input.EndTouch(c.fingerId); break;
      case Kind::Cancel: input.CancelTouch(c.fingerId); break;
    }
  }
}

}  // namespace engine
