#include "museum/museum_content.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

#include "world/shell_content.h"

namespace woolisaurs {
namespace {

// The file's keys for the exhibits, in Dinosaur order.
constexpr std::array<std::string_view, 6> kDinosaurKeys{"tRex",        "branchiosaurus", "pteranodon",
                                                        "stegosaurus", "triceratops",    "velociraptor"};

// `node` is an object holding exactly `keys`: a missing one fails on reading it, an
// unknown one here.
void OnlyKeys(const content::Node& node, std::span<const std::string_view> keys) {
  for (const std::string& key : node.Keys()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) node.Fail("unknown key \"" + key + "\"");
  }
}

void OnlyKeys(const content::Node& node, std::initializer_list<std::string_view> keys) {
  OnlyKeys(node, std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace

MuseumContent ReadMuseumContent(const content::Node& root) {
  MuseumContent c;
  OnlyKeys(root, {"dinosaurs", "animations", "camera", "menu"});

  const content::Node dinosaurs = root["dinosaurs"];
  OnlyKeys(dinosaurs, kDinosaurKeys);
  int pushedAtStart = 0;
  for (std::size_t i = 0; i < kDinosaurKeys.size(); ++i) {
    const content::Node d = dinosaurs[kDinosaurKeys[i]];
    OnlyKeys(d, {"label", "startPushed", "onShowDialogue"});
    MuseumContent::Exhibit& e = c.dinosaurs[i];
    e.label = d["label"].String(false);
    e.startPushed = d["startPushed"].Bool();
    e.onShowDialogue = ReadDialogue(d["onShowDialogue"]);
    if (e.onShowDialogue.phrases.empty()) d["onShowDialogue"]["phrases"].Fail("must hold the exhibit's line");
    pushedAtStart += e.startPushed ? 1 : 0;
  }
  // The museum opens on the T-Rex: its button alone shows pushed, or the row would show
  // another dinosaur chosen than the one on the target.
  if (!c.dinosaurs[0].startPushed || pushedAtStart != 1) {
    dinosaurs.Fail("exactly one button starts pushed, the T-Rex's (tRex.startPushed true, the others false)");
  }

  const content::Node animations = root["animations"];
  int animationsPushed = 0;
  for (const content::Node& a : animations.Elements(1)) {
    OnlyKeys(a, {"animationClip", "label", "startPushed"});
    MuseumContent::Animation& out = c.animations.emplace_back();
    out.animationClip = a["animationClip"].String(false);
    out.label = a["label"].String(false);
    out.startPushed = a["startPushed"].Bool();
    animationsPushed += out.startPushed ? 1 : 0;
  }
  if (animationsPushed > 1) animations.Fail("at most one animation button starts pushed (a radio row)");

  const content::Node camera = root["camera"];
  OnlyKeys(camera, {"moveOutTargetMessage"});
  c.camera.moveOutTargetMessage = camera["moveOutTargetMessage"].String(false);

  const content::Node menu = root["menu"];
  OnlyKeys(menu, {"backLabel"});
  c.menu.backLabel = menu["backLabel"].String(false);
  return c;
}

}  // namespace woolisaurs
