// dinosaur_sheet: draws the Museum's six exhibits into one picture, for looking at the
// models while making them and for the docs. Runs offscreen (no display needed).
//
//   build/app/dinosaur_sheet --out sheet.png [--clip Roar or Roar,Idle,...] [--time 0.8]
//       [--cell 400x320] [--columns 3] [--only 0..5] [--yaw DEGREES] [--distance METRES]
//       [--height DISTANCES]
//
// Each exhibit stands alone on a knitted mat, as the player first sees it
// (its "Model" turned to the three-quarter view), its animator switched to the clip and run
// for the given seconds of 1/60 s frames.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/desktop/desktop_frame_loop.h"
#include "engine/desktop/desktop_window.h"
#include "engine/platform/image.h"
#include "engine/platform/png.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "museum/dinosaur.h"
#include "museum/dinosaur_models.h"

namespace {

struct Options {
  std::string out;
  std::string clip = "Idle";
  float time = 0.8f;
  int cellWidth = 400;
  int cellHeight = 320;
  int columns = 3;
  int only = -1;
  float yaw = 0.0f;        // the camera's turn about the exhibit, degrees
  float distance = 0.30f;  // metres from the exhibit
  float height = 0.5f;     // the camera's height, in distances
};

bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--out") {
      o.out = value;
    } else if (key == "--clip") {
      o.clip = value;
    } else if (key == "--time") {
      o.time = std::stof(value);
    } else if (key == "--cell") {
      if (std::sscanf(value.c_str(), "%dx%d", &o.cellWidth, &o.cellHeight) != 2) return false;
    } else if (key == "--columns") {
      o.columns = std::stoi(value);
    } else if (key == "--only") {
      o.only = std::stoi(value);
    } else if (key == "--yaw") {
      o.yaw = std::stof(value);
    } else if (key == "--height") {
      o.height = std::stof(value);
    } else if (key == "--distance") {
      o.distance = std::stof(value);
    } else {
      return false;
    }
  }
  return !o.out.empty() && o.cellWidth > 0 && o.cellHeight > 0 && o.columns > 0;
}

// The clip for the n-th exhibit drawn: `--clip` names one for all, or one per exhibit
// separated by commas (the last repeats).
std::string ClipFor(const std::string& list, std::size_t n) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1) {
    names.push_back(list.substr(start, comma - start));
  }
  names.push_back(list.substr(start));
  return names[std::min(n, names.size() - 1)];
}

engine::Image Draw(engine::DesktopWindow& window, woolisaurs::Dinosaur dinosaur, const std::string& clip,
                   const Options& o) {
  engine::Scene scene;
  engine::DesktopFrameLoopOptions loopOptions;
  loopOptions.audio = false;
  loopOptions.windowInput = false;
  loopOptions.renderer.clearColor = engine::Color::FromBytes(222, 232, 238);
  engine::DesktopFrameLoop loop(window, scene, loopOptions);

  const float a = o.yaw * 3.14159265f / 180.0f;
  engine::GameObject* cam = scene.CreateObject("Camera");
  cam->transform()->SetPosition({-std::sin(a) * o.distance, o.distance * o.height, -std::cos(a) * o.distance});
  cam->transform()->LookAt({0.0f, 0.03f, 0.0f});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetIsMain(true);
  camera->SetClipPlanes(0.01f, 10.0f);

  // A round knitted mat under the exhibit, on a plain backdrop (a small picture file).
  engine::GameObject* ground = scene.CreateObject("Ground");
  ground->transform()->SetLocalPosition({0.0f, -0.002f, 0.0f});
  ground->transform()->SetLocalScale({0.2f, 0.002f, 0.15f});
  ground->AddComponent<engine::MeshRenderer>("cylinder", engine::Color::FromBytes(128, 184, 96));

  engine::GameObject* exhibit = scene.CreateObject("Exhibit");
  auto* anim = exhibit->AddComponent<engine::Animator>();
  woolisaurs::BuildDinosaurModel(scene, dinosaur, exhibit, anim);
  scene.Load();
  anim->Play(clip);
  const int frames = std::max(1, static_cast<int>(std::lround(o.time * 60.0f)));
  for (int i = 1; i < frames; ++i) loop.RunFrame(1.0f / 60.0f);
  engine::Image picture(0, 0);
  loop.RequestCapture([&picture](const engine::Image& frame) { picture = frame; });
  loop.RunFrame(1.0f / 60.0f);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: dinosaur_sheet --out FILE.png [--clip NAME] [--time S] [--cell WxH] [--columns N] "
                 "[--only 0..5] [--yaw DEG] [--distance M] [--height D]\n");
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto window = engine::DesktopWindow::Create({.title = "dinosaur_sheet",
                                               .width = o.cellWidth,
                                               .height = o.cellHeight,
                                               .resizable = false,
                                               .offscreen = true,
                                               .vsync = false,
                                               .msaaSamples = 4},
                                              &error);
  if (!window) {
    std::fprintf(stderr, "dinosaur_sheet: no OpenGL window: %s\n", error.c_str());
    return 1;
  }
  std::vector<int> which;
  for (int d = 0; d < 6; ++d) {
    if (o.only < 0 || o.only == d) which.push_back(d);
  }
  const int columns = std::min<int>(o.columns, static_cast<int>(which.size()));
  const int rows = (static_cast<int>(which.size()) + columns - 1) / columns;
  engine::Image sheet(columns * o.cellWidth, rows * o.cellHeight);
  for (std::size_t n = 0; n < which.size(); ++n) {
    const engine::Image cell = Draw(*window, static_cast<woolisaurs::Dinosaur>(which[n]), ClipFor(o.clip, n), o);
    const int cx = static_cast<int>(n) % columns, cy = rows - 1 - static_cast<int>(n) / columns;
    for (int y = 0; y < std::min(cell.Height(), o.cellHeight); ++y) {
      for (int x = 0; x < std::min(cell.Width(), o.cellWidth); ++x) {
        sheet.SetPixel(cx * o.cellWidth + x, cy * o.cellHeight + y, cell.GetPixel(x, y));
      }
    }
  }
  std::string writeError;
  if (!engine::WritePng(sheet, o.out, &writeError)) {
    std::fprintf(stderr, "dinosaur_sheet: %s\n", writeError.c_str());
    return 1;
  }
  return 0;
}
