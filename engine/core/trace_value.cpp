/*
 * Names components and objects by scene path for the trace, and keeps the event observer.
 */
#include "engine/core/trace_value.h"

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

TraceValue ComponentTraceValue(const Component* component) {
  if (!component || !component->gameObject()) return nullptr;
  return ObjectPath{component->gameObject()->Path()};
}

TraceValue ObjectTraceValue(const GameObject* object) {
  if (!object) return nullptr;
  return ObjectPath{object->Path()};
}

namespace {
// One slot for the whole process: a new observer replaces the last, and null leaves none.
EventObserver g_observer = nullptr;
}  // namespace

void SetEventObserver(EventObserver observer) { g_observer = observer; }
EventObserver GetEventObserver() { return g_observer; }

}  // namespace engine
