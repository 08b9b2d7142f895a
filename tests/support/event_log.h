#pragma once
// A recorder of every event raised while it is installed, one line per raise, so that a
// test states which channels fired with which payloads, in order.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/trace_value.h"

namespace testing_support {

// How a log writes the payload values some suites do not compare.
struct EventLogStyle {
  // Written in place of every double: times and distances depend on float steps, so tests
  // check them through what the game shows, not through the payload.
  std::string doubleMark = "?";
  // Texts verbatim and integer arrays as [a b c]; when off, both are written as "?".
  bool spellTextAndArrays = false;
};

// Every raise as "Channel(arg,arg)": null, true/false, integers in decimal, objects by the
// last name of their path. One log is installed at a time (the event observer is global).
class EventLog {
 public:
  explicit EventLog(EventLogStyle style = {}) : style_(std::move(style)) {
    current() = this;
    engine::SetEventObserver(&Observe);
  }
  ~EventLog() {
    engine::SetEventObserver(nullptr);
    current() = nullptr;
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  std::vector<std::string> lines;
  // The lines of one channel ("Rock.OnRockDestroyedEvent"), in order.
  std::vector<std::string> Of(std::string_view channel) const {
    std::vector<std::string> out;
    for (const std::string& l : lines) {
      if (l.starts_with(std::string(channel) + "(")) out.push_back(l);
    }
    return out;
  }
  int Count(std::string_view channel) const { return static_cast<int>(Of(channel).size()); }
  void Clear() { lines.clear(); }

 private:
  static EventLog*& current() {
    static EventLog* log = nullptr;
    return log;
  }
  static void Observe(std::string_view channel, std::span<const engine::TraceValue> args) {
    EventLog* log = current();
    if (!log) return;
    const EventLogStyle& style = log->style_;
    std::string line = std::string(channel) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i) line += ",";
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
              line += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
              line += v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
              line += std::to_string(v);
            } else if constexpr (std::is_same_v<T, double>) {
              line += style.doubleMark;
            } else if constexpr (std::is_same_v<T, engine::ObjectPath>) {
              line += v.path.substr(v.path.find_last_of('/') + 1);
            } else if (!style.spellTextAndArrays) {
              line += "?";
            } else if constexpr (std::is_same_v<T, std::vector<std::int64_t>>) {
              line += "[";
              // Appended piece by piece: a literal added in front of a temporary string trips
              // GCC 12's false -Wrestrict at -O3.
              for (std::size_t k = 0; k < v.size(); ++k) {
                if (k) line += ' ';
                line += std::to_string(v[k]);
              }
              line += "]";
            } else {
              line += v;
            }
          },
          args[i]);
    }
    log->lines.push_back(line + ")");
  }

  EventLogStyle style_;
};

}  // namespace testing_support
