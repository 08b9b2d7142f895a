// The real program on a damaged or unusable settings file or data folder: it starts and
// plays, says once (one line on standard error) what it could not read or write, and keeps
// every key it could read: the tutorial flag it read keeps Falling Rocks' tutorial away,
// and a file it rewrites still holds the record and the other keys.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/case_name.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The record, the first-game flag that hides Falling Rocks' tutorial, and one more key.
const std::string kGood =
    R"({"version":1,"ints":{"save_highscore":77},"strings":{"TutorialManager::FirstVolcanoSession":"false","other":"kept"}})";

// Opens Falling Rocks: its tutorial shows unless the flag was read.
constexpr const char* kOpenFallingRocks =
    "click WarningMessage.AceptMessage\ntracking found\nwait 2.1\ntap-button MenuGame1\nwait 1.2\n";

constexpr auto Write = &testing_support::WriteWholeFile;
constexpr auto Read = &testing_support::ReadWholeFile;

// Runs the game on `data`; as the unprivileged user "nobody" when asked (root reads and
// writes through every permission, so those cases need another user).
testing_support::ProgramRun RunGame(const fs::path& root, const fs::path& data, bool asNobody) {
  Write(root / "open.script", kOpenFallingRocks);
  fs::permissions(root / "open.script",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  std::string command;
  if (asNobody) command = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  command += std::string("'") + WOOLISAURS_BINARY + "' --headless --script '" + (root / "open.script").string() +
             "' --data '" + data.string() + "'";
  return testing_support::RunCaptured(command, root);
}

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool TutorialShown(const std::string& trace) {
  return trace.find("TutorialManager.OnTutorialShowEvent") != std::string::npos;
}

// The settings file holds the keys of kGood (the game rewrote what it kept).
void ExpectKeysSaved(const fs::path& file) {
  const nlohmann::json saved = nlohmann::json::parse(Read(file), nullptr, false);
  ASSERT_FALSE(saved.is_discarded()) << Read(file);
  EXPECT_EQ(saved["ints"]["save_highscore"], 77) << saved.dump();
  EXPECT_EQ(saved["strings"]["TutorialManager::FirstVolcanoSession"], "false") << saved.dump();
}

struct Damage {
  const char* name;
  // Makes the data folder (root/data) as the case needs it; root/outside is another folder.
  std::function<void(const fs::path& data, const fs::path& outside)> prepare;
  bool asNobody;
  bool keysRead;     // the flag was read: no tutorial
  const char* said;  // in the one line on standard error; "" for none at all
  // Checked after the run.
  std::function<void(const fs::path& data, const fs::path& outside)> after;
};
void PrintTo(const Damage& c, std::ostream* out) { *out << c.name; }

class DamagedSettings : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSettings, GameStartsSaysOnceAndKeepsWhatItCouldRead) {
  const Damage& c = GetParam();
  testing_support::TempDir root;
  const fs::path data = root / "data";
  const fs::path outside = root / "outside";
  fs::create_directories(data);
  fs::create_directories(outside);
  c.prepare(data, outside);
  if (c.asNobody) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the game as another user";
    fs::permissions(root.Path(), fs::perms::all);
  }
  const testing_support::ProgramRun o = RunGame(root.Path(), data, c.asNobody);
  EXPECT_EQ(o.status, 0) << o.err << o.out.substr(0, 2000);
  if (std::string(c.said).empty()) {
    EXPECT_EQ(o.err, "");
  } else {
    EXPECT_EQ(Lines(o.err), 1) << o.err;
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
  }
  EXPECT_EQ(TutorialShown(o.out), !c.keysRead) << o.out.substr(0, 2000);
  if (c.after) c.after(data, outside);
  // Whatever a case left unwritable, the temp folder must go.
  std::error_code ignored;
  fs::permissions(data, fs::perms::all, ignored);
}

void Nothing(const fs::path&, const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettings,
    ::testing::Values(
        Damage{"SoundFile", [](const fs::path& d, const fs::path&) { Write(d / "settings.json", kGood); }, false, true,
               "", [](const fs::path& d, const fs::path&) { EXPECT_EQ(Read(d / "settings.json"), kGood); }},
        Damage{"Corrupt", [](const fs::path& d, const fs::path&) { Write(d / "settings.json", kGood + " }}garbage"); },
               false, true, "is damaged",
               [](const fs::path& d, const fs::path&) {
                 ExpectKeysSaved(d / "settings.json");
                 EXPECT_EQ(Read(d / "settings.json.corrupt-1"), kGood + " }}garbage");
               }},
        Damage{"TruncatedMidWrite",
               [](const fs::path& d, const fs::path&) { Write(d / "settings.json", kGood.substr(0, kGood.size() - 8)); },
               false, true, "is damaged", [](const fs::path& d, const fs::path&) { ExpectKeysSaved(d / "settings.json"); }},
        Damage{"Empty", [](const fs::path& d, const fs::path&) { Write(d / "settings.json", ""); }, false, false,
               "is damaged", Nothing},
        Damage{"Binary",
               [](const fs::path& d, const fs::path&) {
                 std::string bytes;
                 for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 37) & 0xFF);
                 Write(d / "settings.json", bytes);
               },
               false, false, "is damaged", Nothing},
        Damage{"NulAfterTheDocument",
               [](const fs::path& d, const fs::path&) { Write(d / "settings.json", kGood + std::string(1, '\0') + "tail"); },
               false, true, "NUL", [](const fs::path& d, const fs::path&) { ExpectKeysSaved(d / "settings.json"); }},
        Damage{"Huge",
               [](const fs::path& d, const fs::path&) {
                 Write(d / "settings.json", kGood);
                 fs::resize_file(d / "settings.json", std::uintmax_t{2} << 30);  // sparse: no disk used
               },
               false, false, "larger than",
               [](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::exists(d / "settings.json.corrupt-1")); }},
        Damage{"FolderInItsPlace", [](const fs::path& d, const fs::path&) { fs::create_directories(d / "settings.json"); },
               false, false, "cannot read",
               [](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_directory(d / "settings.json")); }},
        Damage{"FifoInItsPlace", [](const fs::path& d, const fs::path&) { ::mkfifo((d / "settings.json").c_str(), 0600); },
               false, false, "cannot read",
               [](const fs::path& d, const fs::path&) { EXPECT_TRUE(fs::is_fifo(d / "settings.json")); }},
        Damage{"SymlinkToAFile",
               [](const fs::path& d, const fs::path& o) {
                 Write(o / "synced.json", kGood);
                 fs::create_symlink(o / "synced.json", d / "settings.json");
               },
               false, true, "",
               [](const fs::path& d, const fs::path& o) {
                 EXPECT_TRUE(fs::is_symlink(d / "settings.json"));
                 EXPECT_EQ(Read(o / "synced.json"), kGood);
               }},
        Damage{"SymlinkToNothing",
               [](const fs::path& d, const fs::path& o) { fs::create_symlink(o / "gone" / "x.json", d / "settings.json"); },
               false, false, "a symbolic link to nothing",
               [](const fs::path&, const fs::path& o) { EXPECT_FALSE(fs::exists(o / "gone")); }},
        Damage{"Unreadable",
               [](const fs::path& d, const fs::path&) {
                 Write(d / "settings.json", kGood);
                 fs::permissions(d / "settings.json", fs::perms::none);
                 fs::permissions(d, fs::perms::all);
               },
               true, false, "Permission denied",
               [](const fs::path& d, const fs::path&) {
                 fs::permissions(d / "settings.json", fs::perms::owner_read);
                 EXPECT_EQ(Read(d / "settings.json"), kGood);
               }},
        Damage{"ReadOnlyDataFolder",
               [](const fs::path& d, const fs::path&) {
                 Write(d / "settings.json", kGood);
                 fs::permissions(d / "settings.json", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                 fs::permissions(d, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
               },
               true, true, "cannot lock", Nothing},
        Damage{"LockOfAnotherUser",
               [](const fs::path& d, const fs::path&) {
                 Write(d / "settings.json", kGood);
                 Write(d / ".settings.json.lock", "");
                 fs::permissions(d / ".settings.json.lock", fs::perms::owner_read | fs::perms::owner_write |
                                                              fs::perms::group_read | fs::perms::others_read);
                 fs::permissions(d / "settings.json", fs::perms::all);
                 fs::permissions(d, fs::perms::all);
               },
               true, true, "cannot lock",
               [](const fs::path& d, const fs::path&) { EXPECT_EQ(Read(d / "settings.json"), kGood); }}),
    testing_support::CaseName());

// A data folder on a full disk (a small tmpfs, where the machine lets this test mount one):
// the damaged file cannot be kept aside or rewritten, so the game says so once, keeps the
// keys it read for the session and leaves the file as it was.
TEST(DamagedSettingsFullDisk, GameStartsSaysOnceAndKeepsWhatItRead) {
  testing_support::TempDir root;
  const fs::path data = root / "data";
  fs::create_directories(data);
  // In a mount namespace of this test's own (ctest runs each case as its own process), so
  // the small disk is seen by nobody else and goes when the process ends, whatever happens.
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  struct Unmount {
    fs::path at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{data};
  Write(data / "settings.json", kGood + " }}garbage");
  {
    std::ofstream filler(data / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  const testing_support::ProgramRun o = RunGame(root.Path(), data, false);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Lines(o.err), 1) << o.err;
  EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
  EXPECT_FALSE(TutorialShown(o.out)) << "the keys it read are kept for the session";
  EXPECT_EQ(Read(data / "settings.json"), kGood + " }}garbage");
}

}  // namespace
