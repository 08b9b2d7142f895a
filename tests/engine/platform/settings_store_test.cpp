/*
 * Runs SettingsStore against real files and checks what reaches the disk, what stays in memory and
 * what is logged. Tests prepare a settings.json, open a store on it, set values and then open
 * another store on the same path to see what was saved. A living store holds its folder through a
 * lock file, and a second one reads but does not save and logs a line, so the points where stores
 * end and logs are checked matter. Damaged, foreign or linked files must never be lost to a save.
 * The last part checks how environment variables choose the default folders.
 */
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/platform/platform_test_util.h"

namespace engine {
namespace {

using test::CerrCapture;
using test::ReadText;
using test::WriteText;

class SettingsStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The path alone: no file exists until a test or a store writes one.
  std::filesystem::path file = dir / "settings.json";
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    // The block ends this store, so what the next one returns can have come from the disk alone.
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
  // A stored empty string counts as a value, so the fallback must not take its place.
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
  // This temporary store opens while the first still holds the folder. It cannot save, but reading
  // is all it is asked to do.
  EXPECT_EQ(SettingsStore(nested).GetInt("x"), 1);
}

TEST_F(SettingsStoreTest, IntAndStringKeysDoNotMix) {
  SettingsStore store(file);
  store.SetInt("count", 3);
  store.SetString("name", "wool");

  // Asking with the wrong type gives the fallback, as for a missing key, while HasKey finds a key
  // of either type.
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_TRUE(store.HasKey("count"));
  EXPECT_TRUE(store.HasKey("name"));

  // Setting the other type replaces the value and its type, in memory and on disk.
  store.SetString("count", "three");
  EXPECT_EQ(store.GetInt("count", -1), -1);
  EXPECT_EQ(store.GetString("count"), "three");
  // The reopened store must not find the old int, so the save has to drop "count" from one section
  // as it adds it to the other.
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
  // Deleting does not reach the observer: the expected list ends with the last SetInt.
  store.DeleteKey("hat");

  const std::vector<std::pair<std::string, SettingValue>> expected{
      {"level", SettingValue{2}}, {"hat", SettingValue{std::string("red")}}, {"level", SettingValue{3}}};
  EXPECT_EQ(seen, expected);
}

// Log lines reach a terminal: nothing read from a file or a caller may arrive there as raw
// invalid bytes or as control characters (colours, cursor moves, a forged second line).
void ExpectPrintable(const std::string& log) {
  // dump() throws on invalid UTF-8 in its default mode, which makes it serve as a validator here.
  EXPECT_NO_THROW(static_cast<void>(nlohmann::json(log).dump())) << "not valid UTF-8: " << log;
  for (const char ch : log) {
    // Plain char may be signed, and then the bytes of any non-ASCII character would be negative
    // and count as below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    EXPECT_FALSE((c < 0x20 && c != '\n') || c == 0x7F) << "control byte " << int(c) << " in: " << log;
  }
}

TEST_F(SettingsStoreTest, InvalidUtf8IsRefusedWithoutTouchingTheStore) {
  SettingsStore store(file);
  store.SetString("name", "ok");
  int writes = 0;
  store.onWrite = [&](const std::string&, const SettingValue&) { ++writes; };

  CerrCapture log;
  // 0xC3 announces a two-byte character, but 0x28 is not a continuation byte.
  store.SetString("name", "bad \xC3\x28 byte");
  // An overlong form: these two bytes spell the slash, which fits in one byte, and UTF-8 forbids
  // the longer spelling.
  store.SetString("overlong", "\xC0\xAF");
  store.SetInt("key \xFF", 1);
  // Key and value are both invalid, yet the call adds one line like the others: four refused calls
  // make four lines. The key also carries a terminal escape, which must not reach the log raw.
  store.SetString("key \xFF\x1B[2J", "\xFF");
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(log.Lines(), 4);
  ExpectPrintable(log.Text());
  EXPECT_EQ(store.GetString("name"), "ok");
  EXPECT_FALSE(store.HasKey("overlong"));
  EXPECT_EQ(SettingsStore(file).GetString("name"), "ok");
}

TEST_F(SettingsStoreTest, FailedWriteLogsOnceAndKeepsValuesInMemory) {
  // A regular file where the folder should be: unwritable even for root.
  WriteText(dir / "blocker", "not a folder");
  CerrCapture log;
  // The log is already being captured here, so a line from the constructor would count towards the
  // single one allowed.
  SettingsStore store(dir / "blocker" / "settings.json");
  int writes = 0;
  store.onWrite = [&](const std::string&, const SettingValue&) { ++writes; };

  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("c", "three");
  // Three sets that cannot be saved share one line, so a game that saves often does not flood the
  // log.
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_NE(log.Text().find("[engine] "), std::string::npos);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetInt("b"), 2);
  EXPECT_EQ(store.GetString("c"), "three");
  // The observer hears of a value that was set even when it could not be saved.
  EXPECT_EQ(writes, 3);
}

// Names in the folder that are neither settings.json nor its kept copies nor its lock.
std::vector<std::string> Leftovers(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : test::ListTree(folder)) {
    if (name != "settings.json" && name != ".settings.json.lock" && !name.starts_with("settings.json.corrupt-")) {
      names.push_back(name);
    }
  }
  return names;
}

TEST_F(SettingsStoreTest, TempFilesLeftByCrashesAreRemovedAndNeverBlockASave) {
  {
    SettingsStore store(file);
    store.SetInt("coins", 10);
  }
  // A crash between writing the temp file and renaming it leaves the temp behind, half
  // written. A hundred of them carry this process's id (the same pid comes back after a
  // reboot), with the numbers a fresh process would pick first.
  const std::string pid = std::to_string(::getpid());
  // Cut off, and with 9 coins instead of 10, so a store that took a temp file for the real one
  // would give itself away.
  const std::string half = R"({"version":1,"ints":{"coins":9)";
  for (int n = 0; n < 100; ++n) {
    WriteText(dir / (".settings.json.tmp-" + pid + "-" + std::to_string(n)), half);
  }
  WriteText(dir / ".settings.json.tmp-99999-3", half);
  // Not the store's: another file's temp and a folder that happens to match.
  WriteText(dir / ".other.json.tmp-99999-3", half);
  std::filesystem::create_directory(dir / ".settings.json.tmp-folder");

  CerrCapture log;
  {
    // The value must come from settings.json despite the leftovers, and the set below must find a
    // temp name although a hundred are taken.
    SettingsStore store(file);
    EXPECT_EQ(store.GetInt("coins"), 10);
    store.SetInt("coins", 11);
  }
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 11);
  EXPECT_EQ(log.Text(), "");
  // The store may clear away just the regular files carrying its own temp prefix. The other file's
  // temp and the folder have to survive.
  EXPECT_EQ(Leftovers(dir.Path()), (std::vector<std::string>{".other.json.tmp-99999-3", ".settings.json.tmp-folder"}));
}

struct DamagedFile {
  const char* name;
  // A std::string, since some cases contain NUL bytes and give their length explicitly.
  std::string contents;
  // What the store still holds, in memory and in the rewritten file.
  std::map<std::string, SettingValue> kept;
  // Each must appear in the one log line: the keys (or sections) that were dropped.
  std::vector<std::string> named;
};

// Keeps test names readable in listings instead of a byte dump.
void PrintTo(const DamagedFile& c, std::ostream* out) { *out << c.name; }

class SettingsStoreDamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

// The damaged file is opened twice. The first store must salvage the entries, log one line and
// keep a copy; the second must find the same entries and have nothing to say.
TEST_P(SettingsStoreDamagedFileTest, KeepsEveryReadableKeyAndTheDamagedFileAside) {
  const DamagedFile& c = GetParam();
  WriteText(file, c.contents);
  const std::filesystem::path kept = dir / "settings.json.corrupt-1";
  // The ordinary keys used by the cases. Those a case does not list as kept must be absent, so a
  // dropped entry cannot come back with a default or a cut value.
  const std::vector<std::string> probes{"coins", "lives", "debt", "name"};

  // Shared by both openings, so that the entries in memory and those in the rewritten file are
  // held to the same list.
  const auto expectKept = [&](const SettingsStore& store) {
    for (const auto& [key, value] : c.kept) {
      EXPECT_TRUE(store.HasKey(key)) << key;
      if (const int* number = std::get_if<int>(&value)) {
        // The fallbacks -1 and "?" are no case's kept value, so a missing entry cannot pass for a
        // kept one.
        EXPECT_EQ(store.GetInt(key, -1), *number) << key;
      } else {
        EXPECT_EQ(store.GetString(key, "?"), std::get<std::string>(value)) << key;
      }
    }
    for (const std::string& key : probes) {
      if (!c.kept.count(key)) {
        EXPECT_FALSE(store.HasKey(key)) << key;
      }
    }
  };

  {
    CerrCapture log;
    SettingsStore store(file);
    expectKept(store);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_NE(log.Text().find(file.string()), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("settings.json.corrupt-1"), std::string::npos) << log.Text();
    // The text stops at "entr" to fit both "kept 1 entry" and "kept 2 entries".
    const std::string count = c.kept.empty() ? "no entry" : "kept " + std::to_string(c.kept.size()) + " entr";
    EXPECT_NE(log.Text().find(count), std::string::npos) << log.Text();
    for (const std::string& name : c.named) {
      EXPECT_NE(log.Text().find(name), std::string::npos) << name << " in " << log.Text();
    }
    ExpectPrintable(log.Text());
    ASSERT_TRUE(std::filesystem::exists(kept));
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both contents, which may be
    // binary or over a mebibyte long.
    EXPECT_TRUE(ReadText(kept) == c.contents) << "the kept copy must be the damaged file, byte for byte";
  }
  {
    // The next start finds a sound file with the same keys, even though nothing was set.
    CerrCapture log;
    SettingsStore store(file);
    expectKept(store);
    EXPECT_EQ(log.Text(), "");
    // The first save after the repair: it must go to settings.json and leave the kept copy alone,
    // as checked below.
    store.SetInt("coins", 1);
  }
  EXPECT_TRUE(ReadText(kept) == c.contents) << "a later save must not touch the kept copy";
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 1);
  // The damage is dealt with once, so neither the second start nor the later save may set another
  // copy aside.
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.corrupt-2"));
}

// A save of {"coins": 10, "name": "Rex"} cut off mid-write.
constexpr const char* kTruncatedSave = "{\n  \"ints\": {\n    \"coins\": 10\n  },\n  \"strings\": {\n    \"na";

using Kept = std::map<std::string, SettingValue>;

// Each case pairs one kind of damage with what must survive it. Entries are judged one by one:
// 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, so "coins" is dropped while
// "lives" stays. A key found in both sections is dropped from both, as neither type can be
// preferred. NulThenGarbage gives its length as 33 bytes of JSON, the NUL and 7 more, 41 in all.
// The oversized case is valid JSON followed by spaces, so its size alone rules it out.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStoreDamagedFileTest,
    ::testing::Values(
        DamagedFile{"TruncatedMidWrite", kTruncatedSave, Kept{{"coins", 10}}, {}},
        // "12" may be the start of 12345: a value counts only once its end is seen.
        DamagedFile{
            "CutInsideANumber", R"({"version":1,"ints":{"lives":3,"coins":12)", Kept{{"lives", 3}}, {"\"coins\""}},
        DamagedFile{"Empty", "", Kept{}, {}},
        DamagedFile{"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff binary", 19), Kept{}, {}},
        DamagedFile{"InvalidUtf8InString",
                    "{\"version\":1,\"ints\":{\"coins\":10},\"strings\":{\"name\":\"\xC3\x28\"}}",
                    Kept{{"coins", 10}},
                    {"\"name\""}},
        DamagedFile{"TopLevelArray", "[1,2,3]", Kept{}, {}}, DamagedFile{"TopLevelNumber", "42", Kept{}, {}},
        DamagedFile{"MissingVersion", R"({"ints":{"coins":10}})", Kept{{"coins", 10}}, {"version"}},
        DamagedFile{"VersionNotANumber", R"({"version":"1","ints":{"coins":10}})", Kept{{"coins", 10}}, {"version"}},
        DamagedFile{"VersionZero", R"({"version":0,"ints":{"coins":10}})", Kept{{"coins", 10}}, {"version"}},
        DamagedFile{"IntsNotObject",
                    R"({"version":1,"ints":[10],"strings":{"name":"Rex"}})",
                    Kept{{"name", std::string("Rex")}},
                    {"\"ints\""}},
        DamagedFile{
            "IntIsString", R"({"version":1,"ints":{"coins":"10","lives":3}})", Kept{{"lives", 3}}, {"\"coins\""}},
        DamagedFile{
            "IntIsFraction", R"({"version":1,"ints":{"coins":1.5,"lives":3}})", Kept{{"lives", 3}}, {"\"coins\""}},
        DamagedFile{"IntBeyond32Bits",
                    R"({"version":1,"ints":{"coins":4294967296,"debt":-2147483649,"lives":3}})",
                    Kept{{"lives", 3}},
                    {"\"coins\"", "\"debt\""}},
        DamagedFile{"NestedValue",
                    R"({"version":1,"ints":{"coins":{"a":[1,{"b":2}]},"lives":3}})",
                    Kept{{"lives", 3}},
                    {"\"coins\""}},
        DamagedFile{"StringIsNumber",
                    R"({"version":1,"ints":{"lives":3},"strings":{"name":5}})",
                    Kept{{"lives", 3}},
                    {"\"name\""}},
        DamagedFile{"KeyInBothSections",
                    R"({"version":1,"ints":{"name":1,"lives":3},"strings":{"name":"Rex"}})",
                    Kept{{"lives", 3}},
                    {"\"name\""}},
        DamagedFile{
            "TrailingBytes", "{\"version\":1,\"ints\":{\"coins\":10}}\n{\"version\":1}", Kept{{"coins", 10}}, {}},
        // The parser stops at a NUL as at the end: the bytes after it must not vanish unseen.
        DamagedFile{"NulThenGarbage",
                    std::string("{\"version\":1,\"ints\":{\"coins\":10}}\0garbage", 41),
                    Kept{{"coins", 10}},
                    {"NUL"}},
        // Our writer would drop a field it does not know: it is kept aside first.
        DamagedFile{"UnknownTopLevelField",
                    R"({"version":1,"ints":{"coins":10},"cloud":{"id":7}})",
                    Kept{{"coins", 10}},
                    {"unknown field \"cloud\""}},
        DamagedFile{"ControlCharactersInAKey",
                    R"({"version":1,"ints":{"lives":3,"x\u001b[2J\nforged":"1"}})",
                    Kept{{"lives", 3}},
                    {"x\\x1B[2J\\x0Aforged"}},
        // Larger than anything the game writes: not read at all, so nothing is kept.
        DamagedFile{
            "LargerThanOneMebibyte", R"({"version":1,"ints":{"coins":10}})" + std::string(1 << 20, ' '), Kept{}, {}}),
    test::CaseName());

TEST_F(SettingsStoreTest, RepeatedCorruptionNeverOverwritesAnEarlierKeptCopy) {
  WriteText(file, "first garbage");
  { SettingsStore store(file); }
  WriteText(file, "second garbage");
  { SettingsStore store(file); }

  // Copies take the next free number, so the second damaged file becomes corrupt-2 and the first
  // copy keeps its text.
  EXPECT_EQ(ReadText(dir / "settings.json.corrupt-1"), "first garbage");
  EXPECT_EQ(ReadText(dir / "settings.json.corrupt-2"), "second garbage");
  // Neither text held an entry worth keeping, so no new file is written in place of the one set
  // aside.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsStoreTest, HugeFileIsKeptAsideWithoutBeingRead) {
  // Sparse: 64 GiB that take no disk space. Reading it would never end or exhaust memory.
  WriteText(file, "{}");
  // The shift is done in uintmax_t because 64 << 30 is 2 to the 36th, too large for a 32-bit int.
  std::filesystem::resize_file(file, std::uintmax_t{64} << 30);

  CerrCapture log;
  SettingsStore store(file);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_NE(log.Text().find("larger than"), std::string::npos) << log.Text();
  EXPECT_EQ(std::filesystem::file_size(dir / "settings.json.corrupt-1"), std::uintmax_t{64} << 30);
  std::filesystem::remove(dir / "settings.json.corrupt-1");
  // Setting the huge file aside leaves the store able to save, starting again from nothing.
  store.SetInt("coins", 1);
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 1);
}

TEST_F(SettingsStoreTest, SaveThatTheNextStartCouldNotReadIsRefused) {
  SettingsStore store(file);
  store.SetInt("coins", 10);
  CerrCapture log;
  // The string alone is as long as the limit, so its key, quotes and the rest of the JSON push the
  // file over it.
  store.SetString("name", std::string(SettingsStore::kMaxFileBytes, 'x'));
  // The refusal concerns the disk only: the session goes on with the long value.
  EXPECT_EQ(store.GetString("name").size(), SettingsStore::kMaxFileBytes);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  // Opened after the log was checked, because store still holds the folder and a second store logs
  // a line of its own. The file must be the one from before the refused save, with its 10 coins.
  const SettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("coins"), 10);
  EXPECT_FALSE(reopened.HasKey("name"));
}

TEST_F(SettingsStoreTest, NewerFormatIsReadButLeftAsItIs) {
  // A later version of the game may have added sections; its ints and strings still read
  // the same. Writing our format over it would throw away what we do not understand.
  const std::string newer =
      R"({"version":2,"ints":{"coins":10,"big":1e3},"strings":{"name":"Rex"},"lists":{"hats":["red"]}})";
  WriteText(file, newer);

  CerrCapture log;
  SettingsStore store(file);
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_EQ(store.GetString("name"), "Rex");
  EXPECT_FALSE(store.HasKey("big"));
  // Saves() is how a caller learns that values set from now on last for this session only.
  EXPECT_FALSE(store.Saves());
  int writes = 0;
  store.onWrite = [&](const std::string&, const SettingValue&) { ++writes; };
  store.SetInt("coins", 11);
  EXPECT_EQ(store.GetInt("coins"), 11);
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_NE(log.Text().find("newer"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("kept 2 entries"), std::string::npos) << log.Text();
  EXPECT_EQ(ReadText(file), newer);
  // No copy is needed, as the file itself is left alone.
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.json.corrupt-1"));
}

// Not a file: reading must not wait (a FIFO has no writer) and nothing may replace it.
TEST_F(SettingsStoreTest, NonRegularFileIsRefusedAtOnceAndNeverReplaced) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table needs no
  // std::function.
  const struct {
    const char* name;
    void (*make)(const std::filesystem::path&);
  } cases[] = {
      {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so the FIFO of the first does not stand in the way of the second.
    test::TempDir folder;
    const std::filesystem::path settings = folder / "settings.json";
    c.make(settings);
    // Recorded before the store exists. Renaming a saved file over the FIFO would turn it into a
    // regular file, and the comparison below would show it.
    const auto type = std::filesystem::symlink_status(settings).type();

    CerrCapture log;
    // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a store
    // that did so would hang the test.
    SettingsStore store(settings);
    store.SetInt("coins", 1);
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_FALSE(store.Saves());
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_NE(log.Text().find("not saving"), std::string::npos) << log.Text();
    EXPECT_EQ(std::filesystem::symlink_status(settings).type(), type);
    EXPECT_EQ(Leftovers(folder.Path()), std::vector<std::string>{});
  }
}

TEST_F(SettingsStoreTest, SecondStoreOnTheFolderReadsButNeverOverwrites) {
  // Held in an optional so that the test can end this store halfway, with reset(), and free the
  // folder.
  std::optional<SettingsStore> first(std::in_place, file);
  first->SetInt("coins", 10);
  // Written once the first store is open, since a store that owns the folder clears such files
  // away. The second store does not own it and must leave this one.
  WriteText(dir / ".settings.json.tmp-424242-1", "the first game is writing this");

  CerrCapture log;
  SettingsStore second(file);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_NE(log.Text().find("in use"), std::string::npos) << log.Text();
  EXPECT_EQ(second.GetInt("coins"), 10);
  EXPECT_TRUE(first->Saves());
  EXPECT_FALSE(second.Saves());
  EXPECT_TRUE(std::filesystem::exists(dir / ".settings.json.tmp-424242-1")) << "another game's temp file";

  // The second game still reports what it sets (the runner traces it) and plays on with it.
  std::vector<std::string> written;
  second.onWrite = [&](const std::string& key, const SettingValue&) { written.push_back(key); };
  second.SetInt("lives", 3);
  // The first store saves between the two sets of the second. If the second saved after all, its
  // older view of the file would wipe out "debt".
  first->SetInt("debt", 5);
  second.SetInt("coins", 99);
  EXPECT_EQ(written, (std::vector<std::string>{"lives", "coins"}));
  EXPECT_EQ(second.GetInt("coins"), 99);
  EXPECT_EQ(log.Lines(), 1) << "the folder in use is said once: " << log.Text();

  // Ends the first store, so the values read next are those that stay on disk: 10 coins, not the
  // 99 the second store held in memory.
  first.reset();
  const SettingsStore reopened(file);
  EXPECT_EQ(reopened.GetInt("coins"), 10);
  EXPECT_EQ(reopened.GetInt("debt"), 5);
  EXPECT_FALSE(reopened.HasKey("lives"));
}

TEST_F(SettingsStoreTest, FolderIsFreeAgainOnceItsStoreIsGone) {
  { SettingsStore store(file); }
  // Starts after the first store has gone, so an empty log shows that its lock went with it.
  CerrCapture log;
  SettingsStore store(file);
  store.SetInt("coins", 3);
  EXPECT_EQ(log.Text(), "");
  // Comes after the log check because store is still alive, and this third store would add a line
  // about the folder being in use.
  EXPECT_EQ(SettingsStore(file).GetInt("coins"), 3);
}

TEST_F(SettingsStoreTest, AnotherProcessOnTheFolderNeverOverwrites) {
  SettingsStore store(file);
  store.SetInt("coins", 10);
  // The child inherits a copy of store with its open files, and still a new store in the child
  // must find the folder taken.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which runs no destructors. A normal return would destroy the
  // fixture there and delete the temp folder the parent is using. The inner block ends the child's
  // own store and log capture first.
  if (child == 0) {
    {
      CerrCapture quiet;
      SettingsStore other(file);
      other.SetInt("coins", 99);
      other.SetInt("lives", 1);
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Failed checks in the child would not reach this process, so the child makes none. The parent
  // just confirms a normal exit and then looks at the file itself.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  {
    const SettingsStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("coins"), 10);
    EXPECT_FALSE(onDisk.HasKey("lives"));
  }
  // The parent must still own the folder after the child has come and gone, so this save has to
  // reach the disk.
  store.SetInt("debt", 2);
  EXPECT_EQ(SettingsStore(file).GetInt("debt"), 2);
}

// The player (or a sync tool) may keep settings.json elsewhere behind a link. A link to a
// regular file is read and replaced through; the lock and every staged or kept file stay
// in the data folder, and nothing is created where a link points.
TEST_F(SettingsStoreTest, SymlinkedFileIsWrittenThroughToItsTarget) {
  const struct {
    const char* name;
    bool absolute;
  } cases[] = {{"relative", false}, {"absolute", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir root;
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "synced");
    const std::filesystem::path target = root / "synced" / "woolisaurs.json";
    WriteText(target, R"({"version":1,"ints":{"coins":10}})");
    const std::filesystem::path link = root / "data" / "settings.json";
    // A relative target is resolved from the folder that holds the link, here data, so "../synced"
    // leads back to the same file as the absolute path.
    std::filesystem::create_symlink(c.absolute ? target : std::filesystem::path("../synced/woolisaurs.json"), link);

    {
      CerrCapture log;
      SettingsStore store(link);
      EXPECT_TRUE(store.Saves());
      EXPECT_EQ(store.GetInt("coins", -1), 10);
      store.SetInt("lives", 3);
      EXPECT_EQ(log.Text(), "");
    }
    // Renaming a new file onto the link's own path would replace the link and leave the target
    // with its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(SettingsStore(link).GetInt("lives"), 3);
    EXPECT_EQ(test::ListTree(root / "synced"), std::vector<std::string>{"woolisaurs.json"});
    // The lock sits beside the link and no temp file is left, while the listing of synced above
    // shows nothing but the target.
    EXPECT_EQ(test::ListTree(root / "data"), (std::vector<std::string>{".settings.json.lock", "settings.json"}));
  }
}

TEST_F(SettingsStoreTest, LinkToNothingOrToANonFileIsNeitherFollowedNorReplaced) {
  const struct {
    const char* name;
    std::filesystem::path to;  // relative to the test's root
    const char* said;
  } cases[] = {
      {"dangling into a missing folder", "missing/deeper/woolisaurs.json", "a symbolic link to nothing"},
      {"to a folder", "synced", "not a regular file"},
      {"to a device", "/dev/null", "not a regular file"},
      {"a loop", "data/settings.json", "cannot be followed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir root;
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "synced");
    const std::filesystem::path link = root / "data" / "settings.json";
    // Absolute targets such as /dev/null are used as they are; the rest are placed below root. The
    // loop case makes the link its own target, so following it can never end.
    std::filesystem::create_symlink(c.to.is_absolute() ? c.to : root / c.to, link);
    {
      CerrCapture log;
      SettingsStore store(link);
      EXPECT_FALSE(store.Saves());
      store.SetInt("lives", 3);
      // The value still counts for this session, and the failed save adds nothing to the one line
      // logged on opening.
      EXPECT_EQ(store.GetInt("lives"), 3) << "kept in memory for the session";
      EXPECT_EQ(log.Lines(), 1) << log.Text();
      EXPECT_NE(log.Text().find(c.said), std::string::npos) << log.Text();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(root / "missing"));
    EXPECT_EQ(test::ListTree(root / "synced"), std::vector<std::string>{});
  }
}

// A damaged file behind a link: the copy is kept in the data folder, the link becomes a
// plain file of the entries that still read, and what it pointed at is left exactly as it was.
TEST_F(SettingsStoreTest, DamagedLinkedFileIsCopiedIntoTheDataFolderAndNeverMovedOrWritten) {
  for (const bool anyEntry : {true, false}) {
    SCOPED_TRACE(anyEntry ? "entries to keep" : "nothing to keep");
    test::TempDir root;
    std::filesystem::create_directories(root / "data");
    const std::filesystem::path outside = root / "passwd";
    // The first text holds a readable entry and is damaged by the word after it; the second is not
    // JSON and yields nothing. In both rounds the outside file must keep these exact bytes.
    const std::string bytes =
        anyEntry ? R"({"version":1,"ints":{"coins":10}} trailing)" : "root:x:0:0::/root:/bin/sh\n";
    WriteText(outside, bytes);
    const std::filesystem::path link = root / "data" / "settings.json";
    std::filesystem::create_symlink(outside, link);
    {
      CerrCapture log;
      SettingsStore store(link);
      EXPECT_EQ(log.Lines(), 1) << log.Text();
      EXPECT_EQ(store.GetInt("coins", -1), anyEntry ? 10 : -1);
      // With nothing salvaged this set is what writes the file; with 10 coins salvaged it saves
      // again. Either way the data folder ends up with the same names.
      store.SetInt("lives", 3);
    }
    EXPECT_EQ(ReadText(outside), bytes);
    EXPECT_EQ(test::ListTree(root.Path()),
              (std::vector<std::string>{"data", "data/.settings.json.lock", "data/settings.json",
                                        "data/settings.json.corrupt-1", "passwd"}));
    // From here on the store saves to a plain file of its own, so later saves cannot reach the
    // file outside.
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadText(root / "data" / "settings.json.corrupt-1"), bytes);
    EXPECT_EQ(SettingsStore(link).GetInt("lives"), 3);
  }
}

// Without the lock another game could save over this one unseen: the store says so once and
// does not save, as when another game holds it.
TEST_F(SettingsStoreTest, LockThatCannotBeTakenMeansNoSavingAndOneLine) {
  // Three things that can sit where the lock file belongs. None may be removed, followed or taken
  // for a lock that was gained.
  const struct {
    const char* name;
    void (*block)(const std::filesystem::path& lock);
  } cases[] = {
      {"a folder in its place", [](const std::filesystem::path& lock) { std::filesystem::create_directories(lock); }},
      {"a link loop in its place",
       [](const std::filesystem::path& lock) { std::filesystem::create_symlink(lock, lock); }},
      {"a link to elsewhere in its place",
       [](const std::filesystem::path& lock) {
         // A link to a missing file: opening it with plain O_CREAT would create "elsewhere", which
         // the last check of the loop rules out.
         std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir data;
    WriteText(data / "settings.json", R"({"version":1,"ints":{"coins":10}})");
    c.block(data / ".settings.json.lock");
    {
      CerrCapture log;
      SettingsStore store(data / "settings.json");
      EXPECT_FALSE(store.Saves());
      EXPECT_EQ(store.GetInt("coins"), 10);
      store.SetInt("coins", 11);
      // A second set, to show that the reason is logged once and not for each value that goes
      // unsaved.
      store.SetInt("lives", 2);
      EXPECT_EQ(log.Lines(), 1) << log.Text();
      EXPECT_NE(log.Text().find("cannot lock"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(ReadText(data / "settings.json"), R"({"version":1,"ints":{"coins":10}})");
    EXPECT_FALSE(std::filesystem::exists(data / "elsewhere"));
  }
}

TEST_F(SettingsStoreTest, LogNamesOddPathsPrintably) {
  // Linux file names are bytes: 0xE9 on its own is not valid UTF-8, and the escape sequence after
  // it would clear a terminal if logged raw.
  const std::filesystem::path odd = dir / "caf\xE9\x1B[2J";
  std::filesystem::create_directories(odd);
  // The stored value is damaged as well, so the one line has to make both the path and what it
  // says of the contents printable.
  WriteText(odd / "settings.json", "{\"version\":1,\"strings\":{\"name\":\"\xFF\x1B[31m\"}}");
  CerrCapture log;
  SettingsStore store(odd / "settings.json");
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  ExpectPrintable(log.Text());
}

// Sets or clears environment variables for one test and restores them afterwards.
class ScopedEnvironment {
 public:
  // A null value clears the variable, which differs from setting it to an empty string.
  void Set(const char* name, const char* value) {
    // The first call for a name alone records the old value. A test may set a name twice, and the
    // second call would otherwise save the test's own value as the original.
    if (!saved.count(name)) {
      const char* old = std::getenv(name);
      // Copied into a string at once, because the pointer from getenv may not survive the setenv
      // or unsetenv that follows.
      saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // An empty optional stands for a variable that was not set before, which is cleared again and
  // not left as an empty string.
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

// One set of values serves both lookups, first under the data names and then under the pictures
// names. A null pointer means the variable is not set.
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

  // Both data variables are cleared before the pictures lookup, so its result cannot come from
  // them by mistake.
  environment.Set("WOOLISAURS_DATA_DIR", nullptr);
  environment.Set("XDG_DATA_HOME", nullptr);
  environment.Set("WOOLISAURS_PICTURES_DIR", c.own);
  environment.Set("XDG_PICTURES_DIR", c.xdg);
  EXPECT_EQ(DefaultPicturesDir(), std::filesystem::path(c.expectedPictures));
}

// Under XDG the data folder gets a subfolder of its own while the pictures folder is used
// directly: "/xdg" gives "/xdg/woolisaurs" and "/xdg". A relative path is accepted from the game's
// own variable but skipped in the XDG one, where "rel/xdg" falls through to the home folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDirsTest,
    ::testing::Values(
        DirCase{"OwnVariableWins", "/games/wool", "/xdg", "/home/p", "/games/wool", "/games/wool"},
        DirCase{"OwnVariableMayBeRelative", "saves", "/xdg", "/home/p", "saves", "saves"},
        DirCase{"XdgNext", nullptr, "/xdg", "/home/p", "/xdg/woolisaurs", "/xdg"},
        DirCase{"EmptyOwnVariableIsUnset", "", "/xdg", "/home/p", "/xdg/woolisaurs", "/xdg"},
        DirCase{"HomeLast", nullptr, nullptr, "/home/p", "/home/p/.local/share/woolisaurs", "/home/p/Pictures"},
        DirCase{"RelativeXdgIsIgnored", nullptr, "rel/xdg", "/home/p", "/home/p/.local/share/woolisaurs",
                "/home/p/Pictures"},
        DirCase{"EmptyXdgIsIgnored", nullptr, "", "/home/p", "/home/p/.local/share/woolisaurs", "/home/p/Pictures"}),
    test::CaseName());

}  // namespace
}  // namespace engine
