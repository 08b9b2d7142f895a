// A check of the browser build's libraries, before the game links them: every library in
// the cache does one real piece of work here, and the program prints "smoke ok" at the end.
// Runs under Node.js (scripts/web.sh smoke) and in a page; SDL's window only in a page.
#include <SDL.h>
#include <btBulletDynamicsCommon.h>
#include <imgui.h>
#include <spng.h>
#include <zlib.h>

#include <opencv2/calib3d.hpp>
#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

// Counted by Check across the whole run; main turns it into the last line printed and the exit
// status.
int failures = 0;

// Records a failure and carries on, so one broken library does not hide the results of the others.
void Check(bool ok, const char* what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
  if (!ok) ++failures;
}

// A sphere dropped on a plane comes to rest on it after two seconds of fixed steps.
void Physics() {
  // The world keeps pointers to these four, so they are declared before it and outlive it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  // The plane faces up through y = 0. Mass 0 in the next line makes its body static, which needs
  // no motion state.
  btStaticPlaneShape ground(btVector3(0, 1, 0), 0);
  btRigidBody groundBody(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &ground));
  world.addRigidBody(&groundBody);
  btSphereShape ball(0.5f);
  btVector3 inertia;
  ball.calculateLocalInertia(1, inertia);
  btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 3, 0)));
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1, &motion, &ball, inertia));
  world.addRigidBody(&body);
  // Each call advances exactly one step, as the elapsed time equals the fixed step: 100 x 0.02 s =
  // 2 s. The ball falls 2.5 m in about 0.7 s, and the rest is time to settle.
  for (int i = 0; i < 100; ++i) world.stepSimulation(0.02f, 1, 0.02f);
  const float y = body.getWorldTransform().getOrigin().y();
  // The bodies are declared after the world and so destroyed before it: they must leave it first,
  // or its destructor would reach dead bodies.
  world.removeRigidBody(&body);
  world.removeRigidBody(&groundBody);
  Check(sizeof(btScalar) == 4, "bullet: single precision");
  // A ball of radius 0.5 on a plane at y = 0 has its centre at 0.5; the check allows 0.05 either
  // way.
  Check(y > 0.45f && y < 0.55f, "bullet: the ball rests on the ground");
}

// A gradient encoded to PNG and decoded back is the same picture.
void Png() {
  const int w = 32, h = 16;
  std::vector<unsigned char> rgba(w * h * 4);
  for (int i = 0; i < w * h; ++i) {
    // Red runs through 0..255 twice over the 512 pixels and green rises by 16 a row, up to 240 in
    // row 15. Pixel 33, the second of row 1, gets red 33 and green 16.
    rgba[i * 4 + 0] = static_cast<unsigned char>(i % 256);
    rgba[i * 4 + 1] = static_cast<unsigned char>((i / w) * 16);
    rgba[i * 4 + 2] = 200;
    rgba[i * 4 + 3] = 255;
  }
  spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = w;
  ihdr.height = h;
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  spng_set_ihdr(enc, &ihdr);
  int err = spng_encode_image(enc, rgba.data(), rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  size_t size = 0;
  // The buffer now belongs to us: it outlives the encoder and is released with free.
  void* png = spng_get_png_buffer(enc, &size, &err);
  spng_ctx_free(enc);
  Check(png != nullptr && err == 0, "spng: encodes a PNG");
  if (!png) return;

  spng_ctx* dec = spng_ctx_new(0);
  // The decoder reads straight from this buffer, so the buffer is freed only after decoding is
  // done.
  spng_set_png_buffer(dec, png, size);
  std::vector<unsigned char> back(rgba.size());
  err = spng_decode_image(dec, back.data(), back.size(), SPNG_FMT_RGBA8, 0);
  spng_ctx_free(dec);
  std::free(png);
  Check(err == 0 && back == rgba, "spng: the PNG decodes to the same pixels");

  unsigned char packed[256];
  // Goes in as the room available, 256, and comes out as the bytes written, which must be fewer
  // than the text's 33 (its terminator included).
  uLongf packedSize = sizeof packed;
  const char text[] = "Woolisaurs Woolisaurs Woolisaurs";
  Check(compress(packed, &packedSize, reinterpret_cast<const Bytef*>(text), sizeof text) == Z_OK &&
            packedSize < sizeof text,
        "zlib: compresses");
}

// ImGui's atlas bakes its built-in font.
void Ui() {
  // An atlas works without an ImGui context or a window, so this runs under Node.js too. It owns
  // the pixels it hands out.
  ImFontAtlas atlas;
  atlas.AddFontDefault();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
  Check(pixels != nullptr && w > 0 && h > 0, "imgui: builds a font atlas");
}

// ORB finds corners of a checkerboard; a homography of matched points recovers a shift;
// an exception thrown inside OpenCV reaches our catch.
void Vision() {
  cv::Mat board(240, 320, CV_8UC1, cv::Scalar(255));
  for (int y = 0; y < 240; y += 40)
    for (int x = 0; x < 320; x += 40)
      if (((x + y) / 40) % 2 == 0) cv::rectangle(board, {x, y, 40, 40}, cv::Scalar(0), cv::FILLED);
  // The ring breaks up a pattern whose squares otherwise look alike, giving the matcher features
  // that differ.
  cv::circle(board, {100, 120}, 30, cv::Scalar(128), 5);
  cv::Mat shifted;
  // Moves the picture 12 px right and 7 px down: the corner at (40, 80) lands at (52, 87).
  const cv::Mat shift = (cv::Mat_<double>(2, 3) << 1, 0, 12, 0, 1, 7);
  cv::warpAffine(board, shifted, shift, board.size());

  auto orb = cv::ORB::create(300);
  std::vector<cv::KeyPoint> k1, k2;
  cv::Mat d1, d2;
  orb->detectAndCompute(board, cv::noArray(), k1, d1);
  orb->detectAndCompute(shifted, cv::noArray(), k2, d2);
  Check(k1.size() > 20 && k2.size() > 20, "opencv: ORB finds features");

  // ORB descriptors are bit strings, hence the Hamming distance. Cross-checking keeps a pair only
  // if each is the other's best match.
  cv::BFMatcher matcher(cv::NORM_HAMMING, true);
  std::vector<cv::DMatch> matches;
  if (!d1.empty() && !d2.empty()) matcher.match(d1, d2, matches);
  std::vector<cv::Point2f> p1, p2;
  for (const auto& m : matches) {
    p1.push_back(k1[m.queryIdx].pt);
    p2.push_back(k2[m.trainIdx].pt);
  }
  // A homography needs at least four pairs; RANSAC leaves out the pairs that miss the common
  // motion by more than 3 px.
  cv::Mat hom = p1.size() >= 4 ? cv::findHomography(p1, p2, cv::RANSAC, 3.0) : cv::Mat();
  // The third column of the matrix holds the translation, x then y. The empty test comes first, as
  // there is no element to read without a result.
  Check(!hom.empty() && std::abs(hom.at<double>(0, 2) - 12) < 1.5 && std::abs(hom.at<double>(1, 2) - 7) < 1.5,
        "opencv: the homography recovers the shift");

  std::vector<cv::Point2f> next;
  std::vector<unsigned char> status;
  std::vector<float> error;
  std::vector<cv::Point2f> corners;
  cv::goodFeaturesToTrack(board, corners, 50, 0.01, 10);
  if (!corners.empty()) cv::calcOpticalFlowPyrLK(board, shifted, corners, next, status, error);
  Check(!next.empty(), "opencv: optical flow tracks corners");

  bool caught = false;
  try {
    // The inner sizes, 2 and 3, do not agree, so the product throws whatever the matrices hold.
    // Emscripten catches C++ exceptions only in builds that enable it.
    cv::Mat a(2, 2, CV_32F), b(3, 3, CV_32F);
    cv::Mat c = a * b;
  } catch (const cv::Exception&) {
    caught = true;
  }
  Check(caught, "opencv: its exceptions reach our catch");
}

void Sdl() {
  SDL_version v;
  SDL_GetVersion(&v);
  // The version comes from the linked library, not from the headers.
  Check(v.major == 2, "sdl2: links");
#ifdef __EMSCRIPTEN__
  // Without a document there is no canvas to draw on, as under Node.js, so the check ends here.
  if (!EM_ASM_INT({ return typeof document !== 'undefined'; })) return;
#endif
  Check(SDL_Init(SDL_INIT_VIDEO) == 0, "sdl2: video starts");
  // Emscripten gives an OpenGL ES 3 context as WebGL 2. The attributes must be set before the
  // window is created.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_Window* window = SDL_CreateWindow("smoke", 0, 0, 320, 240, SDL_WINDOW_OPENGL);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  Check(gl != nullptr, "sdl2: a WebGL 2 context");
  if (gl) SDL_GL_DeleteContext(gl);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace

int main() {
  Physics();
  Png();
  Ui();
  Vision();
  Sdl();
  // With no failures the format has no conversion, and printf ignores the extra argument.
  std::printf(failures == 0 ? "smoke ok\n" : "smoke: %d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
