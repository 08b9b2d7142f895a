// The desktop build end to end: the real program plays a script in a window (SDL's
// offscreen driver, so no display is needed), saves shots, and the pictures show the
// warning first and the menu on the table after the target is found. Also the printable
// target.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/camera/target_image.h"
#include "engine/platform/png.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::optional<engine::Image> ReadPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return engine::DecodePng(bytes);
}

// Share of pixels that differ by more than a little between two same-sized pictures, in a
// rectangle given as fractions of the picture.
double Changed(const engine::Image& a, const engine::Image& b, float x0, float y0, float x1, float y1) {
  int changed = 0, total = 0;
  for (int y = static_cast<int>(y0 * a.Height()); y < static_cast<int>(y1 * a.Height()); ++y) {
    for (int x = static_cast<int>(x0 * a.Width()); x < static_cast<int>(x1 * a.Width()); ++x) {
      const auto p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48;
      ++total;
    }
  }
  return static_cast<double>(changed) / total;
}

int Colours(const engine::Image& image) {
  std::vector<std::uint32_t> seen;
  for (int y = 0; y < image.Height(); y += 7) {
    for (int x = 0; x < image.Width(); x += 7) {
      const auto p = image.GetPixel(x, y);
      seen.push_back((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
    }
  }
  std::sort(seen.begin(), seen.end());
  return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
}

TEST(DesktopSmoke, ScriptInAWindowShowsTheWarningThenTheMenuOnTheTable) {
  testing_support::TempDir dir;
  std::ofstream(dir / "smoke.script") << "frames 2\n"
                                         "shot "
                                      << (dir / "warning.png").string()
                                      << "\n"
                                         "click WarningMessage.AceptMessage\n"
                                         "frames 1\n"
                                         "shot "
                                      << (dir / "empty.png").string()
                                      << "\n"
                                         "tracking found\n"
                                         "wait 2.5\n"
                                         "shot "
                                      << (dir / "menu.png").string() << "\n";
  // The window draws through the system's OpenGL driver, whose unloaded module keeps
  // allocations the leak checker of a sanitizer build cannot attribute.
  const std::string command =
      "WOOLISAURS_OFFSCREEN=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
      std::string(WOOLISAURS_BINARY) + "' --script '" + (dir / "smoke.script").string() + "' --data '" +
      dir.Path().string() + "' >'" + (dir / "trace").string() + "' 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  std::ifstream errFile(dir / "err");
  const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 1 && err.find("cannot open a window") != std::string::npos) {
    GTEST_SKIP() << "no OpenGL here: " << err;
  }
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;

  const auto warning = ReadPng(dir / "warning.png"), empty = ReadPng(dir / "empty.png"),
             menu = ReadPng(dir / "menu.png");
  ASSERT_TRUE(warning && empty && menu);
  ASSERT_EQ(menu->Width(), 1280);
  ASSERT_EQ(menu->Height(), 720);
  for (const engine::Image* image : {&*warning, &*empty, &*menu}) EXPECT_GT(Colours(*image), 20) << "a blank picture";
  // The warning's panel covers the middle; once accepted it is gone.
  EXPECT_GT(Changed(*warning, *empty, 0.3f, 0.3f, 0.7f, 0.7f), 0.5);
  // The menu and its props stand on the middle of the table once the target is found;
  // the sky at the top stays as it was.
  EXPECT_GT(Changed(*empty, *menu, 0.3f, 0.4f, 0.7f, 0.65f), 0.3);
  EXPECT_LT(Changed(*empty, *menu, 0.0f, 0.92f, 1.0f, 1.0f), 0.02);
}

// A benchmark after a script plays the script undrawn to get there fast, yet a shot on the
// way still draws its picture (the menu on the table, not an undrawn buffer), and the
// timed frames report what they drew.
TEST(DesktopSmoke, BenchmarkAfterAScriptDrawsItsShotsAndCountsWhatItDraws) {
  testing_support::TempDir dir;
  std::ofstream(dir / "bench.script") << "click WarningMessage.AceptMessage\n"
                                         "tracking found\n"
                                         "wait 3\n"
                                         "shot "
                                      << (dir / "menu.png").string() << "\n";
  const std::string command =
      "WOOLISAURS_OFFSCREEN=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" +
      std::string(WOOLISAURS_BINARY) + "' --script '" + (dir / "bench.script").string() +
      "' --benchmark-frames 5 --data '" + dir.Path().string() + "' >'" + (dir / "out").string() + "' 2>'" +
      (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  std::ifstream errFile(dir / "err"), outFile(dir / "out");
  const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
  const std::string out((std::istreambuf_iterator<char>(outFile)), std::istreambuf_iterator<char>());
  if (WIFEXITED(raw) && WEXITSTATUS(raw) == 1 && err.find("cannot open a window") != std::string::npos) {
    GTEST_SKIP() << "no OpenGL here: " << err;
  }
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << err;
  const auto menu = ReadPng(dir / "menu.png");
  ASSERT_TRUE(menu);
  EXPECT_GT(Colours(*menu), 20) << "a blank picture";
  EXPECT_NE(out.find("frame:     mean "), std::string::npos) << out;
  const std::size_t drawn = out.find("drawn:");
  ASSERT_NE(drawn, std::string::npos) << out;
  double draws = 0, triangles = 0;
  ASSERT_EQ(std::sscanf(out.c_str() + drawn, "drawn: %lf draws %lf triangles", &draws, &triangles), 2) << out;
  EXPECT_GE(draws, 3) << "the table, the card, the menu and its screen UI";
  EXPECT_GT(triangles, 1000);
}

// Without a display SDL falls back to a driver that shows nothing; the game must say so
// and stop rather than play on unseen. The script would end a run that wrongly went on.
TEST(DesktopSmoke, RefusesAWindowNobodyCanSeeUnlessAsked) {
  testing_support::TempDir dir;
  std::ofstream(dir / "one.script") << "frames 1\n";
  for (const char* environment :
       {"SDL_VIDEODRIVER=offscreen", "SDL_VIDEODRIVER=dummy", "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY"}) {
    const std::string command = std::string("env -u WOOLISAURS_OFFSCREEN ") + environment +
                                " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + WOOLISAURS_BINARY +
                                "' --script '" + (dir / "one.script").string() + "' --data '" + dir.Path().string() +
                                "' >/dev/null 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    std::ifstream errFile(dir / "err");
    const std::string err((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << environment << ": " << err;
    EXPECT_NE(err.find("cannot open a window"), std::string::npos) << environment << ": " << err;
    EXPECT_NE(err.find("run --headless"), std::string::npos) << environment << ": " << err;
  }
}

// A session without XDG_RUNTIME_DIR (a login that sets none, su, a bare X server) and a
// machine without a sound card: the libraries under SDL once spoke first ("error:
// XDG_RUNTIME_DIR is invalid or not set", a screenful of "ALSA lib ..." lines). The first
// line is now the game's own, and ALSA says nothing.
TEST(DesktopSmoke, WithoutARuntimeFolderOrASoundCardTheGameSpeaksFirst) {
  testing_support::TempDir dir;
  std::ofstream(dir / "one.script") << "frames 2\n";
  // `unset`: env's -u options, which come before its NAME=VALUE settings.
  auto run = [&](const std::string& unset, const std::string& environment, const std::string& arguments, int* status) {
    const std::string command = "env -u XDG_RUNTIME_DIR -u SDL_AUDIODRIVER " + unset + " TMPDIR='" +
                                dir.Path().string() + "' " + environment + " ASAN_OPTIONS=detect_leaks=0 '" +
                                WOOLISAURS_BINARY + "' " + arguments + " --data '" + dir.Path().string() +
                                "' >/dev/null 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errFile(dir / "err");
    return std::string((std::istreambuf_iterator<char>(errFile)), std::istreambuf_iterator<char>());
  };
  int status = 0;
  const std::string noDisplay =
      run("-u WOOLISAURS_OFFSCREEN -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY", "", "", &status);
  EXPECT_EQ(status, 1) << noDisplay;
  EXPECT_EQ(noDisplay.rfind("woolisaurs: cannot open a window", 0), 0u) << noDisplay;

  const std::string played = run("", "WOOLISAURS_OFFSCREEN=1 SDL_VIDEODRIVER=offscreen",
                                 "--script '" + (dir / "one.script").string() + "'", &status);
  if (status == 1 && played.find("cannot open a window") != std::string::npos) {
    GTEST_SKIP() << "no OpenGL here: " << played;
  }
  EXPECT_EQ(status, 0) << played;
  EXPECT_EQ(played.find("ALSA lib"), std::string::npos) << played;
  EXPECT_EQ(played.find("XDG_RUNTIME_DIR"), std::string::npos) << played;
}

}  // namespace
