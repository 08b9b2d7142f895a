// An activity is one entry of the activity list: a small activity written here (a screen
// button that ends it, and a scenario command of its own) plays in the real shell without
// a change to the shell, GameWorld or the runner. It is opened from the menu, ended by its
// button, and the session is back in the menu.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/runner/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/game_world.h"
#include "shell/game_manager.h"
#include "shell/manager.h"
#include "tests/support/temp_dir.h"
#include "world/placeholder_activity.h"
#include "world/scene_kit.h"

namespace {

using woolisaurs::GameIndex;

// The smallest activity: it counts its openings and endings, and its panel holds one
// button that sends the session back to the menu.
class Bell : public woolisaurs::Manager {
 public:
  void OpenGame() override { ++opened; }
  void EndGame() override { ++ended; }
  int opened = 0;
  int ended = 0;
  int rung = 0;
};

struct BellParts {
  Bell* bell = nullptr;
};

woolisaurs::Activity BellActivity() {
  woolisaurs::Activity a;
  a.index = GameIndex::Museum;
  a.build = [](woolisaurs::ActivityBuild& at, const std::any&) {
    auto* bell = at.root->AddComponent<Bell>();
    bell->gameIndex = GameIndex::Museum;
    woolisaurs::GameManager* session = at.shell.gameManager;
    woolisaurs::kit::AddButton(at.scene, at.panel, "Done", "Hecho", {0.5f, 0.5f}, {0, 0}, {260, 70}, "Bell.Done",
                               [session] { session->GoBackToMenu(); });
    return woolisaurs::BuiltActivity{bell, BellParts{bell}};
  };
  a.commands.push_back(
      {"ring", "ring", 0, 0, 0, [](woolisaurs::script::Driver& d, woolisaurs::script::Args, std::string_view) {
         auto* bell = d.scene().Find("ImageTarget/Museum")->GetComponent<Bell>();
         if (!bell) throw woolisaurs::script::ScriptError("no bell");
         ++bell->rung;
       }});
  return a;
}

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

TEST(ActivityPlugin, OpensFromTheMenuEndsByItsButtonAndReturns) {
  std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
  list.push_back(BellActivity());
  PluginWorld w(std::move(list));
  std::ostringstream trace;
  woolisaurs::runner::ScriptRunner runner(w.world, trace);
  Bell* bell = w.world.activityParts<BellParts>(GameIndex::Museum).bell;
  auto* session = w.world.shell().gameManager;

  // It stands in the placeholder's place; the activities not in the list keep theirs.
  EXPECT_EQ(session->museum, bell);
  EXPECT_FALSE(
      w.world.scene().Find("Session/Activities/Museum")->GetComponent<woolisaurs::PlaceholderActivity>()->enabled());
  EXPECT_TRUE(w.world.scene()
                  .Find("Session/Activities/AncientPainter")
                  ->GetComponent<woolisaurs::PlaceholderActivity>()
                  ->enabled());

  int line = 0;
  for (const char* command :
       {"click WarningMessage.AceptMessage", "tracking found", "wait 3", "tap-button MenuMuseum", "wait 1.5"}) {
    ASSERT_TRUE(runner.RunLine(command, ++line)) << command << "\n" << trace.str();
  }
  EXPECT_EQ(bell->opened, 1);
  EXPECT_EQ(woolisaurs::GameManager::activeGameIndex, GameIndex::Museum);

  // Its own command, through the same table as the runner's.
  ASSERT_TRUE(runner.RunLine("ring", ++line)) << trace.str();
  EXPECT_EQ(bell->rung, 1);

  ASSERT_TRUE(runner.RunLine("click Bell.Done", ++line)) << trace.str();
  EXPECT_EQ(bell->ended, 1);
  EXPECT_EQ(woolisaurs::GameManager::activeGameIndex, GameIndex::None);
  ASSERT_TRUE(runner.RunLine("wait 1", ++line)) << trace.str();
  EXPECT_FALSE(session->isPlaying);
  EXPECT_NE(trace.str().find("\"event\":\"GameManager.OnBackToMenuEvent\""), std::string::npos);
  // The menu takes a choice again.
  ASSERT_TRUE(runner.RunLine("tap-button MenuMuseum", ++line)) << trace.str();
  ASSERT_TRUE(runner.RunLine("wait 1.5", ++line)) << trace.str();
  EXPECT_EQ(bell->opened, 2);
}

// An activity's commands join the runner's table: their argument count is checked against
// their entry, and an unknown command lists them with the runner's own.
TEST(ActivityPlugin, ItsCommandsAreEntriesOfTheRunnersTable) {
  std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
  list.push_back(BellActivity());
  PluginWorld w(std::move(list));
  struct Case {
    const char* line;
    const char* error;
  };
  for (const Case& c : {Case{"ring twice", "line 1: usage: ring"}, Case{"aim 1 2", "line 1: usage: aim X Y Z"},
                        Case{"fly",
                             "line 1: unknown command 'fly' (known: frames, wait, tracking, ar, click, type, "
                             "tap-button, tap-museum, aim, touch, touch-begin, touch-move, touch-end, "
                             "paint-rock, orientation, dump, shot, shoot-button, shoot-tag, ring)"}}) {
    std::ostringstream trace;
    woolisaurs::runner::ScriptRunner runner(w.world, trace);
    EXPECT_FALSE(runner.RunLine(c.line, 1));
    EXPECT_NE(trace.str().find(std::string("\"error\":\"") + c.error + "\""), std::string::npos) << trace.str();
  }
}

TEST(ActivityPlugin, AListWithAnIndexTwiceOrOutOfRangeIsRefused) {
  for (GameIndex index : {GameIndex::FallingRocks, GameIndex::None, static_cast<GameIndex>(5)}) {
    std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
    woolisaurs::Activity a = BellActivity();
    a.index = index;
    list.push_back(std::move(a));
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
    std::vector<woolisaurs::Activity> list = woolisaurs::GameActivities();
    list.push_back(std::move(bell));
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
