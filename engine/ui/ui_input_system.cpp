#include "engine/ui/ui_input_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_panel.h"

namespace engine {

namespace {

bool IsControl(const GameObject& object) {
  const auto* button = object.GetComponent<UiButton>();
  const auto* field = object.GetComponent<UiInputField>();
  return (button && button->enabled()) || (field && field->enabled());
}

// Whether a touch on this object stops at it: it is a control, a visible part of one (an
// icon, a background), or a surface set to block while it can be seen. Hidden colours
// (alpha 0) never catch: what a player cannot see must not eat the press.
bool Catches(const GameObject& object, bool insideControl) {
  if (IsControl(object)) return true;
  const auto* panel = object.GetComponent<UiPanel>();
  const auto* image = object.GetComponent<UiImage>();
  const bool panelShows = panel && panel->enabled() && panel->background() && panel->background()->a > 0.0f;
  const bool imageShows = image && image->enabled() && image->color().a > 0.0f;
  if (insideControl) return panelShows || imageShows;
  return (panelShows && panel->blocksTouches()) || (imageShows && image->blocksTouches());
}

}  // namespace

GameObject* UiHit::owner() const {
  if (button) return button->gameObject();
  if (field) return field->gameObject();
  return object;
}

UiInputSystem::UiInputSystem(Scene& scene) : scene_(scene) {
  presses_.reserve(8);
  targets_.reserve(32);
  sampled_.reserve(8);
}

UiInputSystem::Press* UiInputSystem::PressOf(int fingerId) {
  for (auto& [finger, press] : presses_) {
    if (finger == fingerId) return &press;
  }
  return nullptr;
}

const UiInputSystem::Press* UiInputSystem::PressOf(int fingerId) const {
  return const_cast<UiInputSystem*>(this)->PressOf(fingerId);
}

Vec2 UiInputSystem::ScreenSize() const {
  return {static_cast<float>(scene_.screen().width()), static_cast<float>(scene_.screen().height())};
}

void UiInputSystem::Collect(GameObject& object, Vec2 screen, bool insideControl,
                            std::vector<std::pair<GameObject*, PixelRect>>& out) const {
  if (!object.activeInHierarchy()) return;
  if (const auto* rect = object.GetComponent<UiRect>(); rect && Catches(object, insideControl)) {
    out.emplace_back(&object, rect->ScreenRect(screen.x, screen.y));
  }
  insideControl = insideControl || IsControl(object);
  for (const auto& child : object.children()) Collect(*child, screen, insideControl, out);
}

UiHit UiInputSystem::HitTest(Vec2 pixel) const {
  std::vector<std::pair<GameObject*, PixelRect>>& targets = targets_;
  targets.clear();
  const Vec2 screen = ScreenSize();
  for (const auto& root : scene_.roots()) Collect(*root, screen, false, targets);
  // Drawn last is on top.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (!it->second.Contains(pixel)) continue;
    UiHit hit;
    hit.object = it->first;
    // A control's children (its label, an icon) press the control.
    for (GameObject* o = it->first; o; o = o->parent()) {
      if (auto* button = o->GetComponent<UiButton>(); button && button->isActiveAndEnabled()) {
        hit.button = button;
        break;
      }
      if (auto* field = o->GetComponent<UiInputField>(); field && field->isActiveAndEnabled()) {
        hit.field = field;
        break;
      }
    }
    return hit;
  }
  return {};
}

bool UiInputSystem::TouchBeganOnUi(int fingerId) const {
  const Press* press = PressOf(fingerId);
  return press && press->onUi;
}

bool UiInputSystem::IsHeld(const UiButton* button) const {
  if (!button) return false;
  return std::any_of(presses_.begin(), presses_.end(),
                     [button](const auto& entry) { return entry.second.button == button; });
}

void UiInputSystem::EndEditsBut(const UiInputField* keep) {
  std::vector<UiInputField*> focused;
  for (const auto& root : scene_.roots()) {
    for (UiInputField* field : root->GetComponentsInChildren<UiInputField>()) {
      if (field != keep && field->isFocused()) focused.push_back(field);
    }
  }
  // Collected first: an end-edit handler may change the tree.
  for (UiInputField* field : focused) field->EndEdit();
}

void UiInputSystem::SampleInput() {
  clicked_.clear();
  if (!input_) input_ = scene_.GetSystem<Input>();
  if (!input_) return;
  // Presses of fingers Input no longer reports are over.
  std::erase_if(presses_, [this](const auto& entry) {
    const auto& touches = input_->touches();
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
  });
  // Click handlers may feed Input (a test's own source); walk this frame's touches as sampled.
  sampled_ = input_->touches();
  for (const Touch& touch : sampled_) {
    switch (touch.phase) {
      case TouchPhase::Began: {
        const UiHit hit = HitTest(touch.position);
        EndEditsBut(hit.field);
        if (hit.field) hit.field->Focus();
        Press press;
        press.onUi = static_cast<bool>(hit);
        if (hit.button && hit.button->interactable()) press.button = hit.button;
        if (Press* held = PressOf(touch.fingerId)) {
          *held = std::move(press);
        } else {
          presses_.emplace_back(touch.fingerId, std::move(press));
        }
        break;
      }
      case TouchPhase::Ended: {
        Press* held = PressOf(touch.fingerId);
        if (!held) break;
        UiButton* pressed = held->button.Get();
        held->button = {};  // one click per press, also if the frame is sampled again
        if (pressed && HitTest(touch.position).button == pressed && pressed->Click()) clicked_.emplace_back(pressed);
        break;
      }
      case TouchPhase::Canceled:
        if (Press* held = PressOf(touch.fingerId)) held->button = {};
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

}  // namespace engine
