#include "engine/platform/file_io.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/engine/platform/platform_test_util.h"

namespace engine {
namespace {

using test::TempDir;
using test::WriteText;

TEST(ReadFileBytes, ReadsARegularFileWithinItsLimit) {
  TempDir dir;
  WriteText(dir / "a.json", "{\"x\":1}");
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(ReadFileBytes(dir / "a.json", bytes, 7));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"x\":1}");
}

// Each refusal comes back at once with out empty: nothing here may block or read.
TEST(ReadFileBytes, RefusesWhatIsNotASmallRegularFile) {
  TempDir dir;
  WriteText(dir / "big.json", std::string(100, 'x'));
  std::filesystem::create_directory(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    std::size_t limit;
    std::errc expected;
  } cases[] = {
      {"missing", kNoSizeLimit, std::errc::no_such_file_or_directory},
      {"folder", kNoSizeLimit, std::errc::is_a_directory},
      {"pipe", kNoSizeLimit, std::errc::invalid_argument},
      {"big.json", 99, std::errc::file_too_large},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(ReadFileBytes(dir / c.name, bytes, c.limit), std::make_error_code(c.expected)) << c.name;
    EXPECT_TRUE(bytes.empty()) << c.name;
    EXPECT_FALSE(DescribeReadError(std::make_error_code(c.expected), c.limit).empty());
  }
}

TEST(WriteFileAtomic, NamesItsTempFileSoThatLeftoversCannotBlockIt) {
  TempDir dir;
  // What crashed runs with this process's id leave behind (the same pid returns after a
  // reboot), under the names a counter from zero would pick.
  const std::string pid = std::to_string(::getpid());
  for (int n = 0; n < 200; ++n) WriteText(dir / (".a.json.tmp-" + pid + "-" + std::to_string(n)), "old");
  const std::string text = "new";
  EXPECT_FALSE(WriteFileAtomic(dir / "a.json", std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(ReadFileBytes(dir / "a.json", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
}

}  // namespace
}  // namespace engine
