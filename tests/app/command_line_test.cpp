// The command line's options and its mistakes.

#include <gtest/gtest.h>

#include "app/runner/command_line.h"

namespace {

using woolisaurs::runner::ParseCommandLine;

// Feeds argument lists to ParseCommandLine and checks both kinds of answer: a filled result whose
// fields hold the given values, or an empty one with the reason in the error string. Accepted
// lists are checked field by field, refused ones by exact message in one table, and help is tried
// on a list that is refused without it.
TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  const auto c = ParseCommandLine(
      {"--headless", "--script", "-", "--seed", "42", "--data", "d", "--screen", "800x600", "--content", "c.json"},
      error);
  // A refusal must stop the test here, since the lines below dereference the result.
  ASSERT_TRUE(c) << error;
  EXPECT_TRUE(c->headless);
  EXPECT_EQ(*c->script, "-");
  EXPECT_EQ(c->seed, 42u);
  EXPECT_EQ(c->dataDir, "d");
  EXPECT_EQ(c->screenWidth, 800);
  EXPECT_EQ(c->screenHeight, 600);
  EXPECT_EQ(*c->contentFile, "c.json");
}

TEST(CommandLine, ReadsTheCameraOptions) {
  std::string error;
  const auto c = ParseCommandLine({"--camera", "demo.avi", "--camera-fov", "72.5", "--exit-at-end"}, error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(*c->camera, "demo.avi");
  EXPECT_FLOAT_EQ(c->cameraFov, 72.5f);
  EXPECT_TRUE(c->exitAtEnd);
  // An empty command line is valid and leaves the camera unset, which differs from the empty name
  // refused in the table below.
  const auto plain = ParseCommandLine({}, error);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->camera);
  EXPECT_FALSE(plain->exitAtEnd);
}

TEST(CommandLine, MistakesSayWhatIsWrong) {
  // The whole message is compared, so rewording one means changing its row. A row for one rule
  // satisfies the others it touches: --camera-fov 5 comes with --camera 0, so the range is what
  // fails, not the missing source. Long input is cut to 40 characters counted before escaping: two
  // dashes, the escape byte, [2J and 34 x.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script"}, "--script needs a file (or - for standard input)"},
      {{"--seed", "-1"}, "--seed needs a whole number >= 0, not '-1'"},
      {{"--screen", "1280x"}, "--screen needs a size WxH between 16 and 16384 pixels, e.g. 1280x720, not '1280x'"},
      {{"--benchmark-frames", "0"}, "--benchmark-frames needs a whole number > 0, not '0'"},
      {{"-x"}, "unknown option '-x' (try --help)"},
      {{"--camera"}, "--camera needs a camera (0, /dev/video0) or a video file"},
      {{"--camera", ""}, "--camera needs a camera (0, /dev/video0) or a video file, not an empty name"},
      {{"--headless", "--script", "-", "--camera", "0"}, "--camera needs the window: leave out --headless"},
      {{"--exit-at-end"}, "--exit-at-end needs --camera SOURCE"},
      {{"--camera-fov", "70"}, "--camera-fov needs --camera SOURCE"},
      {{"--camera", "0", "--camera-fov", "5"},
       "--camera-fov needs the camera's horizontal view in degrees, 20 to 150, not '5'"},
      // An empty path would fall back to the player's own folder or file.
      {{"--data", ""}, "--data needs a folder, not an empty path"},
      {{"--content", ""}, "--content needs a file, not an empty path"},
      {{"--script", ""}, "--script needs a file (or - for standard input), not an empty path"},
      // The second value would silently win.
      {{"--seed", "1", "--data", "d", "--seed", "2"}, "--seed is given twice; give it once"},
      {{"--headless", "--headless", "--script", "-"}, "--headless is given twice; give it once"},
      // Outside text in a message is short and printable.
      {{"--\x1b[2J" + std::string(5000, 'x')},
       "unknown option '--\\x1B[2J" + std::string(34, 'x') + "...' (try --help)"},
      {{"--seed", "\x07" + std::string(100, '9')},
       "--seed needs a whole number >= 0, not '\\x07" + std::string(39, '9') + "...'"},
  };
  for (const auto& [args, message] : cases) {
    // Fresh for each row, so a message left by an earlier row cannot match.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(args, error));
    EXPECT_EQ(error, message);
  }
}

// Asking for help is never a mistake, and the help names what else steers the game.
TEST(CommandLine, HelpWinsAndNamesTheEnvironment) {
  std::string error;
  // --headless without --script is refused in the table above; --help lifts that even when it
  // comes second.
  const auto c = ParseCommandLine({"--headless", "--help"}, error);
  ASSERT_TRUE(c) << error;
  EXPECT_TRUE(c->help);
  for (const char* variable : {"WOOLISAURS_ASSETS_DIR", "WOOLISAURS_DATA_DIR", "WOOLISAURS_PICTURES_DIR"}) {
    EXPECT_NE(std::string(woolisaurs::runner::Usage()).find(variable), std::string::npos) << variable;
  }
}

}  // namespace
