/*
 * Turns each report from a run into one JSON object on its own line. The report methods start from
 * Stamped, add their fields and pass the result to Write; Error builds its own line without the
 * clock. Ordered JSON keeps insertion order, which puts the frame number first. Stream and clock
 * are held by reference and must outlive the Trace.
 */
#include "app/runner/trace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/time.h"

namespace woolisaurs::runner {

// Prints the value and reads the text back, so the JSON writer gets the double nearest to the
// short form: 0.1f comes in as 0.10000000149 and leaves as 0.1.
nlohmann::ordered_json TraceNumber(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  const double r = std::strtod(buf, nullptr);
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

namespace {

nlohmann::ordered_json ToJson(const engine::TraceValue& v) {
  return std::visit(
      [](const auto& x) -> nlohmann::ordered_json {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          return nullptr;
        } else if constexpr (std::is_same_v<T, double>) {
          return TraceNumber(x);
        } else if constexpr (std::is_same_v<T, engine::ObjectPath>) {
          return x.path;
        } else {
          return x;
        }
      },
      v);
}

}  // namespace

Trace::Trace(std::ostream& out, const engine::Time& time) : out_(out), time_(time) {}

nlohmann::ordered_json Trace::Stamped() const {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["f"] = time_.frameCount;
  line["t"] = TraceNumber(time_.time);
  return line;
}

// The -1 asks dump for compact output, and a newline inside a string is escaped, so a record
// cannot spread over two lines.
void Trace::Write(const nlohmann::ordered_json& line) {
  // Replacement of invalid UTF-8 keeps one bad string from ending the run.
  out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Trace::Event(std::string_view channel, std::span<const engine::TraceValue> args) {
  nlohmann::ordered_json line = Stamped();
  line["event"] = channel;
  // An explicit array, so an event without arguments gives [] and not null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& a : args) list.push_back(ToJson(a));
  line["args"] = std::move(list);
  Write(line);
}

void Trace::Say(std::string_view phrase) {
  nlohmann::ordered_json line = Stamped();
  line["say"] = phrase;
  Write(line);
}

void Trace::Log(std::string_view text) {
  nlohmann::ordered_json line = Stamped();
  line["log"] = text;
  Write(line);
}

void Trace::Setting(std::string_view key, const nlohmann::ordered_json& value) {
  nlohmann::ordered_json line = Stamped();
  line["setting"] = key;
  line["value"] = value;
  Write(line);
}

void Trace::Picture(std::string_view albumPath, int width, int height) {
  nlohmann::ordered_json line = Stamped();
  line["picture"] = albumPath;
  line["w"] = width;
  line["h"] = height;
  Write(line);
}

void Trace::Anim(std::string_view objectPath, std::string_view kind, std::string_view name) {
  nlohmann::ordered_json line = Stamped();
  line["anim"] = objectPath;
  line[std::string(kind)] = name;
  Write(line);
}

// Fields are assigned by key after the stamp, so one named "f" or "t" would overwrite it.
void Trace::Line(nlohmann::ordered_json fields) {
  nlohmann::ordered_json line = Stamped();
  for (auto& [k, v] : fields.items()) line[k] = std::move(v);
  Write(line);
}

void Trace::Error(std::string_view message) {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["f"] = time_.frameCount;
  line["error"] = message;
  Write(line);
  // Pushes out the error and the buffered lines before it, since the run stops here.
  out_.flush();
}

}  // namespace woolisaurs::runner
