// The scenario runner: every script of tests/scenarios that draws no picture runs
// in-process and its trace is checked against the expectations written in the script
// itself (tests/app/scenario_support.h; the scripts that draw run in
// drawn_scenario_test.cpp). Then the program itself: reproducible traces, and exit status 2 for bad command lines,
// unreadable files and bad content.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/script_runner.h"
#include "tests/app/scenario_support.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "game/game_world.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/case_name.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using namespace scenario_test;

class Scenarios : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenarios, TraceMeetsTheScriptsExpectations) { CheckScript(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Scripts, Scenarios, ::testing::ValuesIn(Scripts(false)),
                         [](const auto& param_info) { return param_info.param; });

// Each run gets a fresh folder, since settings saved by the first could change the second. The
// check for a non-empty trace keeps two silent runs from passing as equal.
TEST(Runner, SameScriptAndSeedGiveByteIdenticalTraces) {
  const Scenario s = Load(fs::path(WOOLISAURS_SCENARIO_DIR) / "shell_open_each_activity.script");
  shell_test::TempDir a, b;
  const Played first = Play(s.text, a.Path());
  const Played second = Play(s.text, b.Path());
  EXPECT_FALSE(first.trace.empty());
  EXPECT_EQ(first.trace, second.trace);
}

// JSON has no infinity or NaN: the trace names them rather than printing a number that
// was never there (or null).
TEST(Trace, NonFiniteNumbersAreWrittenAsNamedStrings) {
  engine::Time time;
  std::ostringstream out;
  woolisaurs::runner::Trace trace(out, time);
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<engine::TraceValue> args = {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 0.1234567, -0.0};
  trace.Event("Channel", args);
  // Parsing the trace back proves that it stayed valid JSON: a bare inf or nan would make parse
  // throw. The finite 0.1234567 comes back rounded to 0.123457.
  EXPECT_EQ(json::parse(out.str())["args"], json::parse(R"(["inf","-inf","nan",0.123457,0])"));
}

// A second game on a data folder that a running game holds (here: its settings store) plays
// the same run and traces the same writes, but leaves the folder's file alone.
TEST(Runner, SecondGameOnADataFolderTracesItsWritesButSavesNothing) {
  const Scenario s = Load(fs::path(WOOLISAURS_SCENARIO_DIR) / "shell_tutorial_first_game.script");
  shell_test::TempDir alone, shared;
  const Played first = Play(s.text, alone.Path());
  // The script must write at least one setting, or the missing file at the end would prove
  // nothing.
  ASSERT_NE(first.trace.find("\"setting\""), std::string::npos);

  // This store has to stay alive while the second game plays, because it is what holds the folder.
  const engine::SettingsStore running(shared.Path() / "settings.json");
  const Played second = Play(s.text, shared.Path());
  EXPECT_EQ(second.status, first.status);
  EXPECT_EQ(second.trace, first.trace);
  EXPECT_FALSE(fs::exists(shared.Path() / "settings.json"));
}

// `click` presses its control through the screen UI, as a finger on its centre would, on
// any screen size; when the finger could not press it, the error names why.
TEST(Runner, ClickPressesTheControlOrSaysWhatStopsIt) {
  struct Case {
    const char* name;
    int width, height;
    void (*prepare)(woolisaurs::GameWorld&);
    const char* error;  // empty: the press goes through
  };
  const Case cases[] = {
      {"as built", 1280, 720, [](woolisaurs::GameWorld&) {}, ""},
      {"on a tall phone screen", 720, 1600, [](woolisaurs::GameWorld&) {}, ""},
      {"under a pop-up that blocks", 1280, 720,
       [](woolisaurs::GameWorld& w) {
         // A full-screen panel under the same canvas, created after the pop-up. It takes the touch
         // meant for the button once it blocks touches.
         engine::GameObject* veil = w.scene().CreateObject("Veil", w.scene().Find("Canvas"));
         veil->AddComponent<engine::UiRect>()->SetSize({1280.0f, 720.0f});
         auto* panel = veil->AddComponent<engine::UiPanel>();
         panel->SetBackground(engine::Color::White());
         panel->SetBlocksTouches(true);
       },
       "line 1: WarningMessage.AceptMessage: Canvas/WarningPopUp/AcceptButton is covered by Canvas/Veil"},
      {"greyed out", 1280, 720,
       [](woolisaurs::GameWorld& w) {
         w.scene().Find("Canvas/WarningPopUp/AcceptButton")->GetComponent<engine::UiButton>()->SetInteractable(false);
       },
       "line 1: WarningMessage.AceptMessage: Canvas/WarningPopUp/AcceptButton is not interactable"},
  };
  for (const Case& c : cases) {
    shell_test::TempDir data;
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    woolisaurs::GameWorld world(std::move(options));
    c.prepare(world);
    std::ostringstream out;
    woolisaurs::runner::ScriptRunner runner(world, out);
    const bool ran = runner.RunLine("click WarningMessage.AceptMessage", 1);
    EXPECT_EQ(ran, std::string(c.error).empty()) << c.name << "\n" << out.str();
    // A press that goes through closes the pop-up, so the pop-up is still active exactly when the
    // click failed.
    EXPECT_EQ(world.scene().Find("Canvas/WarningPopUp")->activeSelf(), !ran) << c.name;
    if (!ran) {
      // The quotes on both sides make this a match of the whole error value, not of a part of it.
      EXPECT_NE(out.str().find(std::string("\"error\":\"") + c.error + "\""), std::string::npos) << out.str();
    }
  }
}

TEST(Runner, TypeAndKeyGoToTheFieldATouchFocused) {
  shell_test::TempDir data;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  woolisaurs::GameWorld world(std::move(options));
  // Two fields over everything else on the canvas, left and right of the centre.
  std::vector<std::string> confirmed;
  auto addField = [&](const char* name, float x) {
    engine::GameObject* o = world.scene().CreateObject(name, world.scene().Find("Canvas"));
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->SetPosition({x, 0.0f});
    rect->SetSize({200.0f, 80.0f});
    auto* field = o->AddComponent<engine::UiInputField>();
    field->SetCharacterLimit(6);
    field->onSubmit().Add("Names.Confirm", [&confirmed, name](const std::string& s) {
      confirmed.push_back(std::string(name) + ":" + s);
    });
    return field;
  };
  engine::UiInputField* left = addField("LeftField", -300.0f);
  engine::UiInputField* right = addField("RightField", 300.0f);
  auto centre = [](engine::UiInputField* f) {
    const auto corners = f->gameObject()->GetComponent<engine::UiRect>()->ScreenRect(1280.0f, 720.0f).Corners();
    engine::Vec2 sum(0.0f);
    for (const engine::Vec2& c : corners) sum += c;
    return sum / static_cast<float>(corners.size());
  };
  std::ostringstream out;
  woolisaurs::runner::ScriptRunner runner(world, out);
  const engine::Vec2 r = centre(right);
  int line = 0;
  auto run = [&](const std::string& command) { return runner.RunLine(command, ++line); };

  ASSERT_TRUE(run("frames 1")) << out.str();
  EXPECT_FALSE(run("type Ana")) << "nothing is focused yet";
  EXPECT_NE(out.str().find("type: no text field is focused (touch one first)"), std::string::npos) << out.str();
  ASSERT_TRUE(run("touch " + std::to_string(r.x) + " " + std::to_string(r.y))) << out.str();
  ASSERT_TRUE(right->isFocused());
  EXPECT_TRUE(run("type Begoña Núñez"));
  EXPECT_TRUE(run("key backspace"));
  EXPECT_EQ(right->text(), "Begoñ") << "cut at six characters, then one taken back";
  EXPECT_EQ(left->text(), "") << "the first field in the scene is not the focused one";
  EXPECT_TRUE(run("type ñ"));
  EXPECT_TRUE(run("key enter"));
  EXPECT_EQ(confirmed, std::vector<std::string>{"RightField:Begoññ"});
  EXPECT_FALSE(right->isFocused());
  EXPECT_FALSE(run("key enter")) << "Enter ended the edit";
  EXPECT_FALSE(run("key tab"));
  EXPECT_NE(out.str().find("usage: key enter|backspace|escape"), std::string::npos) << out.str();
}

// Line ends of every common editor, a byte-order mark, and numbers too small for a float.
TEST(Runner, ReadsEveryCommonLineEndAndTinyNumbers) {
  shell_test::TempDir data;
  const Played run = Play(
      "\xEF\xBB\xBF"
      "frames 1\rframes 2\r\nwait 1e-50\nframes 3\n\rframes 4",
      data.Path());
  EXPECT_EQ(run.status, 0) << run.trace;
  EXPECT_EQ(run.trace.find("error"), std::string::npos) << run.trace;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  woolisaurs::GameWorld world(std::move(options));
  std::ostringstream out;
  woolisaurs::runner::ScriptRunner runner(world, out);
  std::istringstream in("frames 1\rframes 2\r\nwait 1e-50\nframes 3\n\rframes 4");
  ASSERT_EQ(runner.Run(in), 0) << out.str();
  EXPECT_EQ(world.scene().time().frameCount, 10);
}

// Each command is held to a day of game time, and so is the whole run.
TEST(Runner, AWholeRunPlaysAtMostOneDayOfGameTime) {
  shell_test::TempDir data;
  // Refused before anything runs, not after a day of play.
  const Played run = Play("wait 80000\nframes 1\nwait 6000\nframes 360000\n", data.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.trace,
            "{\"f\":0,\"error\":\"line 4: the script adds up to more than 86400 seconds (one day) of game time; a run "
            "plays at most that\"}\n");
}

// The real program, through the shell: status and the one message on standard error.
struct Invocation {
  // The arguments and the message may contain DIR, which the test replaces with its temporary
  // folder.
  const char* name;
  std::string arguments;
  int status;
  const char* message;  // part of standard error
};
// gtest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Invocation& c, std::ostream* out) { *out << c.name; }

class Program : public ::testing::TestWithParam<Invocation> {};

TEST_P(Program, BadCommandLinesAndFilesExitWithTwoAndSayWhy) {
  const Invocation c = GetParam();
  shell_test::TempDir dir;
  std::ofstream(dir.Path() / "ok.script") << "frames 1\n";
  std::ofstream(dir.Path() / "bad.json") << "{\"warning\": 3}";
  // 1e400 is beyond the largest double, about 1.8e308. The number starts after the 12 characters
  // of `{"warning": `, hence column 13 in the expected message.
  std::ofstream(dir.Path() / "huge.json") << "{\"warning\": 1e400}";
  // Two objects are open after 22 characters, so the 30th bracket, at column 52, reaches level 32
  // and the next one, at column 53, is the first too deep. That is the position the message names.
  std::ofstream(dir.Path() / "deep.json") << "{\"warning\": {\"title\": " << std::string(100000, '[');
  std::string args = c.arguments;
  std::string message = c.message;
  for (std::string* s : {&args, &message}) {
    for (std::size_t at; (at = s->find("DIR")) != std::string::npos;) s->replace(at, 3, dir.Path().string());
  }
  const std::string command = std::string("'") + WOOLISAURS_BINARY + "' " + args + " >'" +
                              (dir.Path() / "out").string() + "' 2>'" + (dir.Path() / "err").string() + "'";
  // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), c.status);
  std::ifstream err(dir.Path() / "err");
  const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find(message), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Program,
    ::testing::Values(
        Invocation{"UnknownFlag", "--fly", 2, "unknown option '--fly'"},
        Invocation{"MissingScript", "--headless --script DIR/none.script --data DIR", 2, "cannot read the script"},
        Invocation{"BadContent", "--headless --script DIR/ok.script --data DIR --content DIR/bad.json", 2,
                   "bad.json: warning: must be an object"},
        Invocation{"ScriptIsAFolder", "--headless --script DIR --data DIR", 2,
                   "cannot read the script 'DIR': it is a folder, not a file"},
        Invocation{"ContentIsAFolder", "--headless --script DIR/ok.script --data DIR --content DIR", 2,
                   "cannot be read: it is a folder, not a file"},
        Invocation{"NumberTooLargeForADouble", "--headless --script DIR/ok.script --data DIR --content DIR/huge.json",
                   2, "huge.json:1:13: number out of range: 1e400"},
        Invocation{"ContentNestedTooDeep", "--headless --script DIR/ok.script --data DIR --content DIR/deep.json", 2,
                   "deep.json:1:53: nested deeper than 32 levels"},
        Invocation{"BadScreen", "--headless --script DIR/ok.script --screen big", 2, "--screen needs a size"},
        // Standard input is a script like a file: same limit, same status and message.
        Invocation{"StandardInputIsAFolder", "--headless --script - --data DIR <DIR", 2,
                   "cannot read the script '-' (standard input): it is a folder, not a file"},
        Invocation{"StandardInputNeverEnds", "--headless --script - --data DIR </dev/zero", 2,
                   "cannot read the script '-' (standard input): it is larger than 16777216 bytes"},
        Invocation{"StandardInputScript", "--headless --script - --data DIR <DIR/ok.script", 0, ""},
        // An empty folder would be the player's own.
        Invocation{"EmptyDataFolder", "--headless --script DIR/ok.script --data ''", 2,
                   "--data needs a folder, not an empty path"},
        Invocation{"EmptyContentFile", "--headless --script DIR/ok.script --data DIR --content ''", 2,
                   "--content needs a file, not an empty path"},
        Invocation{"HelpWithHeadless", "--headless --help", 0, ""},
        Invocation{"GoodRun", "--headless --script DIR/ok.script --data DIR", 0, ""}),
    testing_support::CaseName());

}  // namespace
