// Hostile input through the real program: content files, scripts and player names made to
// break it. Each gives one clear, short, printable message naming the file, the line or the
// key (content: exit 2 before anything starts; scripts: an error line and exit 1), or shows
// the text literally (names); none crashes or hangs, and the saved record is never touched.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>


#include "app/runner/script_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/text/rich_text.h"
#include "engine/ui/ui_input_field.h"
#include "game/game_world.h"
#include "shell/content.h"
#include "shell/dialogue_manager.h"
#include "tests/support/case_name.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Compared byte for byte after a run, so a game that merely rewrote the file with the same values
// in another layout would fail too.
const std::string kSavedRecord = R"({"version":1,"ints":{"save_highscore":77},"strings":{}})";

constexpr auto Write = &testing_support::WriteWholeFile;
constexpr auto Read = &testing_support::ReadWholeFile;

// The game on its own copy of the assets and a data folder holding a record.
class Program {
 public:
  // Gives a case its own assets, so it can spoil one file while the shipped ones stay as they are.
  // The data folder has to exist before the record is written into it, and the record has to be
  // there before the game first runs.
  Program() {
    fs::copy(woolisaurs::DefaultAssetsDir(), root / "assets", fs::copy_options::recursive);
    fs::create_directories(root / "data");
    Write(root / "data" / "settings.json", kSavedRecord);
  }
  fs::path Asset(const std::string& name) const { return root / "assets" / name; }

  // Plays the script in the real program and returns its exit status and captured output. The
  // paths go into a shell command inside single quotes, so a temp path holding an apostrophe would
  // break the command.
  testing_support::ProgramRun Run(const std::string& script) const {
    Write(root / "play.script", script);
    // The environment variable points the game at the copied assets. If the game hangs, timeout
    // ends it after 120 seconds and gives status 124, which matches neither the 2 nor the 1 the
    // tests expect, so a hang shows as a failure and does not block the suite.
    return testing_support::RunCaptured("WOOLISAURS_ASSETS_DIR='" + (root / "assets").string() + "' timeout 120 '" +
                                            WOOLISAURS_BINARY + "' --headless --script '" +
                                            (root / "play.script").string() + "' --data '" + (root / "data").string() +
                                            "'",
                                        root.Path());
  }

  std::string SavedRecord() const { return Read(root / "data" / "settings.json"); }

 private:
  testing_support::TempDir root;
};

// Checks that the text is one line ending in a newline, within maxBytes, with no control
// characters. The newline counts: a limit of 400 leaves 399 bytes for the message. The ASSERT
// leaves this helper but not the test that called it.
void ExpectPrintableLine(const std::string& text, std::size_t maxBytes) {
  // Has to come before the newline check: for an empty text both find and size() - 1 give npos, so
  // that check would pass.
  ASSERT_FALSE(text.empty());
  EXPECT_LE(text.size(), maxBytes) << text.substr(0, 300);
  // The first newline must be the last byte. This refuses a second line as well as a missing final
  // newline, where find gives npos.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text.substr(0, 300);
  // Stops one byte short, because the final newline is itself below 0x20 and would be reported as
  // a raw control byte.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    // Where plain char is signed, bytes from 0x80 up are negative and would fail the 0x20 test,
    // although UTF-8 letters are allowed here.
    const auto byte = static_cast<unsigned char>(text[i]);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "raw byte " << int(byte) << " in " << text.substr(0, 300);
    // In UTF-8 the control characters U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, so
    // neither byte alone gives them away. C2 9B is refused, while C2 A1, an inverted exclamation
    // mark, passes.
    if (byte == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      EXPECT_FALSE(next >= 0x80 && next <= 0x9F) << "raw C1 control in " << text.substr(0, 300);
    }
  }
}

// [content] ------------------------------------------------------------------------------

struct BadContent {
  const char* name;
  // Path within the assets folder. The message must also begin with it, after the program's name.
  const char* file;
  // Works on the file's text and not on parsed JSON, since some cases need what a JSON document
  // object cannot hold: a repeated key, NaN, or a NUL byte after the end.
  std::function<void(std::string& text)> spoil;
  const char* said;  // part of the one message
};
// GoogleTest finds this by argument type and uses it to print the parameter; otherwise it would
// dump the struct's bytes.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

// Edits the parsed file at a JSON pointer (null: removes the member).
std::function<void(std::string&)> Set(std::string pointer, json value) {
  // Pointer and value are captured by copy because the edit runs later, inside the test, when the
  // arguments of Set are gone.
  return [pointer, value](std::string& text) {
    json doc = json::parse(text);
    const json::json_pointer at(pointer);
    // Null is the signal to remove, so Set cannot be used to store a null. For "/staging/moveTime"
    // the parent pointer is "/staging" and back() is "moveTime".
    if (value.is_null()) {
      doc[at.parent_pointer()].erase(at.back());
    } else {
      // Creates the member when it is missing, which is how the unknown-key cases add theirs.
      doc[at] = value;
    }
    // The writer escapes control characters, so the key with escape sequences stands in the file
    // as valid JSON and turns back into raw bytes when the game parses it.
    text = doc.dump(2);
  };
}

// Replaces the first `from` of the file's text.
std::function<void(std::string&)> Replace(std::string from, std::string to) {
  // Works on the text as shipped, so `from` must match its spacing. Replacing `"fadeTime":` with
  // `"fadeTime": NaN, "other":` leaves the old value to the new key "other", and NaN is then the
  // one thing the parser can object to.
  return [from, to](std::string& text) {
    const std::size_t at = text.find(from);
    // A failed ASSERT returns from this lambda alone; the test records the failure and goes on
    // with the text unchanged.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  };
}

class HostileContent : public ::testing::TestWithParam<BadContent> {};

// Spoils one file of a private copy, then plays a harmless one-frame script. Standard output must
// be empty, which shows that the game stopped before it wrote any trace.
TEST_P(HostileContent, StopsTheStartWithOneShortLineAndLeavesTheRecord) {
  const BadContent& c = GetParam();
  Program game;
  std::string text = Read(game.Asset(c.file));
  c.spoil(text);
  Write(game.Asset(c.file), text);
  const testing_support::ProgramRun o = game.Run("frames 1\n");
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_EQ(o.out, "");
  // rfind with start 0 can match at position 0 and nowhere else, so this asks whether the message
  // begins with the program's name and the file.
  EXPECT_EQ(o.err.rfind(std::string("woolisaurs: ") + c.file, 0), 0u) << o.err.substr(0, 300);
  EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err.substr(0, 300);
  // The megabyte cases depend on this limit: a message quoting the whole value or key would run to
  // over a million bytes.
  ExpectPrintableLine(o.err, 400);
  EXPECT_EQ(game.SavedRecord(), kSavedRecord);
}

const std::string kMegabyte(1 << 20, 'z');

// Set serves values that JSON can hold, Replace and the lambda those it cannot. The two large
// masses test different limits: 1e39 fits a double but exceeds the largest float, about 3.4e38, so
// it reaches the range check of the key, while 1e400 exceeds even a double and is refused as a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContent,
    ::testing::Values(
        BadContent{"WrongType", "shell.json", Set("/music/fadeTime", "slow"), "music.fadeTime: must be a number"},
        BadContent{"MissingKey", "velocy_run.json", Set("/staging/moveTime", nullptr), "staging.moveTime: missing"},
        BadContent{"UnknownKey", "shell.json", Set("/session/timeToStart", 1.0), "session.timeToStart: unknown key"},
        BadContent{"DuplicateKey", "shell.json", Replace("\"fadeTime\":", "\"fadeTime\": -5, \"fadeTime\":"),
                   "key \"fadeTime\" appears twice in this object"},
        BadContent{"NaN", "shell.json", Replace("\"fadeTime\":", "\"fadeTime\": NaN, \"other\":"), "not valid JSON"},
        BadContent{"HugeNumber", "falling_rocks.json", Replace("\"mass\":", "\"mass\": 1e400, \"other\":"),
                   "number out of range: 1e400"},
        BadContent{"BeyondFloat", "falling_rocks.json", Set("/rock/mass", 1e39), "rock.mass: must be at most"},
        BadContent{"ZeroLength", "shell.json", Set("/session/timeToStartGame", 0), "must be more than 0 (got 0)"},
        BadContent{"Negative", "shell.json", Set("/music/fadeTime", -1), "music.fadeTime: must be at least 0 (got -1)"},
        BadContent{"EmptyList", "shell.json", Set("/menu/buttons", json::array()), "menu.buttons: must have at least"},
        BadContent{"NulByte", "velocy_run.json",
                   [](std::string& text) { text += std::string(1, '\0') + "{\"extra\": 1}"; }, "a NUL byte"},
        BadContent{"MegabyteSoundName", "falling_rocks.json", Set("/rock/sound", kMegabyte),
                   "rock.sound: unknown sound"},
        BadContent{"MegabyteColour", "velocy_run.json", Set("/player/color", kMegabyte),
                   "player.color: must be a colour"},
        BadContent{"MegabyteKey", "shell.json", Set("/session/" + kMegabyte, 1), "unknown key"},
        BadContent{"EscapesInAKey", "shell.json", Set("/session/\x1b[2J\x1b]0;owned\x07", 1),
                   "session.\\x1B[2J\\x1B]0;owned\\x07: unknown key"}),
    testing_support::CaseName());

// [scripts] ------------------------------------------------------------------------------

struct BadScript {
  const char* name;
  // A std::string because the binary case holds NUL bytes, which would end a C string early.
  std::string script;
  const char* said;  // part of the error line
};
void PrintTo(const BadScript& c, std::ostream* out) { *out << c.name; }

class HostileScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(HostileScripts, StopWithOneErrorLineNamingTheLine) {
  const BadScript& c = GetParam();
  Program game;
  const testing_support::ProgramRun o = game.Run("frames 1\n" + c.script + "\nframes 1\n");
  EXPECT_EQ(o.status, 1) << o.err;
  // Script errors belong to the trace on standard output, unlike content errors, which go to
  // standard error.
  EXPECT_EQ(o.err, "");
  // The trace ends with the error, one JSON line, short whatever the line held.
  const std::size_t last = o.out.rfind('\n', o.out.size() - 2);
  // The search started at size - 2 to skip the final newline and find the one before it. For
  // "a\nb\n" it starts at 2, finds 1, and the line is "b\n". With a single line there is no
  // earlier newline and the whole output is taken.
  const std::string line = o.out.substr(last == std::string::npos ? 0 : last + 1);
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails the
  // ASSERT below with the line shown.
  const json error = json::parse(line, nullptr, false);
  ASSERT_TRUE(error.is_object() && error.contains("error")) << line.substr(0, 300);
  const std::string message = error["error"];
  EXPECT_EQ(message.rfind("line 2: ", 0), 0u) << message;
  EXPECT_NE(message.find(c.said), std::string::npos) << message.substr(0, 300);
  EXPECT_LE(line.size(), 1200u);
  // Checks the raw line as it would reach a terminal, whereas `message` has already had its JSON
  // escapes undone.
  ExpectPrintableLine(line, 1200);
  EXPECT_EQ(game.SavedRecord(), kSavedRecord);
}

// The binary literal is split after \x7f because E is a hex digit and would be read as part of
// that escape. Its length, 15, is given since the two NUL bytes would otherwise cut it to seven.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileScripts,
    ::testing::Values(BadScript{"UnknownCommand", "fly away", "unknown command 'fly'"},
                      BadScript{"MissingArgument", "aim 1 2", "usage: aim X Y Z"},
                      BadScript{"ExtraArgument", "tracking found now", "usage: tracking found|lost"},
                      BadScript{"NumberBeyondFloat", "wait 1e400", "number out of range: '1e400'"},
                      BadScript{"HugeWholeNumber", "frames 99999999999999999999999", "frames needs at most"},
                      BadScript{"NotANumber", "touch 1 nan", "not a number: 'nan'"},
                      BadScript{"BinaryBytes",
                                std::string("\x7f"
                                            "ELF\x02\x01\x01\0\0\xff\xfe\x1b[2J",
                                            15),
                                "unknown command '\\x7FELF\\x02\\x01\\x01\\x00\\x00\\xFF\\xFE\\x1B[2J'"},
                      BadScript{"TenThousandCharacters", std::string(10000, 'w'), "unknown command 'wwww"},
                      BadScript{"EscapesInAnArgument", "tap-button \x1b]0;owned\x07",
                                "unknown ButtonID '\\x1B]0;owned\\x07'"}),
    testing_support::CaseName());

// [every number at zero] -----------------------------------------------------------------

// Each number of the shipped content files set to 0: the reader either refuses it with its
// message, or the game plays it (each activity opened, started and played a little, then
// left) without an engine part's assertion, a division by zero or a sanitizer report. Zero
// is where a reader's bound and an engine part's contract most often part (a zero-length
// animation state, a zero interval, a zero divisor).
struct ZeroCase {
  std::string file;
  // JSON pointer to one number inside the file, such as "/music/fadeTime".
  std::string pointer;
};
void PrintTo(const ZeroCase& c, std::ostream* out) { *out << c.file << c.pointer; }

// Walks the document depth first and records the path of each number, skipping strings, booleans
// and nulls. {"a":[5,{"b":2}]} gives "/a/0" and "/a/1/b". Keys are joined unescaped, so they must
// hold no "/" or "~", which a JSON pointer reads as syntax.
void NumberLeaves(const json& j, const std::string& at, const std::string& file, std::vector<ZeroCase>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) NumberLeaves(value, at + "/" + key, file, out);
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) NumberLeaves(j[i], at + "/" + std::to_string(i), file, out);
  } else if (j.is_number()) {
    out.push_back({file, at});
  }
}

// Runs while GoogleTest registers the cases, outside any test, so a file that is missing or does
// not parse throws there instead of failing one case. A number added to a listed file becomes a
// case by itself; a new content file has to be added to the list.
std::vector<ZeroCase> ZeroCases() {
  std::vector<ZeroCase> out;
  for (const char* file :
       {"shell.json", "falling_rocks.json", "velocy_run.json", "ancient_painter.json", "museum.json"}) {
    std::ifstream in(woolisaurs::DefaultAssetsDir() / file);
    NumberLeaves(json::parse(in), "", file, out);
  }
  return out;
}

// Opens, starts and plays each built activity for a few seconds; lines that cannot be
// carried out (a zero may change what is shown when) are passed over.
constexpr const char* kPlayEachActivity = R"(click WarningMessage.AceptMessage
tracking found
wait 2.1
tap-button MenuGame1
wait 1.2
click TutorialMultiple.OnButtonClick
click TutorialMultiple.OnButtonClick
click TutorialMultiple.OnButtonClick
click TutorialMultiple.OnButtonClick
wait 2.6
shoot-button StartGame
wait 2
shoot-tag Rock
wait 1
shoot-tag Rock
wait 2
shoot-tag Pteranodon
click UIManager.OnPauseButtonClick
click UIManager.OnResumeButtonClick
wait 0.5
click UIManager.OnPauseButtonClick
click UIManager.OnMenuButtonClick
wait 1.1
tap-button MenuGame3
wait 1.2
click TutorialMultiple.OnButtonClick
click TutorialMultiple.OnButtonClick
click TutorialMultiple.OnButtonClick
wait 2
tap-button StartGame
wait 5.2
click VelocyrunVelocyraptor.OnLeftButtonClick
click VelocyrunVelocyraptor.OnRightButtonClick
click VelocyrunVelocyraptor.OnLeftButtonClick
click VelocyrunVelocyraptor.OnRightButtonClick
wait 2
tap-button BackToMenu
wait 1.1
tap-button MenuGame3
wait 2
tap-button AlternativeMode
wait 5
click VelocyrunVelocyraptor.OnLeftButtonClick
click VelocyrunVelocyraptor.OnRightButtonClick
wait 3
click UIManager.OnPauseButtonClick
click UIManager.OnMenuButtonClick
wait 1.1
aim 0 0 0
tap-button MenuGame2
wait 1.2
click TutorialManager.OnContinueButtonPressed
wait 1.0
tap-button NumPlayers3
wait 1.2
type Ana
key enter
type Bea
key enter
type Cris
key enter
click AncientPainterUI.OnRevealWordClick
click AncientPainterUI.OnRevelWordToNextPlayerClick
click AncientPainterUI.OnRevealWordClick
click AncientPainterUI.OnRevelWordToNextPlayerClick
click AncientPainterUI.OnRevealWordClick
click AncientPainterUI.OnRevelWordToNextPlayerClick
click AncientPainterUI.OnStartToPaintClick
wait 1.0
paint-rock -0.5 0 0 0 0.5 0
tap-button NextPlayer
wait 0.5
tap-button NextPlayer
wait 0.5
tap-button Delete
wait 0.5
click UIManager.OnPauseButtonClick
click UIManager.OnMenuButtonClick
wait 2.2
tap-button MenuMuseum
wait 1.5
tap-museum Triceratops
tap-museum Walk
click MuseumCameraMode.OnCameraButtonClick
click MuseumCanvas.OnFreezeDinoClick
tracking lost
wait 2.1
tracking found
click MuseumCameraMode.OnCameraButtonClick
tap-button BackToMenu
wait 1.2
)";

// The walk above must reach what it is meant to try, or a zero could pass untried: with
// the shipped content it opens every activity and starts each game.
TEST(PlayEachActivity, ReachesEveryActivityWithTheShippedContent) {
  testing_support::TempDir root;
  woolisaurs::GameWorldOptions options;
  options.dataDir = root.Path();
  woolisaurs::GameWorld world(std::move(options));
  std::ostringstream trace;
  woolisaurs::runner::ScriptRunner runner(world, trace);
  std::istringstream script(kPlayEachActivity);
  int number = 0;
  // What RunLine returns is ignored, so a refused line does not stop the walk; the searches below
  // show whether it got where it should.
  for (std::string line; std::getline(script, line);) runner.RunLine(line, ++number);
  const std::string t = trace.str();
  for (int game : {1, 2, 3, 4}) {
    // A plain text search, so it depends on the trace's exact spacing and key order as well as on
    // the event.
    EXPECT_NE(t.find("\"GameManager.OnGameOpenedEvent\",\"args\":[" + std::to_string(game) + "]"), std::string::npos)
        << "game " << game;
  }
  for (int game : {1, 2, 3}) {
    EXPECT_NE(t.find("\"Manager.OnGameStartedEvent\",\"args\":[" + std::to_string(game) + "]"), std::string::npos)
        << "game " << game;
  }
  // Number 4 is looked for among the opened events but not the started ones; this camera event
  // shows that the walk went on to use the museum.
  EXPECT_NE(t.find("MuseumCameraMode.OnCameraModeMuseumStateChanged"), std::string::npos);
  EXPECT_NE(t.find("Te toca pintar"), std::string::npos);
}

class ContentAtZero : public ::testing::TestWithParam<ZeroCase> {};

// Both outcomes pass: a refusal that names the file, or a world that plays the whole walk. The
// world lives in this process, so a failed assertion in the engine ends the test itself.
TEST_P(ContentAtZero, IsRefusedOrPlaysWithoutACrash) {
  const ZeroCase& c = GetParam();
  testing_support::TempDir root;
  fs::copy(woolisaurs::DefaultAssetsDir(), root / "assets", fs::copy_options::recursive);
  json doc = json::parse(Read(root / "assets" / c.file));
  // Stores an integer zero even where the file had a fraction, so readers of fractional values
  // must take it as a number too.
  doc[json::json_pointer(c.pointer)] = 0;
  Write(root / "assets" / c.file, doc.dump(2));

  woolisaurs::GameWorldOptions options;
  options.assetsDir = root / "assets";
  options.dataDir = root / "data";
  std::unique_ptr<woolisaurs::GameWorld> world;
  try {
    // Held by pointer so that construction can sit inside the try while the world outlives it. An
    // exception of another type is not caught here and fails the test.
    world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
  } catch (const woolisaurs::content::ContentError& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind(c.file, 0), 0u) << message;
    return;
  }
  std::ostringstream trace;
  woolisaurs::runner::ScriptRunner runner(*world, trace);
  std::istringstream script(kPlayEachActivity);
  int number = 0;
  for (std::string line; std::getline(script, line);) runner.RunLine(line, ++number);
  // Since refused lines are passed over, this makes sure that frames really ran.
  EXPECT_GT(world->scene().time().frameCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Numbers, ContentAtZero, ::testing::ValuesIn(ZeroCases()),
                         [](const ::testing::TestParamInfo<ZeroCase>& param_info) {
                           std::string name = param_info.param.file.substr(0, param_info.param.file.find('.')) +
                                              param_info.param.pointer;
                           for (char& ch : name) {
                             // isalnum is undefined for negative values, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// [names] --------------------------------------------------------------------------------

// A name typed by a player into a text field and put into the guide's phrase shows as the
// player typed it: no tag takes effect, no placeholder is filled, nothing is cut but by the
// field's limit, and no control character or byte that is not UTF-8 gets into it.
TEST(HostileNames, ShowLiterallyInAPhrase) {
  const std::string tenThousand(10000, 'n');
  // Of an escape sequence just the control byte goes, so "[2J" stays as ordinary text. C2 9B is
  // valid UTF-8 for one control character and goes as a whole. The invalid case has a byte that
  // UTF-8 does not use, an overlong pair, and a lead byte with nothing after it.
  const struct {
    const char* name;
    std::string typed;
    std::string shown;  // the field's text
  } cases[] = {
      {"colour tag", "<color=#FF0000>Rex</color>", "<color=#FF0000>Rex</color>"},
      {"closing the escape", "</noparse><b>Rex", "</noparse><b>Rex"},
      {"placeholder", "{0}{{0}}{1}", "{0}{{0}}{1}"},
      {"ten thousand characters", tenThousand, tenThousand},
      {"control characters", "Re\x1b[2Jx\n\t\x7f", "Re[2Jx"},
      {"a C1 control", "Re\xC2\x9Bx", "Rex"},
      {"invalid UTF-8",
       "R\xFF"
       "e\xC0\xAFx\xC3",
       "Rex"},
  };
  testing_support::TempDir data;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  woolisaurs::GameWorld world(std::move(options));
  engine::GameObject* o = world.scene().CreateObject("NameField", world.scene().Find("Canvas"));
  auto* field = o->AddComponent<engine::UiInputField>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One field serves all the cases, so the previous name has to be cleared before typing.
    field->SetTextWithoutNotify("");
    field->Focus();
    field->Type(c.typed);
    EXPECT_EQ(field->text(), c.shown);
    // The phrase is read as rich text afterwards, so the name must be escaped before it goes in. A
    // name holding "</noparse>" tries to end such an escape early.
    const std::string escaped = engine::EscapeRichText(field->text());
    const std::string phrase = woolisaurs::DialogueManager::FormatPhrase("¡Bien, {0}! {{0}}", &escaped);
    // {0} takes the name and {{0}} shows as {0}. Typing "{0}{{0}}{1}" must show "¡Bien,
    // {0}{{0}}{1}! {0}", so braces inside the name are not read as placeholders again.
    EXPECT_EQ(engine::VisibleText(phrase), "¡Bien, " + c.shown + "! {0}");
    // The phrase has no tags of its own, so a coloured or bold run could come from nothing but the
    // name.
    for (const engine::TextRun& run : engine::ParseRichText(phrase)) {
      EXPECT_EQ(run.color, engine::Color::White());
      EXPECT_FALSE(run.bold);
    }
  }
}

}  // namespace
