#pragma once
// The scenario scripts of tests/scenarios as the tests play them: in-process, as the
// headless runner does (pictures drawn off-screen when asked for), each checked against the
// expectations written in the script itself:
//   #> {json}          a trace line holding these fields comes next (after the last match)
//   #> {json}  !absent no line after the last match holds these fields
//   #status N          the run ends with status N (default 0)
// Scripts that ask for a picture (`shot`, the Museum's shutter) open an OpenGL context, so
// they run in a suite of their own (runner_drawing_tests), where the leak checker is off for
// the driver's sake; the others in runner_tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/offscreen_rendering.h"
#include "app/runner/script_runner.h"
#include "game/game_world.h"
#include "tests/shell/shell_fixture.h"

namespace scenario_test {

namespace fs = std::filesystem;
using nlohmann::json;

struct Expectation {
  int scriptLine;
  json fields;
  bool absent;
};

struct Scenario {
  std::string text;
  std::vector<Expectation> expectations;
  int status = 0;
};

inline Scenario Load(const fs::path& file) {
  std::ifstream in(file);
  Scenario s;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    s.text += line + "\n";
    if (line.starts_with("#status ")) s.status = std::stoi(line.substr(8));
    if (!line.starts_with("#> ")) continue;
    std::string body = line.substr(3);
    const bool absent = body.find("!absent") != std::string::npos;
    if (absent) body = body.substr(0, body.find("!absent"));
    s.expectations.push_back({number, json::parse(body), absent});
  }
  return s;
}

inline bool Holds(const json& line, const json& fields) {
  for (const auto& [k, v] : fields.items()) {
    if (!line.contains(k) || line[k] != v) return false;
  }
  return true;
}

struct Played {
  int status;
  std::string trace;
};

// As the headless runner plays it: pictures (the Museum's, `shot`) drawn off-screen.
inline Played Play(const std::string& script, const fs::path& data) {
  woolisaurs::desktop::OffscreenRendering drawing;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data;
  drawing.Install(options);
  woolisaurs::GameWorld world(std::move(options));
  drawing.FollowClock(world);
  std::ostringstream out;
  woolisaurs::runner::ScriptRunner runner(world, out, drawing.Hooks());
  std::istringstream in(script);
  const int status = runner.Run(in);
  return {status, out.str()};
}

// A script that asks for a picture.
inline bool Draws(const std::string& text) {
  for (const char* asks : {"\nshot ", "OnTakeScreenShotClick", "CaptureScreenshot"}) {
    if (("\n" + text).find(asks) != std::string::npos) return true;
  }
  return false;
}

// The scripts of tests/scenarios that draw (`drawing`) or that do not, sorted.
inline std::vector<std::string> Scripts(bool drawing) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(WOOLISAURS_SCENARIO_DIR)) {
    if (e.path().extension() != ".script") continue;
    std::ifstream in(e.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (Draws(text) == drawing) names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Plays the script `name` and checks its trace against its expectations.
inline void CheckScript(const std::string& name) {
  const Scenario s = Load(fs::path(WOOLISAURS_SCENARIO_DIR) / (name + ".script"));
  shell_test::TempDir data;
  const Played run = Play(s.text, data.Path());
  EXPECT_EQ(run.status, s.status) << run.trace;

  std::vector<json> lines;
  std::istringstream in(run.trace);
  for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
  std::size_t next = 0;
  for (const Expectation& e : s.expectations) {
    if (e.absent) {
      for (std::size_t i = next; i < lines.size(); ++i) {
        EXPECT_FALSE(Holds(lines[i], e.fields)) << "script line " << e.scriptLine << ": unexpected " << lines[i].dump();
      }
      continue;
    }
    std::size_t i = next;
    while (i < lines.size() && !Holds(lines[i], e.fields)) ++i;
    if (i == lines.size()) {
      ADD_FAILURE() << "script line " << e.scriptLine << ": no line with " << e.fields.dump() << " after trace line "
                    << next << "\n"
                    << run.trace;
      return;
    }
    next = i + 1;
  }
}


}  // namespace scenario_test
