// An activity is one entry of the activity list: a small activity written here (a 3D
// button of its own, a screen button that ends it, and a scenario command) plays in the
// real shell without a change to the shell, GameWorld or the runner. It takes its slot
// whole, the session switches its root, and a slot without an activity keeps its
// placeholder. The runner's table holds every command once, and `tap-button` says why a
// button cannot be touched.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_panel.h"
#include "game/game_world.h"
#include "shell/button_3d.h"
#include "shell/game_manager.h"
#include "shell/manager.h"
#include "tests/support/temp_dir.h"
#include "world/placeholder_activity.h"
#include "world/scene_kit.h"

namespace {

using woolisaurs::ButtonID;
using woolisaurs::GameIndex;

// The smallest activity: it counts its openings, endings and touches, and notes whether
// its root was live when the session opened and ended it.
class Bell : public woolisaurs::Manager {
 public:
  void OnButtonTouched(ButtonID id) override {
    if (id == ButtonID::StartGame) ++touched;
  }
  void OpenGame() override {
    ++opened;
    rootLiveAtOpen = root->activeInHierarchy();
  }
  void EndGame() override {
    ++ended;
    rootLiveAtEnd = root->activeInHierarchy();
  }
  engine::GameObject* root = nullptr;
  int opened = 0, ended = 0, touched = 0, rung = 0;
  bool rootLiveAtOpen = false, rootLiveAtEnd = false;
};

struct BellParts {
  Bell* bell = nullptr;
};

// At `index`: on its root a 3D start button, Clapper, and hidden, a second one beside it,
// Chime, and what may come between Clapper and a finger: Shield, a box on the Input layer
// in front of it, and Curtain, a pop-up over the screen. On its panel a button back to the
// menu. `command` rings it.
woolisaurs::Activity BellActivity(GameIndex index = GameIndex::Museum, std::string_view command = "ring") {
  woolisaurs::Activity a;
  a.index = index;
  a.build = [index](woolisaurs::ActivityBuild& at, const std::any&) {
    auto* bell = at.root->AddComponent<Bell>();
    bell->gameIndex = index;
    bell->root = at.root;
    woolisaurs::GameManager* session = at.shell.gameManager;
    woolisaurs::kit::AddButton(at.scene, at.panel, "Done", "Hecho", {0.5f, 0.0f}, {0, 100}, {260, 96}, "Bell.Done",
                               [session] { session->GoBackToMenu(); });
    woolisaurs::kit::Add3DButton(at.scene, at.root,
                                 {.name = "Clapper", .label = "Tocar", .id = ButtonID::StartGame, .manager = bell});
    woolisaurs::kit::Add3DButton(at.scene, at.root,
                                 {.name = "Chime",
                                  .position = {0.08f, 0.0f, 0.0f},
                                  .label = "Tocar",
                                  .id = ButtonID::StartGame,
                                  .manager = bell})
        ->gameObject()
        ->SetActive(false);
    // Halfway between the AR camera and the button, across the line of sight.
    engine::GameObject* shield = woolisaurs::kit::Make(at.scene, "Shield", at.root, {0.0f, 0.1f, -0.1f});
    shield->SetLayer(engine::Layers::NameToLayer("Input"));
    shield->AddComponent<engine::BoxCollider>(engine::Vec3(0.2f, 0.2f, 0.01f));
    shield->SetActive(false);
    engine::GameObject* curtain = woolisaurs::kit::AddPanel(at.scene, at.panel, "Curtain", {0.5f, 0.5f}, {0, 0},
                                                            {2560, 1440}, engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
    curtain->GetComponent<engine::UiPanel>()->SetBlocksTouches(true);
    curtain->SetActive(false);
    return woolisaurs::BuiltActivity{bell, BellParts{bell}};
  };
  a.commands.push_back(
      {command, command, 0, 0, 0, [index](woolisaurs::script::Driver& d, woolisaurs::script::Args, std::string_view) {
         const std::string root = "ImageTarget/" + std::string(woolisaurs::GameIndexName(index));
         auto* bell = d.scene().Find(root)->GetComponent<Bell>();
         if (!bell) throw woolisaurs::script::ScriptError("no bell");
         ++bell->rung;
       }});
  return a;
}

// The game's list with `extra` in place of the game's own activities of their slots.
std::vector<woolisaurs::Activity> GameListWith(std::vector<woolisaurs::Activity> extra) {
  std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
  std::erase_if(list, [&extra](const woolisaurs::Activity& a) {
    return std::any_of(extra.begin(), extra.end(), [&a](const woolisaurs::Activity& e) { return e.index == a.index; });
  });
  for (woolisaurs::Activity& a : extra) list.push_back(std::move(a));
  return list;
}

std::vector<woolisaurs::Activity> WithBell() { return GameListWith({BellActivity()}); }

struct PluginWorld {
  explicit PluginWorld(std::vector<woolisaurs::Activity> list) : world(Options(std::move(list))) {}

  woolisaurs::GameWorldOptions Options(std::vector<woolisaurs::Activity> list) {
    woolisaurs::GameWorldOptions o;
    o.dataDir = data.Path();
    o.activities = std::move(list);
    return o;
  }

  testing_support::TempDir data;
  woolisaurs::GameWorld world;
};

// A runner on `w` with its trace, and the lines that bring the menu up.
struct Session {
  explicit Session(PluginWorld& w) : runner(w.world, trace) {}
  bool Run(std::string_view line) { return runner.RunLine(line, ++lineNumber); }
  bool Run(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) {
      if (!Run(line)) return false;
    }
    return true;
  }
  bool ToTheMenu() { return Run({"click WarningMessage.AceptMessage", "tracking found", "wait 3"}); }
  bool Traced(const std::string& part) const { return trace.str().find(part) != std::string::npos; }

  std::ostringstream trace;
  woolisaurs::runner::ScriptRunner runner;
  int lineNumber = 0;
};

std::vector<std::string> ChildNames(const engine::GameObject* o) {
  std::vector<std::string> names;
  for (const auto& child : o->children()) names.push_back(child->name());
  return names;
}

TEST(ActivityPlugin, OpensFromTheMenuEndsByItsButtonAndReturns) {
  PluginWorld w(WithBell());
  Session s(w);
  Bell* bell = w.world.activityParts<BellParts>(GameIndex::Museum).bell;
  auto* session = w.world.shell().gameManager;

  // It takes its slot whole: no placeholder and none of its pieces; its root waits switched off.
  EXPECT_EQ(session->museum, bell);
  EXPECT_EQ(w.world.scene().Find("Session/Activities/Museum"), nullptr);
  EXPECT_EQ(ChildNames(w.world.scene().Find("Canvas/GamesUI/Museum")),
            (std::vector<std::string>{"Title", "Done", "Curtain"}));
  EXPECT_FALSE(bell->root->activeSelf());

  ASSERT_TRUE(s.ToTheMenu()) << s.trace.str();
  ASSERT_TRUE(s.Run({"tap-button MenuMuseum", "wait 1.5"})) << s.trace.str();
  EXPECT_EQ(bell->opened, 1);
  EXPECT_TRUE(bell->rootLiveAtOpen);
  EXPECT_EQ(woolisaurs::GameManager::activeGameIndex, GameIndex::Museum);

  // Its own command, through the same table as the runner's.
  ASSERT_TRUE(s.Run("ring")) << s.trace.str();
  EXPECT_EQ(bell->rung, 1);

  ASSERT_TRUE(s.Run("click Bell.Done")) << s.trace.str();
  EXPECT_EQ(bell->ended, 1);
  EXPECT_TRUE(bell->rootLiveAtEnd);
  EXPECT_FALSE(bell->root->activeSelf());
  EXPECT_EQ(woolisaurs::GameManager::activeGameIndex, GameIndex::None);
  ASSERT_TRUE(s.Run("wait 1")) << s.trace.str();
  EXPECT_FALSE(session->isPlaying);
  EXPECT_TRUE(s.Traced("\"event\":\"GameManager.OnBackToMenuEvent\""));
  // The menu takes a choice again.
  ASSERT_TRUE(s.Run({"tap-button MenuMuseum", "wait 1.5"})) << s.trace.str();
  EXPECT_EQ(bell->opened, 2);
  EXPECT_TRUE(bell->root->activeSelf());
}

// Leaving an activity out of the list leaves its slot as the placeholder's, with the
// slot's content and nothing of the activity; the other activities are built as usual.
TEST(ActivityPlugin, ASlotWithoutAnActivityKeepsItsPlaceholder) {
  struct Case {
    GameIndex index;
    const char* menuButton;
  };
  for (const Case& c : {Case{GameIndex::FallingRocks, "MenuGame1"}, Case{GameIndex::AncientPainter, "MenuGame2"},
                        Case{GameIndex::VelocyRun, "MenuGame3"}, Case{GameIndex::Museum, "MenuMuseum"}}) {
    const std::string name(woolisaurs::GameIndexName(c.index));
    SCOPED_TRACE(name);
    std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
    std::erase_if(list, [&c](const woolisaurs::Activity& a) { return a.index == c.index; });
    PluginWorld w(std::move(list));
    const auto slot = static_cast<std::size_t>(woolisaurs::ActivitySlot(c.index));
    const woolisaurs::ShellContent& content = w.world.content();
    engine::Scene& scene = w.world.scene();

    engine::GameObject* placeholderObject = scene.Find("Session/Activities/" + name);
    ASSERT_NE(placeholderObject, nullptr);
    auto* placeholder = placeholderObject->GetComponent<woolisaurs::PlaceholderActivity>();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(placeholder->gameIndex, c.index);
    EXPECT_EQ(w.world.shell().activities[slot], placeholder);
    woolisaurs::GameManager* session = w.world.shell().gameManager;
    EXPECT_EQ(c.index == GameIndex::Museum ? session->museum : session->games[slot], placeholder);
    for (const woolisaurs::Activity& a : w.world.activities()) {
      EXPECT_EQ(dynamic_cast<woolisaurs::PlaceholderActivity*>(
                    w.world.shell().activities[static_cast<std::size_t>(woolisaurs::ActivitySlot(a.index))]),
                nullptr)
          << woolisaurs::GameIndexName(a.index);
    }
    EXPECT_TRUE(scene.Find("ImageTarget/" + name)->children().empty());
    std::vector<std::string> panel{"Title"};
    if (!content.activities[slot].start.empty()) panel.push_back("StartButton");
    if (c.index == GameIndex::Museum) panel.push_back("BackButton");
    EXPECT_EQ(ChildNames(scene.Find("Canvas/GamesUI/" + name)), panel);

    // It opens from its menu button, says what it is, and its start button starts its game.
    Session s(w);
    ASSERT_TRUE(s.ToTheMenu()) << s.trace.str();
    ASSERT_TRUE(s.Run({std::string("tap-button ") + c.menuButton, "wait 1.5"})) << s.trace.str();
    const std::string index = std::to_string(static_cast<int>(c.index));
    EXPECT_TRUE(s.Traced("\"event\":\"GameManager.OnGameOpenedEvent\",\"args\":[" + index + "]"));
    EXPECT_TRUE(s.Traced("\"say\":\"" + content.placeholder.dialogueOnOpen.phrases.at(0) + "\""));
    if (content.activities[slot].start.empty()) {
      ASSERT_TRUE(s.Run("click GameManager.GoBackToMenu")) << s.trace.str();
      EXPECT_TRUE(s.Traced("\"event\":\"GameManager.OnBackToMenuEvent\""));
    } else {
      ASSERT_TRUE(s.Run("click PlaceholderActivity.StartGame")) << s.trace.str();
      EXPECT_TRUE(s.Traced("\"event\":\"Manager.OnGameStartedEvent\",\"args\":[" + index + "]"));
    }
  }
}

// The table is the runner's own commands, then each activity's in list order, each name
// once: an unknown command lists exactly those, and each entry checks its argument count.
TEST(ActivityPlugin, TheRunnersTableHoldsEveryCommandOnce) {
  PluginWorld w(WithBell());
  std::ostringstream trace;
  woolisaurs::runner::ScriptRunner runner(w.world, trace);
  std::vector<std::string_view> expected;
  for (const auto& c : woolisaurs::runner::ScriptRunner::OwnCommands()) expected.push_back(c.name);
  for (const woolisaurs::Activity& a : w.world.activities()) {
    for (const auto& c : a.commands) expected.push_back(c.name);
  }
  std::vector<std::string_view> names;
  for (const auto& c : runner.commands()) names.push_back(c.name);
  EXPECT_EQ(names, expected);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name twice";

  std::string known;
  for (std::string_view name : expected) known += (known.empty() ? "" : ", ") + std::string(name);
  struct Case {
    std::string line, error;
  };
  for (const Case& c : {Case{"ring twice", "line 1: usage: ring"}, Case{"aim 1 2", "line 1: usage: aim X Y Z"},
                        Case{"fly", "line 1: unknown command 'fly' (known: " + known + ")"}}) {
    std::ostringstream out;
    woolisaurs::runner::ScriptRunner r(w.world, out);
    EXPECT_FALSE(r.RunLine(c.line, 1));
    EXPECT_NE(out.str().find("\"error\":\"" + c.error + "\""), std::string::npos) << out.str();
  }
}

// A command whose name is already taken would never run: the runner refuses to start.
TEST(ActivityPlugin, ACommandNameTakenTwiceIsRefusedAtStartUp) {
  struct Case {
    std::vector<woolisaurs::Activity> extra;
    const char* error;
  };
  Case cases[] = {
      {{BellActivity(GameIndex::Museum, "touch")},
       "two scenario commands are named 'touch': the runner's and the activity Museum's; rename one"},
      {{BellActivity(GameIndex::Museum), BellActivity(GameIndex::AncientPainter)},
       "two scenario commands are named 'ring': the activity Museum's and the activity AncientPainter's; rename one"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.error);
    PluginWorld w(GameListWith(std::move(c.extra)));
    std::ostringstream trace;
    try {
      woolisaurs::runner::ScriptRunner runner(w.world, trace);
      ADD_FAILURE() << "started";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

// `tap-button` touches a 3D button where a finger would, or says why none could.
TEST(ActivityPlugin, TapButtonLandsOrSaysWhyItCannot) {
  struct Case {
    const char* name;
    std::function<void(engine::Scene&, Session&)> before;  // what happens before the tap
    const char* error;                                     // null: the tap is made
    int touched;                                           // the bell's touches after the tap
  };
  const Case cases[] = {
      {"Lands", [](engine::Scene&, Session&) {}, nullptr, 1},
      {"PressedTakesTheTouchAndIgnoresIt",
       [](engine::Scene&, Session& s) { ASSERT_TRUE(s.Run("tap-button StartGame")) << s.trace.str(); }, nullptr, 1},
      {"OfTwoTheOneThatActs",
       [](engine::Scene& scene, Session& s) {
         ASSERT_TRUE(s.Run("tap-button StartGame")) << s.trace.str();  // Clapper, pressed now
         scene.Find("ImageTarget/Museum/Chime")->SetActive(true);
       },
       nullptr, 2},
      {"Hidden", [](engine::Scene& scene, Session&) { scene.Find("ImageTarget/Museum/Clapper")->SetActive(false); },
       "no active 3D button StartGame", 0},
      {"OffScreen", [](engine::Scene&, Session& s) { ASSERT_TRUE(s.Run("aim 0 0.26 -1")); },
       "StartGame: ImageTarget/Museum/Clapper is off screen", 0},
      {"UnderAPopUp",
       [](engine::Scene& scene, Session&) { scene.Find("Canvas/GamesUI/Museum/Curtain")->SetActive(true); },
       "StartGame: ImageTarget/Museum/Clapper is covered by Canvas/GamesUI/Museum/Curtain", 0},
      {"BehindANearerCollider",
       [](engine::Scene& scene, Session&) { scene.Find("ImageTarget/Museum/Shield")->SetActive(true); },
       "StartGame: ImageTarget/Museum/Clapper is covered by ImageTarget/Museum/Shield", 0},
      {"ItsColliderOff",
       [](engine::Scene& scene, Session&) {
         scene.Find("ImageTarget/Museum/Clapper")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
       },
       "StartGame: ImageTarget/Museum/Clapper is out of the touch's reach", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginWorld w(WithBell());
    Session s(w);
    ASSERT_TRUE(s.ToTheMenu()) << s.trace.str();
    ASSERT_TRUE(s.Run({"tap-button MenuMuseum", "wait 1.5"})) << s.trace.str();
    c.before(w.world.scene(), s);
    EXPECT_EQ(s.Run("tap-button StartGame"), c.error == nullptr) << s.trace.str();
    if (c.error) {
      EXPECT_TRUE(s.Traced("\"error\":\"line " + std::to_string(s.lineNumber) + ": " + c.error)) << s.trace.str();
    }
    EXPECT_EQ(w.world.activityParts<BellParts>(GameIndex::Museum).bell->touched, c.touched);
  }
}

TEST(ActivityPlugin, AListWithAnIndexTwiceOrOutOfRangeIsRefused) {
  for (GameIndex index : {GameIndex::FallingRocks, GameIndex::None, static_cast<GameIndex>(5)}) {
    std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
    list.push_back(BellActivity(index));
    EXPECT_THROW(PluginWorld{std::move(list)}, std::invalid_argument) << static_cast<int>(index);
  }
}

// An activity's content file is read as the shipped ones are: whole, every key required,
// an unknown key an error naming the file and the key.
TEST(ActivityPlugin, ItsContentFileIsReadWholeAndStrictly) {
  struct Case {
    const char* json;
    const char* error;  // null: it loads
  };
  for (const Case& c :
       {Case{R"({"chime": 2})", nullptr}, Case{R"({"chime": 2, "chimes": 3})", "bell.json: chimes: unknown key"},
        Case{"{}", "bell.json: chime: missing"}}) {
    SCOPED_TRACE(c.json);
    testing_support::TempDir assets;
    // Every shipped content file: each activity in the list reads its own.
    for (const auto& shipped : std::filesystem::directory_iterator(woolisaurs::DefaultAssetsDir())) {
      if (shipped.path().extension() == ".json") {
        std::filesystem::copy_file(shipped.path(), assets / shipped.path().filename());
      }
    }
    std::ofstream(assets / "bell.json") << c.json;
    woolisaurs::Activity bell = BellActivity();
    bell.contentFile = "bell.json";
    bell.read = [](const woolisaurs::content::Node& root) -> std::any { return root["chime"].Int(1, 10); };
    std::vector<woolisaurs::Activity> extra;
    extra.push_back(std::move(bell));
    std::vector<woolisaurs::Activity> list = GameListWith(std::move(extra));
    testing_support::TempDir data;
    woolisaurs::GameWorldOptions options;
    options.assetsDir = assets.Path();
    options.dataDir = data.Path();
    options.activities = std::move(list);
    if (!c.error) {
      woolisaurs::GameWorld world(std::move(options));
      EXPECT_EQ(world.activityContent<int>(GameIndex::Museum), 2);
      continue;
    }
    try {
      woolisaurs::GameWorld world(std::move(options));
      ADD_FAILURE() << "accepted";
    } catch (const woolisaurs::content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

}  // namespace
