// The soak: the headless runner plays each activity in turn with a random bot (touches on
// every 3D and screen button in sight, double taps, held touches, typed names, strokes on
// the painter's rock, shots, run taps, pause and resume, the ways back to the menu and in
// again, tracking lost and found) for a span of game time, and checks after every frame
// what must hold whatever the player does:
//   - each Falling Rocks rock is in exactly one of its volcano's queues or in flight, and no
//     shot is still in the scene after its flight's time or its end's burst;
//   - no timed sequence or delayed call runs on a component that is not active, and no 3D
//     button shows its pressed model longer than its press;
//   - every VelocyRun arrival is a racer not yet counted in its race, at the next place,
//     every race that ends has all four, and no race runs on without end;
//   - the painter's tallies add up to the votes cast;
//   - the Museum shows exactly one dinosaur while it is open;
//   - no event channel holds the same listener twice, and the menu has as many listeners
//     on every channel each time the player is back there.
// It prints the game time played, the checks made, the script lines run and refused (a
// random player often asks for what is not there), and the resident memory at the start
// and the end; any broken rule is printed with the seed, the activity and the frame, and
// the exit status is 1.
//
// Usage: soak [--seconds S] [--seed N] [--check-every F] [--trace FILE]
//   S: game seconds per activity (default $WOOL_SOAK_SECONDS, else 25); F: frames between
//   checks (default 1: every frame); FILE: the runner's trace of the run, with its refused
//   lines, to follow a broken rule (a seed replays the same run).

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_scene.h"
#include "app/runner/script_runner.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_rect.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "falling_rocks/falling_rocks_volcano.h"
#include "falling_rocks/projectile.h"
#include "falling_rocks/rock.h"
#include "game/game_world.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "museum/museum_scene.h"
#include "shell/button_3d.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "shell/tutorial_manager.h"
#include "tests/app/touch_targets.h"
#include "tests/support/temp_dir.h"
#include "velocy_run/race_manager.h"
#include "velocy_run/velocy_run_scene.h"

namespace {

using woolisaurs::GameIndex;
using woolisaurs::GameManager;
namespace ev = woolisaurs::events;

constexpr float kFrame = woolisaurs::GameWorld::kFrameSeconds;
// Seconds of game time a press shows the pressed model (Button3D), and the room given to
// the frame it is seen in.
constexpr double kPressSeconds = 0.3;
constexpr double kSlack = 0.1;
// Seconds of race clock after which a race with a tapping player has plainly not ended.
constexpr float kLongestRace = 240.0f;

// Concatenates: built this way, not from "literal" + std::string, which GCC 12 misreads at -O3.
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every channel of the game, by name, for the listener checks.
struct Channel {
  std::string_view name;
  std::function<std::size_t()> count;
  std::function<std::size_t()> repeated;
};
template <class... A>
void AddChannel(std::vector<Channel>& out, engine::Event<A...>& e) {
  out.push_back({e.Name(), [&e] { return e.SubscriberCount(); }, [&e] { return e.RepeatedPairCount(); }});
}
std::vector<Channel> GameChannels() {
  std::vector<Channel> c;
  AddChannel(c, ev::GameManager::OnGameOpenedEvent);
  AddChannel(c, ev::GameManager::OnBackToMenuEvent);
  AddChannel(c, ev::Manager::OnGameStartedEvent);
  AddChannel(c, ev::PlayerInput::OnPlayerTouchEvent);
  AddChannel(c, ev::TutorialManager::OnTutorialShowEvent);
  AddChannel(c, ev::TutorialManager::OnTutorialCompletedEvent);
  AddChannel(c, ev::FallingRocksManager::OnGameOverEvent);
  AddChannel(c, ev::LifeManager::OnLifeUpdatedEvent);
  AddChannel(c, ev::PointsManager::OnPointsUpdatedEvent);
  AddChannel(c, ev::PointsManager::OnHighScoreUpdatedEvent);
  AddChannel(c, ev::PowerUpPteranodon::OnPteranodonHit);
  AddChannel(c, ev::Projectile::OnProjectileDestroyedEvent);
  AddChannel(c, ev::Rock::OnRockDestroyedEvent);
  AddChannel(c, ev::MuseumButton::OnMuseumButtonTouched);
  AddChannel(c, ev::MuseumCameraMode::OnCameraModeMuseumStateChanged);
  AddChannel(c, ev::RaceCountDown::OnCountDownEndEvent);
  AddChannel(c, ev::RaceManager::OnRaceSettedEvent);
  AddChannel(c, ev::RaceManager::OnRaceStartedEvent);
  AddChannel(c, ev::RaceManager::OnRaceEndEvent);
  AddChannel(c, ev::RaceManager::OnVelocyraptorFInishEvent);
  AddChannel(c, ev::RaceManager::OnRaceGameStartedEvent);
  AddChannel(c, ev::TRexIA::OnTRexCachedPlayer);
  AddChannel(c, ev::VelocyRunEndlessManager::OnEndlessGameStarted);
  AddChannel(c, ev::VelocyRunEndlessManager::OnEndlessGameReseted);
  AddChannel(c, ev::VelocyRunEndlessManager::OnEndlessGameStartToRun);
  AddChannel(c, ev::VelocyRunEndlessManager::OnEndlessGameEnd);
  AddChannel(c, ev::VelocyRunManager::OnNextRacePressedEvent);
  AddChannel(c, ev::VelocyRunManager::OnBackToMenuPressedEvent);
  AddChannel(c, ev::VelocyraptorPositions::OnVelocyraptorsReadyEvent);
  AddChannel(c, ev::VelocyraptorPositions::OnVelocyraptorsHideenEvent);
  AddChannel(c, ev::VelocyraptorPositions::OnVelocyraptorTrexReadyEvent);
  return c;
}

// The rules, checked on the world after a frame.
class Checker {
 public:
  explicit Checker(woolisaurs::GameWorld& world)
      : world_(world),
        fr_(world.activityParts<woolisaurs::FallingRocksScene>(GameIndex::FallingRocks)),
        vr_(world.activityParts<woolisaurs::VelocyRunScene>(GameIndex::VelocyRun)),
        ap_(world.activityParts<woolisaurs::AncientPainterScene>(GameIndex::AncientPainter)),
        museum_(world.activityParts<woolisaurs::MuseumScene>(GameIndex::Museum)),
        channels_(GameChannels()) {
    started_ = ev::RaceManager::OnRaceStartedEvent.Connect(this, &Checker::OnRaceStarted);
    finished_ = ev::RaceManager::OnVelocyraptorFInishEvent.Connect(this, &Checker::OnFinish);
    ended_ = ev::RaceManager::OnRaceEndEvent.Connect(this, &Checker::OnRaceEnd);
  }

  std::string activity = "start";
  long long checks = 0;
  int racesEnded = 0;
  int racesCalledOff = 0;
  int votesSeen = 0;  // votes counted at the end of each voting
  std::vector<std::string> failures;

  void Fail(const std::string& what) {
    if (failures.size() < 40) {
      failures.push_back(Cat({activity, ", frame ", std::to_string(world_.scene().time().frameCount), ": ", what}));
    }
  }

  // Takes the listener counts of the menu as they must be every time the player is back.
  void TakeMenuBaseline() {
    menuBaseline_.clear();
    for (const Channel& c : channels_) menuBaseline_.push_back(c.count());
  }

  void Check() {
    ++checks;
    const double now = world_.scene().time().time;
    CheckRocks();
    CheckProjectiles(now);
    CheckSequences();
    CheckButtons(now);
    CheckRace();
    CheckPainter();
    CheckMuseum();
    CheckChannels();
  }

 private:
  void CheckRocks() {
    const woolisaurs::FallingRocksVolcano* v = fr_.volcano;
    if (!v->rockscontainer) return;
    std::size_t rocks = 0;
    for (const auto& child : v->rockscontainer->children()) {
      const auto* rock = child->GetComponent<woolisaurs::Rock>();
      if (!rock) continue;
      ++rocks;
      int in = 0;
      for (std::size_t i = 0; i < v->pool.size(); ++i) in += v->pool.At(i) == rock;
      for (std::size_t i = 0; i < v->bigRockspool.size(); ++i) in += v->bigRockspool.At(i) == rock;
      in += static_cast<int>(std::count(v->activeRocks.begin(), v->activeRocks.end(), rock));
      if (in != 1) Fail(Cat({child->Path(), " is in ", std::to_string(in), " of the volcano's queues and flight"}));
    }
    const std::size_t held = v->pool.size() + v->bigRockspool.size() + v->activeRocks.size();
    if (held != rocks) Fail(Cat({"the volcano holds ", std::to_string(held), " rocks of ", std::to_string(rocks)}));
  }

  void CheckProjectiles(double now) {
    const bool open = fr_.root->activeInHierarchy();
    std::set<const woolisaurs::Projectile*> seen;
    world_.scene().ForEachObject([&](engine::GameObject* o) {
      if (!o->activeInHierarchy()) return;
      const auto* shot = o->GetComponent<woolisaurs::Projectile>();
      if (!shot) return;
      seen.insert(shot);
      if (!open) Fail(Cat({o->Path(), " is still in the scene after Falling Rocks closed"}));
      Shot& s = shots_[shot];
      if (!s.seen) s = Shot{true, now, -1.0};
      if (shot->isEnding() && s.endedAt < 0.0) s.endedAt = now;
      if (s.endedAt < 0.0 && now - s.firedAt > shot->timeToDestroy + kSlack) {
        Fail(Cat({o->Path(), " flies ", std::to_string(now - s.firedAt), " s, past its time to end"}));
      }
      if (s.endedAt >= 0.0 && now - s.endedAt > woolisaurs::Projectile::kRemoveDelay + kSlack) {
        Fail(Cat({o->Path(), " outlives its end by ", std::to_string(now - s.endedAt), " s"}));
      }
    });
    std::erase_if(shots_, [&](const auto& entry) { return !seen.contains(entry.first); });
  }

  void CheckSequences() {
    world_.scene().scheduler().ForEachOwner([&](const engine::Component* owner) {
      if (owner->isActiveAndEnabled()) return;
      const engine::GameObject* o = owner->gameObject();
      Fail(Cat({"a timed sequence or delayed call runs on inactive ", (o ? o->Path() : std::string("?"))}));
    });
  }

  void CheckButtons(double now) {
    world_.scene().ForEachObject([&](engine::GameObject* o) {
      const auto* b = o->GetComponent<woolisaurs::Button3D>();
      if (!b || !b->pressedButton) return;
      if (!b->pressedButton->activeSelf()) {
        pressedSince_.erase(b);
        return;
      }
      const double since = pressedSince_.try_emplace(b, now).first->second;
      if (now - since > kPressSeconds + kSlack) {
        Fail(Cat({o->Path(), " is left pressed (", std::to_string(now - since), " s)"}));
        pressedSince_[b] = now;  // said once per press
      }
    });
  }

  void OnRaceStarted() {
    raceOpen_ = true;
    arrived_.clear();
  }
  void OnFinish(woolisaurs::Velocyraptor* racer, int place, float) {
    if (!raceOpen_) Fail("an arrival outside a race");
    if (std::count(arrived_.begin(), arrived_.end(), racer)) Fail("a racer counted twice at the finish");
    if (place != static_cast<int>(arrived_.size()) + 1) {
      Fail(Cat({"arrival at place ", std::to_string(place), " after ", std::to_string(arrived_.size())}));
    }
    arrived_.push_back(racer);
  }
  void OnRaceEnd(bool, bool, const std::vector<int>& order) {
    if (!raceOpen_) Fail("a race ended that had not started");
    if (arrived_.size() != woolisaurs::RaceManager::NUM_RACERS) {
      Fail(Cat({"a race ended with ", std::to_string(arrived_.size()), " arrivals"}));
    }
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != std::vector<int>{0, 1, 2, 3}) Fail("a race's finishing order is not one of each racer");
    raceOpen_ = false;
    ++racesEnded;
  }
  void CheckRace() {
    const woolisaurs::RaceManager* race = vr_.race;
    if (raceOpen_ && !race->raceStarted) {
      // Called off: the series ended or restarted, the activity closed.
      raceOpen_ = false;
      ++racesCalledOff;
    }
    if (raceOpen_ && race->raceTime > kLongestRace && !raceTooLong_) {
      raceTooLong_ = true;
      Fail(Cat({"a race runs ", std::to_string(race->raceTime), " s without end"}));
    }
    if (!raceOpen_) raceTooLong_ = false;
  }

  void CheckPainter() {
    const woolisaurs::AncientPainterManager* m = ap_.manager;
    if (m->numOfPlayers == 0) {
      if (!m->playerVotes.empty() || !m->playersNames.empty()) Fail("painter tallies without players");
      lastVotes_ = 0;
      return;
    }
    if (static_cast<int>(m->playerVotes.size()) != m->numOfPlayers ||
        static_cast<int>(m->playersNames.size()) != m->numOfPlayers) {
      Fail(Cat({"painter tallies for ", std::to_string(m->playerVotes.size()), " players of ",
                std::to_string(m->numOfPlayers)}));
      return;
    }
    int sum = 0;
    for (int v : m->playerVotes) sum += v;
    if (sum != m->numPlayersVotes || m->numPlayersVotes < 0 || m->numPlayersVotes > m->numOfPlayers) {
      Fail(Cat({"painter tallies add up to ", std::to_string(sum), " for ", std::to_string(m->numPlayersVotes),
                " votes cast"}));
    }
    if (m->numPlayersVotes > lastVotes_) votesSeen += m->numPlayersVotes - lastVotes_;
    lastVotes_ = m->numPlayersVotes;
  }

  void CheckMuseum() {
    if (GameManager::activeGameIndex != GameIndex::Museum || !museum_.manager->gameObject()->activeInHierarchy()) {
      return;
    }
    int shown = 0;
    for (const woolisaurs::MuseumDinosaur* e : museum_.exhibits) shown += e->gameObject()->activeInHierarchy() ? 1 : 0;
    if (shown != 1) Fail(Cat({"the open Museum shows ", std::to_string(shown), " dinosaurs"}));
  }

  void CheckChannels() {
    const bool inMenu = GameManager::activeGameIndex == GameIndex::None && !world_.shell().gameManager->isPlaying &&
                        !woolisaurs::TutorialManager::isTutorialActive;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
      const Channel& c = channels_[i];
      if (const std::size_t r = c.repeated()) {
        Fail(Cat({std::string(c.name), " holds ", std::to_string(r), " repeated listeners"}));
      }
      if (inMenu && !menuBaseline_.empty() && c.count() != menuBaseline_[i]) {
        Fail(Cat({std::string(c.name), " has ", std::to_string(c.count()), " listeners in the menu, ",
                  std::to_string(menuBaseline_[i]), " before"}));
        menuBaseline_[i] = c.count();  // said once per change
      }
    }
  }

  struct Shot {
    bool seen = false;
    double firedAt = 0.0;
    double endedAt = -1.0;
  };

  woolisaurs::GameWorld& world_;
  const woolisaurs::FallingRocksScene& fr_;
  const woolisaurs::VelocyRunScene& vr_;
  const woolisaurs::AncientPainterScene& ap_;
  const woolisaurs::MuseumScene& museum_;
  std::vector<Channel> channels_;
  std::vector<std::size_t> menuBaseline_;
  std::map<const woolisaurs::Projectile*, Shot> shots_;
  std::map<const woolisaurs::Button3D*, double> pressedSince_;
  bool raceOpen_ = false;
  bool raceTooLong_ = false;
  std::vector<const woolisaurs::Velocyraptor*> arrived_;
  int lastVotes_ = 0;
  engine::Subscription started_, finished_, ended_;
};

// The random player: each Act is one script line (or a few) for the runner.
class Bot {
 public:
  Bot(woolisaurs::GameWorld& world, woolisaurs::runner::ScriptRunner& runner, unsigned seed)
      : world_(world), runner_(runner), rng_(seed) {}

  long long linesRun = 0;
  long long linesRefused = 0;

  void Line(const std::string& line) {
    ++linesRun;
    if (!runner_.RunLine(line, static_cast<int>(linesRun))) ++linesRefused;
  }

  // The activity's menu button, by its ButtonID name.
  std::string MenuButtonOf(GameIndex index) const {
    const char* names[] = {"", "ButtonFallingRocks", "ButtonAncientPainter", "ButtonVelocyRun", "ButtonMuseum"};
    engine::GameObject* o =
        world_.scene().Find(std::string("ImageTarget/Menu/").append(names[static_cast<int>(index)]));
    const auto* b = o ? o->GetComponent<woolisaurs::Button3D>() : nullptr;
    return b ? std::string(woolisaurs::ButtonIdName(b->buttonID)) : std::string();
  }

  void Act(GameIndex activity) {
    const bool inMenu = GameManager::activeGameIndex == GameIndex::None;
    if (woolisaurs::TutorialManager::isTutorialActive && Chance(0.6)) {
      Line(Chance(0.5) ? "click TutorialMultiple.OnButtonClick" : "click TutorialManager.OnContinueButtonPressed");
      return;
    }
    if (GameManager::isPaused && Chance(0.3)) {
      Line(Chance(0.9) ? "click UIManager.OnResumeButtonClick" : "click UIManager.OnMenuButtonClick");
      return;
    }
    if (inMenu && Chance(0.7)) {
      Line(Cat({"tap-button ", MenuButtonOf(activity)}));
      Wait(0, 180);
      return;
    }
    if (!inMenu && GameManager::activeGameIndex == activity && Chance(0.75)) {
      switch (activity) {
        case GameIndex::FallingRocks:
          return FallingRocks();
        case GameIndex::VelocyRun:
          return VelocyRun();
        case GameIndex::AncientPainter:
          return AncientPainter();
        case GameIndex::Museum:
          return Museum();
        case GameIndex::None:
          break;
      }
    }
    Anything();
  }

 private:
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  void Wait(int lo, int hi) {
    if (const int n = Int(lo, hi); n > 0) Line(Cat({"frames ", std::to_string(n)}));
  }
  int Pick(std::initializer_list<double> weights) { return std::discrete_distribution<int>(weights)(rng_); }
  static std::string Pixel(engine::Vec2 p) { return Cat({std::to_string(p.x), " ", std::to_string(p.y)}); }
  bool Shown(std::string_view path) const {
    const engine::GameObject* o = world_.scene().Find(path);
    return o && o->activeInHierarchy();
  }
  // One of the lines whose object is shown, as a player who knows the game goes on; false
  // when none is.
  bool GoOn(std::initializer_list<std::pair<std::string_view, std::string_view>> steps) {
    std::vector<std::string_view> open;
    for (const auto& [path, line] : steps) {
      if (Shown(path)) open.push_back(line);
    }
    if (open.empty()) return false;
    Line(std::string(open[std::uniform_int_distribution<std::size_t>(0, open.size() - 1)(rng_)]));
    return true;
  }

  // What any player does anywhere.
  void Anything() {
    const std::vector<testing_support::TouchTarget> targets = testing_support::TouchTargets(world_);
    const float w = static_cast<float>(world_.scene().screen().width());
    const float h = static_cast<float>(world_.scene().screen().height());
    switch (Pick({6.0, 1.5, 1.0, 0.5, 3.0, 0.4, 0.3, 0.2, 0.5, 0.15, 0.1})) {
      case 0:
      case 1: {  // a button, or the same one twice in a row
        if (targets.empty()) return Wait(1, 30);
        std::vector<double> weights;
        for (const auto& t : targets) weights.push_back(t.weight);
        const engine::Vec2 p =
            targets[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_)].pixel;
        Line(Cat({"touch ", Pixel(p)}));
        if (Chance(0.3)) Line(Cat({"touch ", Pixel(p)}));
        return;
      }
      case 2:
        return Line(Cat({"touch ", Pixel({Real(0.0f, w), Real(0.0f, h)})}));
      case 3: {  // a finger held and moved about
        Line(Cat({"touch-begin ", Pixel({Real(0.0f, w), Real(0.0f, h)})}));
        for (int i = Int(0, 20); i > 0; --i) Line(Cat({"touch-move ", Pixel({Real(0.0f, w), Real(0.0f, h)})}));
        return Line("touch-end");
      }
      case 4:
        return Wait(1, 120);
      case 5:  // pause, and then, mostly, play on
        Line("click UIManager.OnPauseButtonClick");
        Wait(0, 90);
        return Line(Chance(0.85) ? "click UIManager.OnResumeButtonClick" : "click UIManager.OnMenuButtonClick");
      case 6:  // the target lost for a while (found twice, now and then)
        Line("tracking lost");
        Wait(0, 240);
        Line("tracking found");
        if (Chance(0.2)) Line("tracking found");
        return;
      case 7:
        return Line("click UIManager.OnTutorialButtonClick");
      case 8:
        return Line(Cat({"tap-button ", woolisaurs::ButtonIdName(static_cast<woolisaurs::ButtonID>(
                                            Int(0, woolisaurs::kButtonIdCount - 1)))}));
      case 9:  // straight back to the menu
        Line("click UIManager.OnPauseButtonClick");
        return Line("click UIManager.OnMenuButtonClick");
      default:
        Line("ar paused true");
        Wait(0, 60);
        return Line("ar paused false");
    }
  }

  void FallingRocks() {
    engine::Camera* camera = engine::Camera::main();
    const engine::Quat rest = camera->transform()->rotation();
    switch (Pick({6.0, 1.0, 1.0, 2.0, 0.5, 0.08, 1.0})) {
      case 0:
        Line("shoot-tag Rock");
        break;
      case 1:
        Line("click-tag Rock");
        break;
      case 2:
        Line("shoot-tag Pteranodon");
        break;
      case 3:
        Line("shoot-button StartGame");
        break;
      case 4:
        Line("shoot-button ResetGame");
        break;
      case 5:
        Line("shoot-button BackToMenu");
        break;
      default:
        Wait(1, 60);
        break;
    }
    // The player looks back at the table, so the other activities' buttons stay in view.
    camera->transform()->SetRotation(rest);
  }

  void VelocyRun() {
    engine::GameObject* runButtons = world_.scene().Find("Canvas/GamesUI/VelocyRun/RunButtons");
    if (runButtons && runButtons->activeInHierarchy() && Chance(0.8)) {
      // Mashing for a while, left and right in turn, now and then the same side twice.
      for (int t = Int(10, 80); t > 0 && runButtons->activeInHierarchy(); --t) {
        Line(t % 2 == 0 || Chance(0.1) ? "click VelocyrunVelocyraptor.OnLeftButtonClick"
                                       : "click VelocyrunVelocyraptor.OnRightButtonClick");
        Wait(2, 12);
      }
      return;
    }
    if (Chance(0.7) && GoOn({{"ImageTarget/VelocyRun/StartMenu/Start", "tap-button StartGame"},
                             {"ImageTarget/VelocyRun/StartMenu/AlternativeMode", "tap-button AlternativeMode"},
                             {"ImageTarget/VelocyRun/EndRaceMenu/NextRace", "tap-button NextRace"},
                             {"ImageTarget/VelocyRun/EndRaceMenu/Reset", "tap-button ResetGame"}})) {
      return Wait(0, 60);
    }
    Anything();
  }

  void AncientPainter() {
    const woolisaurs::AncientPainterScene& ap =
        world_.activityParts<woolisaurs::AncientPainterScene>(GameIndex::AncientPainter);
    engine::GameObject* field = world_.scene().Find("Canvas/GamesUI/AncientPainter/Register/NameField");
    if (field && field->activeInHierarchy() && Chance(0.8)) {
      static const char* names[] = {
          "Begoña",     "Ñandú", "Iker",  "<color=red>Rojo</color>", "{0}", "Ana {1}", "</noparse><b>x", "Zoe", "Luis",
          "María José", "a",     "Ximena"};
      const auto* rect = field->GetComponent<engine::UiRect>();
      const float w = static_cast<float>(world_.scene().screen().width());
      const float h = static_cast<float>(world_.scene().screen().height());
      engine::Vec2 centre{0.0f};
      for (const engine::Vec2& c : rect->ScreenRect(w, h).Corners()) centre += c * 0.25f;
      Line(Cat({"touch ", Pixel(centre)}));
      if (Chance(0.9)) Line(Cat({"type ", names[Int(0, static_cast<int>(std::size(names)) - 1)]}));
      if (Chance(0.1)) Line("key backspace");
      switch (Pick({6.0, 2.0, 0.5})) {
        case 0:
          return Line("key enter");
        case 1:
          return Line("click AncientPainterUI.OnRegisterPlayerNameClick");
        default:
          return Line("key escape");
      }
    }
    if (ap.rock->activeInHierarchy() && ap.manager->startedToPaint && Chance(0.6)) {
      std::string stroke = "paint-rock";
      engine::Vec2 at{Real(-1.0f, 1.0f), Real(-1.0f, 1.0f)};
      for (int i = Int(2, 30); i > 0; --i) {
        stroke.append(" ").append(std::to_string(at.x)).append(" ").append(std::to_string(at.y));
        at = glm::clamp(at + engine::Vec2(Real(-0.2f, 0.2f), Real(-0.2f, 0.2f)), engine::Vec2(-1.3f),
                        engine::Vec2(1.3f));
      }
      return Line(stroke);
    }
    if (ap.manager->startedToPaint && Chance(0.5)) return Line("tap-button NextPlayer");
    if (Chance(0.8) &&
        GoOn({{"ImageTarget/AncientPainter/NumPlayersMenu/NumPlayers3", "tap-button NumPlayers3"},
              {"ImageTarget/AncientPainter/NumPlayersMenu/NumPlayers4", "tap-button NumPlayers4"},
              {"ImageTarget/AncientPainter/NumPlayersMenu/NumPlayers5", "tap-button NumPlayers5"},
              {"Canvas/GamesUI/AncientPainter/RevealWordMenu/AreYouReveal", "click AncientPainterUI.OnRevealWordClick"},
              {"Canvas/GamesUI/AncientPainter/RevealWordMenu/ContinueReveal",
               "click AncientPainterUI.OnRevelWordToNextPlayerClick"},
              {"Canvas/GamesUI/AncientPainter/StartToPaint", "click AncientPainterUI.OnStartToPaintClick"},
              {"ImageTarget/AncientPainter/VotationMenu/Vote", "tap-button Vote"},
              {"ImageTarget/AncientPainter/EndSessionMenu/ResetGame", "tap-button ResetGame"}})) {
      return Wait(0, 30);
    }
    if (Shown("Canvas/GamesUI/AncientPainter/Votation") && Chance(0.8)) {
      return Line(Cat({"click AncientPainterUI.OnVoteClick ", std::to_string(Int(0, 4))}));
    }
    switch (Pick({1.0, 1.0, 1.0, 2.0})) {
      case 0:
        return Line("click AncientPainterUI.OnRevealWordClick");
      case 1:
        return Line("click AncientPainterUI.OnRevelWordToNextPlayerClick");
      case 2:
        return Line("click AncientPainterUI.OnStartToPaintClick");
      default:
        return Line(Cat({"click AncientPainterUI.OnVoteClick ", std::to_string(Int(0, 4))}));
    }
  }

  void Museum() {
    static const char* dinosaurs[] = {"TRex",        "Branchiosaurus", "Pteranodon",
                                      "Stegosaurus", "Triceratops",    "Velociraptor"};
    switch (Pick({4.0, 1.0, 0.3, 1.0, 2.0})) {
      case 0:
        return Line(Cat({"tap-museum ", dinosaurs[Int(0, 5)]}));
      case 1:
        return Line("click MuseumCameraMode.OnCameraButtonClick");
      case 2:
        return Line("click MuseumCameraMode.OnTakeScreenShotClick");
      case 3:
        return Line("click MuseumCanvas.OnFreezeDinoClick");
      default:
        return Anything();
    }
  }

  woolisaurs::GameWorld& world_;
  woolisaurs::runner::ScriptRunner& runner_;
  std::mt19937 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 25.0;
  if (const char* env = std::getenv("WOOL_SOAK_SECONDS"); env && *env) seconds = std::atof(env);
  unsigned seed = 1;
  int checkEvery = 1;
  std::string traceFile;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--seconds") {
      seconds = std::atof(argv[i + 1]);
    } else if (flag == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (flag == "--trace") {
      traceFile = argv[i + 1];
    } else if (flag == "--check-every") {
      checkEvery = std::max(1, std::atoi(argv[i + 1]));
    } else {
      std::cerr << "usage: soak [--seconds S] [--seed N] [--check-every FRAMES] [--trace FILE]\n";
      return 2;
    }
  }
  // The runner plays at most a day of game time in all: four activities and the first visits.
  if (argc % 2 == 0 || !(seconds > 0.0) || seconds > 21000.0) {
    std::cerr << "usage: soak [--seconds S] [--seed N] [--check-every FRAMES] [--trace FILE] (0 < S <= 21000)\n";
    return 2;
  }

  testing_support::TempDir data;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  options.seed = seed;
  woolisaurs::GameWorld world(std::move(options));
  Checker checker(world);
  // The trace is kept only when asked for (to follow a broken rule): an hour's is gigabytes.
  std::ofstream traceOut;
  if (!traceFile.empty()) traceOut.open(traceFile);
  std::ostream nowhere(nullptr);
  long long frames = 0;
  woolisaurs::runner::RunnerHooks hooks;
  hooks.frame = [&] {
    world.Tick();
    if (++frames % checkEvery == 0) checker.Check();
  };
  woolisaurs::runner::ScriptRunner runner(world, traceFile.empty() ? nowhere : traceOut, std::move(hooks));
  Bot bot(world, runner, seed);

  const long startKiB = ResidentKiB();
  // The way in, then each activity opened and left once, so that every component has
  // started and the menu's listeners are those of any later visit.
  bot.Line("click WarningMessage.AceptMessage");
  bot.Line("tracking found");
  bot.Line("wait 3");
  const GameIndex order[] = {GameIndex::FallingRocks, GameIndex::VelocyRun, GameIndex::AncientPainter,
                             GameIndex::Museum};
  for (GameIndex a : order) {
    bot.Line(Cat({"tap-button ", bot.MenuButtonOf(a)}));
    bot.Line("wait 4");
    for (int page = 0; page < 10 && woolisaurs::TutorialManager::isTutorialActive; ++page) {
      bot.Line("click TutorialMultiple.OnButtonClick");
      bot.Line("click TutorialManager.OnContinueButtonPressed");
    }
    bot.Line("click UIManager.OnPauseButtonClick");
    bot.Line("click UIManager.OnMenuButtonClick");
    // The Museum has no pause: its 3D way back.
    if (GameManager::activeGameIndex != GameIndex::None) bot.Line("tap-button BackToMenu");
    bot.Line("wait 4");
    if (GameManager::activeGameIndex != GameIndex::None) {
      std::printf("soak: the way back from %s to the menu failed\n", woolisaurs::GameIndexName(a).data());
      return 1;
    }
  }
  checker.TakeMenuBaseline();
  const long warmKiB = ResidentKiB();

  std::printf("soak: seed %u, %.0f s of game time per activity, checks every %d frame(s)\n", seed, seconds, checkEvery);
  for (GameIndex a : order) {
    checker.activity = std::string(woolisaurs::GameIndexName(a));
    const long long from = frames;
    const double fromGame = world.scene().time().time;
    const long long end = frames + static_cast<long long>(seconds * woolisaurs::GameWorld::kFramesPerSecond);
    while (frames < end) bot.Act(a);
    std::printf("  %-15s %8lld frames, %8.1f s unpaused game time, resident %ld KiB\n", checker.activity.c_str(),
                frames - from, world.scene().time().time - fromGame, ResidentKiB());
  }
  const long endKiB = ResidentKiB();

  std::printf("frames %lld (%.0f s), checks %lld, script lines %lld (%lld refused)\n", frames,
              static_cast<double>(frames) * kFrame, checker.checks, bot.linesRun, bot.linesRefused);
  std::printf("races ended %d, called off %d; votes counted %d\n", checker.racesEnded, checker.racesCalledOff,
              checker.votesSeen);
  std::printf("resident memory: start %ld KiB, after the first visits %ld KiB, end %ld KiB\n", startKiB, warmKiB,
              endKiB);
  for (const std::string& f : checker.failures) std::printf("BROKEN (seed %u) %s\n", seed, f.c_str());
  if (!checker.failures.empty()) return 1;
  std::printf("every check held\n");
  return 0;
}
