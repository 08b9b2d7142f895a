#include "app/runner/command_line.h"

#include <charconv>

#include "engine/platform/file_io.h"

namespace woolisaurs::runner {

namespace {

template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

const char* Usage() {
  return "usage: woolisaurs [options]            play in a window\n"
         "       woolisaurs --headless --script FILE [options]\n"
         "options:\n"
         "  --script FILE        play a scenario script (FILE '-' is standard input); trace on stdout\n"
         "  --seed N             seed of every random draw (default 1)\n"
         "  --data DIR           folder for this run's settings and pictures (default: your usual folders)\n"
         "  --screen WxH         screen size in pixels (default 1280x720)\n"
         "  --content FILE       use FILE instead of assets/shell.json\n"
         "  --write-target FILE  write the printable target image as PNG and exit\n"
         "  --benchmark-frames N run N frames, print frame times and exit\n"
         "  --camera SOURCE      real AR: track the printed target in a camera (an index such as 0, or\n"
         "                       a device such as /dev/video0) or in a video file; window only\n"
         "  --camera-fov DEG     the camera's horizontal field of view in degrees (default 60)\n"
         "  --exit-at-end        with --camera: end when the video ends or the camera stops\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  bool cameraFovGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--script") {
      const std::string* v = value("a file (or - for standard input)");
      if (!v) return std::nullopt;
      c.script = *v;
    } else if (a == "--seed") {
      const std::string* v = value("a whole number");
      if (!v) return std::nullopt;
      if (!ParseWhole(*v, c.seed)) {
        error = "--seed needs a whole number >= 0, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--data") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      c.dataDir = *v;
    } else if (a == "--screen") {
      const std::string* v = value("a size WxH, e.g. 1280x720");
      if (!v) return std::nullopt;
      const auto x = v->find('x');
      if (x == std::string::npos || !ParseWhole(v->substr(0, x), c.screenWidth) ||
          !ParseWhole(v->substr(x + 1), c.screenHeight) || c.screenWidth < 16 || c.screenHeight < 16 ||
          c.screenWidth > 16384 || c.screenHeight > 16384) {
        error = "--screen needs a size WxH between 16 and 16384 pixels, e.g. 1280x720, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--content") {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      c.contentFile = *v;
    } else if (a == "--write-target") {
      const std::string* v = value("a PNG file");
      if (!v) return std::nullopt;
      c.writeTarget = *v;
    } else if (a == "--benchmark-frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      int n = 0;
      if (!ParseWhole(*v, n) || n <= 0) {
        error = "--benchmark-frames needs a whole number > 0, not '" + *v + "'";
        return std::nullopt;
      }
      c.benchmarkFrames = n;
    } else if (a == "--camera") {
      const std::string* v = value("a camera (0, /dev/video0) or a video file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--camera needs a camera (0, /dev/video0) or a video file, not an empty name";
        return std::nullopt;
      }
      c.camera = *v;
    } else if (a == "--camera-fov") {
      const std::string* v = value("degrees");
      if (!v) return std::nullopt;
      float degrees = 0.0f;
      if (!ParseWhole(*v, degrees) || !(degrees >= 20.0f && degrees <= 150.0f)) {
        error = "--camera-fov needs the camera's horizontal view in degrees, 20 to 150, not '" + *v + "'";
        return std::nullopt;
      }
      c.cameraFov = degrees;
      cameraFovGiven = true;
    } else if (a == "--exit-at-end") {
      c.exitAtEnd = true;
    } else {
      error = "unknown option '" + a + "' (try --help)";
      return std::nullopt;
    }
  }
  if (c.headless && !c.script) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  if (c.headless && c.camera) {
    error = "--camera needs the window: leave out --headless";
    return std::nullopt;
  }
  if (!c.camera && (c.exitAtEnd || cameraFovGiven)) {
    error = std::string(c.exitAtEnd ? "--exit-at-end" : "--camera-fov") + " needs --camera SOURCE";
    return std::nullopt;
  }
  return c;
}

std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (const std::error_code e = engine::ReadFileBytes(file, bytes, kMaxScriptBytes)) {
    error = "cannot read the script '" + file + "': " + engine::DescribeReadError(e, kMaxScriptBytes);
    return std::nullopt;
  }
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace woolisaurs::runner
