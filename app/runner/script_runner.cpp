/*
 * Plays a scenario script against a game world, turning lines into touches, camera turns, tracker
 * reports or runs of frames, while observers copy what the world does into the trace. Run splits
 * the text and adds up its frames before anything plays; RunLine then cuts a line into a name and
 * arguments, and Execute looks the name up in the command table and calls its entry. Frames pass
 * through Advance, which also holds the run to its limit. A command fails by throwing ScriptError,
 * which RunLine turns into an error line that stops the script.
 */
#include "app/runner/script_runner.h"

// Index of this file:
// [SECTION] Parsing helpers
// [SECTION] Observers: the trace's sources
// [SECTION] The command table
// [SECTION] Commands

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/outside_text.h"
#include "engine/render/camera.h"
#include "engine/text/rich_text_label.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_input_system.h"
#include "engine/ui/ui_rect.h"
#include "game/game_world.h"
#include "shell/button_3d.h"
#include "shell/dialogue_manager.h"
#include "shell/player_input.h"

namespace woolisaurs::runner {

namespace {

// [SECTION] Parsing helpers

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The words are views into the caller's buffer, so that text must outlive them. Runs of blanks
// give no empty words, and there is no quoting: an argument cannot contain a space.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

using script::ScriptError;

// Accepts the text only if the number uses all of it: "12x", " 12", "+12" and an empty string all
// fail. A number too large for T fails as well, and out then keeps its old value.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// One command advances at most one day of game time: a longer one is a typo, and would
// run for hours.
constexpr int kFramesPerSecond = GameWorld::kFramesPerSecond;
// The product with the frame rate must fit an int, since frame counts are ints throughout. At 60
// frames per second it would be 86400 * 60 = 5184000.
constexpr int kMaxWaitSeconds = 24 * 60 * 60;
constexpr int kMaxFrames = kMaxWaitSeconds * kFramesPerSecond;

// An error line's longest message (the list of known commands fits); longer ones are cut.
constexpr std::size_t kMaxErrorBytes = 1000;

// The one-process observer slot of the event channels is a plain function pointer.
Trace* g_trace = nullptr;

void ObserveEvent(std::string_view channel, std::span<const engine::TraceValue> args) {
  if (g_trace) g_trace->Event(channel, args);
}


}  // namespace

// [SECTION] Observers: the trace's sources

ScriptRunner::ScriptRunner(GameWorld& world, std::ostream& traceOut, RunnerHooks hooks)
    : world_(world), trace_(traceOut, world.scene().time()), hooks_(std::move(hooks)), commands_(OwnCommands()) {
  // A line runs the first entry of its name, so a second entry of a name would never run.
  std::vector<std::string> owners(commands_.size(), "the runner");
  // owners runs parallel to commands_, so index i gives both a command's name and who brought it.
  // Both grow inside the loop, which is how a clash between two activities is found as well as one
  // with the runner.
  for (const Activity& activity : world_.activities()) {
    for (const script::Command& command : activity.commands) {
      const std::string owner = "the activity " + std::string(GameIndexName(activity.index));
      for (std::size_t i = 0; i < commands_.size(); ++i) {
        if (commands_[i].name == command.name) {
          throw std::logic_error("two scenario commands are named '" + std::string(command.name) + "': " + owners[i] +
                                 "'s and " + owner + "'s; rename one");
        }
      }
      commands_.push_back(command);
      owners.push_back(owner);
    }
  }
  // The observers go in after the check for clashing names: a constructor that throws gets no
  // destructor call, so observers installed earlier would stay behind, pointing at a dead runner.
  g_trace = &trace_;
  engine::SetEventObserver(&ObserveEvent);
  engine::Log::SetSink([this](std::string_view line) { trace_.Log(line); });
  DialogueManager::sayObserver = [this](const std::string& phrase) { trace_.Say(phrase); };
  world_.settings().onWrite = [this](const std::string& key, const engine::SettingValue& value) {
    std::visit([&](const auto& v) { trace_.Setting(key, v); }, value);
  };
  world_.gallery().onSaved = [this](const std::string& path, int w, int h) { trace_.Picture(path, w, h); };
  engine::SetAnimatorObserver([this](const engine::Animator& a, engine::AnimatorEventKind kind, std::string_view name) {
    trace_.Anim(a.gameObject()->Path(), kind == engine::AnimatorEventKind::Trigger ? "trigger" : "state", name);
  });
}

// The installed lambdas capture this runner, so each slot must be emptied before its members go.
// The slots are set to null rather than to what they held before, and the world must still be
// alive here because its gallery and settings are written to.
ScriptRunner::~ScriptRunner() {
  engine::SetAnimatorObserver(nullptr);
  world_.gallery().onSaved = nullptr;
  world_.settings().onWrite = nullptr;
  DialogueManager::sayObserver = nullptr;
  engine::Log::SetSink(nullptr);
  engine::SetEventObserver(nullptr);
  g_trace = nullptr;
}

int ScriptRunner::Run(std::istream& script) {
  // The whole script is read first, and the lines below are views into this string, so it has to
  // stay unchanged until the last line has run.
  const std::string text((std::istreambuf_iterator<char>(script)), std::istreambuf_iterator<char>());
  std::string_view rest = text;
  // Editors on some systems open a file with a byte-order mark; it is no part of a command.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  // Lines end with "\n", "\r\n" or a lone "\r" (old Mac editors), one line each.
  std::vector<std::string_view> lines;
  while (!rest.empty()) {
    const std::size_t end = rest.find_first_of("\r\n");
    lines.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + (rest.substr(end).starts_with("\r\n") ? 2 : 1));
  }
  // A script of many long waits is refused before it starts rather than after a day of
  // play: what each line advances is known from its table entry or its arguments.
  long long total = 0;
  // The sum stops at the first line that passes the limit, and that line is the one named in the
  // error. Nothing has been played by then. Lines that follow a failing one still count, since
  // failures show up only when lines run.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    total += FramesOf(lines[i]);
    if (total > kMaxFrames) {
      trace_.Error("line " + std::to_string(i + 1) + ": the script adds up to more than " +
                   std::to_string(kMaxWaitSeconds) + " seconds (one day) of game time; a run plays at most that");
      return 1;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // An end reported by the hooks is a success, whatever lines are left. It is asked here too
    // because the end may come with the last frame of the previous command, after Advance has
    // stopped looking.
    if (finished_ || (hooks_.finished && hooks_.finished())) return 0;
    if (!RunLine(lines[i], static_cast<int>(i + 1))) return 1;
  }
  return 0;
}

// Must cut comments and words the same way as RunLine, or the sum would be about a different
// command than the one that runs. An entry with a fixed cost counts that cost without a look at
// its arguments.
long long ScriptRunner::FramesOf(std::string_view line) const {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  const std::vector<std::string_view> words = Split(line);
  if (words.empty()) return 0;
  const auto entry =
      std::find_if(commands_.begin(), commands_.end(), [&](const script::Command& c) { return c.name == words[0]; });
  if (entry == commands_.end()) return 0;  // an error when it is reached
  if (entry->frames != script::kFramesFromArguments) return entry->frames;
  // A line past its own limit, or not a number, fails by itself with its own message.
  if (words.size() != 2) return 0;
  // Every other entry marked kFramesFromArguments has its one argument read as seconds, as `wait`
  // does. A command whose argument means something else would be counted wrongly here, though
  // Advance still enforces the limit while it runs.
  if (entry->name == "frames") {
    long long n = 0;
    return ParseNumber(words[1], n) && n > 0 && n <= kMaxFrames ? n : 0;
  }
  try {
    const double seconds = script::NumberArgument(words[1], entry->usage);
    return seconds > 0 && seconds <= kMaxWaitSeconds ? std::llround(seconds * kFramesPerSecond) : 0;
  } catch (const ScriptError&) {
    return 0;
  }
}

bool ScriptRunner::RunLine(std::string_view line, int lineNumber) {
  // There is no way to escape '#': it starts a comment even inside the text of `type`. The cut
  // comes before the trim, so blanks in front of the comment go too.
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return true;
  const auto space = line.find_first_of(" \t");
  const std::string_view command = line.substr(0, space);
  // Just one blank is dropped after the name, and the spacing inside the rest is kept for `type`.
  // "type  a b  # x" is trimmed to "type  a b", which leaves " a b" with its leading space.
  const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  try {
    const std::vector<std::string_view> args = Split(rest);
    // Only ScriptError becomes an error line and a false result; an exception of an unrelated type
    // passes on to the caller.
    Execute(command, args, rest);
    return true;
  } catch (const ScriptError& e) {
    // An activity's command may quote a whole argument: the line stays short whatever the
    // script holds (the trace's JSON escapes what is not printable).
    std::string message = e.what();
    if (message.size() > kMaxErrorBytes) {
      // The dots take three of the 1000 bytes, so the prefix is asked for at most 997. The "line
      // N: " in front is added afterwards and is not part of the limit.
      message = std::string(engine::utf8::Prefix(message, static_cast<int>(kMaxErrorBytes) - 3)) + "...";
    }
    trace_.Error("line " + std::to_string(lineNumber) + ": " + message);
    return false;
  }
}

// [SECTION] The command table

std::vector<script::Command> ScriptRunner::OwnCommands() {
  // `type` has no upper limit on words because it ignores the split arguments and uses the rest of
  // the line.
  constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
  using R = ScriptRunner;
  // Each entry's run reaches the runner through the driver it is handed: this runner.
  auto own = [](void (*fn)(R&, Args, std::string_view)) {
    // The cast is unchecked, so these entries may be run only with a ScriptRunner as the driver.
    // Execute keeps to that by passing *this.
    return [fn](script::Driver& d, Args args, std::string_view rest) { fn(static_cast<R&>(d), args, rest); };
  };
  // The fields are name, usage, fewest arguments, most arguments, frames and run. Execute checks
  // the argument count before it calls run, which is why the entries index args without a test of
  // their own. The frames must equal what run advances, so a change to one needs a change to the
  // other.
  return {
      {"frames", "frames N", 1, 1, script::kFramesFromArguments, own([](R& r, Args args, std::string_view) {
         int n = 0;
         if (!ParseNumber(args[0], n) || n < 0) {
           // A number too large for an int is still a number, just too many frames.
           const bool digits = !args[0].empty() && args[0].find_first_not_of("0123456789") == std::string_view::npos;
           if (!digits) throw ScriptError("frames needs a whole number >= 0, not " + script::Shown(args[0]));
           // One past the limit leads into the check below, so "99999999999" is told about the
           // limit. "-3" and "1.5" are not all digits and have already been refused as not whole
           // numbers >= 0.
           n = kMaxFrames + 1;
         }
         if (n > kMaxFrames) {
           throw ScriptError("frames needs at most " + std::to_string(kMaxFrames) +
                             " frames (one day of game time), not " + script::Shown(args[0]));
         }
         r.Advance(n);
       })},
      {"wait", "wait SECONDS", 1, 1, script::kFramesFromArguments, own([](R& r, Args args, std::string_view) {
         const float s = script::NumberArgument(args[0], "wait SECONDS");
         if (s < 0) throw ScriptError("wait needs seconds >= 0");
         if (s > kMaxWaitSeconds) {
           throw ScriptError("wait needs at most " + std::to_string(kMaxWaitSeconds) +
                             " seconds (one day of game time), not " + script::Shown(args[0]));
         }
         // Rounds to the nearest frame, so a very short wait may advance none. At 60 frames per
         // second, 0.01 seconds is 0.6 and gives one frame, while 0.008 seconds is 0.48 and gives
         // none.
         r.Advance(static_cast<int>(std::lround(static_cast<double>(s) * kFramesPerSecond)));
       })},
      {"tracking", "tracking found|lost", 1, 1, 0, own([](R& r, Args args, std::string_view) {
         // Asked before the argument is looked at: found and lost from the script would mix with
         // the reports of a camera that is driving the tracker.
         if (const std::string camera = r.hooks_.trackingSource ? r.hooks_.trackingSource() : std::string();
             !camera.empty()) {
           throw ScriptError("tracking: the camera '" + camera +
                             "' drives the tracker in this run; leave out --camera to script found and lost");
         }
         if (args[0] == "found") {
           r.world_.tracker().ReportTargetFound();
         } else if (args[0] == "lost") {
           r.world_.tracker().ReportTargetLost();
         } else {
           throw ScriptError("usage: tracking found|lost");
         }
       })},
      {"ar", "ar started | ar paused true|false", 1, 2, 0, own([](R& r, Args args, std::string_view) {
         if (args.size() == 1 && args[0] == "started") {
           r.world_.tracker().ReportServiceStarted();
         } else if (args.size() == 2 && args[0] == "paused" && (args[1] == "true" || args[1] == "false")) {
           r.world_.tracker().ReportServicePaused(args[1] == "true");
         } else {
           throw ScriptError("usage: ar started | ar paused true|false");
         }
       })},
      {"click", "click Class.Operation [INT]", 1, 2, 2, own([](R& r, Args args, std::string_view) { r.Click(args); })},
      {"type", "type TEXT", 0, kAny, 0, own([](R& r, Args, std::string_view rest) { r.TypeText(rest); })},
      {"key", "key enter|backspace|escape", 1, 1, 0,
       own([](R& r, Args args, std::string_view) { r.PressKey(args[0]); })},
      {"tap-button", "tap-button BUTTON_ID", 1, 1, 2,
       own([](R& r, Args args, std::string_view) { r.TapButton(args[0]); })},
      {"aim", "aim X Y Z", 3, 3, 0, own([](R& r, Args args, std::string_view) {
         r.AimAt({script::NumberArgument(args[0], "aim X Y Z"), script::NumberArgument(args[1], "aim X Y Z"),
                  script::NumberArgument(args[2], "aim X Y Z")});
       })},
      {"touch", "touch X Y", 2, 2, 2, own([](R& r, Args args, std::string_view) {
         r.Tap({script::NumberArgument(args[0], "touch X Y"), script::NumberArgument(args[1], "touch X Y")});
       })},
      {"touch-begin", "touch-begin X Y", 2, 2, 1,
       own([](R& r, Args args, std::string_view) { r.Touch("touch-begin", args); })},
      {"touch-move", "touch-move X Y", 2, 2, 1,
       own([](R& r, Args args, std::string_view) { r.Touch("touch-move", args); })},
      {"touch-end", "touch-end", 0, 0, 1, own([](R& r, Args args, std::string_view) { r.Touch("touch-end", args); })},
      {"orientation", "orientation portrait|landscape-left|landscape-right", 1, 1, 0,
       own([](R& r, Args args, std::string_view) {
         if (args[0] == "portrait") {
           r.world_.input().SetDeviceOrientation(engine::DeviceOrientation::Portrait);
         } else if (args[0] == "landscape-left") {
           r.world_.input().SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
         } else if (args[0] == "landscape-right") {
           r.world_.input().SetDeviceOrientation(engine::DeviceOrientation::LandscapeRight);
         } else {
           throw ScriptError("usage: orientation portrait|landscape-left|landscape-right");
         }
       })},
      {"dump", "dump [PREFIX]", 0, 1, 0,
       own([](R& r, Args args, std::string_view) { r.Dump(args.empty() ? std::string_view{} : args[0]); })},
      {"shot", "shot FILE", 1, 1, 0, own([](R& r, Args args, std::string_view) {
         if (!r.hooks_.shot) throw ScriptError("shot: this build cannot render without a window");
         // An empty string from the hook means the picture was written. The file name is a single
         // word, so a path with a space in it fails the argument count before it gets here.
         if (std::string problem = r.hooks_.shot(std::filesystem::path(std::string(args[0]))); !problem.empty()) {
           throw ScriptError("shot: " + problem);
         }
       })},
  };
}

// [SECTION] Commands

void ScriptRunner::Execute(std::string_view name, Args args, std::string_view rest) {
  // The first entry with the name wins, the same rule FramesOf uses, so the frames counted
  // beforehand belong to the entry that runs.
  const auto entry =
      std::find_if(commands_.begin(), commands_.end(), [name](const script::Command& c) { return c.name == name; });
  if (entry == commands_.end()) {
    std::string known;
    for (const script::Command& c : commands_) known += (known.empty() ? "" : ", ") + std::string(c.name);
    throw ScriptError("unknown command " + script::Shown(name) + " (known: " + known + ")");
  }
  if (args.size() < entry->minArgs || args.size() > entry->maxArgs) {
    throw ScriptError("usage: " + std::string(entry->usage));
  }
  // Advance counts up from here, so the check after the call compares this command's own frames
  // with its table entry. Run's sum relies on those entries being right.
  advanced_ = 0;
  entry->run(*this, args, rest);
  if (entry->frames != script::kFramesFromArguments && advanced_ != entry->frames) {
    throw ScriptError(std::string(name) + " ran " + std::to_string(advanced_) + " frames where its entry says " +
                      std::to_string(entry->frames));
  }
}

// touch-end is handled first because its args are empty and reading args[0] would be out of range.
// held_ changes only after the input has taken the call, so an error from Touches leaves it as it
// was. Each phase gets a frame of its own, in which the game can see it.
void ScriptRunner::Touch(std::string_view phase, Args args) {
  if (phase == "touch-end") {
    if (!held_) throw ScriptError("no touch is held (touch-begin first)");
    Touches().TouchEnd();
    held_ = false;
    Advance(1);
    return;
  }
  const std::string usage = std::string(phase) + " X Y";
  const float x = script::NumberArgument(args[0], usage), y = script::NumberArgument(args[1], usage);
  if (phase == "touch-begin") {
    if (held_) throw ScriptError("a touch is already held (touch-end it first)");
    Touches().TouchBegin(x, y);
    held_ = true;
  } else {
    if (!held_) throw ScriptError("no touch is held (touch-begin first)");
    Touches().TouchMove(x, y);
  }
  Advance(1);
}

engine::Scene& ScriptRunner::scene() { return world_.scene(); }

// A request that would pass the limit is refused whole, before its first frame. The test subtracts
// rather than adds: totalFrames_ stays within kMaxFrames, so the difference cannot overflow, while
// a sum with a huge request could. This relies on frames not being negative.
void ScriptRunner::Advance(int frames) {
  // Each command is held to a day, and so is the whole run: a script of many long waits is
  // a mistake that would otherwise run for months of game time.
  if (frames > kMaxFrames - totalFrames_) {
    throw ScriptError("the run would pass " + std::to_string(kMaxWaitSeconds) +
                      " seconds (one day) of game time in all; a run plays at most that");
  }
  // The full request is charged at once, even if the hooks end the run partway through it.
  totalFrames_ += frames;
  for (int i = 0; i < frames; ++i) {
    // Asked ahead of each frame, so an end that comes with the last one is noticed by the next
    // Advance or by Run. finished_ keeps the answer: once set, no later call runs a frame,
    // whatever the hook then says.
    if (finished_ || (hooks_.finished && hooks_.finished())) {
      finished_ = true;
      return;
    }
    ++advanced_;
    if (hooks_.frame) {
      hooks_.frame();
    } else {
      world_.Tick();
    }
  }
}

engine::ScriptedInput& ScriptRunner::Touches() {
  engine::ScriptedInput* touches = world_.scriptedInput();
  if (!touches) throw ScriptError("this run takes its touches from the window, not from the script");
  return *touches;
}

// The finger is down for one frame and up for the next, so a tap costs two frames, the number the
// `touch`, `click` and `tap-button` entries declare. held_ stays false because the touch begins
// and ends within this call.
void ScriptRunner::Tap(engine::Vec2 pixel) {
  if (held_) throw ScriptError("a touch is already held (touch-end it first)");
  Touches().TouchBegin(pixel.x, pixel.y);
  Advance(1);
  Touches().TouchEnd();
  Advance(1);
}

// Costs one frame more than there are points: three points take one frame for the touch, two for
// the moves and one for the release, 4 in all. A command with a fixed frame count has to declare
// that number.
void ScriptRunner::Drag(std::span<const engine::Vec2> pixels) {
  if (held_) throw ScriptError("a touch is already held (touch-end it first)");
  if (pixels.empty()) throw ScriptError("a drag needs at least one point");
  Touches().TouchBegin(pixels[0].x, pixels[0].y);
  Advance(1);
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    Touches().TouchMove(pixels[i].x, pixels[i].y);
    Advance(1);
  }
  Touches().TouchEnd();
  Advance(1);
}

void ScriptRunner::AimAt(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");
  // With the point at the camera's own position there is no direction to look in, so the aim is
  // refused before LookAt gets it.
  if (glm::length(world - camera->transform()->position()) < 1e-6f)
    throw ScriptError("aim: the point is the camera's own");
  camera->transform()->LookAt(world);
}

void ScriptRunner::Click(Args args) {
  if (args.empty() || args.size() > 2) throw ScriptError("usage: click Class.Operation [INT]");
  // An empty optional is not the same as 0: `click A.B` asks for a binding without naming an
  // argument, while `click A.B 0` passes the value 0 to the search.
  std::optional<int> argument;
  if (args.size() == 2) {
    int v = 0;
    if (!ParseNumber(args[1], v)) throw ScriptError("click: not a whole number: " + script::Shown(args[1]));
    argument = v;
  }
  // This form is for messages only; the search below uses the argument exactly as it was written.
  std::string handler = engine::PrintablePreview(args[0]);
  if (argument) handler += ' ' + std::to_string(*argument);
  const std::vector<engine::UiButton*> buttons = engine::UiButton::FindBoundTo(world_.scene(), args[0], argument);
  if (buttons.empty()) throw ScriptError("no active control bound to " + handler);
  const engine::UiInputSystem* ui = world_.scene().GetSystem<engine::UiInputSystem>();
  if (!ui) throw ScriptError("click: this scene has no screen UI input");
  const engine::Vec2 screen{static_cast<float>(world_.scene().screen().width()),
                            static_cast<float>(world_.scene().screen().height())};

  // The first bound control a finger on its centre would press; otherwise the reason the
  // first one cannot be pressed.
  std::string problem;
  for (engine::UiButton* button : buttons) {
    const std::string path = button->gameObject()->Path();
    const auto* rect = button->gameObject()->GetComponent<engine::UiRect>();
    std::string why;
    engine::Vec2 centre{0.0f};
    if (!rect) {
      why = path + " has no place on screen";
    } else {
      // A quarter of each of the four corners adds up to their average, which is the centre of a
      // turned rect as well. Corner x values of 100, 100, 300 and 300 give 200.
      for (const engine::Vec2& corner : rect->ScreenRect(screen.x, screen.y).Corners()) centre += corner * 0.25f;
      const engine::UiHit hit = ui->HitTest(centre);
      if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        why = path + " is off screen";
      } else if (hit.button != button) {
        why = path + " is covered by " + (hit ? hit.owner()->Path() : std::string("nothing that takes the touch"));
      } else if (!button->interactable()) {
        why = path + " is not interactable";
      }
    }
    if (!why.empty()) {
      // Only the first button's reason is kept. Each pass that does not return leaves a reason
      // behind and the list is not empty, so problem is filled in when the loop ends.
      if (problem.empty()) problem = why;
      continue;
    }
    Tap(centre);
    // Tap's last frame is the one after the finger went up, so a click made by that release is in
    // this list. The check turns a touch that had no effect on the button into an error.
    const auto& clicked = ui->clickedThisFrame();
    if (std::find(clicked.begin(), clicked.end(), button) == clicked.end()) {
      throw ScriptError(handler + ": the touch on " + path + " did not click it");
    }
    return;
  }
  throw ScriptError(handler + ": " + problem);
}

engine::UiInputField* ScriptRunner::FocusedField(std::string_view command) {
  engine::UiInputField* field = nullptr;
  // The walk cannot be stopped early, so once a field is found the remaining objects are skipped.
  // The focus alone is not enough: the field must also be enabled and its object active in the
  // hierarchy.
  world_.scene().ForEachObject([&](engine::GameObject* o) {
    if (field || !o->activeInHierarchy()) return;
    if (auto* f = o->GetComponent<engine::UiInputField>(); f && f->isActiveAndEnabled() && f->isFocused()) field = f;
  });
  if (!field) throw ScriptError(std::string(command) + ": no text field is focused (touch one first)");
  return field;
}

void ScriptRunner::TypeText(std::string_view text) { FocusedField("type")->Type(text); }

void ScriptRunner::PressKey(std::string_view key) {
  // The key's name is checked before the focus, so a misspelt key gets the usage message even when
  // no field is focused.
  if (key != "enter" && key != "backspace" && key != "escape") throw ScriptError("usage: key enter|backspace|escape");
  engine::UiInputField* field = FocusedField("key " + std::string(key));
  if (key == "enter") {
    field->Submit();
  } else if (key == "backspace") {
    field->Backspace();
  } else {
    field->EndEdit();
  }
}

void ScriptRunner::TapButton(std::string_view id) {
  ButtonID wanted{};
  if (!ParseButtonId(id, wanted)) throw ScriptError("unknown ButtonID " + script::Shown(id));
  std::vector<Button3D*> found;
  // Several buttons may carry the same ID, so all active ones are collected, in scene order, and
  // the choice between them is made below.
  world_.scene().ForEachObject([&](engine::GameObject* o) {
    if (!o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<Button3D*>(c.get());
      if (b && b->isActiveAndEnabled() && b->buttonID == wanted) found.push_back(b);
    }
  });
  if (found.empty()) throw ScriptError("no active 3D button " + std::string(id));
  const engine::UiInputSystem* ui = world_.scene().GetSystem<engine::UiInputSystem>();
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");

  // Of the buttons a finger could touch where they are seen, the first that would act now,
  // else the first; with none, the reason the first one cannot be touched. A button that
  // ignores touches for the moment (pressed, its menu leaving) is touched all the same, as
  // a finger would: the trace shows it did nothing.
  std::string problem;
  // Holds the first button that can be touched but would not act now. If the first of three is
  // covered, the second ignores touches and the third takes them, the third is tapped; without the
  // third, it is the second.
  std::optional<engine::Vec2> reachable;
  for (Button3D* button : found) {
    const std::string path = button->gameObject()->Path();
    // The middle of the button's touch volume, where a player puts a finger.
    engine::Vec3 point = button->transform()->position();
    if (auto* box = button->gameObject()->GetComponent<engine::BoxCollider>()) {
      // The collider's centre is in the button's local space, so it goes through the transform to
      // take in the button's position, turn and scale.
      point = button->transform()->TransformPoint(box->center());
    }
    const engine::Vec3 p = camera->WorldToScreenPoint(point);
    const engine::Vec2 pixel{p.x, p.y};
    std::string why;
    // Depth is tested as well as x and y, because a point behind the camera can still project to a
    // pixel inside the screen.
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(camera->screenWidth()) ||
        p.y > static_cast<float>(camera->screenHeight())) {
      why = path + " is off screen";
    } else if (const engine::UiHit hit = ui ? ui->HitTest(pixel) : engine::UiHit{}) {
      // Screen UI is asked before the ray is cast, since a control under the finger would take the
      // touch. Unlike Click, a scene without a UI system is no error here: nothing then covers the
      // button.
      why = path + " is covered by " + hit.owner()->Path();
    } else {
      // The ray PlayerInput casts for that touch.
      const auto touched = PlayerInput::TouchRaycast(world_.scene(), pixel, PlayerInput::TouchMask());
      // The ray must meet the button's own game object. A collider on a child or a parent counts
      // as something else covering it.
      if (!touched || !touched->gameObject) {
        why = path + " is out of the touch's reach (no collider of it on the Input layer under the finger)";
      } else if (touched->gameObject != button->gameObject()) {
        why = path + " is covered by " + touched->gameObject->Path();
      }
    }
    if (!why.empty()) {
      if (problem.empty()) problem = why;
      continue;
    }
    if (button->TakesTouches()) {
      Tap(pixel);
      return;
    }
    if (!reachable) reachable = pixel;
  }
  // With no reachable button, every pass has left through the branch that records a reason, so
  // problem is not empty here.
  if (!reachable) throw ScriptError(std::string(id) + ": " + problem);
  Tap(*reachable);
}

void ScriptRunner::FireAt(engine::Vec3 world) {
  AimAt(world);
  engine::Camera* camera = engine::Camera::main();
  // AimAt has turned the camera to the point, which puts it in the middle of the screen, so the
  // tap goes there: (640, 360) on a 1280 by 720 screen. AimAt throws when there is no main camera,
  // so the pointer is not null here.
  Tap({static_cast<float>(camera->screenWidth()) * 0.5f, static_cast<float>(camera->screenHeight()) * 0.5f});
}

void ScriptRunner::Dump(std::string_view prefix) {
  const engine::Vec2 screen{static_cast<float>(world_.scene().screen().width()),
                            static_cast<float>(world_.scene().screen().height())};
  world_.scene().ForEachObject([&](engine::GameObject* o) {
    const std::string path = o->Path();
    // The prefix is compared as plain text, not by path segments: "Canvas/Pause" also matches
    // "Canvas/PauseButton". An empty prefix matches every object.
    if (!path.starts_with(prefix)) return;
    const engine::Vec3 p = o->transform()->position();
    nlohmann::ordered_json line;
    line["object"] = path;
    // "active" also depends on the object's parents, while "self" is its own flag, so an object
    // under a switched-off parent can show false and true.
    line["active"] = o->activeInHierarchy();
    line["self"] = o->activeSelf();
    line["pos"] = {TraceNumber(p.x), TraceNumber(p.y), TraceNumber(p.z)};
    if (const auto* rect = o->GetComponent<engine::UiRect>()) {
      // Pixels as `touch` takes them; a turned rect gives the box around its corners.
      const auto corners = rect->ScreenRect(screen.x, screen.y).Corners();
      // Both bounds start at a real corner and widen over the others. The line holds the low
      // corner and then the size: bounds of (100, 50) and (300, 90) are written as [100, 50, 200,
      // 40].
      engine::Vec2 lo = corners[0], hi = corners[0];
      for (const engine::Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      line["rect"] = {TraceNumber(lo.x), TraceNumber(lo.y), TraceNumber(hi.x - lo.x), TraceNumber(hi.y - lo.y)};
    }
    // An object with both a label and an input field shows the label's text; one with neither has
    // no "text" at all.
    if (auto* label = o->GetComponent<engine::RichTextLabel>()) {
      line["text"] = label->text();
    } else if (auto* f = o->GetComponent<engine::UiInputField>()) {
      line["text"] = f->text();
    }
    trace_.Line(std::move(line));
  });
}

}  // namespace woolisaurs::runner
