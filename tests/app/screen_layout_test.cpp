// The screen UI on every shape of screen, from a desktop window to a tall phone held
// either way: in each moment of play, every control and label shown is whole on the
// screen, clear of every other one shown with it, its text fits its box, and what a
// finger presses is at least 9 mm across on a phone (about 68 mm across its short side).
//
// The rects are laid out as built, whether their objects are active or not: a moment is
// the list of subtrees that show together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/tracker_status_label.h"
#include "app/runner/script_runner.h"
#include "engine/render/camera.h"
#include "engine/render/text_label_3d.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/text_layout.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/game_world.h"
#include "tests/support/temp_dir.h"
#include "velocy_run/seconds_text.h"
#include "world/scene_kit.h"

namespace {

struct ScreenSize {
  int width, height;
};
const ScreenSize kScreens[] = {{1280, 720}, {900, 600}, {720, 1280}, {1080, 2400}, {2400, 1080}};

constexpr float kPhoneShortSideMm = 68.0f;
constexpr float kFingerMm = 9.0f;

struct Moment {
  const char* name;
  std::vector<std::string> shown;   // subtrees under Canvas
  std::vector<std::string> hidden{};  // parts of them that do not show at that moment
};

// Each moment also shows the developer labels along the bottom edge.
std::vector<Moment> Moments() {
  const std::vector<std::string> top = {"PauseButton", "TutorialButton"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::string vr = "GamesUI/VelocyRun";
  std::vector<Moment> out = {
      {"warning", {"WarningPopUp"}},
      {"pause menu", {"PauseMenu"}},
      {"Falling Rocks", with({"GamesUI/FallingRocks"}, top)},
      {"Museum", {"GamesUI/Museum"}, {"GamesUI/Museum/Shutter", "GamesUI/Museum/Freeze", "GamesUI/Museum/Message"}},
      {"Museum camera mode", {"GamesUI/Museum"}},
      {"Museum screenshot", {"GamesUI/Museum"},
       {"GamesUI/Museum/Camera", "GamesUI/Museum/Shutter", "GamesUI/Museum/Freeze", "GamesUI/Museum/Message"}},
      // Whatever else VelocyRun's panel holds shows in each of its moments.
      {"VelocyRun start menu", with({vr}, top), {vr + "/RunButtons", vr + "/CountDown", vr + "/Go", vr + "/RaceTitle",
                                                 vr + "/SurvivalClock"}},
      {"race countdown", with({vr}, top), {vr + "/Go", vr + "/SurvivalClock"}},
      {"race go", with({vr}, top), {vr + "/CountDown", vr + "/SurvivalClock"}},
      {"endless run", with({vr}, top), {vr + "/Go", vr + "/RaceTitle"}},
      {"endless go", with({vr}, top), {vr + "/CountDown", vr + "/RaceTitle"}},
  };
  // Ancient Painter: each of its panels with the title and the top row; the name
  // flashed at the bottom shows under the next registration.
  const std::string ap = "GamesUI/AncientPainter";
  const std::vector<std::string> apTop = with({ap + "/Title"}, top);
  const std::string reveal = ap + "/RevealWordMenu";
  for (Moment m : std::vector<Moment>{
           {"painter: registration", with({ap + "/Register", ap + "/Registered"}, apTop)},
           {"painter: pass the device", with({reveal}, apTop), {reveal + "/RevealWordScreen", reveal + "/ContinueReveal"}},
           {"painter: the word", with({reveal}, apTop), {reveal + "/AreYouReveal", reveal + "/RevealWordScreen/Impostor"}},
           {"painter: the impostor", with({reveal}, apTop), {reveal + "/AreYouReveal", reveal + "/RevealWordScreen/Word"}},
           {"painter: start to paint", with({ap + "/StartToPaint"}, apTop)},
           {"painter: have not drawn", with({ap + "/HaveNotDrawn"}, apTop)},
           {"painter: vote", with({ap + "/Votation"}, apTop)},
       }) {
    out.push_back(std::move(m));
  }
  for (const char* tutorial : {"FallingRocks", "VelocyRun", "AncientPainter"}) {
    const std::string t = std::string("Tutorials/") + tutorial + "/";
    out.push_back({tutorial, {t + "Title", t + "Page1", t + "NextButton", t + "ContinueButton"}});
  }
  for (Moment& m : out) {
    m.shown.push_back("DebugLabel");
    m.shown.push_back("TrackerStatus");
  }
  return out;
}

struct Laid {
  std::string path;
  engine::PixelRect rect;
  bool pressed;  // a button
};

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  const float eps = 0.5f;
  return a.position.x + a.size.x > b.position.x + eps && b.position.x + b.size.x > a.position.x + eps &&
         a.position.y + a.size.y > b.position.y + eps && b.position.y + b.size.y > a.position.y + eps;
}

// Buttons, and texts that are not a button's own label, in the subtree but `hidden`.
void Collect(const engine::GameObject& o, ScreenSize s, const std::vector<std::string>& hidden,
             std::vector<Laid>& out) {
  if (std::find(hidden.begin(), hidden.end(), o.Path()) != hidden.end()) return;
  const auto* rect = o.GetComponent<engine::UiRect>();
  const bool button = o.GetComponent<engine::UiButton>() != nullptr;
  if (rect && (button || o.GetComponent<engine::UiText>())) {
    out.push_back({o.Path(), rect->ScreenRect(static_cast<float>(s.width), static_cast<float>(s.height)), button});
  }
  if (button) return;
  for (const auto& child : o.children()) Collect(*child, s, hidden, out);
}

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    world = std::make_unique<woolisaurs::GameWorld>(std::move(options));
    ASSERT_NE(woolisaurs::desktop::AddTrackerStatusLabel(world->scene()), nullptr);
    // The longest of what the empty labels come to show.
    auto write = [&](const std::string& path, const std::string& text) {
      world->scene().Find("Canvas/" + path)->GetComponent<engine::UiText>()->SetText(text);
    };
    write("GamesUI/VelocyRun/CountDown", "3");
    write("GamesUI/VelocyRun/RaceTitle", "¡La gran final!");
    write("GamesUI/VelocyRun/SurvivalClock", woolisaurs::SecondsText(9999.9f, 1));
    write("DebugLabel", "(-12.3, 10.5, -22.3)");
    // Ancient Painter's formats with a long name (16 characters, the most a name keeps)
    // and the longest word.
    const std::string name = "Maximiliano Ruiz";
    const std::string ap = "GamesUI/AncientPainter/";
    write(ap + "RevealWordMenu/PassTheDevice", "Pasa el dispositivo a " + name);
    write(ap + "RevealWordMenu/AreYouReveal/AreYou", "¿Eres " + name + "?");
    write(ap + "RevealWordMenu/RevealWordScreen/Word", "La palabra es: dinosaurio");
    write(ap + "StartToPaint/StartToPaint", "Empieza a pintar " + name);
    write(ap + "StartToPaint/AreYouPainter", "¿Eres " + name + "?");
    write(ap + "Votation/Title", name + ", ¿quién es el impostor?");
    for (int i = 0; i < 5; ++i) write(ap + "Votation/VoteButton" + std::to_string(i) + "/Label", name);
    woolisaurs::desktop::ShowTrackerStatus(
        *world->scene().Find("Canvas/TrackerStatus")->GetComponent<engine::UiText>(),
        {"Rastreo (T): siempre encontrada", "Imagen: encontrada (ventana sin foco)"});
  }

  testing_support::TempDir data;
  std::unique_ptr<woolisaurs::GameWorld> world;
};

TEST_F(ScreenLayout, EveryControlIsWholeOnScreenAFingerWideAndClearOfTheOthers) {
  for (const ScreenSize s : kScreens) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float finger = std::min(w, h) * kFingerMm / kPhoneShortSideMm;
    for (const Moment& m : Moments()) {
      SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ", " + m.name);
      std::vector<Laid> laid;
      std::vector<std::string> hidden;
      for (const std::string& path : m.hidden) hidden.push_back("Canvas/" + path);
      for (const std::string& path : m.shown) {
        const engine::GameObject* o = world->scene().Find("Canvas/" + path);
        // Not every tutorial has both kinds of buttons.
        if (!o && (path.ends_with("NextButton") || path.ends_with("ContinueButton"))) continue;
        ASSERT_NE(o, nullptr) << path;
        Collect(*o, s, hidden, laid);
      }
      ASSERT_FALSE(laid.empty());
      for (std::size_t i = 0; i < laid.size(); ++i) {
        const engine::PixelRect& r = laid[i].rect;
        EXPECT_EQ(r.rotation, 0.0f) << laid[i].path;
        EXPECT_TRUE(r.position.x >= -0.5f && r.position.y >= -0.5f && r.position.x + r.size.x <= w + 0.5f &&
                    r.position.y + r.size.y <= h + 0.5f)
            << laid[i].path << " at " << r.position.x << "," << r.position.y << " size " << r.size.x << "x"
            << r.size.y;
        if (laid[i].pressed) {
          EXPECT_GE(std::min(r.size.x, r.size.y), finger) << laid[i].path;
        }
        for (std::size_t j = i + 1; j < laid.size(); ++j) {
          EXPECT_FALSE(Overlap(r, laid[j].rect)) << laid[i].path << " and " << laid[j].path;
        }
      }
    }
  }
}

// The logo laid over a screenshot, in each of its three placements (by how the device is
// held), is whole on every screen and clear of the bottom strip.
TEST_F(ScreenLayout, MuseumLogoIsWholeOnScreenHoweverTheDeviceIsHeld) {
  auto* logo = world->scene().Find("Canvas/GamesUI/Museum/Logo")->GetComponent<engine::UiRect>();
  ASSERT_NE(logo, nullptr);
  const float y = logo->position().y;
  for (const ScreenSize s : kScreens) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float strip = woolisaurs::kit::kBottomStrip * logo->PixelsPerUnit(w, h);
    for (auto [x, turn] : {std::pair{320.0f, 0.0f}, {-320.0f, -90.0f}, {320.0f, 90.0f}}) {
      SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + ", x " + std::to_string(x));
      logo->SetPosition({x, y});
      logo->SetRotation(turn);
      for (const engine::Vec2& c : logo->ScreenRect(w, h).Corners()) {
        EXPECT_TRUE(c.x >= -0.5f && c.x <= w + 0.5f && c.y >= strip - 0.5f && c.y <= h + 0.5f) << c.x << "," << c.y;
      }
    }
  }
}

// Every screen text of the UI, all tutorial pages included, wrapped in its box at its
// size on each screen, takes no more room than the box has.
TEST_F(ScreenLayout, EveryTextFitsItsBox) {
  const engine::gl::FontSet fonts;
  ASSERT_TRUE(fonts.hasDejaVu()) << "the game's font (DejaVu Sans) must be installed to measure its text";
  const engine::GameObject* canvas = world->scene().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  for (const ScreenSize s : kScreens) {
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    for (const engine::UiText* text : canvas->GetComponentsInChildren<engine::UiText>(true)) {
      const auto runs = text->Runs();
      if (runs.empty()) continue;
      const auto* rect = text->gameObject()->GetComponent<engine::UiRect>();
      const engine::PixelRect box = rect->ScreenRect(w, h);
      engine::gl::TextLayoutRequest request;
      request.pixelSize = text->fontSize() * rect->PixelsPerUnit(w, h);
      request.alignment = text->alignment();
      request.box = box.size;
      request.wrap = true;
      const engine::gl::TextLayout layout = engine::gl::LayoutText(runs, fonts, request);
      EXPECT_LE(layout.size.x, box.size.x + 0.5f) << text->gameObject()->Path() << " at " << s.width << "x" << s.height;
      EXPECT_LE(layout.size.y, box.size.y + 0.5f)
          << text->gameObject()->Path() << " at " << s.width << "x" << s.height << ": " << layout.lineCount
          << " lines";
    }
  }
}

// A combo shown where a rock broke high up or at a side of the view pops up just inside
// the screen, below the top row and its title; one in the open stays where the rock was.
TEST(ComboLabel, PopsUpClearOfTheTopRowAndTheEdges) {
  for (const ScreenSize s : {ScreenSize{1280, 720}, ScreenSize{720, 1280}, ScreenSize{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    testing_support::TempDir data;
    woolisaurs::GameWorldOptions options;
    options.dataDir = data.Path();
    options.screenWidth = s.width;
    options.screenHeight = s.height;
    woolisaurs::GameWorld world(std::move(options));
    std::ostringstream trace;
    woolisaurs::runner::ScriptRunner runner(world, trace);
    int lineNumber = 0;
    for (const char* command : {"click WarningMessage.AceptMessage", "tracking found", "wait 2.1",
                                "tap-button MenuGame1", "wait 1.2"}) {
      ASSERT_TRUE(runner.RunLine(command, ++lineNumber)) << trace.str();
    }
    engine::GameObject* combo = world.scene().Find("ImageTarget/FallingRocks/Combo");
    ASSERT_NE(combo, nullptr);
    const engine::Camera& camera = *world.shell().camera;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const engine::PixelRect title =
        world.scene().Find("Canvas/GamesUI/FallingRocks/Title")->GetComponent<engine::UiRect>()->ScreenRect(w, h);
    struct Where {
      const char* name;
      engine::Vec2 pixel;
      bool moves;
    };
    for (const Where at : {Where{"at the top edge", {w * 0.5f, h - 2.0f}, true},
                           Where{"over the title", {w * 0.5f, title.position.y + title.size.y * 0.5f}, true},
                           Where{"at the left edge", {2.0f, h * 0.5f}, true},
                           Where{"in the open", {w * 0.5f, h * 0.45f}, false}}) {
      SCOPED_TRACE(at.name);
      const engine::Vec3 rock = camera.ScreenPointToRay(at.pixel).GetPoint(0.4f);
      combo->SetActive(false);
      combo->transform()->SetPosition(rock);
      combo->SetActive(true);  // pops up anew where it was put
      world.Tick();
      const engine::Vec3 seen = camera.WorldToScreenPoint(combo->transform()->position());
      if (!at.moves) {
        EXPECT_NEAR(seen.x, at.pixel.x, 1.0f);
        continue;
      }
      // Its middle at least half a line of its letters inside: whole on screen.
      const auto* label = combo->GetComponent<engine::TextLabel3D>();
      const float line =
          label->fontSize() * h / (2.0f * seen.z * std::tan(glm::radians(camera.verticalFieldOfView()) * 0.5f));
      EXPECT_LT(seen.y + line * 0.5f, title.position.y) << "covers the title or the top row";
      EXPECT_GT(seen.x, line * 2.0f);
      EXPECT_NEAR(seen.z, camera.WorldToScreenPoint(rock).z, 1e-3f) << "keeps its depth";
    }
  }
}

}  // namespace
