// The private runtime folder made for the libraries under SDL when the session has none.
#include "engine/desktop/runtime_environment.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs PrivateRuntimeDir in temporary parent folders and tells its three results apart: no folder
// and no error when the session's value will do, a folder of mode 0700, or no folder with an error
// text. Mode checks the permissions through lstat, which looks at a link itself and not its
// target, and gives 0 when the path can't be read.
unsigned Mode(const fs::path& p) {
  struct stat info {};
  return ::lstat(p.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(PrivateRuntimeDir, MadeForTheUserOnlyWhenTheSessionHasNoneUsable) {
  const unsigned me = ::getuid();
  struct Case {
    const char* name;
    const char* current;
    bool made;
  };
  const Case cases[] = {
      {"set by the session: left alone", "/run/user/1000", false},
      {"unset", nullptr, true},
      {"empty", "", true},
      {"relative, which the libraries refuse", "run/user", true},
  };
  for (const Case& c : cases) {
    // A new parent for each case, so a folder made by one is not found and reused by the next.
    testing_support::TempDir temp;
    std::string error;
    const auto dir = PrivateRuntimeDir(c.current, temp.Path(), me, &error);
    EXPECT_EQ(dir.has_value(), c.made) << c.name;
    EXPECT_EQ(error, "") << c.name;
    if (dir) {
      EXPECT_EQ(*dir, temp.Path() / ("woolisaurs-runtime-" + std::to_string(me))) << c.name;
      EXPECT_EQ(Mode(*dir), 0700u) << c.name;
    }
  }
}

TEST(PrivateRuntimeDir, ReusedAndClosedUpButNeverSomeoneElses) {
  const unsigned me = ::getuid();
  testing_support::TempDir temp;
  const fs::path dir = temp.Path() / ("woolisaurs-runtime-" + std::to_string(me));
  // The chmod after creation sets 0755 whatever the umask, so the 0700 seen later must come from
  // the reuse.
  fs::create_directory(dir);
  ::chmod(dir.c_str(), 0755);
  std::string error;
  EXPECT_EQ(PrivateRuntimeDir(nullptr, temp.Path(), me, &error), dir) << "an earlier run's folder is reused";
  EXPECT_EQ(Mode(dir), 0700u) << "and closed to others";

  struct Case {
    const char* name;
    unsigned uid;
    void (*plant)(const fs::path& at, const fs::path& elsewhere);
  };
  // Creating a folder owned by another user would need privileges, so the last case passes a user
  // id one above the real owner's instead.
  const Case refused[] = {
      {"a link planted in its place", me,
       [](const fs::path& at, const fs::path& elsewhere) { fs::create_directory_symlink(elsewhere, at); }},
      {"a file in its place", me, [](const fs::path& at, const fs::path&) { std::ofstream(at) << "x"; }},
      {"a folder of another user", me + 1, [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
  };
  for (const Case& c : refused) {
    testing_support::TempDir other;
    const fs::path at = other.Path() / ("woolisaurs-runtime-" + std::to_string(c.uid));
    fs::create_directory(other.Path() / "elsewhere");
    c.plant(at, other.Path() / "elsewhere");
    // The string is shared by the cases; an earlier message left in it would satisfy the check for
    // a new one.
    error.clear();
    EXPECT_EQ(PrivateRuntimeDir(nullptr, other.Path(), c.uid, &error), std::nullopt) << c.name;
    EXPECT_NE(error, "") << c.name;
  }
}

}  // namespace
}  // namespace engine
