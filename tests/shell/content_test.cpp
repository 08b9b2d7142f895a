// The shell's content file: the shipped one is complete, and each kind of mistake stops the
// start with one message naming the file, the field and the problem.

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/game_world.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/case_name.h"
#include "world/shell_content.h"

namespace shell_test {
namespace {

// Feeds the shell's content reader good and broken JSON and compares the error text word for word.
// Most cases start from the shipped file, so that a single edit is the only mistake in it: the
// table edits the parsed JSON, while values it cannot express are spliced into the text. The last
// tests leave the shell's fields aside, checking the parser's own positions and depth limit and
// then that a whole world refuses a broken file.
nlohmann::json ShippedContent() {
  std::ifstream in(woolisaurs::DefaultAssetsDir() / "shell.json");
  return nlohmann::json::parse(in);
}

// Returns the error's text, or an empty string if the content was accepted, which matches no row
// of the table. The JSON is turned back into text so that it takes the same path as a file.
// RejectUnread has to follow the reading, since a key counts as unknown when the reader has not
// asked for it.
std::string ErrorOf(const nlohmann::json& json) {
  try {
    const auto doc = woolisaurs::content::Document::Parse(json.dump(), "shell.json");
    woolisaurs::ReadShellContent(doc.Root());
    doc.RejectUnread();  // as the game reads it
  } catch (const woolisaurs::content::ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(ShellContent, ShippedFileReadsWithSpanishTexts) {
  const auto doc = woolisaurs::content::Document::Parse(ShippedContent().dump(), "shell.json");
  const woolisaurs::ShellContent c = woolisaurs::ReadShellContent(doc.Root());
  EXPECT_FALSE(c.dialogueOpen.phrases.empty());
  EXPECT_GT(c.fallingRocksTutorial.pages.size(), 1u);
  EXPECT_GT(c.velocyRunTutorial.pages.size(), 1u);
  EXPECT_EQ(c.continueLabel, "Continuar");
}

// One edit of the shipped file and the complete message it must cause. The pointer may name a key
// the file does not have; the value is then added, which is how the unknown-key rows work.
struct BadContent {
  const char* name;
  const char* pointer;   // JSON pointer of the field to change
  nlohmann::json value;  // null: remove it
  const char* message;
};
// GoogleTest finds this by its name and argument type and prints the short case name instead of
// the raw contents.
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

class ShellContentErrors : public ::testing::TestWithParam<BadContent> {};

TEST_P(ShellContentErrors, NameTheFileTheFieldAndTheProblem) {
  const BadContent c = GetParam();
  nlohmann::json json = ShippedContent();
  const nlohmann::json::json_pointer at(c.pointer);
  if (c.value.is_null()) {
    // Assigning null would leave the key in place with a null value, so it is erased from its
    // parent: for "/session/timeToStartGame" the parent is "/session" and the key
    // "timeToStartGame". Erasing by a string key works on objects only, so a row cannot remove an
    // array entry this way.
    json[at.parent_pointer()].erase(at.back());
  } else {
    json[at] = c.value;
  }
  EXPECT_EQ(ErrorOf(json), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellContentErrors,
    ::testing::Values(
        BadContent{"Missing", "/session/timeToStartGame", nullptr, "shell.json: session.timeToStartGame: missing"},
        BadContent{"UnknownKey", "/session/timeToStartTheGame", 1.0,
                   "shell.json: session.timeToStartTheGame: unknown key"},
        BadContent{"UnknownKeyInADialogue", "/menu/dialogueOpen/timeToHid", 2.0,
                   "shell.json: menu.dialogueOpen.timeToHid: unknown key"},
        BadContent{"WrongType", "/menu/timeToActiveButtons", "1",
                   "shell.json: menu.timeToActiveButtons: must be a number, not a string \"1\""},
        BadContent{"NegativeTime", "/music/fadeTime", -0.5,
                   "shell.json: music.fadeTime: must be at least 0 (got -0.5)"},
        BadContent{"VolumeAboveOne", "/music/menuThemeVolume", 1.5,
                   "shell.json: music.menuThemeVolume: must be at most 1 (got 1.5)"},
        BadContent{"ArrayTooShort", "/menu/buttons", nlohmann::json::array({"a", "b", "c"}),
                   "shell.json: menu.buttons: must have at least 4 entries (has 3)"},
        BadContent{"NoTutorialPage", "/tutorials/velocyRun/pages", nlohmann::json::array(),
                   "shell.json: tutorials.velocyRun.pages: must have at least 1 entries (has 0)"},
        BadContent{"IntervalUpsideDown", "/music/ancientPainterChangeMusicSecondsMax", 1.0,
                   "shell.json: music.ancientPainterChangeMusicSecondsMax: must not be below "
                   "ancientPainterChangeMusicSecondsMin"},
        BadContent{"BoolForNumber", "/music/fadeTime", true, "shell.json: music.fadeTime: must be a number, not true"},
        BadContent{"NumberForBool", "/debug/showLabel", 1, "shell.json: debug.showLabel: must be true or false, not 1"},
        // 1e39 is a double but no float: it would be read as infinity.
        BadContent{"BeyondFloat", "/session/timeToStartGame", 1e39,
                   "shell.json: session.timeToStartGame: must be at most 3.4028235e+38 (got 1e+39)"},
        BadContent{"BelowFloat", "/music/ancientPainterChangeMusicSecondsMin", -1e39,
                   "shell.json: music.ancientPainterChangeMusicSecondsMin: must be at least 0 (got -1e+39)"},
        // The menu's dismissal animation lasts this long: an animation state needs a length.
        BadContent{"ZeroTimeToStartGame", "/session/timeToStartGame", 0.0,
                   "shell.json: session.timeToStartGame: must be more than 0 (got 0)"},
        // Just past a bound: the message shows the digits that put it there.
        BadContent{"JustAboveOne", "/music/menuThemeVolume", 1.0000001,
                   "shell.json: music.menuThemeVolume: must be at most 1 (got 1.0000001)"}),
    testing_support::CaseName());

// Values the table above cannot hold (null means "remove" there), written into the file's
// text as they would be typed.
TEST(ShellContent, BadValuesAreDescribedByTypeAndAShortPreview) {
  // Thirty arrays plus the root object and "music" around them make 32 levels, exactly the deepest
  // the parser takes. One more would be refused for its depth before the field's type was looked
  // at.
  const std::string deep = std::string(30, '[') + "1" + std::string(30, ']');
  // Each "ñ" is one character but two bytes in UTF-8, so a preview cut by bytes would come out at
  // a different length.
  auto enies = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "ñ";
    return s;
  };
  // In the array case the kept text is 2 + 20 + 3 + 12 = 37 characters, and the three dots bring
  // it to 40.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"null", "must be a number, not null"},
      {"\"" + std::string(100, 'x') + "\"", "must be a number, not a string \"" + std::string(32, 'x') + "...\""},
      {"{\"a\": [1, 2], \"b\": {\"c\": null}}", "must be a number, not an object {\"a\":[1,2],\"b\":{\"c\":null}}"},
      // Cut after 40 characters (not bytes), never inside one.
      {"[\"" + enies(20) + "\", \"" + enies(20) + "\"]",
       "must be a number, not an array [\"" + enies(20) + "\",\"" + enies(12) + "..."},
      // Nesting of any depth the parser takes is shown a few levels deep.
      {deep, "must be a number, not an array [[[[...]]]]"},
  };
  for (const auto& [value, message] : cases) {
    nlohmann::json json = ShippedContent();
    // A marker that dumps as three characters, quotes included, and is then swapped for the raw
    // value. The search takes the first match, so no earlier string in the file may be just "@".
    json["music"]["fadeTime"] = "@";
    std::string text = json.dump();
    text.replace(text.find("\"@\""), 3, value);
    try {
      const auto doc = woolisaurs::content::Document::Parse(text, "shell.json");
      woolisaurs::ReadShellContent(doc.Root());
      // Does not end the test, so the remaining values are still tried.
      ADD_FAILURE() << value << " accepted";
    } catch (const woolisaurs::content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), "shell.json: music.fadeTime: " + message);
    }
  }
}

// Every mistake the JSON library finds names the file, the line and the column.
TEST(ContentDocument, UnreadableJsonNamesLineAndColumn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"a\":\n  1e400}", "f.json:2:3: number out of range: 1e400"},
      {"[0, -1e309]", "f.json:1:5: number out of range: -1e309"},
      {"{\"a\": tru}", "f.json:1:10: not valid JSON"},
      {"[\"\xff\"]", "f.json:1:3: not valid JSON"},
      {"{\"a\": 1} x", "f.json:1:10: not valid JSON"},
      // Far deeper than any content: refused before anything recurses through it.
      {"{\"a\":\n" + std::string(100000, '[') + std::string(100000, ']') + "}",
       "f.json:2:32: nested deeper than 32 levels"},
  };
  for (const auto& [text, message] : cases) {
    try {
      woolisaurs::content::Document::Parse(text, "f.json");
      // Shortened because the deep case is over 200,000 characters long.
      ADD_FAILURE() << text.substr(0, 40) << " accepted";
    } catch (const woolisaurs::content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // The deepest nesting taken.
  EXPECT_NO_THROW(woolisaurs::content::Document::Parse(std::string(32, '[') + std::string(32, ']'), "f.json"));
}

// The whole file counts: a second member of one name, or bytes after a NUL, would otherwise
// slip past "every key is read".
TEST(ContentDocument, RepeatedKeysAndNulBytesAreRefusedWithTheirPlace) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{\"fadeTime\": -5,\n \"fadeTime\": 0.4}", "f.json:2:2: key \"fadeTime\" appears twice in this object"},
      {"{\"a\": {\"b\": 1, \"c\": [{\"b\": 2, \"b\": 3}]}}", "f.json:1:31: key \"b\" appears twice in this object"},
      // The same name with an escape.
      {"{\"ab\": 1, \"a\\u0062\": 2}", "f.json:1:11: key \"ab\" appears twice in this object"},
      {std::string("{\"a\": 1}\0{\"a\": [", 15), "f.json:1:9: a NUL byte (a content file is text)"},
      {std::string("{\"a\": \"x\0y\"}", 12), "f.json:1:9: a NUL byte (a content file is text)"},
  };
  for (const auto& [text, message] : cases) {
    try {
      woolisaurs::content::Document::Parse(text, "f.json");
      ADD_FAILURE() << text << " accepted";
    } catch (const woolisaurs::content::ContentError& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  // One name in two objects is no repeat.
  EXPECT_NO_THROW(
      woolisaurs::content::Document::Parse(R"({"a": {"b": 1}, "c": {"b": 2}, "d": [{"b": 1}, {"b": 2}]})", "f.json"));
}

// Whatever a file holds, the message about it is one short, printable line: a megabyte of
// colour, sound name, key or number is previewed, and escape sequences arrive as \xNN.
TEST(ContentDocument, MessagesAboutOutsideValuesAreBoundedAndPrintable) {
  const std::string huge(1 << 20, '7');
  // ESC [2J, CSI 31m and DEL, as a JSON file spells them.
  const std::string escape = R"(\u001b[2J\u009b31m\u007f)";
  const struct {
    const char* name;
    std::string text;
    std::string expected;  // a part of the message
    void (*read)(const woolisaurs::content::Node& root);
  } cases[] = {
      {"huge colour", "{\"c\": \"#" + huge + "\"}", "must be a colour",
       [](const woolisaurs::content::Node& r) { r["c"].Color(); }},
      {"escapes in a colour", "{\"c\": \"" + escape + "\"}", "\\u001b[2J\\x",
       [](const woolisaurs::content::Node& r) { r["c"].Color(); }},
      {"huge number", "{\"n\": " + huge + "}", "number out of range: 7777", [](const woolisaurs::content::Node&) {}},
      {"huge unknown key", "{\"" + huge + "\": 1}", ": unknown key", [](const woolisaurs::content::Node&) {}},
      {"escapes in an unknown key", "{\"" + escape + "\": 1}", "\\x1B[2J\\xC2\\x9B31m\\x7F: unknown key",
       [](const woolisaurs::content::Node&) {}},
      // An activity's own check that pastes a whole value into its problem.
      {"pasted value", "{\"w\": \"" + huge + escape + "\"}", "repeats",
       [](const woolisaurs::content::Node& r) { r["w"].Fail("repeats \"" + r["w"].String() + "\""); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    try {
      const auto doc = woolisaurs::content::Document::Parse(c.text, "f.json");
      c.read(doc.Root());
      doc.RejectUnread();
    } catch (const woolisaurs::content::ContentError& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(c.expected), std::string::npos) << message.substr(0, 300);
    EXPECT_LE(message.size(), 400u);
    for (const unsigned char ch : message) {
      EXPECT_TRUE(ch >= 0x20 && ch != 0x7F) << "raw control byte " << int(ch) << " in " << message.substr(0, 300);
    }
    EXPECT_EQ(message.find("\xC2\x9B"), std::string::npos) << "a raw C1 control";
  }
}

TEST(ShellContent, BadFileStopsTheWorldBeforeAnythingIsBuilt) {
  TempDir dir;
  const auto file = dir.Path() / "broken.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the world opens the file.
  std::ofstream(file) << "{ \"warning\": ";
  woolisaurs::GameWorldOptions options;
  options.dataDir = dir.Path();
  options.contentFile = file;
  try {
    woolisaurs::GameWorld world(std::move(options));
    FAIL() << "a broken file must not load";
  } catch (const woolisaurs::content::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
  }
  // The constructor must have thrown before any settings were written to the data directory.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "settings.json"));
}

}  // namespace
}  // namespace shell_test
