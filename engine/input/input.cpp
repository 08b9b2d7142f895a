/*
 * Keeps the list of current touches and lets a finger change at most once between two samples.
 * SampleInput drops finished touches, ages the rest, forgets which fingers changed, then passes
 * itself to the source, which calls back into the feed methods. Moves, ends and cancels go through
 * Changeable, which refuses or claims the finger; a begin claims it directly. A refused change is
 * dropped, not kept for later.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

}  // namespace

Input::Input(std::unique_ptr<InputSource> source) : source_(std::move(source)) {}

void Input::SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }

const Touch& Input::GetTouch(int index) const {
  assert(index >= 0 && index < touchCount() && "GetTouch index outside 0..touchCount()-1");
  // Static because the result is a reference: with asserts compiled out, a bad index still gets a
  // valid object, finger -1 and Canceled.
  static const Touch kNone{-1, TouchPhase::Canceled, Vec2(0.0f), Vec2(0.0f)};
  if (index < 0 || index >= touchCount()) return kNone;
  return touches_[static_cast<std::size_t>(index)];
}

void Input::SampleInput() {
  // Must come before the phases are reset, or an ended touch would turn Stationary and stay in the
  // list.
  std::erase_if(touches_, Finished);
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  changedThisFrame_.clear();
  if (source_) source_->Sample(*this);
}

Touch* Input::Changeable(int fingerId, const char* what) {
  static bool warned = false;
  if (std::find(changedThisFrame_.begin(), changedThisFrame_.end(), fingerId) != changedThisFrame_.end()) {
    Log::WarnOnce(warned, std::string("Input::") + what + " for finger " + std::to_string(fingerId) +
                              " ignored: it already changed this frame; report one change per finger per frame");
    return nullptr;
  }
  auto it =
      std::find_if(touches_.begin(), touches_.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  if (it == touches_.end()) {
    Log::WarnOnce(warned, std::string("Input::") + what + " for finger " + std::to_string(fingerId) +
                              " ignored: that finger is not down; begin the touch first");
    return nullptr;
  }
  // Claims the finger before the caller writes its change. The returned pointer goes stale once
  // touches_ grows or shrinks, so use it at once.
  changedThisFrame_.push_back(fingerId);
  return &*it;
}

void Input::BeginTouch(int fingerId, Vec2 position) {
  // A finger that ended this frame is still listed, so its id cannot begin again until the next
  // sample.
  const bool down =
      std::any_of(touches_.begin(), touches_.end(), [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  if (down) {
    static bool warned = false;
    Log::WarnOnce(warned, "Input::BeginTouch for finger " + std::to_string(fingerId) +
                              " ignored: that finger is already down; end its touch first");
    return;
  }
  touches_.push_back(Touch{fingerId, TouchPhase::Began, position, Vec2(0.0f)});
  changedThisFrame_.push_back(fingerId);
}

void Input::MoveTouch(int fingerId, Vec2 position) {
  Touch* t = Changeable(fingerId, "MoveTouch");
  if (!t) return;
  // Taken before position is overwritten: from (10, 20) to (13, 20) gives (3, 0) and Moved.
  t->deltaPosition = position - t->position;
  t->position = position;
  t->phase = t->deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::EndTouch(int fingerId) {
  if (Touch* t = Changeable(fingerId, "EndTouch")) t->phase = TouchPhase::Ended;
}

void Input::CancelTouch(int fingerId) {
  if (Touch* t = Changeable(fingerId, "CancelTouch")) t->phase = TouchPhase::Canceled;
}

}  // namespace engine
