#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/platform/platform_test_util.h"

namespace engine {
namespace {

using test::CerrCapture;
using test::ReadText;
using test::WriteText;

class SettingsStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  std::filesystem::path file = dir / "settings.json";
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    SettingsStore store(file);
    store.SetInt("highScore", 1234);
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetString("playerName", "Wöolly \"Rex\" 🦕\nline two");
    store.SetString("empty", "");
    store.SetInt("deleted", 5);
    store.SetInt("overwritten", 1);
    store.SetInt("overwritten", 2);
    store.DeleteKey("deleted");
  }
  const SettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("highScore"), 1234);
  EXPECT_EQ(reopened.GetInt("min"), INT_MIN);
  EXPECT_EQ(reopened.GetInt("max"), INT_MAX);
  EXPECT_EQ(reopened.GetString("playerName"), "Wöolly \"Rex\" 🦕\nline two");
  EXPECT_TRUE(reopened.HasKey("empty"));
  EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
  EXPECT_FALSE(reopened.HasKey("deleted"));
  EXPECT_EQ(reopened.GetInt("overwritten"), 2);

  // The file is the documented JSON layout, so other tools can read it.
  const nlohmann::json document = nlohmann::json::parse(ReadText(file));
  EXPECT_EQ(document["version"], 1);
  EXPECT_EQ(document["ints"]["highScore"], 1234);
  EXPECT_EQ(document["strings"]["playerName"], "Wöolly \"Rex\" 🦕\nline two");
}

TEST_F(SettingsStoreTest, MissingFileAndFolderReadAsEmptyAndAreCreatedOnWrite) {
  const std::filesystem::path nested = dir / "a" / "b" / "settings.json";
  SettingsStore store(nested);
  EXPECT_FALSE(store.HasKey("anything"));
  EXPECT_EQ(store.GetInt("anything", 7), 7);
  EXPECT_FALSE(std::filesystem::exists(nested)) << "reading alone must not create files";

  store.SetInt("x", 1);
  EXPECT_EQ(SettingsStore(nested).GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, IntAndStringKeysDoNotMix) {
  SettingsStore store(file);
  store.SetInt("count", 3);
  store.SetString("name", "wool");

  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_TRUE(store.HasKey("count"));
  EXPECT_TRUE(store.HasKey("name"));

  // Setting the other type replaces the value and its type, in memory and on disk.
  store.SetString("count", "three");
  EXPECT_EQ(store.GetInt("count", -1), -1);
  EXPECT_EQ(store.GetString("count"), "three");
  const SettingsStore reopened(file);
  EXPECT_EQ(reopened.GetString("count"), "three");
  EXPECT_EQ(reopened.GetInt("count", -1), -1);
}

TEST_F(SettingsStoreTest, ObserverSeesEverySetInOrder) {
  SettingsStore store(file);
  std::vector<std::pair<std::string, SettingValue>> seen;
  store.onWrite = [&](const std::string& key, const SettingValue& value) {
    seen.emplace_back(key, value);
    // Called after the write: the store already reports the new value.
    if (const int* number = std::get_if<int>(&value)) {
      EXPECT_EQ(store.GetInt(key), *number);
    }
  };
  store.SetInt("level", 2);
  store.SetString("hat", "red");
  store.SetInt("level", 3);
  store.DeleteKey("hat");

  const std::vector<std::pair<std::string, SettingValue>> expected{
      {"level", SettingValue{2}}, {"hat", SettingValue{std::string("red")}}, {"level", SettingValue{3}}};
  EXPECT_EQ(seen, expected);
}

TEST_F(SettingsStoreTest, InvalidUtf8IsRefusedWithoutTouchingTheStore) {
  SettingsStore store(file);
  store.SetString("name", "ok");
  int writes = 0;
  store.onWrite = [&](const std::string&, const SettingValue&) { ++writes; };

  CerrCapture log;
  store.SetString("name", "bad \xC3\x28 byte");
  store.SetString("overlong", "\xC0\xAF");
  store.SetInt("key \xFF", 1);
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(log.Lines(), 3);
  EXPECT_EQ(store.GetString("name"), "ok");
  EXPECT_FALSE(store.HasKey("overlong"));
  EXPECT_EQ(SettingsStore(file).GetString("name"), "ok");
}

TEST_F(SettingsStoreTest, FailedWriteLogsOnceAndKeepsValuesInMemory) {
  // A regular file where the folder should be: unwritable even for root.
  WriteText(dir / "blocker", "not a folder");
  SettingsStore store(dir / "blocker" / "settings.json");
  int writes = 0;
  store.onWrite = [&](const std::string&, const SettingValue&) { ++writes; };

  CerrCapture log;
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "three");
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_NE(log.Text().find("[engine] "), std::string::npos);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetInt("b"), 2);
  EXPECT_EQ(store.GetString("c"), "three");
  EXPECT_EQ(writes, 3);
}

TEST_F(SettingsStoreTest, StaleTempFileFromACrashIsIgnored) {
  {
    SettingsStore store(file);
    store.SetInt("coins", 10);
  }
  // A crash between writing the temp file and renaming it leaves the temp behind, half
  // written, possibly under the very name this process picks next (same pid after a
  // reboot; the first few numbers are taken so a fresh test process does collide).
  const std::string pid = std::to_string(::getpid());
  const std::string half = R"({"version":1,"ints":{"coins":9)";
  for (int n = 0; n < 10; ++n) {
    WriteText(dir / (".settings.json.tmp-" + pid + "-" + std::to_string(n)), half);
  }
  WriteText(dir / ".settings.json.tmp-99999-3", half);

  CerrCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("coins"), 10);
  store.SetInt("coins", 11);
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 11);
  EXPECT_EQ(log.Text(), "");
}

struct BadFile {
  const char* name;
  std::string contents;
};

// Keeps test names readable in listings instead of a byte dump.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

class SettingsStoreBadFileTest : public SettingsStoreTest,
                                 public ::testing::WithParamInterface<BadFile> {};

// A save of {"coins": 10, "name": "Rex"} cut off mid-write.
constexpr const char* kTruncatedSave = "{\n  \"ints\": {\n    \"coins\": 10\n  },\n  \"strings\": {\n    \"na";

TEST_P(SettingsStoreBadFileTest, ReadsAsEmptyAndIsKeptAside) {
  const std::string bad = GetParam().contents;
  WriteText(file, bad);
  const std::filesystem::path kept = dir / "settings.json.corrupt-1";

  {
    CerrCapture log;
    SettingsStore store(file);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_NE(log.Text().find(file.string()), std::string::npos) << log.Text();
    ASSERT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(ReadText(kept), bad);

    store.SetInt("coins", 1);
  }
  EXPECT_EQ(ReadText(kept), bad) << "a later save must not touch the kept copy";
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreBadFileTest,
    ::testing::Values(
        BadFile{"TruncatedMidWrite", kTruncatedSave},
        BadFile{"Empty", ""},
        BadFile{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff binary", 19)},
        BadFile{"InvalidUtf8InString", "{\"version\":1,\"strings\":{\"name\":\"\xC3\x28\"}}"},
        BadFile{"TopLevelArray", "[1,2,3]"},
        BadFile{"TopLevelNumber", "42"},
        BadFile{"MissingVersion", R"({"ints":{"coins":10}})"},
        BadFile{"FutureVersion", R"({"version":2,"ints":{"coins":10}})"},
        BadFile{"IntsNotObject", R"({"version":1,"ints":[10]})"},
        BadFile{"IntIsString", R"({"version":1,"ints":{"coins":"10"}})"},
        BadFile{"IntIsFraction", R"({"version":1,"ints":{"coins":1.5}})"},
        BadFile{"IntBeyond32Bits", R"({"version":1,"ints":{"coins":4294967296}})"},
        BadFile{"StringIsNumber", R"({"version":1,"strings":{"name":5}})"},
        BadFile{"KeyInBothSections", R"({"version":1,"ints":{"name":1},"strings":{"name":"Rex"}})"}),
    test::CaseName<BadFile>);

TEST_F(SettingsStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierKeptCopy) {
  WriteText(file, "first garbage");
  { SettingsStore store(file); }
  WriteText(file, "second garbage");
  { SettingsStore store(file); }

  EXPECT_EQ(ReadText(dir / "settings.json.corrupt-1"), "first garbage");
  EXPECT_EQ(ReadText(dir / "settings.json.corrupt-2"), "second garbage");
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  void Set(const char* name, const char* value) {
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved;
};

struct DirCase {
  const char* name;
  const char* own;  // WOOLISAURS_DATA_DIR or WOOLISAURS_PICTURES_DIR
  const char* xdg;  // XDG_DATA_HOME or XDG_PICTURES_DIR
  const char* home;
  const char* expectedData;
  const char* expectedPictures;
};

// Keeps test names readable in listings instead of a byte dump.
void PrintTo(const DirCase& c, std::ostream* out) { *out << c.name; }

class DefaultDirsTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DefaultDirsTest, FollowsThePrecedenceOfEnvironmentVariables) {
  const DirCase& c = GetParam();
  ScopedEnvironment environment;
  environment.Set("HOME", c.home);

  environment.Set("WOOLISAURS_DATA_DIR", c.own);
  environment.Set("XDG_DATA_HOME", c.xdg);
  EXPECT_EQ(DefaultDataDir(), std::filesystem::path(c.expectedData));

  environment.Set("WOOLISAURS_DATA_DIR", nullptr);
  environment.Set("XDG_DATA_HOME", nullptr);
  environment.Set("WOOLISAURS_PICTURES_DIR", c.own);
  environment.Set("XDG_PICTURES_DIR", c.xdg);
  EXPECT_EQ(DefaultPicturesDir(), std::filesystem::path(c.expectedPictures));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDirsTest,
    ::testing::Values(
        DirCase{"OwnVariableWins", "/games/wool", "/xdg", "/home/p", "/games/wool", "/games/wool"},
        DirCase{"OwnVariableMayBeRelative", "saves", "/xdg", "/home/p", "saves", "saves"},
        DirCase{"XdgNext", nullptr, "/xdg", "/home/p", "/xdg/woolisaurs", "/xdg"},
        DirCase{"EmptyOwnVariableIsUnset", "", "/xdg", "/home/p", "/xdg/woolisaurs", "/xdg"},
        DirCase{"HomeLast", nullptr, nullptr, "/home/p", "/home/p/.local/share/woolisaurs",
                "/home/p/Pictures"},
        DirCase{"RelativeXdgIsIgnored", nullptr, "rel/xdg", "/home/p",
                "/home/p/.local/share/woolisaurs", "/home/p/Pictures"},
        DirCase{"EmptyXdgIsIgnored", nullptr, "", "/home/p", "/home/p/.local/share/woolisaurs",
                "/home/p/Pictures"}),
    test::CaseName<DirCase>);

}  // namespace
}  // namespace engine
