#pragma once
// A scene stepped by fixed 1/60 s frames, and a recorder that logs what happened, so that
// a test states what must have happened rather than how.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace testing_support {

inline constexpr float kFrame = 1.0f / 60.0f;

// Shared log of "who:what" lines, in the order they happened.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  void Clear() { lines.clear(); }
};

class SceneFixture : public ::testing::Test {
 protected:
  // Declared before the scene: hooks that run at teardown may still write to it.
  Journal journal;
  engine::Scene scene;

  // Advances n frames of 1/60 s.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick(kFrame);
  }
  // Advances round(seconds * 60) frames.
  void RunSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

// Runs a function from its OnEnable: game code that acts on a sibling as its object comes
// alive (starts a sound, drives an animator).
class OnEnableCall : public engine::Component {
 public:
  explicit OnEnableCall(std::function<void()> call) : call_(std::move(call)) {}
  void OnEnable() override { call_(); }

 private:
  std::function<void()> call_;
};

}  // namespace testing_support
