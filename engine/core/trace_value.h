#pragma once
// Values as the trace sees them: event payloads, settings and the like are turned into
// these so a front end (the headless runner's JSON trace) can print them without
// knowing the game's types.

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The scene path of an object ("Root/Child/Leaf"), printed as a string.
struct ObjectPath {
  std::string path;
};

using TraceValue =
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, std::vector<std::int64_t>, ObjectPath>;

// Path of a component's object, or null.
TraceValue ComponentTraceValue(const Component* component);
TraceValue ObjectTraceValue(const GameObject* object);

// Converts one payload value. Pointers to components need the complete type where the
// conversion is instantiated, which is where the owner raises its channel.
template <class T>
TraceValue ToTraceValue(const T& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return v;
  } else if constexpr (std::is_enum_v<U>) {
    return static_cast<std::int64_t>(v);
  } else if constexpr (std::is_integral_v<U>) {
    return static_cast<std::int64_t>(v);
  } else if constexpr (std::is_floating_point_v<U>) {
    return static_cast<double>(v);
  } else if constexpr (std::is_convertible_v<const U&, std::string>) {
    return std::string(v);
  } else if constexpr (std::is_pointer_v<U>) {
    using P = std::remove_cv_t<std::remove_pointer_t<U>>;
    static_assert(sizeof(P) > 0, "include the payload's definition where the channel is raised");
    if constexpr (std::is_base_of_v<GameObject, P> || std::is_same_v<GameObject, P>) {
      return ObjectTraceValue(v);
    } else {
      static_assert(std::is_base_of_v<Component, P>, "trace: unsupported pointer payload");
      return ComponentTraceValue(v);
    }
  } else {
    // Sequences of integers (the only array payload the game has).
    std::vector<std::int64_t> out;
    for (const auto& e : v) out.push_back(static_cast<std::int64_t>(e));
    return out;
  }
}

}  // namespace engine
