/*
 * Replaces the plain card of the simulated table with a thin box that carries the given picture;
 * both refusals come before the first change, so a false result leaves the scene as it was.
 */
#include "app/card/printed_card.h"

#include <string>
#include <utility>

#include "app/camera/target_image.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh_renderer.h"

namespace woolisaurs {

bool PrintPictureOnTheCard(engine::Scene& scene, engine::GameObject* imageTarget, engine::GlRenderer& renderer,
                           std::shared_ptr<const engine::Image> picture) {
  engine::GameObject* target = imageTarget ? imageTarget->Find("Target") : nullptr;
  if (!target || !picture) return false;
  using desktop::kPrintedTargetSize;
  // Only the renderer goes off: the object itself must stay active, as it is the new box's parent.
  if (auto* model = target->GetComponent<engine::MeshRenderer>()) model->SetEnabled(false);
  // A paper-thin box just under the card's top, the picture on its top face.
  engine::GameObject* box = scene.CreateObject("PrintedPicture", target);
  // 0.0004 is half the thickness of 0.0008, which brings the top face level with y = 0.
  box->transform()->SetLocalPosition({0.0f, -0.0004f, 0.0f});
  box->transform()->SetLocalScale({kPrintedTargetSize.x, 0.0008f, kPrintedTargetSize.y});
  auto* renderer3d = box->AddComponent<engine::MeshRenderer>(std::string(engine::MeshRenderer::kBox));
  renderer.SetTopPicture(renderer3d, std::move(picture));
  return true;
}

}  // namespace woolisaurs
