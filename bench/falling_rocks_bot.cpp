// How long a Falling Rocks game lasts for players of different skill: a bot plays whole
// games of the real scene (built from assets/, headless, fixed 1/60 s frames, real
// physics) over several seeds and reports the survival time, from the hit on the start
// target to game over, with its hit rate and points, and how far from the camera the
// scoring shots ended (mean and farthest, m: how long shots fly before they count).
//
// The bot aims the way the scenario runner's `shoot-tag` does (it leads a rock by its
// velocity and fall, AimAssist::LeadPoint) and then misses like a person:
// - `aimError`: degrees, the spread of a two-axis normal error around the lead direction
//   (a shot must pass within about 3 degrees of a rock at the table's distances);
// - `reaction`: seconds a rock (or the pteranodon) must have been in the air before the
//   bot sees it as a target;
// - `interval`: seconds between its shots; it shoots as soon as both the interval is over
//   and a target is in sight, at the rock thrown earliest, or at the pteranodon when no
//   rock is in sight and `pteranodon` is on.
//
// A bot with a click spread plays as a desktop player does instead: it clicks a pixel on
// the target as the screen shows it (the target's middle, missed by a normal spread of
// that many pixels on each axis at a 720-pixel-high screen; never on a screen button), and
// the click goes through AimAssist's click path, as the window's mouse does: the camera
// turns to what the click is on, the press reaches the game when it looks there, and the
// view returns to rest.
//
// Usage: falling_rocks_bot [--seeds N] [--max-seconds S] [--content FILE] [--only NAME]
//                          [--bot NAME,INTERVAL,AIM_ERROR,REACTION,PTERANODON(0|1)[,CLICK_SPREAD]]
// `--content` plays another falling_rocks.json (for trying a tuning); `--bot` replaces the
// built-in profiles by one of its own (repeatable). A game still running after
// `--max-seconds` (default 900) is counted at that length and marked with '+'.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bot_options.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/falling_rocks_content.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/life_manager.h"
#include "falling_rocks/points_manager.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/projectile.h"
#include "falling_rocks/rock.h"
#include "game/game_world.h"
#include "shell/game_events.h"
#include "world/shell_content.h"
#include "world/shell_scene.h"

namespace {

using engine::Vec3;
namespace content = woolisaurs::content;

constexpr float kFrame = woolisaurs::GameWorld::kFrameSeconds;

struct Bot {
  std::string name;
  bool shoots = true;
  float interval = 1.0f;  // seconds between shots
  float aimError = 0.0f;  // degrees, per axis
  float reaction = 0.0f;  // seconds in the air before a target is seen
  bool pteranodon = false;
  float clickSpread = -1.0f;  // pixels per axis at 720 high; < 0: aims the camera by angle
  bool Clicks() const { return clickSpread >= 0.0f; }
};

struct Game {
  float seconds = 0.0f;  // from the start hit to game over (or the cap)
  bool capped = false;
  int shots = 0;
  int hits = 0;  // shots that ended on a rock or the pteranodon
  int points = 0;
  int pteranodonHits = 0;
  double hitDistances = 0.0;  // summed over the hits, m
  float farthestHit = 0.0f;   // m
};

// Counts what the game reports while one game is played.
struct Tally {
  int hits = 0;
  int ended = 0;
  int pteranodonHits = 0;
  bool over = false;
  // Where the shots are fired from, and how far from there the scoring ones ended, m.
  Vec3 eye{0.0f};
  double hitDistances = 0.0;
  float farthestHit = 0.0f;
  void OnShotEnded(woolisaurs::Projectile* shot, bool didPoints) {
    ++ended;
    if (!didPoints) return;
    ++hits;
    const float d = glm::length(shot->transform()->position() - eye);
    hitDistances += d;
    farthestHit = std::max(farthestHit, d);
  }
  void OnPteranodonHit(int) { ++pteranodonHits; }
  void OnGameOver() { over = true; }
};

woolisaurs::FallingRocksContent LoadContent(const std::filesystem::path& file) {
  return woolisaurs::ReadFallingRocksContent(content::Document::Load(file, file.filename().string()).Root());
}

// A direction within `sigmaDegrees` (per axis, normal) of `direction`.
Vec3 Scatter(Vec3 direction, float sigmaDegrees, std::mt19937& rng) {
  if (!(sigmaDegrees > 0.0f)) return direction;
  const Vec3 d = glm::normalize(direction);
  const Vec3 helper = std::abs(d.y) < 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 side = glm::normalize(glm::cross(helper, d));
  const Vec3 up = glm::cross(d, side);
  std::normal_distribution<float> n(0.0f, sigmaDegrees * std::numbers::pi_v<float> / 180.0f);
  return glm::normalize(d + side * std::tan(n(rng)) + up * std::tan(n(rng)));
}

Game Play(const Bot& bot, const woolisaurs::FallingRocksContent& tuning, std::uint64_t seed, float maxSeconds) {
  woolisaurs::GameWorldOptions options;
  options.dataDir = std::filesystem::temp_directory_path() / "woolisaurs-bot";
  options.seed = seed;
  // The whole tuning in place of the shipped one (the shipped file, or --content's).
  options.Tune<woolisaurs::FallingRocksContent>(woolisaurs::GameIndex::FallingRocks,
                                                [&tuning](woolisaurs::FallingRocksContent& c) { c = tuning; });
  woolisaurs::GameWorld world(std::move(options));
  const auto& fr = world.activityParts<woolisaurs::FallingRocksScene>(woolisaurs::GameIndex::FallingRocks);
  engine::ScriptedInput* touches = world.scriptedInput();
  engine::Camera* camera = world.shell().camera;
  engine::Transform* eye = camera->transform();
  const float cx = static_cast<float>(camera->screenWidth()) * 0.5f;
  const float cy = static_cast<float>(camera->screenHeight()) * 0.5f;
  std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 7919u + 17u));
  // The view between clicks, and the pixel of the click whose press waits for the turn.
  const engine::Quat rest = eye->rotation();
  engine::Vec2 pressed{0.0f};
  std::normal_distribution<float> spread(0.0f, std::max(bot.clickSpread, 0.0f) * (2.0f * cy) / 720.0f);

  Tally tally;
  tally.eye = eye->position();
  namespace ev = woolisaurs::events;
  // Ended when this function returns, before `tally` goes.
  const engine::Subscription listening[] = {
      ev::Projectile::OnProjectileDestroyedEvent.Connect(&tally, &Tally::OnShotEnded),
      ev::PowerUpPteranodon::OnPteranodonHit.Connect(&tally, &Tally::OnPteranodonHit),
      ev::FallingRocksManager::OnGameOverEvent.Connect(&tally, &Tally::OnGameOver)};

  // The warning pop-up that greets every start covers the screen and catches touches:
  // accepted first, as in the busy-frame benchmark, so that the bot's touches are shots.
  for (engine::UiButton* b : engine::UiButton::FindBoundTo(world.scene(), "WarningMessage.AceptMessage")) b->Click();
  // Straight into a game, as in the busy-frame benchmark: open, wait for the start target,
  // hit it (no tutorial, no menu).
  fr.manager->OpenGame();
  for (int f = 0; f < 160; ++f) world.Tick(kFrame);
  fr.manager->StartGame();
  const float start = world.scene().time().time;

  Game game;
  std::map<const void*, float> firstSeen;  // target -> game time it was first in the air
  float nextShot = start;
  bool fingerDown = false;
  while (!tally.over) {
    const float now = world.scene().time().time;
    if (now - start >= maxSeconds) {
      game.capped = true;
      break;
    }
    // What is in the air now, and since when.
    std::map<const void*, float> seen;
    for (woolisaurs::Rock* r : fr.volcano->activeRocks) {
      const auto it = firstSeen.find(r);
      seen[r] = it == firstSeen.end() ? now : it->second;
    }
    if (fr.pteranodon->isActive) {
      const auto it = firstSeen.find(fr.pteranodon);
      seen[fr.pteranodon] = it == firstSeen.end() ? now : it->second;
    }
    firstSeen = std::move(seen);

    if (fingerDown) {
      touches->TouchEnd();
      fingerDown = false;
    }
    // The click path runs every frame before it, as the window's does.
    if (bot.Clicks() && fr.aim->StepClick(*camera, rest, kFrame) == woolisaurs::AimAssist::Click::Fire) {
      touches->TouchBegin(pressed.x, pressed.y);
      fingerDown = true;
    }
    if (!fingerDown && !fr.aim->Turning() && bot.shoots && fr.manager->IsPlaying() && now >= nextShot &&
        !fr.manager->IsReloading()) {
      engine::GameObject* target = nullptr;
      for (woolisaurs::Rock* r : fr.volcano->activeRocks) {  // in throw order
        if (r->isActive && !r->hasReported() && now - firstSeen[r] >= bot.reaction) {
          target = r->gameObject();
          break;
        }
      }
      if (!target && bot.pteranodon && fr.pteranodon->isActive && now - firstSeen[fr.pteranodon] >= bot.reaction) {
        target = fr.pteranodon->gameObject();
      }
      if (target && bot.Clicks()) {
        const Vec3 onScreen = camera->WorldToScreenPoint(target->transform()->position());
        pressed = engine::Vec2(onScreen.x + spread(rng), onScreen.y + spread(rng));
        // A rock behind a screen button (the pause button at the top) is left until it
        // comes out: a player does not press the button to hit it.
        if (fr.aim->PressAt(*camera, pressed)) nextShot = now + bot.interval;
      } else if (target) {
        const auto* body = target->GetComponent<engine::RigidBody>();
        const Vec3 fall = body->isKinematic() || !body->useGravity() ? Vec3(0.0f) : world.physics().gravity();
        const Vec3 from = eye->position();
        const Vec3 lead = fr.aim->LeadPoint(from, target->transform()->position(), body->velocity(), fall);
        eye->LookAt(from + Scatter(lead - from, bot.aimError, rng));
        touches->TouchBegin(cx, cy);
        fingerDown = true;
        ++game.shots;
        nextShot = now + bot.interval;
      }
    }
    world.Tick(kFrame);
  }
  game.seconds = world.scene().time().time - start;
  // Shots still in flight at game over are removed without a report; count only those
  // that ended.
  game.hits = tally.hits;
  game.shots = tally.ended;
  game.points = fr.points->currentPoints;
  game.pteranodonHits = tally.pteranodonHits;
  game.hitDistances = tally.hitDistances;
  game.farthestHit = tally.farthestHit;
  return game;
}

std::vector<Bot> BuiltInBots() {
  return {
      {.name = "never shoots", .shoots = false},
      // Aim errors chosen so that about half, and about four in five, of the shots hit.
      {.name = "newcomer", .interval = 1.5f, .aimError = 2.6f, .reaction = 0.6f, .pteranodon = true},
      {.name = "good player", .interval = 0.8f, .aimError = 1.7f, .reaction = 0.35f, .pteranodon = true},
      // A rock moves only once its push has acted, in its first physics step: before that
      // its velocity tells nothing, so even a perfect bot waits a tenth of a second.
      {.name = "perfect, 1.2 s", .interval = 1.2f, .reaction = 0.1f},
      {.name = "perfect, 0.35 s + pteranodon", .interval = 0.35f, .reaction = 0.1f, .pteranodon = true},
      // Desktop players who click the rock they see (and the pteranodon); a click's pixel
      // misses the middle of a rock (about 22 pixels in radius at 720 high) by its spread.
      {.name = "clicks the rock it sees", .interval = 1.0f, .reaction = 0.3f, .pteranodon = true, .clickSpread = 6.0f},
      {.name = "newcomer, clicks", .interval = 1.5f, .reaction = 0.6f, .pteranodon = true, .clickSpread = 10.0f},
  };
}

bool ParseBot(const std::vector<std::string>& f, Bot& bot) {
  if (f.size() != 5 && f.size() != 6) return false;
  bot.name = f[0];
  bot.interval = std::stof(f[1]);
  bot.aimError = std::stof(f[2]);
  bot.reaction = std::stof(f[3]);
  bot.pteranodon = f[4] == "1";
  bot.shoots = bot.interval > 0.0f;
  if (f.size() == 6) bot.clickSpread = std::stof(f[5]);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: falling_rocks_bot [--seeds N] [--max-seconds S] [--content FILE] [--only NAME]\n"
               "                         [--bot NAME,INTERVAL,AIM_ERROR,REACTION,PTERANODON[,CLICK_SPREAD]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<bot_cli::BotOptions> parsed =
      bot_cli::ParseBotOptions(argc, argv,
                               {.seeds = 8,
                                .maxSeconds = 900.0f,
                                .contentFile = woolisaurs::DefaultAssetsDir() / "falling_rocks.json",
                                .only = {},
                                .bots = {}});
  if (!parsed) return Usage();
  const int seeds = parsed->seeds;
  const float maxSeconds = parsed->maxSeconds;
  const std::filesystem::path& contentFile = parsed->contentFile;
  const std::string& only = parsed->only;
  const std::optional<std::vector<Bot>> listed = bot_cli::BotsOf<Bot>(*parsed, ParseBot, BuiltInBots);
  if (!listed) return Usage();
  const std::vector<Bot>& bots = *listed;

  woolisaurs::FallingRocksContent tuning;
  try {
    tuning = LoadContent(contentFile);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "falling_rocks_bot: %s\n", e.what());
    return 2;
  }

  std::printf("%-30s %9s %9s %9s %7s %9s %7s %7s %7s\n", "bot", "mean s", "min s", "max s", "hits %", "points", "ptera",
              "hit m", "far m");
  for (const Bot& bot : bots) {
    if (!only.empty() && bot.name != only) continue;
    double sum = 0.0, hits = 0.0, shots = 0.0, points = 0.0, ptera = 0.0, hitDistances = 0.0;
    float lo = 1e9f, hi = 0.0f, farthest = 0.0f;
    bool anyCapped = false;
    for (int s = 1; s <= seeds; ++s) {
      const Game g = Play(bot, tuning, static_cast<std::uint64_t>(s), maxSeconds);
      sum += g.seconds;
      lo = std::min(lo, g.seconds);
      hi = std::max(hi, g.seconds);
      hits += g.hits;
      shots += g.shots;
      points += g.points;
      ptera += g.pteranodonHits;
      hitDistances += g.hitDistances;
      farthest = std::max(farthest, g.farthestHit);
      anyCapped = anyCapped || g.capped;
    }
    const double n = seeds;
    std::printf("%-30s %9.1f %9.1f %8.1f%s %7.0f %9.0f %7.1f %7.3f %7.3f\n", bot.name.c_str(), sum / n, lo, hi,
                anyCapped ? "+" : " ", shots > 0 ? 100.0 * hits / shots : 0.0, points / n, ptera / n,
                hits > 0 ? hitDistances / hits : 0.0, static_cast<double>(farthest));
    std::fflush(stdout);
  }
  return 0;
}
