/*
 * Saves small pictures through FolderGallery into real temp folders and checks the answer, the
 * files on disk and what the gallery reports. The fixture gives a test its own folder and a
 * foreground gallery whose onSaved callback fills a list; background galleries are built inside
 * the test that needs them. Refusals must answer Denied and put one line on cerr. Saved files are
 * read back with ReadPng, so these tests also lean on the PNG reader.
 */
#include "engine/platform/gallery.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/png.h"
#include "tests/engine/platform/platform_test_util.h"

namespace engine {
namespace {

// Solid pictures of different sizes and colours let a test tell which picture ended up under which
// file name.
Image Filled(int width, int height, Image::Rgb8 color) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetPixel(x, y, color);
  }
  return image;
}

class FolderGalleryTest : public ::testing::Test {
 protected:
  // The callback captures this, which holds because the gallery is a member and goes away with the
  // fixture.
  FolderGalleryTest() {
    gallery.onSaved = [this](const std::string& path, int width, int height) {
      saved.emplace_back(path, width, height);
    };
  }

  // The order of these members matters: root is built from dir and gallery from root. It also
  // makes dir the last of them to be destroyed.
  test::TempDir dir;
  // Nothing creates this folder before a save, so a refused save can be checked by finding dir
  // completely empty.
  std::filesystem::path root = dir / "Pictures";
  FolderGallery gallery{root};
  // Path, width and height of the reported saves in the order they came. The path is relative to
  // the root and starts with the album, as in "Album/shot (2).png".
  std::vector<std::tuple<std::string, int, int>> saved;
};

// A taken name is numbered before its extension, so the second and third pictures become "(1)" and
// "(2)" and the first file stays as it was.
TEST_F(FolderGalleryTest, SameNameKeepsEveryPicture) {
  const Image red = Filled(4, 3, {255, 0, 0});
  const Image green = Filled(2, 5, {0, 255, 0});
  const Image blue = Filled(1, 1, {0, 0, 255});
  const std::string name = "Woolisaurs2024-05-01_17-03-09.png";

  EXPECT_EQ(gallery.SaveImageToGallery(red, "Woolisaurs", name), PermissionResult::Granted);
  EXPECT_EQ(gallery.SaveImageToGallery(green, "Woolisaurs", name), PermissionResult::Granted);
  EXPECT_EQ(gallery.SaveImageToGallery(blue, "Woolisaurs", name), PermissionResult::Granted);

  const std::filesystem::path album = root / "Woolisaurs";
  EXPECT_EQ(ReadPng(album / name), red);
  EXPECT_EQ(ReadPng(album / "Woolisaurs2024-05-01_17-03-09 (1).png"), green);
  EXPECT_EQ(ReadPng(album / "Woolisaurs2024-05-01_17-03-09 (2).png"), blue);
  EXPECT_EQ(test::ListTree(album).size(), 3u) << "no temporary files left behind";

  // The callback has to report the name that was really used, not the one that was asked for.
  const std::vector<std::tuple<std::string, int, int>> expected{
      {"Woolisaurs/Woolisaurs2024-05-01_17-03-09.png", 4, 3},
      {"Woolisaurs/Woolisaurs2024-05-01_17-03-09 (1).png", 2, 5},
      {"Woolisaurs/Woolisaurs2024-05-01_17-03-09 (2).png", 1, 1},
  };
  EXPECT_EQ(saved, expected);
}

// Saving in the background: pictures handed over in a row are written in that order, the
// one name of a second numbered as in the foreground, and a gallery that goes away (the
// program ending right after the shutter) first writes every picture it was handed.
TEST_F(FolderGalleryTest, BackgroundSavesKeepTheirOrderAndAllEndBeforeTheGalleryDoes) {
  // The last picture has 60000 pixels against 12 and 10, which makes its save the likeliest to be
  // unfinished when the gallery goes out of scope.
  const std::vector<Image> pictures{Filled(4, 3, {255, 0, 0}), Filled(2, 5, {0, 255, 0}),
                                    Filled(300, 200, {0, 0, 255})};
  const std::string name = "Woolisaurs2024-05-01_17-03-09.png";
  // Declared outside the block: the answers outlive the gallery and must still hold their results
  // once it is gone.
  std::vector<PendingSave> answers;
  {
    FolderGallery background(root, /*inBackground=*/true);
    for (const Image& picture : pictures) {
      answers.push_back(background.StartSaveImageToGallery(picture, "Woolisaurs", name));
    }
  }
  for (const PendingSave& answer : answers) {
    // Ready is asked before Wait, because after a wait it would say nothing about whether the
    // gallery's destructor had finished the save.
    EXPECT_TRUE(answer.Ready());
    EXPECT_EQ(answer.Wait(), PermissionResult::Granted);
  }
  const std::filesystem::path album = root / "Woolisaurs";
  EXPECT_EQ(ReadPng(album / name), pictures[0]);
  EXPECT_EQ(ReadPng(album / "Woolisaurs2024-05-01_17-03-09 (1).png"), pictures[1]);
  EXPECT_EQ(ReadPng(album / "Woolisaurs2024-05-01_17-03-09 (2).png"), pictures[2]);
  EXPECT_EQ(test::ListTree(album).size(), 3u) << "no temporary files left behind";

  // Refused in the background as in the foreground, and WaitForPendingSaves returns once
  // the answer is in.
  test::WriteText(dir / "blocker", "");
  FolderGallery blocked(dir / "blocker", /*inBackground=*/true);
  // Capturing begins before the save is handed over, since its line may come at any moment after
  // that.
  test::CerrCapture log;
  const PendingSave refused = blocked.StartSaveImageToGallery(Filled(2, 2, {}), "Album", "a.png");
  blocked.WaitForPendingSaves();
  EXPECT_TRUE(refused.Ready());
  EXPECT_EQ(refused.Wait(), PermissionResult::Denied);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
}

// Numbering must also step past files the gallery did not write. With shot.png and "shot (1).png"
// taken, the picture lands in "shot (2).png".
TEST_F(FolderGalleryTest, SkipsNumberedNamesAlreadyTaken) {
  std::filesystem::create_directories(root / "Album");
  test::WriteText(root / "Album" / "shot.png", "someone else's picture");
  test::WriteText(root / "Album" / "shot (1).png", "another one");

  EXPECT_EQ(gallery.SaveImageToGallery(Filled(2, 2, {1, 2, 3}), "Album", "shot.png"), PermissionResult::Granted);
  EXPECT_EQ(test::ReadText(root / "Album" / "shot.png"), "someone else's picture");
  EXPECT_EQ(test::ReadText(root / "Album" / "shot (1).png"), "another one");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(std::get<0>(saved[0]), "Album/shot (2).png");
}

// The two names are std::string rather than char pointers, so that a case can carry a NUL in the
// middle.
struct UnsafeName {
  const char* name;
  std::string album;
  std::string fileName;
};

// Keeps test names readable in listings instead of a byte dump.
void PrintTo(const UnsafeName& c, std::ostream* out) { *out << c.name; }

class FolderGalleryUnsafeNameTest : public FolderGalleryTest, public ::testing::WithParamInterface<UnsafeName> {};

// The listing starts at dir, one level above the pictures root, to catch names that climb out:
// "Album/../../escape.png" below dir/Pictures would land in dir itself.
TEST_P(FolderGalleryUnsafeNameTest, IsDeniedAndWritesNothing) {
  const UnsafeName& c = GetParam();
  test::CerrCapture log;
  EXPECT_EQ(gallery.SaveImageToGallery(Filled(2, 2, {9, 9, 9}), c.album, c.fileName), PermissionResult::Denied);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_TRUE(saved.empty());
  // Nothing anywhere in the test folder, not even an album folder.
  EXPECT_EQ(test::ListTree(dir.Path()), std::vector<std::string>{});
}

// EmbeddedNul gives its length because the literal alone would end at the NUL: 5 characters, the
// NUL and 5 more make 11. The absolute names matter because joining a path with an absolute one
// drops the left side, root included.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderGalleryUnsafeNameTest,
    ::testing::Values(UnsafeName{"EmptyAlbum", "", "a.png"}, UnsafeName{"DotAlbum", ".", "a.png"},
                      UnsafeName{"DotDotAlbum", "..", "a.png"},
                      UnsafeName{"AbsoluteAlbum", (std::filesystem::temp_directory_path() / "x").string(), "a.png"},
                      UnsafeName{"NestedAlbum", "a/b", "a.png"}, UnsafeName{"BackslashAlbum", "a\\b", "a.png"},
                      UnsafeName{"EmptyFile", "Album", ""}, UnsafeName{"DotDotFile", "Album", ".."},
                      UnsafeName{"EscapingFile", "Album", "../../escape.png"},
                      UnsafeName{"AbsoluteFile", "Album", "/escape.png"},
                      UnsafeName{"NestedFile", "Album", "sub/a.png"}, UnsafeName{"BackslashFile", "Album", "..\\a.png"},
                      UnsafeName{"EmbeddedNul", "Album", std::string("a.png\0x.png", 11)},
                      UnsafeName{"ControlCharacter", "Album", "a\nb.png"}, UnsafeName{"NotPng", "Album", "a.jpg"},
                      UnsafeName{"ExtensionOnly", "Album", ".png"}),
    test::CaseName());

TEST_F(FolderGalleryTest, UnwritableRootIsDeniedWithOneLine) {
  // A file where the pictures folder should be: unwritable even for root.
  test::WriteText(dir / "blocker", "");
  FolderGallery blocked(dir / "blocker");
  test::CerrCapture log;
  EXPECT_EQ(blocked.SaveImageToGallery(Filled(2, 2, {}), "Album", "a.png"), PermissionResult::Denied);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
}

// Noise compresses badly, so its PNG is far larger than the few bytes the disk takes below.
Image Noise(int width, int height) {
  Image image(width, height);
  // A fixed seed gives the same pixels on every call, so a saved file can be compared with a
  // second Noise(64, 64).
  uint32_t state = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps at 32 bits by definition. The colour is taken from the upper
      // three bytes, as the lowest bits of such a generator repeat after very few steps.
      state = state * 1664525u + 1013904223u;
      image.SetPixel(
          x, y,
          {static_cast<uint8_t>(state >> 24), static_cast<uint8_t>(state >> 16), static_cast<uint8_t>(state >> 8)});
    }
  }
  return image;
}

// A disk that fills up in the middle of the picture: the process may write files of at
// most a few bytes (RLIMIT_FSIZE; writes beyond it fail with EFBIG, as on a full disk).
TEST_F(FolderGalleryTest, DiskFullMidPictureIsDeniedAndLeavesNoPartialFile) {
  std::filesystem::create_directories(root / "Album");
  // Written before the limit applies, and under the very name the gallery is asked for, so the
  // failed save has an earlier picture it could damage.
  test::WriteText(root / "Album" / "shot.png", "an earlier picture");
  test::CerrCapture log;
  // Kept for after the block: the checks run once the limit is lifted, as test output redirected
  // to a file would fall under it too.
  PermissionResult result = PermissionResult::Granted;
  {
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write beyond the limit also raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with EFBIG instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered. An unprivileged process cannot raise a hard limit again, so
    // lowering that one would make the restore below impossible.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    result = gallery.SaveImageToGallery(Noise(64, 64), "Album", "shot.png");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);
  }
  EXPECT_EQ(result, PermissionResult::Denied);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(test::ListTree(root / "Album"), std::vector<std::string>{"shot.png"}) << "no temporary file left";
  EXPECT_EQ(test::ReadText(root / "Album" / "shot.png"), "an earlier picture");
  // The disk has room again: the next picture is saved beside the earlier one.
  EXPECT_EQ(gallery.SaveImageToGallery(Noise(64, 64), "Album", "shot.png"), PermissionResult::Granted);
  EXPECT_EQ(ReadPng(root / "Album" / "shot (1).png"), Noise(64, 64));
}

TEST_F(FolderGalleryTest, AlbumWithoutWritePermissionIsDeniedWithOneLine) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes through folder permissions";
  std::filesystem::create_directories(root / "Album");
  std::filesystem::permissions(root / "Album", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  test::CerrCapture log;
  EXPECT_EQ(gallery.SaveImageToGallery(Filled(2, 2, {}), "Album", "a.png"), PermissionResult::Denied);
  // Write permission comes back before the checks, so that anything left in the album can still be
  // deleted with the temp folder.
  std::filesystem::permissions(root / "Album", std::filesystem::perms::owner_all);
  EXPECT_EQ(log.Lines(), 1) << log.Text();
  EXPECT_EQ(test::ListTree(root / "Album"), std::vector<std::string>{});
}

TEST(PermissionResultTest, Names) {
  EXPECT_EQ(PermissionResultName(PermissionResult::Denied), "Denied");
  EXPECT_EQ(PermissionResultName(PermissionResult::Granted), "Granted");
  EXPECT_EQ(PermissionResultName(PermissionResult::ShouldAsk), "ShouldAsk");
}

}  // namespace
}  // namespace engine
