#include "app/runner/script_runner.h"

// Index of this file:
// [SECTION] Parsing helpers
// [SECTION] Observers: the trace's sources
// [SECTION] Commands

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_button.h"
#include "engine/text/rich_text_label.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_input_system.h"
#include "engine/ui/ui_rect.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "scene/game_world.h"
#include "shell/button_3d.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs::runner {

namespace {

// [SECTION] Parsing helpers

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

template <class T>
bool ParseNumber(std::string_view s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// One command advances at most one day of game time: a longer one is a typo, and would
// run for hours.
constexpr int kFramesPerSecond = 60;
constexpr int kMaxWaitSeconds = 24 * 60 * 60;
constexpr int kMaxFrames = kMaxWaitSeconds * kFramesPerSecond;

// The one-process observer slot of the event channels is a plain function pointer.
Trace* g_trace = nullptr;

void ObserveEvent(std::string_view channel, std::span<const engine::TraceValue> args) {
  if (g_trace) g_trace->Event(channel, args);
}

void Visit(engine::GameObject* object, const std::function<void(engine::GameObject*)>& fn) {
  fn(object);
  for (const auto& child : object->children()) Visit(child.get(), fn);
}

void VisitScene(const engine::Scene& scene, const std::function<void(engine::GameObject*)>& fn) {
  for (const auto& root : scene.roots()) Visit(root.get(), fn);
}

}  // namespace

// [SECTION] Observers: the trace's sources

ScriptRunner::ScriptRunner(GameWorld& world, std::ostream& traceOut, RunnerHooks hooks)
    : world_(world), trace_(traceOut, world.scene().time()), hooks_(std::move(hooks)) {
  g_trace = &trace_;
  engine::SetEventObserver(&ObserveEvent);
  engine::Log::SetSink([this](std::string_view line) { trace_.Log(line); });
  DialogueManager::sayObserver = [this](const std::string& phrase) { trace_.Say(phrase); };
  world_.settings().onWrite = [this](const std::string& key, const engine::SettingValue& value) {
    std::visit([&](const auto& v) { trace_.Setting(key, v); }, value);
  };
  world_.gallery().onSaved = [this](const std::string& path, int w, int h) { trace_.Picture(path, w, h); };
  engine::SetAnimatorObserver([this](const engine::Animator& a, engine::AnimatorEventKind kind, std::string_view name) {
    trace_.Anim(a.gameObject()->Path(), kind == engine::AnimatorEventKind::Trigger ? "trigger" : "state", name);
  });
}

ScriptRunner::~ScriptRunner() {
  engine::SetAnimatorObserver(nullptr);
  world_.gallery().onSaved = nullptr;
  world_.settings().onWrite = nullptr;
  DialogueManager::sayObserver = nullptr;
  engine::Log::SetSink(nullptr);
  engine::SetEventObserver(nullptr);
  g_trace = nullptr;
}

int ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!RunLine(line, number)) return 1;
  }
  return 0;
}

bool ScriptRunner::RunLine(std::string_view line, int lineNumber) {
  if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
  line = Trim(line);
  if (line.empty()) return true;
  const auto space = line.find_first_of(" \t");
  const std::string_view command = line.substr(0, space);
  const std::string_view rest = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  try {
    Execute(command, Split(rest), rest);
    return true;
  } catch (const Failure& f) {
    trace_.Error("line " + std::to_string(lineNumber) + ": " + f.message);
    return false;
  }
}

// [SECTION] Commands

void ScriptRunner::Execute(std::string_view command, const Args& args, std::string_view rest) {
  const std::string name(command);
  auto expect = [&](std::size_t count, const char* usage) {
    if (args.size() != count) throw Failure{"usage: " + std::string(usage)};
  };
  auto number = [&](std::string_view s, const char* usage) {
    float v = 0.0f;
    if (!ParseNumber(s, v) || !std::isfinite(v)) throw Failure{"not a number: '" + std::string(s) + "' (usage: " + usage + ")"};
    return v;
  };

  if (name == "frames") {
    expect(1, "frames N");
    int n = 0;
    if (!ParseNumber(args[0], n) || n < 0) throw Failure{"frames needs a whole number >= 0, not '" + std::string(args[0]) + "'"};
    if (n > kMaxFrames) {
      throw Failure{"frames needs at most " + std::to_string(kMaxFrames) + " frames (one day of game time), not '" +
                    std::string(args[0]) + "'"};
    }
    Advance(n);
  } else if (name == "wait") {
    expect(1, "wait SECONDS");
    const float s = number(args[0], "wait SECONDS");
    if (s < 0) throw Failure{"wait needs seconds >= 0"};
    if (s > kMaxWaitSeconds) {
      throw Failure{"wait needs at most " + std::to_string(kMaxWaitSeconds) + " seconds (one day of game time), not '" +
                    std::string(args[0]) + "'"};
    }
    Advance(static_cast<int>(std::lround(static_cast<double>(s) * kFramesPerSecond)));
  } else if (name == "tracking") {
    expect(1, "tracking found|lost");
    if (args[0] == "found") {
      world_.tracker().ReportTargetFound();
    } else if (args[0] == "lost") {
      world_.tracker().ReportTargetLost();
    } else {
      throw Failure{"usage: tracking found|lost"};
    }
  } else if (name == "ar") {
    if (args.size() == 1 && args[0] == "started") {
      world_.tracker().ReportServiceStarted();
    } else if (args.size() == 2 && args[0] == "paused" && (args[1] == "true" || args[1] == "false")) {
      world_.tracker().ReportServicePaused(args[1] == "true");
    } else {
      throw Failure{"usage: ar started | ar paused true|false"};
    }
  } else if (name == "click") {
    Click(args);
  } else if (name == "type") {
    TypeText(rest);
  } else if (name == "tap-button") {
    expect(1, "tap-button BUTTON_ID");
    TapButton(args[0]);
  } else if (name == "tap-museum") {
    expect(1, "tap-museum NAME");
    throw Failure{"no active museum button for '" + std::string(args[0]) + "'"};
  } else if (name == "shoot-button") {
    expect(1, "shoot-button StartGame|ResetGame|BackToMenu");
    ShootButton(args[0]);
  } else if (name == "shoot-tag") {
    expect(1, "shoot-tag TAG");
    ShootTag(args[0]);
  } else if (name == "aim") {
    expect(3, "aim X Y Z");
    AimAt({number(args[0], "aim X Y Z"), number(args[1], "aim X Y Z"), number(args[2], "aim X Y Z")});
  } else if (name == "touch") {
    expect(2, "touch X Y");
    Tap({number(args[0], "touch X Y"), number(args[1], "touch X Y")});
  } else if (name == "touch-begin" || name == "touch-move") {
    expect(2, "touch-begin X Y | touch-move X Y");
    const float x = number(args[0], "touch-begin X Y"), y = number(args[1], "touch-begin X Y");
    if (name == "touch-begin") {
      if (held_) throw Failure{"a touch is already held (touch-end it first)"};
      Touches().TouchBegin(x, y);
      held_ = true;
    } else {
      if (!held_) throw Failure{"no touch is held (touch-begin first)"};
      Touches().TouchMove(x, y);
    }
    Advance(1);
  } else if (name == "touch-end") {
    expect(0, "touch-end");
    if (!held_) throw Failure{"no touch is held (touch-begin first)"};
    Touches().TouchEnd();
    held_ = false;
    Advance(1);
  } else if (name == "paint-rock") {
    expect(0, "paint-rock");
    throw Failure{"no painting rock in the scene"};
  } else if (name == "orientation") {
    expect(1, "orientation portrait|landscape-left|landscape-right");
    if (args[0] == "portrait") {
      world_.input().SetDeviceOrientation(engine::DeviceOrientation::Portrait);
    } else if (args[0] == "landscape-left") {
      world_.input().SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    } else if (args[0] == "landscape-right") {
      world_.input().SetDeviceOrientation(engine::DeviceOrientation::LandscapeRight);
    } else {
      throw Failure{"usage: orientation portrait|landscape-left|landscape-right"};
    }
  } else if (name == "dump") {
    if (args.size() > 1) throw Failure{"usage: dump [PREFIX]"};
    Dump(args.empty() ? std::string_view{} : args[0]);
  } else if (name == "shot") {
    expect(1, "shot FILE");
    if (!hooks_.shot) throw Failure{"shot: this build cannot render without a window"};
    if (std::string problem = hooks_.shot(std::filesystem::path(std::string(args[0]))); !problem.empty()) {
      throw Failure{"shot: " + problem};
    }
  } else {
    throw Failure{"unknown command '" + name + "'"};
  }
}

void ScriptRunner::Advance(int frames) {
  for (int i = 0; i < frames; ++i) {
    if (hooks_.frame) {
      hooks_.frame();
    } else {
      world_.Tick();
    }
  }
}

engine::ScriptedInput& ScriptRunner::Touches() {
  engine::ScriptedInput* touches = world_.scriptedInput();
  if (!touches) throw Failure{"this run takes its touches from the window, not from the script"};
  return *touches;
}

engine::Vec2 ScriptRunner::ScreenPointOf(engine::Vec3 world) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw Failure{"no main camera"};
  const engine::Vec3 p = camera->WorldToScreenPoint(world);
  if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x > static_cast<float>(camera->screenWidth()) ||
      p.y > static_cast<float>(camera->screenHeight())) {
    throw Failure{"the target is not on screen"};
  }
  return {p.x, p.y};
}

void ScriptRunner::Tap(engine::Vec2 pixel) {
  if (held_) throw Failure{"a touch is already held (touch-end it first)"};
  Touches().TouchBegin(pixel.x, pixel.y);
  Advance(1);
  Touches().TouchEnd();
  Advance(1);
}

void ScriptRunner::AimAt(engine::Vec3 world) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw Failure{"no main camera"};
  if (glm::length(world - camera->transform()->position()) < 1e-6f) throw Failure{"aim: the point is the camera's own"};
  camera->transform()->LookAt(world);
}

void ScriptRunner::Click(const Args& args) {
  if (args.empty() || args.size() > 2) throw Failure{"usage: click Class.Operation [INT]"};
  std::optional<int> argument;
  if (args.size() == 2) {
    int v = 0;
    if (!ParseNumber(args[1], v)) throw Failure{"click: not a whole number: '" + std::string(args[1]) + "'"};
    argument = v;
  }
  std::string handler(args[0]);
  if (argument) handler += ' ' + std::to_string(*argument);
  const std::vector<engine::UiButton*> buttons = engine::UiButton::FindBoundTo(world_.scene(), args[0], argument);
  if (buttons.empty()) throw Failure{"no active control bound to " + handler};
  const engine::UiInputSystem* ui = world_.scene().GetSystem<engine::UiInputSystem>();
  if (!ui) throw Failure{"click: this scene has no screen UI input"};
  const engine::Vec2 screen{static_cast<float>(world_.scene().screen().width()),
                            static_cast<float>(world_.scene().screen().height())};

  // The first bound control a finger on its centre would press; otherwise the reason the
  // first one cannot be pressed.
  std::string problem;
  for (engine::UiButton* button : buttons) {
    const std::string path = button->gameObject()->Path();
    const auto* rect = button->gameObject()->GetComponent<engine::UiRect>();
    std::string why;
    engine::Vec2 centre{0.0f};
    if (!rect) {
      why = path + " has no place on screen";
    } else {
      for (const engine::Vec2& corner : rect->ScreenRect(screen.x, screen.y).Corners()) centre += corner * 0.25f;
      const engine::UiHit hit = ui->HitTest(centre);
      if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) {
        why = path + " is off screen";
      } else if (hit.button != button) {
        why = path + " is covered by " + (hit ? hit.owner()->Path() : std::string("nothing that takes the touch"));
      } else if (!button->interactable()) {
        why = path + " is not interactable";
      }
    }
    if (!why.empty()) {
      if (problem.empty()) problem = why;
      continue;
    }
    Tap(centre);
    const auto& clicked = ui->clickedThisFrame();
    if (std::find(clicked.begin(), clicked.end(), button) == clicked.end()) {
      throw Failure{handler + ": the touch on " + path + " did not click it"};
    }
    return;
  }
  throw Failure{handler + ": " + problem};
}

void ScriptRunner::TypeText(std::string_view text) {
  engine::UiInputField* field = nullptr;
  VisitScene(world_.scene(), [&](engine::GameObject* o) {
    if (field || !o->activeInHierarchy()) return;
    if (auto* f = o->GetComponent<engine::UiInputField>(); f && f->isActiveAndEnabled()) field = f;
  });
  if (!field) throw Failure{"no active text input field"};
  field->SetText(std::string(text));
}

void ScriptRunner::TapButton(std::string_view id) {
  ButtonID wanted{};
  if (!ParseButtonId(id, wanted)) throw Failure{"unknown ButtonID '" + std::string(id) + "'"};
  Button3D* found = nullptr;
  VisitScene(world_.scene(), [&](engine::GameObject* o) {
    if (found || !o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
      auto* b = dynamic_cast<Button3D*>(c.get());
      if (b && b->isActiveAndEnabled() && b->buttonID == wanted) {
        found = b;
        return;
      }
    }
  });
  if (!found) throw Failure{"no active 3D button " + std::string(id)};
  // Aim at the middle of the button's touch volume, where the player would put a finger.
  engine::Vec3 point = found->transform()->position();
  if (auto* box = found->gameObject()->GetComponent<engine::BoxCollider>()) {
    point = found->transform()->TransformPoint(box->center());
  }
  Tap(ScreenPointOf(point));
}

void ScriptRunner::ShootButton(std::string_view id) {
  ButtonID wanted{};
  if (!ParseButtonId(id, wanted)) throw Failure{"unknown ButtonID '" + std::string(id) + "'"};
  ThrowButton3D* found = nullptr;
  VisitScene(world_.scene(), [&](engine::GameObject* o) {
    if (found || !o->activeInHierarchy()) return;
    auto* b = o->GetComponent<ThrowButton3D>();
    if (b && b->isActiveAndEnabled() && b->isActive && b->function == wanted) found = b;
  });
  if (!found) throw Failure{"no active Falling Rocks target button '" + std::string(id) + "'"};
  // The middle of the target, where its collider is.
  engine::Vec3 point = found->transform()->position();
  if (auto* box = found->gameObject()->GetComponent<engine::BoxCollider>()) {
    point = found->transform()->TransformPoint(box->center());
  }
  FireAt(point);
}

namespace {
// Rocks already broken and a pteranodon not flying still carry their tags, but no shot
// counts on them.
bool Hittable(const engine::GameObject& o) {
  if (const auto* rock = o.GetComponent<Rock>()) return rock->isActive && !rock->hasReported();
  if (const auto* pteranodon = o.GetComponent<PowerUpPteranodon>()) return pteranodon->isActive;
  return true;
}
}  // namespace

void ScriptRunner::ShootTag(std::string_view tag) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw Failure{"no main camera"};
  const engine::Vec3 eye = camera->transform()->position();
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* o : world_.scene().FindGameObjectsWithTag(tag)) {
    if (!Hittable(*o)) continue;
    const float d = glm::length(o->transform()->position() - eye);
    if (d < best) {
      best = d;
      nearest = o;
    }
  }
  if (!nearest) throw Failure{"no active object tagged " + std::string(tag)};
  engine::Vec3 point = nearest->transform()->position();
  // Falling Rocks' shots take a while to get there: aim where the target will be.
  if (const AimAssist* aim = AimAssist::Active()) {
    if (const auto* body = nearest->GetComponent<engine::RigidBody>()) {
      engine::Vec3 fall(0.0f);
      if (!body->isKinematic() && body->useGravity()) fall = world_.physics().gravity();
      point = aim->LeadPoint(eye, point, body->velocity(), fall);
    }
  }
  FireAt(point);
}

void ScriptRunner::FireAt(engine::Vec3 world) {
  AimAt(world);
  engine::Camera* camera = engine::Camera::main();
  Tap({static_cast<float>(camera->screenWidth()) * 0.5f, static_cast<float>(camera->screenHeight()) * 0.5f});
}

void ScriptRunner::Dump(std::string_view prefix) {
  const engine::Vec2 screen{static_cast<float>(world_.scene().screen().width()),
                            static_cast<float>(world_.scene().screen().height())};
  VisitScene(world_.scene(), [&](engine::GameObject* o) {
    const std::string path = o->Path();
    if (!path.starts_with(prefix)) return;
    const engine::Vec3 p = o->transform()->position();
    nlohmann::ordered_json line;
    line["object"] = path;
    line["active"] = o->activeInHierarchy();
    line["self"] = o->activeSelf();
    line["pos"] = {TraceNumber(p.x), TraceNumber(p.y), TraceNumber(p.z)};
    if (const auto* rect = o->GetComponent<engine::UiRect>()) {
      // Pixels as `touch` takes them; a turned rect gives the box around its corners.
      const auto corners = rect->ScreenRect(screen.x, screen.y).Corners();
      engine::Vec2 lo = corners[0], hi = corners[0];
      for (const engine::Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
      }
      line["rect"] = {TraceNumber(lo.x), TraceNumber(lo.y), TraceNumber(hi.x - lo.x), TraceNumber(hi.y - lo.y)};
    }
    if (auto* label = o->GetComponent<engine::RichTextLabel>()) {
      line["text"] = label->text();
    } else if (auto* f = o->GetComponent<engine::UiInputField>()) {
      line["text"] = f->text();
    }
    trace_.Line(std::move(line));
  });
}

}  // namespace woolisaurs::runner
