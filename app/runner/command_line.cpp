/*
 * Turns the program's arguments into a CommandLine and reads the scenario script that it may name.
 * ParseCommandLine walks the arguments once, checking each value as it is taken, and tests the
 * rules between options only after the walk, so the order of options does not matter. The two
 * script readers share one size limit and one style of message, for a named file and for an open
 * descriptor. Failures come back as nullopt with the error text set, and nothing is printed here.
 */
#include "app/runner/command_line.h"

#include <cerrno>
#include <charconv>
#include <set>

#include <unistd.h>

#include "engine/core/number_text.h"
#include "game/game_world.h"
#include "engine/platform/file_io.h"
#include "engine/platform/outside_text.h"

namespace woolisaurs::runner {

namespace {

// Succeeds only if the number uses up the whole string: "12x" stops at the x and is refused. The
// output may already have changed on failure, so callers give up instead of carrying on with it.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  auto [ptr, ec] = engine::FromChars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// An argument as a message shows it: between single quotes, printable, cut to a preview.
// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for a literal in front of a
// temporary.
std::string Shown(std::string_view argument) {
  std::string out(1, '\'');
  out.append(engine::PrintablePreview(argument)).push_back('\'');
  return out;
}

}  // namespace

// The defaults quoted here (seed 1, 1280x720, 60 degrees) repeat the initial values in
// CommandLine, and the limits and option names repeat the parser's; change them together.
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
         "  --benchmark-frames N run N frames (after a --script: from where it ends), print frame\n"
         "                       times and exit; window only\n"
         "  --camera SOURCE      real AR: track the printed target in a camera (an index such as 0, or\n"
         "                       a device such as /dev/video0) or in a video file; window only\n"
         "  --camera-fov DEG     the camera's horizontal field of view in degrees (default 60)\n"
         "  --exit-at-end        with --camera: end when the video ends or the camera stops\n"
         "  --help               print this and exit\n"
         "Each option is given at most once.\n"
         "environment:\n"
         "  WOOLISAURS_ASSETS_DIR    the content folder (default: the game's own assets)\n"
         "  WOOLISAURS_DATA_DIR      the settings folder when --data is not given\n"
         "                           (default: $XDG_DATA_HOME/woolisaurs or ~/.local/share/woolisaurs)\n"
         "  WOOLISAURS_PICTURES_DIR  the pictures folder when --data is not given\n"
         "                           (default: $XDG_PICTURES_DIR or ~/Pictures)\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  // A second value of an option would silently replace the first: a script that sets
  // --data twice would write where its author did not look.
  std::set<std::string> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A new option has to be added both here and to the chain of branches below. That chain has no
    // final else, so a name listed only here would be accepted and do nothing.
    const bool known = a == "--help" || a == "-h" || a == "--headless" || a == "--script" || a == "--seed" ||
                       a == "--data" || a == "--screen" || a == "--content" || a == "--write-target" ||
                       a == "--benchmark-frames" || a == "--camera" || a == "--camera-fov" || a == "--exit-at-end";
    if (!known) {
      error = "unknown option " + Shown(a) + " (try --help)";
      return std::nullopt;
    }
    // Both spellings of help are stored under one name, so "-h --help" counts as a repeat. The
    // message still shows the spelling that was typed.
    if (!given.insert(a == "-h" ? "--help" : a).second) {
      error = a + " is given twice; give it once";
      return std::nullopt;
    }
    // Takes the next argument and moves the loop past it, so it is not read as an option again. It
    // is taken whatever it looks like: "--script --headless" names a file called "--headless". The
    // name in the error stays right because the reference to the option was bound before the index
    // moved.
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    // A path option with an empty value would fall back to a default (for --data: the
    // player's own folder), which is not what was asked for.
    auto path = [&](const char* what) -> const std::string* {
      const std::string* v = value(what);
      if (v && v->empty()) {
        error = a + " needs " + what + ", not an empty path";
        return nullptr;
      }
      return v;
    };
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--script") {
      const std::string* v = path("a file (or - for standard input)");
      if (!v) return std::nullopt;
      c.script = *v;
    } else if (a == "--seed") {
      const std::string* v = value("a whole number");
      if (!v) return std::nullopt;
      if (!ParseWhole(*v, c.seed)) {
        error = "--seed needs a whole number >= 0, not " + Shown(*v);
        return std::nullopt;
      }
    } else if (a == "--data") {
      const std::string* v = path("a folder");
      if (!v) return std::nullopt;
      c.dataDir = *v;
    } else if (a == "--screen") {
      const std::string* v = value("a size WxH, e.g. 1280x720");
      if (!v) return std::nullopt;
      // Splits at the first x, so "1280x720" gives "1280" and "720", while "1280x720x2" leaves
      // "720x2", which fails as a number. The npos test must come first: npos + 1 wraps to 0, and
      // the second half would then be the whole string.
      const auto x = v->find('x');
      if (x == std::string::npos || !ParseWhole(v->substr(0, x), c.screenWidth) ||
          !ParseWhole(v->substr(x + 1), c.screenHeight) || c.screenWidth < 16 || c.screenHeight < 16 ||
          c.screenWidth > 16384 || c.screenHeight > 16384) {
        error = "--screen needs a size WxH between 16 and 16384 pixels, e.g. 1280x720, not " + Shown(*v);
        return std::nullopt;
      }
    } else if (a == "--content") {
      const std::string* v = path("a file");
      if (!v) return std::nullopt;
      c.contentFile = *v;
    } else if (a == "--write-target") {
      const std::string* v = path("a PNG file");
      if (!v) return std::nullopt;
      c.writeTarget = *v;
    } else if (a == "--benchmark-frames") {
      const std::string* v = value("a number of frames");
      if (!v) return std::nullopt;
      // Parsed into a local, so the optional is set only once the number has passed the check and
      // its presence alone means a benchmark was asked for.
      int n = 0;
      if (!ParseWhole(*v, n) || n <= 0) {
        error = "--benchmark-frames needs a whole number > 0, not " + Shown(*v);
        return std::nullopt;
      }
      c.benchmarkFrames = n;
    } else if (a == "--camera") {
      const std::string* v = value("a camera (0, /dev/video0) or a video file");
      if (!v) return std::nullopt;
      // Checked here and not through the path helper, because the value may be a camera index and
      // the message should not call it a path.
      if (v->empty()) {
        error = "--camera needs a camera (0, /dev/video0) or a video file, not an empty name";
        return std::nullopt;
      }
      c.camera = *v;
    } else if (a == "--camera-fov") {
      const std::string* v = value("degrees");
      if (!v) return std::nullopt;
      float degrees = 0.0f;
      // Written as a negated range so that NaN is refused too: every comparison with NaN is false,
      // and a plain "below 20 or above 150" would let it through.
      if (!ParseWhole(*v, degrees) || !(degrees >= 20.0f && degrees <= 150.0f)) {
        error = "--camera-fov needs the camera's horizontal view in degrees, 20 to 150, not " + Shown(*v);
        return std::nullopt;
      }
      c.cameraFov = degrees;
    } else if (a == "--exit-at-end") {
      c.exitAtEnd = true;
    }
  }
  // Asking for help is never a mistake, whatever else the line holds.
  if (c.headless && !c.script && !c.help) {
    error = "--headless needs --script FILE";
    return std::nullopt;
  }
  // From here on the checks do not look at help, so a conflict between options is still reported
  // when help was asked for.
  if (c.headless && c.camera) {
    error = "--camera needs the window: leave out --headless";
    return std::nullopt;
  }
  // The field of view always holds a value, 60 by default, so only the set of given options can
  // tell whether it was typed. If both options lack a camera, the message names --exit-at-end.
  if (!c.camera && (c.exitAtEnd || given.contains("--camera-fov"))) {
    error = std::string(c.exitAtEnd ? "--exit-at-end" : "--camera-fov") + " needs --camera SOURCE";
    return std::nullopt;
  }
  return c;
}

std::optional<std::string> ReadScriptFile(const std::string& file, std::string& error) {
  std::vector<std::uint8_t> bytes;
  // The limit is handed to the reader, and again to the description of the error so that the
  // message can refer to it.
  if (const std::error_code e = engine::ReadFileBytes(file, bytes, kMaxScriptBytes)) {
    error = "cannot read the script '" + engine::PrintableText(file, false) +
            "': " + engine::DescribeReadError(e, kMaxScriptBytes);
    return std::nullopt;
  }
  // The bytes are taken over unchanged, with no conversion of line ends or encoding.
  return std::string(bytes.begin(), bytes.end());
}

// Reads until end of input and leaves the descriptor open for its owner. On failure whatever had
// arrived is dropped, so a caller never gets part of a script.
std::optional<std::string> ReadScriptDescriptor(int fd, std::string& error) {
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      // A signal interrupted the call before any data arrived; nothing is lost by asking again.
      if (errno == EINTR) continue;
      // errno is copied at once, because the string work that follows may change it.
      const std::error_code e(errno, std::generic_category());
      error = "cannot read the script '-' (standard input): " + engine::DescribeReadError(e, kMaxScriptBytes);
      return std::nullopt;
    }
    // Zero bytes means end of input, not an error, so empty input yields an empty script and not
    // nullopt.
    if (got == 0) return text;
    // Standard input may never end (/dev/zero): held to the files' limit as it arrives.
    if (text.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) {
      error = "cannot read the script '-' (standard input): " +
              engine::DescribeReadError(std::make_error_code(std::errc::file_too_large), kMaxScriptBytes);
      return std::nullopt;
    }
    // The size was tested before this append, so the text never grows past the limit. Exactly the
    // limit is allowed: 256 full chunks of 64 KiB make 16 MiB and pass, and one byte more fails.
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

// Fields not set here keep the defaults of GameWorldOptions. An empty data folder is passed on as
// it is, so choosing the user's own folders is left to whoever reads the options.
GameWorldOptions WorldOptionsOf(const CommandLine& c) {
  GameWorldOptions o;
  o.dataDir = c.dataDir;
  o.contentFile = c.contentFile;
  o.screenWidth = c.screenWidth;
  o.screenHeight = c.screenHeight;
  o.seed = c.seed;
  return o;
}

}  // namespace woolisaurs::runner
