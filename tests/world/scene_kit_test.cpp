// The 3D push button every scene builds with kit::Add3DButton: a touch where it is seen
// reaches it through PlayerInput and reports its function to its controller, it shows its
// pressed model for 0.3 s, and its definition's size and label apply to the whole button.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_input_system.h"
#include "shell/button_3d.h"
#include "shell/manager.h"
#include "shell/player_input.h"
#include "tests/support/scene_fixture.h"
#include "world/scene_kit.h"
#include "world/shell_scene.h"

namespace {

using woolisaurs::ButtonID;

class Recorder : public woolisaurs::Manager {
 public:
  void OnButtonTouched(ButtonID id) override { touched.push_back(id); }
  std::vector<ButtonID> touched;
};

class Add3DButton : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    woolisaurs::DefineLayers();
    scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    auto source = std::make_unique<engine::ScriptedInput>();
    touches = source.get();
    scene.AddSystem(std::make_unique<engine::Input>(std::move(source)));
    engine::GameObject* eye = scene.CreateObject("Camera");
    eye->transform()->SetLocalPosition({0.0f, 0.25f, -0.3f});
    eye->transform()->LookAt({0.0f, 0.0f, 0.0f});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetIsMain(true);
    camera->SetClipPlanes(0.01f, 50.0f);
    scene.CreateObject("Session")->AddComponent<woolisaurs::PlayerInput>();
    recorder = scene.CreateObject("Controller")->AddComponent<Recorder>();
  }

  // A finger down on the world point for one frame, then up.
  void Tap(engine::Vec3 world) {
    const engine::Vec3 p = camera->WorldToScreenPoint(world);
    touches->TouchBegin(p.x, p.y);
    Step();
    touches->TouchEnd();
    Step();
  }

  engine::ScriptedInput* touches = nullptr;
  engine::Camera* camera = nullptr;
  Recorder* recorder = nullptr;
};

TEST_F(Add3DButton, ATouchWhereItIsSeenPressesItForAThirdOfASecond) {
  engine::GameObject* parent = scene.CreateObject("Menu");
  woolisaurs::Button3D* button = woolisaurs::kit::Add3DButton(scene, parent,
                                                              {.name = "Go",
                                                               .position = {0.0f, 0.0f, 0.0f},
                                                               .scale = 0.7f,
                                                               .label = "Ir",
                                                               .labelHeight = 0.07f,
                                                               .fontSize = 0.024f,
                                                               .labelBox = {0.12f, 0.05f},
                                                               .id = ButtonID::StartGame,
                                                               .manager = recorder});
  scene.Load();
  Step();
  ASSERT_EQ(scene.Find("Menu/Go"), button->gameObject());
  engine::GameObject* normal = scene.Find("Menu/Go/Normal");
  engine::GameObject* pressed = scene.Find("Menu/Go/Pressed");
  ASSERT_TRUE(normal && pressed);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(pressed->activeSelf());

  // The box scales with the button: 0.7 of the menu's 6 cm is 4.2 cm wide, so a touch
  // 2.5 cm off its centre misses it, one 1.8 cm off lands.
  const engine::Vec3 centre{0.0f, 0.014f, 0.0f};
  Tap(centre + engine::Vec3(0.025f, 0.0f, 0.0f));
  EXPECT_TRUE(recorder->touched.empty());
  Tap(centre + engine::Vec3(0.018f, 0.0f, 0.0f));
  EXPECT_EQ(recorder->touched, std::vector<ButtonID>{ButtonID::StartGame});
  EXPECT_FALSE(normal->activeSelf());
  EXPECT_TRUE(pressed->activeSelf());
  Tap(centre);  // ignored while it is pressed
  EXPECT_EQ(recorder->touched.size(), 1u);
  RunSeconds(0.3f);
  EXPECT_TRUE(normal->activeSelf());
  EXPECT_FALSE(pressed->activeSelf());
  Tap(centre);
  EXPECT_EQ(recorder->touched.size(), 2u);

  // Its name stands above it, in the button's scaled frame, boxed and rimmed.
  engine::GameObject* labelObject = scene.Find("Menu/Go/Label");
  ASSERT_NE(labelObject, nullptr);
  auto* label = labelObject->GetComponent<engine::TextLabel3D>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "Ir");
  EXPECT_FLOAT_EQ(label->fontSize(), 0.024f);
  EXPECT_FLOAT_EQ(labelObject->transform()->position().y, 0.07f * 0.7f);
  EXPECT_EQ(label->box(), engine::Vec2(0.12f, 0.05f));
  EXPECT_GT(label->outline().a, 0.0f);
}

// A field built as the game builds its name prompts: a tap on it focuses it, what is typed
// is held to its limit, and Enter calls the named handler with the name.
class AddInputField : public testing_support::SceneFixture {};

TEST_F(AddInputField, ATapFocusesItAndEnterCallsItsHandler) {
  auto source = std::make_unique<engine::ScriptedInput>();
  engine::ScriptedInput* touches = source.get();
  scene.AddSystem(std::make_unique<engine::Input>(std::move(source)));
  scene.AddSystem(std::make_unique<engine::UiInputSystem>(scene));
  std::vector<std::string> names;
  engine::UiInputField* field = woolisaurs::kit::AddInputField(
      scene, nullptr,
      {.name = "NameField",
       .placeholder = "Escribe tu nombre",
       .characterLimit = 5,
       .handler = "AncientPainterUI.OnRegisterPlayerNameClick",
       .onConfirm = [&](const std::string& name) { names.push_back(name); }});
  scene.Load();
  EXPECT_EQ(field->placeholder(), "Escribe tu nombre");
  EXPECT_TRUE(field->onSubmit().IsBoundTo("AncientPainterUI.OnRegisterPlayerNameClick"));

  // The scene's 1280x720 screen: the field is centred on it.
  touches->TouchBegin(640.0f, 360.0f);
  Step();
  touches->TouchEnd();
  Step();
  ASSERT_TRUE(field->isFocused());
  field->Type("Begoña");
  field->Submit();
  EXPECT_EQ(names, std::vector<std::string>{"Begoñ"});
}

}  // namespace
