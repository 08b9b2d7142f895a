// Frame-time statistics of the developer overlay.
#include "engine/desktop/frame_time_stats.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimeStats, MeanAndPercentileOverTheWindow) {
  struct Case {
    const char* name;
    int normalFrames;  // of 10 ms
    int hitches;       // of 50 ms
    double mean;
    double p99;
  };
  // With 99 frames of 10 ms and one of 50, the mean is (990 + 50) / 100 = 10.4 and the 99th
  // smallest sample is still 10; a second hitch makes that sample 50.
  const Case cases[] = {
      {"steady", 100, 0, 10.0, 10.0},
      {"one hitch in a hundred hides under p99", 99, 1, 10.4, 10.0},
      {"two hitches in a hundred show", 98, 2, 10.8, 50.0},
  };
  for (const Case& c : cases) {
    // Add takes seconds. The window holds exactly the 100 frames of a case, so none drops out.
    FrameTimeStats stats(100);
    for (int i = 0; i < c.normalFrames; ++i) stats.Add(0.010);
    for (int i = 0; i < c.hitches; ++i) stats.Add(0.050);
    EXPECT_NEAR(stats.meanMilliseconds(), c.mean, 1e-9) << c.name;
    EXPECT_NEAR(stats.percentileMilliseconds(99.0), c.p99, 1e-9) << c.name;
  }
  // With no samples both figures must be 0, not NaN.
  const FrameTimeStats empty;
  EXPECT_EQ(empty.meanMilliseconds(), 0.0);
  EXPECT_EQ(empty.percentileMilliseconds(99.0), 0.0);
}

TEST(FrameTimeStats, WindowForgetsOldFramesButTheCounterDoesNot) {
  FrameTimeStats stats(4);
  stats.Add(1.0);  // soon out of the window
  for (int i = 0; i < 4; ++i) stats.Add(0.020);
  EXPECT_EQ(stats.frameCount(), 5);
  EXPECT_EQ(stats.sampleCount(), 4u);
  EXPECT_NEAR(stats.meanMilliseconds(), 20.0, 1e-9);
  // The 100th percentile is the largest sample kept, so a lingering first frame would read 1000
  // here.
  EXPECT_NEAR(stats.percentileMilliseconds(100.0), 20.0, 1e-9);
  const std::vector<std::string> lines = stats.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "frame 5");
  // The rate comes from the mean: 1000 / 20 = 50.
  EXPECT_EQ(lines[1], "mean 20.00 ms (50.0 fps)");
  EXPECT_EQ(lines[2], "p99  20.00 ms");
}

}  // namespace
}  // namespace engine
