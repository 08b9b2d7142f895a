// The museum's camera mode: what shows in and out of it, the freeze control and its
// message, the logo placed by how the device is held, and the picture saved at the end of
// the shutter's frame, turned for a device on its side, named by the local time and
// readable by an independent PNG decoder.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <png.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/gallery.h"
#include "engine/platform/screen_capture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "museum/museum_camera_mode.h"
#include "museum/museum_canvas.h"
#include "shell/game_events.h"
#include "tests/museum/museum_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/event_log.h"
#include "tests/support/temp_dir.h"

namespace museum_test {
namespace {

using engine::DeviceOrientation;
using engine::Image;
using woolisaurs::MuseumCameraMode;
using woolisaurs::MuseumCanvas;

// Every pixel differs from every other, so a flip, a transposition or a turn the wrong
// way all change the picture.
Image Gradient(int width, int height) {
  // The blue channel alone is the pixel's running number, so the colours stay distinct up to 256
  // pixels; the 6 by 4 picture ends at 5 + 3 * 6 = 23. Red wraps from x = 9 and green from y = 6,
  // so a larger picture loses their even steps.
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetPixel(x, y,
                     {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), static_cast<uint8_t>(x + y * width)});
    }
  }
  return image;
}

// 1 May 2024, 17:03:09 on this machine's local clock.
std::chrono::system_clock::time_point MayFirst2024() {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  // Months count from 0 in std::tm, so 4 is May, while the day of the month counts from 1.
  tm.tm_mon = 4;
  tm.tm_mday = 1;
  tm.tm_hour = 17;
  tm.tm_min = 3;
  tm.tm_sec = 9;
  // A negative value lets mktime work out whether daylight saving time applies on that date. A
  // plain 0 would move the result by an hour where summer time is in force, and the expected file
  // name would no longer match.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Decodes a PNG file with libpng, independently of the game's encoder, into an Image.
Image DecodeWithLibpng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  png_image png{};
  // libpng's simplified reader needs a zeroed struct with its version set before the first call.
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    // ASSERT macros need a void function, so the failure is recorded here and an empty Image goes
    // back, which also fails the caller's comparison with a real picture.
    ADD_FAILURE() << "libpng cannot read " << file << ": " << png.message;
    return Image(0, 0);
  }
  // Asks for three 8-bit channels per pixel whatever the file stores, which is what the buffer
  // size below counts on: 6 by 4 pixels take 72 bytes.
  png.format = PNG_FORMAT_RGB;
  const int w = static_cast<int>(png.width);
  const int h = static_cast<int>(png.height);
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  // A row stride of 0 means tightly packed rows, as the index in the loop below assumes. A failed
  // read is recorded but does not stop the function, so the picture returned after it says nothing
  // about the file.
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) ADD_FAILURE() << png.message;
  png_image_free(&png);
  Image out(w, h);
  for (int row = 0; row < h; ++row) {  // PNG rows run top-down, the Image's bottom-up
    for (int x = 0; x < w; ++x) {
      const size_t i = (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
      // With h = 4, PNG row 0 lands on y = 3 and row 3 on y = 0.
      out.SetPixel(x, h - 1 - row, {rgb[i], rgb[i + 1], rgb[i + 2]});
    }
  }
  return out;
}

// A museum with its camera-mode panel, wired by hand to a picture, a clock and a gallery folder
// that the test controls. Presses go straight to the handlers, and results are read from object
// visibility, the pictures folder and the captured log lines. Screen, picture and clock are fixed,
// so exact pixels and file names can be compared.
class CameraMode : public MuseumFixture {
 protected:
  void SetUp() override {
    MuseumFixture::SetUp();
    input = scene.AddSystem(std::make_unique<engine::Input>());
    scene.screen().SetSize(6, 4);
    capture.SetPicture(Gradient(6, 4));

    menuButton = scene.CreateObject("MenuButton");
    auto* ui = scene.CreateObject("MuseumUI");
    // The panel stays off while its components are added and their fields filled in, and goes on
    // only after the museum is open. The fields must be set before that point, since the
    // components start work with whatever they hold.
    ui->SetActive(false);
    cameraMode = ui->AddComponent<MuseumCameraMode>();
    cameraMode->museumButtons = museum->Find("Buttons");
    cameraMode->menuButton = menuButton;
    cameraMode->gallery = &gallery;
    cameraMode->screenCapture = &capture;
    cameraMode->clock = &clock;

    canvas = ui->AddComponent<MuseumCanvas>();
    canvas->m_manager = manager;
    canvas->cameraButton = Control(ui, "Camera");
    // A name that neither menuSprite nor cameraSprite uses, so a test can tell an untouched icon
    // from one the canvas has set.
    canvas->cameraButton->GetComponent<engine::UiImage>()->SetSprite("layout-icon");
    canvas->takeScreenShotButton = Control(ui, "Shutter");
    canvas->freezeDinoButton = Control(ui, "Freeze");
    canvas->moveOutTargetMessage = Control(ui, "Message");
    canvas->screenShotLogo = Control(ui, "Logo");
    // Only the height matters to the logo tests: the canvas picks x and the rotation, and y has to
    // stay at -250.
    canvas->screenShotLogo->GetComponent<engine::UiRect>()->SetPosition({0.0f, -250.0f});
    canvas->menuSprite = "menu";
    canvas->cameraSprite = "camera";

    Open();
    ui->SetActive(true);
    // Installed last, so lines logged during the setup stay out of logLines, which the tests
    // compare as a whole. The sink captures this fixture, so TearDown has to put the previous one
    // back.
    previousSink = engine::Log::SetSink([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    // Restored before the base class tears down, so lines logged from there on no longer reach
    // logLines.
    engine::Log::SetSink(previousSink);
    MuseumFixture::TearDown();
  }

  engine::GameObject* Control(engine::GameObject* parent, const std::string& name) {
    auto* object = scene.CreateObject(name, parent);
    object->AddComponent<engine::UiRect>();
    object->AddComponent<engine::UiImage>();
    return object;
  }

  // One press of a screen control runs both of its handlers in the same frame.
  void PressCamera() {
    cameraMode->OnCameraButtonClick();
    canvas->OnCameraButtonClick();
  }
  void PressShutter() {
    cameraMode->OnTakeScreenShotClick();
    canvas->OnTakeScreenShotClick();
  }
  std::string CameraIcon() const { return canvas->cameraButton->GetComponent<engine::UiImage>()->sprite(); }
  engine::Color FreezeTint() const { return canvas->freezeDinoButton->GetComponent<engine::UiImage>()->color(); }
  std::vector<std::filesystem::path> Pictures() const {
    std::vector<std::filesystem::path> out;
    // Iterating a folder that does not exist would throw, and before the first save there is none.
    // The iterator's order is unspecified, so a test comparing the list itself should expect one
    // file at most.
    if (!std::filesystem::exists(pictures / "Woolisaurs")) return out;
    for (const auto& e : std::filesystem::directory_iterator(pictures / "Woolisaurs")) out.push_back(e.path());
    return out;
  }

  // The order of these members matters: pictures is built from dir, and gallery from pictures.
  testing_support::TempDir dir;
  std::filesystem::path pictures = dir / "Pictures";
  engine::FolderGallery gallery{pictures};
  engine::FixedScreenCapture capture;
  // This clock stands still, so two pictures in one test ask for the same file name.
  engine::FixedWallClock clock{MayFirst2024()};
  engine::Input* input = nullptr;
  engine::GameObject* menuButton = nullptr;
  MuseumCameraMode* cameraMode = nullptr;
  MuseumCanvas* canvas = nullptr;
  std::vector<std::string> logLines;
  engine::Log::Sink previousSink;
};

TEST_F(CameraMode, ShowsTheShutterAndFreezeOnlyInCameraModeAndHidesTheButtonsAndTheWayOut) {
  testing_support::EventLog events;
  EXPECT_FALSE(canvas->takeScreenShotButton->activeSelf());
  EXPECT_FALSE(canvas->freezeDinoButton->activeSelf());
  EXPECT_FALSE(canvas->screenShotLogo->activeSelf());
  EXPECT_FALSE(canvas->moveOutTargetMessage->activeSelf());
  EXPECT_EQ(CameraIcon(), "layout-icon") << "the layout's icon until camera mode was left once";

  struct Row {
    bool cameraMode, buttons, shutter, freeze;
    const char* icon;
  };
  // On, off and on again: the third press shows that a round trip leaves nothing behind that
  // changes the next entry.
  for (const Row& r : {Row{true, false, true, true, "menu"}, Row{false, true, false, false, "camera"},
                       Row{true, false, true, true, "menu"}}) {
    PressCamera();
    EXPECT_EQ(cameraMode->cameraModeActive, r.cameraMode);
    EXPECT_EQ(cameraMode->museumButtons->activeSelf(), r.buttons);
    EXPECT_EQ(menuButton->activeSelf(), r.buttons);
    EXPECT_EQ(canvas->takeScreenShotButton->activeSelf(), r.shutter);
    EXPECT_EQ(canvas->freezeDinoButton->activeSelf(), r.freeze);
    EXPECT_EQ(CameraIcon(), r.icon);
  }
  EXPECT_EQ(events.Of("MuseumCameraMode.OnCameraModeMuseumStateChanged"),
            (std::vector<std::string>{"MuseumCameraMode.OnCameraModeMuseumStateChanged(true)",
                                      "MuseumCameraMode.OnCameraModeMuseumStateChanged(false)",
                                      "MuseumCameraMode.OnCameraModeMuseumStateChanged(true)"}));
}

TEST_F(CameraMode, FreezeTintsTheControlAndShowsTheMessageForTwoSeconds) {
  PressCamera();
  canvas->OnFreezeDinoClick();
  EXPECT_TRUE(manager->IsDinosaurFreezed());
  EXPECT_EQ(FreezeTint(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(canvas->moveOutTargetMessage->activeSelf());
  // 1.9 s and then 2.1 s in total bracket the two seconds, leaving room for whole frames on either
  // side.
  RunSeconds(1.9f);
  EXPECT_TRUE(canvas->moveOutTargetMessage->activeSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(canvas->moveOutTargetMessage->activeSelf());

  canvas->OnFreezeDinoClick();  // unfreeze: message gone at once, white again
  canvas->OnFreezeDinoClick();
  // Only half of the new message's two seconds has passed, so the message being hidden below comes
  // from the unfreeze and not from its timer.
  RunSeconds(1.0f);
  canvas->OnFreezeDinoClick();
  EXPECT_FALSE(manager->IsDinosaurFreezed());
  EXPECT_EQ(FreezeTint(), engine::Color::White());
  EXPECT_FALSE(canvas->moveOutTargetMessage->activeSelf());
}

// Timeline: freeze at 0 s, unfreeze and freeze again at 1.5 s, checks at 2.5 s and 3.6 s. The
// first timer would end at 2.0 s and the second ends at 3.5 s, so a leftover first timer would
// hide the message too early.
TEST_F(CameraMode, AFreezeSoonAfterAnotherKeepsItsMessageTwoSeconds) {
  PressCamera();
  canvas->OnFreezeDinoClick();
  RunSeconds(1.5f);
  canvas->OnFreezeDinoClick();
  canvas->OnFreezeDinoClick();
  RunSeconds(1.0f);  // the first freeze's two seconds are over
  EXPECT_TRUE(canvas->moveOutTargetMessage->activeSelf());
  RunSeconds(1.1f);
  EXPECT_FALSE(canvas->moveOutTargetMessage->activeSelf());
}

TEST_F(CameraMode, LeavingCameraModeWhileFrozenUnfreezes) {
  PressCamera();
  canvas->OnFreezeDinoClick();
  // Freezing moves the museum under freezeParent, and unfreezing puts it back under target. The
  // assertion makes sure the freeze took hold, or the checks after the second press would prove
  // nothing.
  ASSERT_EQ(museum->parent(), freezeParent);
  PressCamera();
  EXPECT_FALSE(manager->IsDinosaurFreezed());
  EXPECT_EQ(museum->parent(), target);
  EXPECT_FALSE(canvas->freezeDinoButton->activeSelf());
}

TEST_F(CameraMode, LeavingTheMuseumInCameraModeBringsEverythingBackForTheNextVisit) {
  PressCamera();
  canvas->OnFreezeDinoClick();
  // The shutter hides the controls for a second, and the museum is left within that second, so
  // their return cannot come from the timer running out.
  PressShutter();
  // Created after the presses, so the log holds only what leaving raises: a single change to
  // false.
  testing_support::EventLog events;
  // The pause menu's way out: the panel and the museum go off.
  canvas->gameObject()->SetActive(false);
  Close();
  EXPECT_EQ(events.Of("MuseumCameraMode.OnCameraModeMuseumStateChanged"),
            std::vector<std::string>{"MuseumCameraMode.OnCameraModeMuseumStateChanged(false)"});
  EXPECT_FALSE(cameraMode->cameraModeActive);
  EXPECT_TRUE(menuButton->activeSelf());
  EXPECT_FALSE(manager->IsDinosaurFreezed());
  EXPECT_EQ(museum->parent(), target);

  Open();
  canvas->gameObject()->SetActive(true);
  EXPECT_TRUE(cameraMode->museumButtons->activeSelf());
  EXPECT_TRUE(canvas->cameraButton->activeSelf()) << "the shutter's hidden camera control is back";
  EXPECT_EQ(CameraIcon(), "camera");
  EXPECT_FALSE(canvas->takeScreenShotButton->activeSelf());
  EXPECT_EQ(FreezeTint(), engine::Color::White());
}

struct LogoCase {
  // Becomes part of the test's name through CaseName.
  const char* name;
  DeviceOrientation orientation;
  float rotation, x;
};

class LogoPlacement : public CameraMode, public ::testing::WithParamInterface<LogoCase> {};

// The orientation is set before the shutter is pressed, and the logo's placement is read straight
// after it, without a frame in between. The waits of 0.95 s and 1.05 s in total bracket the second
// after which the controls return.
TEST_P(LogoPlacement, FollowsHowTheDeviceIsHeldAndTheControlsComeBackASecondLater) {
  const LogoCase& c = GetParam();
  input->SetDeviceOrientation(c.orientation);
  PressCamera();
  PressShutter();
  const auto* rect = canvas->screenShotLogo->GetComponent<engine::UiRect>();
  EXPECT_FLOAT_EQ(rect->rotation(), c.rotation);
  EXPECT_FLOAT_EQ(rect->position().x, c.x);
  EXPECT_FLOAT_EQ(rect->position().y, -250.0f) << "the logo's height is the layout's";
  EXPECT_TRUE(canvas->screenShotLogo->activeSelf());
  for (auto* hidden :
       {canvas->cameraButton, canvas->takeScreenShotButton, canvas->freezeDinoButton, canvas->moveOutTargetMessage}) {
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  }
  RunSeconds(0.95f);
  EXPECT_FALSE(canvas->cameraButton->activeSelf());
  RunSeconds(0.1f);
  EXPECT_TRUE(canvas->cameraButton->activeSelf());
  EXPECT_TRUE(canvas->takeScreenShotButton->activeSelf());
  EXPECT_TRUE(canvas->freezeDinoButton->activeSelf());
  EXPECT_FALSE(canvas->screenShotLogo->activeSelf());
}

// Any orientation here that is not landscape gets the upright placement. LandscapeRight shares its
// x of 320 with them, so only the rotation tells it apart; LandscapeLeft differs in both.
INSTANTIATE_TEST_SUITE_P(Orientations, LogoPlacement,
                         ::testing::Values(LogoCase{"LandscapeLeft", DeviceOrientation::LandscapeLeft, -90.0f, -320.0f},
                                           LogoCase{"LandscapeRight", DeviceOrientation::LandscapeRight, 90.0f, 320.0f},
                                           LogoCase{"Portrait", DeviceOrientation::Portrait, 0.0f, 320.0f},
                                           LogoCase{"FaceUp", DeviceOrientation::FaceUp, 0.0f, 320.0f},
                                           LogoCase{"Unknown", DeviceOrientation::Unknown, 0.0f, 320.0f}),
                         testing_support::CaseName());

TEST(MuseumScreenshot, FileNameIsTheAlbumThenTheLocalTime) {
  // The time was built from local fields and is written out as local time, so the expected name
  // holds in any time zone.
  EXPECT_EQ(MuseumCameraMode::ScreenshotFileName(MayFirst2024()), "Woolisaurs2024-05-01_17-03-09.png");
}

TEST(MuseumScreenshot, LandscapeTurnsAQuarterCounterClockwiseTopRowToLeftColumn) {
  const Image screen = Gradient(5, 3);
  const Image turned = MuseumCameraMode::RotateForLandscape(screen);
  // The sides swap, 5 by 3 becoming 3 by 5. These are assertions because the loop below reads
  // pixels by those sizes.
  ASSERT_EQ(turned.Width(), 3);
  ASSERT_EQ(turned.Height(), 5);
  for (int x = 0; x < 5; ++x) {
    // The screen's top row, left to right, is the picture's left column, bottom to top.
    EXPECT_EQ(turned.GetPixel(0, x), screen.GetPixel(x, 2)) << x;
    // The bottom row becomes the right column: with a height of 3, row 0 goes to column 3 - 1 - 0
    // = 2, so pixel (4, 0) ends at (2, 4).
    EXPECT_EQ(turned.GetPixel(2, x), screen.GetPixel(x, 0)) << x;
  }
}

struct ShotCase {
  const char* name;
  DeviceOrientation orientation;
  bool turned;
  // Defaults to false, so the cases that give three values are read back as RGB.
  bool readAsRgba = false;  // the screen read back with alpha, as a window's capture gives it
};

class SavedPicture : public CameraMode, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SavedPicture, IsAPngOfTheScreenReadAtTheEndOfTheShuttersFrame) {
  const ShotCase& c = GetParam();
  input->SetDeviceOrientation(c.orientation);
  if (c.readAsRgba) {
    // The same colours in a four-channel image. The expected picture below is still built from the
    // RGB gradient, so the capture's format must not show in the saved file.
    const Image rgb = Gradient(6, 4);
    Image rgba(6, 4, engine::ImageFormat::Rgba8);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) rgba.SetPixel(x, y, rgb.GetPixel(x, y));
    }
    capture.SetPicture(rgba);
  }
  PressCamera();
  PressShutter();
  EXPECT_EQ(capture.reads(), 0) << "read at the end of the frame, after the UI was drawn";
  // Runs the frame to its end, where the screen is read; this gallery has also written the file by
  // the time the step returns.
  Step();
  EXPECT_EQ(capture.reads(), 1);

  const std::filesystem::path file = pictures / "Woolisaurs" / "Woolisaurs2024-05-01_17-03-09.png";
  ASSERT_EQ(Pictures(), std::vector<std::filesystem::path>{file});
  const Image screen = Gradient(6, 4);
  Image expected = screen;
  if (c.turned) {  // a quarter turn counter-clockwise: pixel (x, y) goes to (H - 1 - y, x)
    // Worked out here by hand and not through RotateForLandscape, so a mistake there cannot hide
    // in the expectation. For 6 by 4, the top left pixel (0, 3) goes to (0, 0) and the bottom
    // right (5, 0) to (3, 5).
    expected = Image(4, 6);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 6; ++x) expected.SetPixel(3 - y, x, screen.GetPixel(x, y));
    }
  }
  const Image decoded = DecodeWithLibpng(file);
  EXPECT_EQ(decoded.Width(), c.turned ? 4 : 6);
  EXPECT_EQ(decoded, expected);
  EXPECT_EQ(logLines, std::vector<std::string>{"Permission result: Granted"});
}

// Both landscape orientations expect the same counter-clockwise turn; unlike the logo, the picture
// does not depend on which side is up.
INSTANTIATE_TEST_SUITE_P(Orientations, SavedPicture,
                         ::testing::Values(ShotCase{"Portrait", DeviceOrientation::Portrait, false},
                                           ShotCase{"LandscapeLeft", DeviceOrientation::LandscapeLeft, true},
                                           ShotCase{"LandscapeRight", DeviceOrientation::LandscapeRight, true},
                                           ShotCase{"PortraitRgba", DeviceOrientation::Portrait, false, true},
                                           ShotCase{"LandscapeLeftRgba", DeviceOrientation::LandscapeLeft, true, true}),
                         testing_support::CaseName());

TEST_F(CameraMode, TwoPicturesInOneSecondAreBothKept) {
  PressCamera();
  PressShutter();
  // The first picture is read in this step, so it has to come before the capture is given the
  // black one.
  Step();
  capture.SetPicture(Image(6, 4));  // a black second picture, in the same second
  // Called directly, since the shutter control is still hidden from the first picture. The fixed
  // clock gives the same name again, and the gallery keeps both files by adding " (1)" to the
  // second.
  cameraMode->CaptureScreenshot();
  Step();
  EXPECT_EQ(Pictures().size(), 2u);
  EXPECT_EQ(DecodeWithLibpng(pictures / "Woolisaurs" / "Woolisaurs2024-05-01_17-03-09.png"), Gradient(6, 4));
  EXPECT_EQ(DecodeWithLibpng(pictures / "Woolisaurs" / "Woolisaurs2024-05-01_17-03-09 (1).png"), Image(6, 4));
  EXPECT_EQ(logLines, (std::vector<std::string>{"Permission result: Granted", "Permission result: Granted"}));
}

TEST_F(CameraMode, ARefusedSaveIsLoggedAndTheGameGoesOn) {
  // A regular file at this path means no album folder can be created beneath it, so the save fails
  // on the real file system.
  std::ofstream(pictures) << "a file where the pictures folder should be";
  PressCamera();
  PressShutter();
  Step();
  EXPECT_EQ(logLines, std::vector<std::string>{"Permission result: Denied"});
  RunSeconds(1.1f);
  EXPECT_TRUE(canvas->takeScreenShotButton->activeSelf()) << "the shutter comes back as after any picture";
  // Lists the whole temporary folder, so a partial or temporary file left anywhere in it would
  // show up beside the blocking file.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.Path())) left.push_back(e.path().string());
  EXPECT_EQ(left, std::vector<std::string>{pictures.string()}) << "nothing half-written";
}

// Encoding and writing off the frame: the shutter's frame only hands the pixels over, the
// answer is logged once the gallery has given it, and closing the museum before it came
// still logs it once, after the picture is whole.
TEST_F(CameraMode, ABackgroundSaveIsLoggedWhenItEndsAlsoWhenTheMuseumClosesFirst) {
  engine::FolderGallery background(pictures, /*inBackground=*/true);
  cameraMode->gallery = &background;
  PressCamera();
  PressShutter();
  Step();
  // Waiting makes the background write finish, and the step after it lets the camera mode pick up
  // the answer and log it. Without the wait, the log check would depend on the thread's speed.
  background.WaitForPendingSaves();
  Step();
  EXPECT_EQ(logLines, std::vector<std::string>{"Permission result: Granted"});
  EXPECT_EQ(DecodeWithLibpng(pictures / "Woolisaurs" / "Woolisaurs2024-05-01_17-03-09.png"), Gradient(6, 4));

  RunSeconds(1.1f);
  // Cleared so that the check below counts the second picture's answer alone.
  logLines.clear();
  cameraMode->CaptureScreenshot();
  Step();
  // Nothing waits for the save here and no frame follows, so the answer has to be logged before
  // SetActive returns. A second line from a later pick-up would break the exact comparison.
  cameraMode->gameObject()->SetActive(false);  // the museum closes in the very next frame
  EXPECT_EQ(logLines, std::vector<std::string>{"Permission result: Granted"});
  EXPECT_TRUE(std::filesystem::exists(pictures / "Woolisaurs" / "Woolisaurs2024-05-01_17-03-09 (1).png"));
}

}  // namespace
}  // namespace museum_test
