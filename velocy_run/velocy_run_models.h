#pragma once
// VelocyRun's knitted models, assembled from primitives and registered by name in the
// engine's ModelLibrary: the raptor, the T-Rex, the podium, the track's pieces, and the
// start and finish lines.
//
// Units are metres. The runners stand on their origin and face +Z: a follower turns the
// model to its heading marker, whose +Z points at the next path point. The podium, the
// lines and the track pieces lie on their origin; the podium's fronts face -Z, the lines
// run across the track along X, the track piece runs along Z.
//
// The raptor's skin takes its MeshRenderer's colour (the colour dealt to it at run time);
// its belly, claws, eyes and stripes keep their own, so every dealt colour reads as the
// same animal. The T-Rex keeps colours of its own.

#include <string_view>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace woolisaurs::velocy_run_models {

inline constexpr std::string_view kRaptor = "vrRaptor";
inline constexpr std::string_view kTRex = "vrTRex";
inline constexpr std::string_view kPodium = "vrPodium";
inline constexpr std::string_view kTrack = "vrTrack";
inline constexpr std::string_view kStartLine = "vrStartLine";
inline constexpr std::string_view kFinishLine = "vrFinishLine";

// The raptor from snout to tail tip, and its height at the head.
inline constexpr float kRaptorLength = 0.085f;
inline constexpr float kRaptorHeight = 0.06f;
// The T-Rex is this many times the raptor's size.
inline constexpr float kTRexScale = 2.2f;

// Track width (across, X) and length of one track piece (Z); lines span the track.
inline constexpr float kTrackWidth = 0.08f;
inline constexpr float kTrackPieceLength = 0.1f;

// Podium steps, from the first place to the third: the centre of each step's top, where a
// raptor stands, relative to the podium's origin.
inline constexpr float kPodiumStepX[3] = {0.0f, -0.075f, 0.075f};
inline constexpr float kPodiumStepTop[3] = {0.045f, 0.03f, 0.018f};
// Each step's width (X) and depth (Z), in metres.
inline constexpr float kPodiumStepWidth = 0.075f;
inline constexpr float kPodiumDepth = 0.09f;

// Registers (or replaces) every model above; safe to call more than once.
void RegisterVelocyRunModels();

// Seconds of one half stride of the run at animation speed 1.
inline constexpr float kHalfStrideSeconds = 0.18f;

// The winner's celebration: each of its three hops and landings lasts this long, and a hop
// rises this many times the run's bob.
inline constexpr float kWinHopSeconds = 0.22f;
inline constexpr float kWinJumpInBobs = 8.0f;

// The run animation of a runner: an Animator on `holder` with the states "Idle", "RunUp"
// and "RunDown" (the trigger "Run" starts the stride from any state, "Stop" ends it) and
// the winner's hops ("Win" starts them, from any state; they end in "Idle"), and a
// StateTween that bobs and rocks `body`, a child of `holder` carrying the model, `bob`
// high in `holder`'s units. The stride's rate is the animator's speed, so a runner whose
// code sets the speed from its velocity strides faster as it runs faster, and freezes at 0.
// `holder` is the follower's turned model object; the tween owns only `body`'s local pose,
// so the two never fight.
engine::Animator* AddRunAnimation(engine::GameObject* holder, engine::GameObject* body, float bob);

}  // namespace woolisaurs::velocy_run_models
