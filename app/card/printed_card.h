#pragma once
// The simulated table's card with the printed target's own picture on it, so the paper a
// player prints is the one they saw on screen. Shared by the window and the page, which
// get the picture their own ways (a file beside the program, a download).

#include <memory>

#include "engine/platform/image.h"

namespace engine {
class GameObject;
class GlRenderer;
class Scene;
}  // namespace engine

namespace woolisaurs {

// Puts `picture` (the target as printed, bottom row first) on the image target's card
// (its child "Target"), in place of the card's plain model. False, and nothing changed,
// when the scene has no card.
bool PrintPictureOnTheCard(engine::Scene& scene, engine::GameObject* imageTarget, engine::GlRenderer& renderer,
                           std::shared_ptr<const engine::Image> picture);

}  // namespace woolisaurs
