// How long a VelocyRun endless run lasts for players who tap differently: a bot plays
// endless runs of the real scene (built from assets/, headless, fixed 1/60 s frames, real
// physics) over several seeds and reports the survival time, from the start signal to the
// T-Rex's catch, as the survival clock counts it (mean, shortest, longest), how many runs
// ended within kEarlyCatch seconds (caught before getting away), and the raptor's mean
// speed over its runs in track units a second.
//
// A run starts the way a player starts one: the activity opens, the alternative-mode
// button is pressed, the staging walks the raptor to its endless start and raises the
// T-Rex, and the countdown runs. From the start signal the bot taps the run buttons
// (VelocyrunVelocyraptor::OnLeftButtonClick / OnRightButtonClick, what the screen buttons
// call), left first and then alternating:
// - `rate`: taps a second, both buttons counted (4 is a tap every 0.25 s, two of them left);
//   0 never taps;
// - `reaction`: seconds from the start signal to its first tap.
// A person is not a metronome: each gap between taps is drawn around 1 / `rate` with a
// spread of kRhythmSpread of it, and the first tap's delay with a spread of
// kReactionSpread seconds; the seed picks the draws, so each seed is another player of
// the same kind (the game itself draws nothing in an endless run). A bot keeps its rhythm
// until it is caught.
//
// With `--race` it plays race 1 of a series instead: the start button, the walk to the
// start, the countdown, and from the start signal the same tapping until the fourth
// arrival. It reports the player's time and place and the last rival's time (the wait a
// quick winner has before the next race), mean, shortest and longest over the seeds; the
// seed also picks the computer raptors' profiles and their wandering.
//
// Usage: velocy_run_bot [--race] [--seeds N] [--max-seconds S] [--content FILE] [--only NAME]
//                       [--bot NAME,RATE,REACTION]
// `--content` plays another velocy_run.json (for trying a tuning); `--bot` replaces the
// built-in profiles by one of its own (repeatable). A run still going after
// `--max-seconds` (default 600) is counted at that length and marked with '+'.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "bench/bot_options.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "game/game_world.h"
#include "shell/game_events.h"
#include "shell/game_index.h"
#include "velocy_run/velocy_run_content.h"
#include "velocy_run/velocy_run_endless_manager.h"
#include "velocy_run/velocy_run_manager.h"
#include "velocy_run/velocy_run_scene.h"
#include "velocy_run/velocyraptor.h"
#include "velocy_run/velocyrun_velocyraptor.h"

namespace {

namespace content = woolisaurs::content;

constexpr float kFrame = woolisaurs::GameWorld::kFrameSeconds;
// Standard deviation of each gap between taps, as a share of the bot's mean gap.
constexpr float kRhythmSpread = 0.15f;
// Standard deviation of the first tap's delay, seconds.
constexpr float kReactionSpread = 0.15f;
// A catch this soon after the start signal is the T-Rex's first rush, not the long chase:
// a raptor that gets away keeps ahead for tens of seconds.
constexpr float kEarlyCatch = 10.0f;
// No two taps closer than one frame: a finger lifts between presses.
constexpr float kShortestGap = kFrame;

struct Bot {
  std::string name;
  float rate = 0.0f;      // taps a second, both buttons; 0: never taps
  float reaction = 0.0f;  // seconds from the start signal to the first tap
};

struct Run {
  float seconds = 0.0f;  // the survival clock at the catch (or the cap)
  bool capped = false;
  float distance = 0.0f;  // track units the raptor ran from the start signal
};

// What the game reports while one run is played.
struct Tally {
  bool started = false;
  bool caught = false;
  void OnStartToRun() { started = true; }
  void OnCaught() { caught = true; }
};

// One race 1: the player's time and place, and the time of the last arrival.
struct RaceRun {
  float playerSeconds = 0.0f;
  int place = 0;
  float lastSeconds = 0.0f;
  bool capped = false;
};

struct RaceTally {
  bool started = false;
  bool ended = false;
  RaceRun run;
  void OnStarted() { started = true; }
  void OnFinish(woolisaurs::Velocyraptor* racer, int place, float seconds) {
    if (racer && racer->velocyraptorID == 1) {
      run.playerSeconds = seconds;
      run.place = place;
    }
    run.lastSeconds = std::max(run.lastSeconds, seconds);
  }
  void OnEnd(bool, bool, std::vector<int>) { ended = true; }
};

woolisaurs::VelocyRunContent LoadContent(const std::filesystem::path& file) {
  return woolisaurs::ReadVelocyRunContent(content::Document::Load(file, file.filename().string()).Root());
}

// Taps the run buttons at a bot's rhythm from `start` on, one call per frame.
class Tapper {
 public:
  Tapper(const Bot& bot, float start, std::uint64_t seed)
      : bot(bot), rng(static_cast<std::mt19937::result_type>(seed * 7919u + 31u)) {
    nextTap = start + std::max(0.0f, bot.reaction + kReactionSpread * unit(rng));
  }
  // A tap lands between frames, as a screen button's click does.
  void Frame(float now, woolisaurs::VelocyrunVelocyraptor* player) {
    if (bot.rate <= 0.0f || now < nextTap) return;
    if (left) {
      player->OnLeftButtonClick();
    } else {
      player->OnRightButtonClick();
    }
    left = !left;
    // From when the tap was meant to land, so that frames do not stretch the rhythm.
    const float gap = 1.0f / bot.rate;
    nextTap += std::max(kShortestGap, gap * (1.0f + kRhythmSpread * unit(rng)));
  }

 private:
  const Bot& bot;
  std::mt19937 rng;
  std::normal_distribution<float> unit{0.0f, 1.0f};
  float nextTap = 0.0f;
  bool left = true;
};

woolisaurs::GameWorldOptions WorldOptions(const woolisaurs::VelocyRunContent& tuning,
                                          const std::filesystem::path& dataDir, std::uint64_t seed) {
  woolisaurs::GameWorldOptions options;
  options.dataDir = dataDir;
  options.seed = seed;
  // The whole tuning in place of the shipped one (the shipped file, or --content's).
  options.Tune<woolisaurs::VelocyRunContent>(woolisaurs::GameIndex::VelocyRun,
                                             [&tuning](woolisaurs::VelocyRunContent& c) { c = tuning; });
  return options;
}

// The warning pop-up that greets every start is accepted first; then straight into the
// activity (no menu, no tutorial), and `button` once the start menu is up.
void OpenAndPress(woolisaurs::GameWorld& world, const woolisaurs::VelocyRunScene& vr,
                  const woolisaurs::VelocyRunContent& tuning, woolisaurs::ButtonID button) {
  for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
  vr.manager->OpenGame();
  const float menuUp = tuning.menus.delayToshow + 0.1f;
  for (float t = 0.0f; t < menuUp; t += kFrame) world.Tick(kFrame);
  vr.manager->OnButtonTouched(button);
}

RaceRun PlayRace(const Bot& bot, const woolisaurs::VelocyRunContent& tuning, const std::filesystem::path& dataDir,
                 std::uint64_t seed, float maxSeconds) {
  woolisaurs::GameWorld world(WorldOptions(tuning, dataDir, seed));
  const auto& vr = world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  RaceTally tally;
  namespace ev = woolisaurs::events;
  const engine::Subscription listening[] = {
      ev::RaceManager::OnRaceStartedEvent.Connect(&tally, &RaceTally::OnStarted),
      ev::RaceManager::OnVelocyraptorFInishEvent.Connect(&tally, &RaceTally::OnFinish),
      ev::RaceManager::OnRaceEndEvent.Connect(&tally, &RaceTally::OnEnd)};
  OpenAndPress(world, vr, tuning, woolisaurs::ButtonID::StartGame);
  for (int f = 0; f < 60 * 60 && !tally.started; ++f) world.Tick(kFrame);
  if (!tally.started) throw std::runtime_error("no start signal within a minute of the start button");
  const float start = static_cast<float>(world.scene().time().time);
  Tapper tapper(bot, start, seed);
  while (!tally.ended) {
    const float now = static_cast<float>(world.scene().time().time);
    if (now - start >= maxSeconds) {
      tally.run.capped = true;
      break;
    }
    tapper.Frame(now, vr.player);
    world.Tick(kFrame);
  }
  return tally.run;
}

Run Play(const Bot& bot, const woolisaurs::VelocyRunContent& tuning, const std::filesystem::path& dataDir,
         std::uint64_t seed, float maxSeconds) {
  woolisaurs::GameWorld world(WorldOptions(tuning, dataDir, seed));
  const auto& vr = world.activityParts<woolisaurs::VelocyRunScene>(woolisaurs::GameIndex::VelocyRun);
  woolisaurs::VelocyrunVelocyraptor* player = vr.player;

  Tally tally;
  namespace ev = woolisaurs::events;
  // Ended when this function returns, before `tally` goes.
  const engine::Subscription listening[] = {
      ev::VelocyRunEndlessManager::OnEndlessGameStartToRun.Connect(&tally, &Tally::OnStartToRun),
      ev::TRexIA::OnTRexCachedPlayer.Connect(&tally, &Tally::OnCaught)};

  OpenAndPress(world, vr, tuning, woolisaurs::ButtonID::AlternativeMode);
  // The walk to the start and the countdown; far more than either takes.
  for (int f = 0; f < 60 * 60 && !tally.started; ++f) world.Tick(kFrame);
  if (!tally.started) throw std::runtime_error("no start signal within a minute of the alternative-mode button");

  Run run;
  const float start = static_cast<float>(world.scene().time().time);
  engine::Transform* raptor = player->transform();
  engine::Vec3 was = raptor->localPosition();
  Tapper tapper(bot, start, seed);
  while (!tally.caught) {
    const float now = static_cast<float>(world.scene().time().time);
    if (now - start >= maxSeconds) {
      run.capped = true;
      break;
    }
    tapper.Frame(now, player);
    world.Tick(kFrame);
    run.distance += glm::distance(was, raptor->localPosition());
    was = raptor->localPosition();
  }
  run.seconds = run.capped ? maxSeconds : vr.endless->timeSurvived;
  return run;
}

std::vector<Bot> BuiltInBots() {
  return {
      {.name = "idle"},
      // Someone still reading the screen at the start signal, then tapping calmly.
      {.name = "newcomer, starts at 1 s", .rate = 4.0f, .reaction = 1.0f},
      {.name = "newcomer, starts at 2 s", .rate = 4.0f, .reaction = 2.0f},
      {.name = "newcomer, starts at 3 s", .rate = 4.0f, .reaction = 3.0f},
      // Ready at the signal: a person reacts in about a quarter of a second.
      {.name = "calm, 4 taps/s", .rate = 4.0f, .reaction = 0.25f},
      {.name = "fast, 8 taps/s", .rate = 8.0f, .reaction = 0.25f},
      // About as fast as two thumbs keep up for long.
      {.name = "very fast, 10 taps/s", .rate = 10.0f, .reaction = 0.25f},
  };
}

// Race 1's players: the rhythm of someone new to it, of a keen one, and of two fast thumbs.
std::vector<Bot> BuiltInRaceBots() {
  return {
      {.name = "newcomer, 3 taps/s", .rate = 3.0f, .reaction = 0.5f},
      {.name = "keen, 5 taps/s", .rate = 5.0f, .reaction = 0.25f},
      {.name = "fast, 8 taps/s", .rate = 8.0f, .reaction = 0.25f},
  };
}

bool ParseBot(const std::vector<std::string>& f, Bot& bot) {
  if (f.size() != 3) return false;
  bot.name = f[0];
  bot.rate = std::stof(f[1]);
  bot.reaction = std::stof(f[2]);
  return bot.rate >= 0.0f && bot.reaction >= 0.0f;
}

int Usage() {
  std::fprintf(stderr,
               "usage: velocy_run_bot [--race] [--seeds N] [--max-seconds S] [--content FILE] [--only NAME]\n"
               "                      [--bot NAME,RATE,REACTION]\n");
  return 2;
}

}  // namespace

// Race 1 over the seeds for every bot, as a table.
int PlayRaces(const std::vector<Bot>& bots, const woolisaurs::VelocyRunContent& tuning,
              const std::filesystem::path& dataDir, int seeds, float maxSeconds, const std::string& only) {
  std::printf("%-22s %7s %9s %9s %9s %9s %11s %9s %9s\n", "bot", "taps/s", "first tap", "mean s", "min s", "max s",
              "places 1-4", "last s", "last max");
  for (const Bot& bot : bots) {
    if (!only.empty() && bot.name != only) continue;
    double sum = 0.0, lastSum = 0.0;
    float lo = 1e9f, hi = 0.0f, lastHi = 0.0f;
    int places[5] = {};
    bool anyCapped = false;
    for (int s = 1; s <= seeds; ++s) {
      RaceRun r;
      try {
        r = PlayRace(bot, tuning, dataDir, static_cast<std::uint64_t>(s), maxSeconds);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "velocy_run_bot: %s (bot \"%s\", seed %d)\n", e.what(), bot.name.c_str(), s);
        return 1;
      }
      anyCapped = anyCapped || r.capped;
      sum += r.playerSeconds;
      lastSum += r.lastSeconds;
      lo = std::min(lo, r.playerSeconds);
      hi = std::max(hi, r.playerSeconds);
      lastHi = std::max(lastHi, r.lastSeconds);
      places[std::clamp(r.place, 0, 4)] += 1;
    }
    char first[16] = "";
    if (bot.rate > 0.0f) std::snprintf(first, sizeof first, "%.2f s", static_cast<double>(bot.reaction));
    char placed[32];
    std::snprintf(placed, sizeof placed, "%d/%d/%d/%d", places[1], places[2], places[3], places[4]);
    std::printf("%-22s %7.0f %9s %9.1f %9.1f %8.1f%s %11s %9.1f %9.1f\n", bot.name.c_str(),
                static_cast<double>(bot.rate), first, sum / seeds, static_cast<double>(lo), static_cast<double>(hi),
                anyCapped ? "+" : " ", placed, lastSum / seeds, static_cast<double>(lastHi));
    std::fflush(stdout);
  }
  return 0;
}

int main(int argc, char** argv) {
  // `--race` takes no value; the shared options come in pairs.
  bool race = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::string(argv[i]) == "--race") {
      race = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  const std::optional<bot_cli::BotOptions> parsed =
      bot_cli::ParseBotOptions(static_cast<int>(args.size()), args.data(),
                               {.seeds = 20,
                                .maxSeconds = 600.0f,
                                .contentFile = woolisaurs::DefaultAssetsDir() / woolisaurs::kVelocyRunContentFile,
                                .only = {},
                                .bots = {}});
  if (!parsed) return Usage();
  const int seeds = parsed->seeds;
  const float maxSeconds = parsed->maxSeconds;
  const std::filesystem::path& contentFile = parsed->contentFile;
  const std::string& only = parsed->only;
  const std::optional<std::vector<Bot>> listed =
      bot_cli::BotsOf<Bot>(*parsed, ParseBot, race ? BuiltInRaceBots : BuiltInBots);
  if (!listed) return Usage();
  const std::vector<Bot>& bots = *listed;

  woolisaurs::VelocyRunContent tuning;
  try {
    tuning = LoadContent(contentFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velocy_run_bot: %s\n", e.what());
    return 2;
  }

  // The settings and pictures of these runs, its own so that runs side by side (trying two
  // tunings) do not share one; removed at the end.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("woolisaurs-velocy-run-bot-" + std::to_string(::getpid()));
  if (race) {
    const int status = PlayRaces(bots, tuning, dataDir, seeds, maxSeconds, only);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return status;
  }
  std::printf("%-26s %7s %9s %9s %9s %9s %9s %9s\n", "bot", "taps/s", "first tap", "mean s", "min s", "max s", "early",
              "units/s");
  int status = 0;
  for (const Bot& bot : bots) {
    if (!only.empty() && bot.name != only) continue;
    double sum = 0.0, distance = 0.0;
    float lo = 1e9f, hi = 0.0f;
    bool anyCapped = false;
    int early = 0;
    for (int s = 1; s <= seeds && status == 0; ++s) {
      Run r;
      try {
        r = Play(bot, tuning, dataDir, static_cast<std::uint64_t>(s), maxSeconds);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "velocy_run_bot: %s (bot \"%s\", seed %d)\n", e.what(), bot.name.c_str(), s);
        status = 1;
      }
      sum += r.seconds;
      distance += r.distance;
      lo = std::min(lo, r.seconds);
      hi = std::max(hi, r.seconds);
      anyCapped = anyCapped || r.capped;
      early += !r.capped && r.seconds < kEarlyCatch ? 1 : 0;
    }
    if (status != 0) break;
    char first[16] = "";
    if (bot.rate > 0.0f) std::snprintf(first, sizeof first, "%.2f s", static_cast<double>(bot.reaction));
    std::printf("%-26s %7.0f %9s %9.1f %9.1f %8.1f%s %6d/%-2d %9.2f\n", bot.name.c_str(), static_cast<double>(bot.rate),
                first, sum / seeds, static_cast<double>(lo), static_cast<double>(hi), anyCapped ? "+" : " ", early,
                seeds, sum > 0.0 ? distance / sum : 0.0);
    std::fflush(stdout);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  return status;
}
