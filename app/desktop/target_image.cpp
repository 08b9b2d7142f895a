/*
 * Paints a model seen straight from above into an image, one flat colour per part, with the card
 * centred on the origin. PrintedTargetImage looks up the registered model and hands it to
 * DrawTargetImage, which sorts the parts by height and fills them in that order, so a higher part
 * covers a lower one.
 */
#include "app/desktop/target_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "world/shell_models.h"

namespace woolisaurs::desktop {

namespace {

engine::Image::Rgb8 ToRgb(engine::Color c) {
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

}  // namespace

engine::Image DrawTargetImage(const engine::Model& model, float widthMetres, float depthMetres, float pixelsPerMetre) {
  // Rounded to whole pixels and never below one: 0.3 m at 11811 pixels per metre is 3543.3, so
  // 3543 wide.
  const int w = std::max(1, static_cast<int>(std::lround(widthMetres * pixelsPerMetre)));
  const int h = std::max(1, static_cast<int>(std::lround(depthMetres * pixelsPerMetre)));
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, {255, 255, 255});
  }
  std::vector<const engine::ModelPart*> parts;
  for (const auto& p : model.parts) parts.push_back(&p);
  // Height is that of the part's position, not its top. The stable sort leaves parts at equal
  // height in model order, so the later one is painted over the earlier.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto* a, const auto* b) { return a->position.y < b->position.y; });

  for (const engine::ModelPart* part : parts) {
    const engine::Mat4 m = part->LocalMatrix();
    // The footprint's half extents in X and Z: the part's local axes mapped to the card.
    const engine::Vec3 ax = engine::Vec3(m[0]) * 0.5f, az = engine::Vec3(m[2]) * 0.5f;
    const bool plane = part->mesh == "plane";
    const float extent = plane ? 10.0f : 1.0f;  // the plane primitive is 10 x 10
    // Summing both axes' absolute shares gives the upright rectangle around a turned part; a
    // quarter turn swaps its width and depth.
    const float hx = (std::abs(ax.x) + std::abs(az.x)) * extent, hz = (std::abs(ax.z) + std::abs(az.z)) * extent;
    const bool round = part->mesh == "sphere" || part->mesh == "cylinder" || part->mesh == "capsule";
    const engine::Image::Rgb8 colour = ToRgb(part->color.value_or(engine::Color::White()));
    const float cx = part->position.x, cz = part->position.z;
    // The pixel range is rounded outwards and clipped to the image; the test at each pixel's
    // centre decides what is painted. A part wholly off the card gets an empty range.
    const int x0 = std::max(0, static_cast<int>(std::floor((cx - hx + widthMetres * 0.5f) * pixelsPerMetre)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil((cx + hx + widthMetres * 0.5f) * pixelsPerMetre)));
    const int y0 = std::max(0, static_cast<int>(std::floor((cz - hz + depthMetres * 0.5f) * pixelsPerMetre)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil((cz + hz + depthMetres * 0.5f) * pixelsPerMetre)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = (static_cast<float>(x) + 0.5f) / pixelsPerMetre - widthMetres * 0.5f;
        const float pz = (static_cast<float>(y) + 0.5f) / pixelsPerMetre - depthMetres * 0.5f;
        const float u = (px - cx) / hx, v = (pz - cz) / hz;
        // Offsets are in units of the half extents, so a round part with unequal ones comes out as
        // an ellipse.
        const bool inside = round ? u * u + v * v <= 1.0f : std::abs(u) <= 1.0f && std::abs(v) <= 1.0f;
        if (inside) image.SetPixel(x, y, colour);
      }
    }
  }
  return image;
}

engine::Image PrintedTargetImage(float pixelsPerMetre) {
  // Has to come before the lookup, which would otherwise depend on someone else having registered
  // the model. If it is still not found, the caller gets a 0 x 0 image.
  RegisterShellModels();
  const engine::Model* model = engine::ModelLibrary::Find("printedTarget");
  if (!model) return engine::Image(0, 0);
  return DrawTargetImage(*model, kPrintedTargetSize.x, kPrintedTargetSize.y, pixelsPerMetre);
}

}  // namespace woolisaurs::desktop
