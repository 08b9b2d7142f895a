#pragma once
// Trace: the JSON-lines record of a scripted run. Every line is one object that begins
// with the frame number "f" and (except errors) the game clock "t" in seconds:
//   {"f":12,"t":0.2,"event":"GameManager.OnGameOpenedEvent","args":[1]}
//   {"f":12,"t":0.2,"say":"¡Hola!"}            {"f":12,"t":0.2,"log":"tracking lost"}
//   {"f":12,"t":0.2,"setting":"key","value":"false"}
//   {"f":12,"t":0.2,"picture":"Woolisaurs/x.png","w":1280,"h":720}
//   {"f":12,"t":0.2,"anim":"ImageTarget/Menu","trigger":"Dismiss"}   (or "state")
//   {"f":12,"t":0.2,"object":"Canvas/PauseButton","active":true,"self":true,"pos":[0,0,0]}
//   {"f":12,"error":"line 3: ..."}
// Numbers are printed with at most 6 significant digits, so two runs of one build give the
// same bytes; a number that is not finite is the string "inf", "-inf" or "nan".

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/trace_value.h"

namespace engine {
struct Time;
}  // namespace engine

namespace woolisaurs::runner {

class Trace {
 public:
  // Writes to `out`; `time` is the scene clock the lines are stamped with.
  Trace(std::ostream& out, const engine::Time& time);

  void Event(std::string_view channel, std::span<const engine::TraceValue> args);
  void Say(std::string_view phrase);
  void Log(std::string_view line);
  void Setting(std::string_view key, const nlohmann::ordered_json& value);
  void Picture(std::string_view albumPath, int width, int height);
  void Anim(std::string_view objectPath, std::string_view kind, std::string_view name);
  // One line with the stamp and the given fields (a dump line).
  void Line(nlohmann::ordered_json fields);
  void Error(std::string_view message);

 private:
  nlohmann::ordered_json Stamped() const;
  void Write(const nlohmann::ordered_json& line);

  std::ostream& out_;
  const engine::Time& time_;
};

// A number rounded to 6 significant digits, so the trace does not depend on the last bits;
// JSON has no infinity or NaN, so those are the strings "inf", "-inf" and "nan".
nlohmann::ordered_json TraceNumber(double v);

}  // namespace woolisaurs::runner
