// The camera module: a run that uses no camera loads none of OpenCV (the program does not
// link it, and the dynamic loader's own log shows it never opened it), a run that does
// finds the module beside the program, in the build tree and installed, and a missing or
// broken module is one line on the console while the game plays on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/camera/camera_module.h"
#include "app/camera/target_image.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

// A build that links the camera tracking in has no module to test.
#ifdef WOOL_AR_MODULE

namespace fs = std::filesystem;

constexpr const char* kEnv = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ";
constexpr const char* kWindowEnv = "WOOLISAURS_OFFSCREEN=1 SDL_VIDEODRIVER=offscreen ";

std::string Quoted(const fs::path& p) { return std::string{"'"}.append(p.string()) + "'"; }

bool NoWindow(const testing_support::ProgramRun& run) {
  return run.status == 1 && run.err.find("cannot open a window") != std::string::npos;
}

// The program alone in a folder of its own, without the files the build puts beside it.
fs::path LoneProgram(const testing_support::TempDir& dir) {
  fs::create_directories(dir / "bin");
  const fs::path program = dir / "bin" / "woolisaurs";
  std::error_code error;
  fs::create_hard_link(WOOLISAURS_BINARY, program, error);
  if (error) fs::copy_file(WOOLISAURS_BINARY, program);
  return program;
}

TEST(CameraModule, RunsWithoutACameraLoadNoneOfOpenCv) {
  testing_support::TempDir dir;
  const testing_support::ProgramRun linked =
      testing_support::RunCaptured("ldd " + Quoted(WOOLISAURS_BINARY), dir.Path());
  ASSERT_EQ(linked.status, 0);
  EXPECT_EQ(linked.out.find("libopencv"), std::string::npos) << linked.out;

  testing_support::WriteWholeFile(dir / "one.script", "wait 0.02\n");
  struct Case {
    const char* name;
    std::string env;
    std::string args;
    bool loadsOpenCv;
  };
  const Case cases[] = {
      {"bare start", "", "--help", false},
      {"headless", "", "--headless --script " + Quoted(dir / "one.script"), false},
      {"window", kWindowEnv, "--script " + Quoted(dir / "one.script"), false},
      // The check sees OpenCV when it is there: writing the target opens the module.
      {"write the target", "", "--write-target " + Quoted(dir / "target.png"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir / c.name;
    fs::create_directories(data);
    const testing_support::ProgramRun run =
        testing_support::RunCaptured(std::string{kEnv}.append(c.env) + "LD_DEBUG=libs " + Quoted(WOOLISAURS_BINARY) +
                                         " " + c.args + " --data " + Quoted(data),
                                     data);
    if (NoWindow(run)) continue;  // no OpenGL here: the other runs still count
    EXPECT_EQ(run.status, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    ASSERT_NE(run.err.find("calling init"), std::string::npos) << "the loader's log is not on";
    EXPECT_EQ(run.err.find("libopencv_core") != std::string::npos, c.loadsOpenCv);
    EXPECT_EQ(run.err.find(woolisaurs::desktop::kCameraModuleFile) != std::string::npos, c.loadsOpenCv);
  }
}

// Without its module (or with a file in its place that is not one) the program says so in
// one line: writing the target fails, and a camera run plays on with the simulated
// tracker, its card plain since the card's picture is missing too.
TEST(CameraModule, AMissingOrBrokenModuleIsOneLineAndTheGamePlaysOn) {
  struct Case {
    const char* name;
    const char* moduleBytes;  // null: no file
    const char* says;
  };
  const Case cases[] = {
      {"missing", nullptr, "the camera module is missing (no "},
      {"not a shared object", "not a module\n", "cannot load the camera module "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const fs::path program = LoneProgram(dir);
    if (c.moduleBytes)
      testing_support::WriteWholeFile(dir / "bin" / woolisaurs::desktop::kCameraModuleFile, c.moduleBytes);

    const testing_support::ProgramRun write = testing_support::RunCaptured(
        std::string{kEnv} + Quoted(program) + " --write-target " + Quoted(dir / "target.png"), dir.Path());
    EXPECT_EQ(write.status, 1);
    EXPECT_EQ(write.err.rfind(std::string{"woolisaurs: "} + c.says, 0), 0u) << write.err;
    EXPECT_EQ(std::count(write.err.begin(), write.err.end(), '\n'), 1) << write.err;
    EXPECT_FALSE(fs::exists(dir / "target.png"));

    testing_support::WriteWholeFile(dir / "run.script", "tracking found\nframes 2\n");
    const testing_support::ProgramRun play =
        testing_support::RunCaptured(std::string{kEnv} + kWindowEnv + Quoted(program) + " --camera 0 --script " +
                                         Quoted(dir / "run.script") + " --data " + Quoted(dir.Path()),
                                     dir.Path());
    if (NoWindow(play)) GTEST_SKIP() << "no OpenGL here: " << play.err;
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_NE(play.err.find(std::string{"woolisaurs: "} + c.says), std::string::npos) << play.err;
    EXPECT_NE(play.err.find("; playing with the simulated tracker\n"), std::string::npos) << play.err;
    EXPECT_NE(play.err.find("the printed card's picture is missing"), std::string::npos) << play.err;
  }
}

// Installed (the program in bin/, its files in lib/woolisaurs/), the program finds its
// module and its card's picture.
TEST(CameraModule, AnInstalledGameFindsItsFiles) {
  testing_support::TempDir dir;
  const testing_support::ProgramRun install = testing_support::RunCaptured(
      Quoted(WOOLISAURS_CMAKE) + " --install " + Quoted(WOOLISAURS_BUILD_DIR) + " --prefix " + Quoted(dir / "usr"),
      dir.Path());
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const fs::path program = dir / "usr" / "bin" / "woolisaurs";
  EXPECT_TRUE(fs::exists(dir / "usr" / "lib" / "woolisaurs" / woolisaurs::desktop::kCameraModuleFile));
  EXPECT_TRUE(fs::exists(dir / "usr" / "lib" / "woolisaurs" / woolisaurs::desktop::kCardPictureFile));

  const testing_support::ProgramRun write = testing_support::RunCaptured(
      std::string{kEnv} + Quoted(program) + " --write-target " + Quoted(dir / "target.png"), dir.Path());
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_TRUE(fs::exists(dir / "target.png"));

  testing_support::WriteWholeFile(dir / "run.script", "frames 2\n");
  const testing_support::ProgramRun play =
      testing_support::RunCaptured(std::string{kEnv} + kWindowEnv + Quoted(program) + " --script " +
                                       Quoted(dir / "run.script") + " --data " + Quoted(dir.Path()),
                                   dir.Path());
  if (NoWindow(play)) GTEST_SKIP() << "no OpenGL here: " << play.err;
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.err, "");
}

#endif

}  // namespace
