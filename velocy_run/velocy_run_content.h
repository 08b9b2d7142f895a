#pragma once
// Everything VelocyRun takes from assets/velocy_run.json: the series' titles and waits,
// the countdown, the staging, the menus' texts, the racers' tuning, the computer raptors'
// difficulty, names and palette, the T-Rex and the circuit's layout, read and checked
// whole before the scene is built. Every object of the file must hold exactly the keys
// read here: a missing key and an unknown one (a typo that would otherwise leave a value
// at its default) are both errors naming the file and the key.
//
// Layout values are in track units: the circuit is built in its own frame (origin at the
// image target's centre, Y up, +Z away from the player) scaled by `track.scale` metres per
// unit, and every speed of the racers is in track units per second.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "shell/content.h"
#include "shell/dialogue.h"
#include "velocy_run/velocyraptor_ia_data.h"

namespace woolisaurs {

inline constexpr const char* kVelocyRunContentFile = "velocy_run.json";

struct VelocyRunContent {
  struct {
    float timeToStartCountDown = 1.0f;
    std::string raceNumberTitle, raceSemifinalTitle, raceFinalTitle;
    // What the guide says as the player's raptor crosses the line, at index place - 1, and
    // on winning the final; "{0}" is the player's time in seconds.
    std::vector<Dialogue> dialoguesOnPlace;
    Dialogue dialogueOnChampion;
  } series;
  struct {
    // The survival clock reads clockBefore, the seconds with one decimal, clockAfter (the
    // content's "clockText" split at its one "{0}").
    std::string clockBefore, clockAfter;
    Dialogue dialogueOnCaught;  // "{0}": the seconds survived
  } endless;
  struct {
    int secondsToCount = 3;
    std::string goText;  // the start signal
  } countDown;
  struct {
    float moveTime = 1.0f;
    engine::Vec3 hideDelta{0.0f, 0.5f, 0.0f};
  } staging;
  struct {
    float delayToshow = 2.0f;
    std::string startLabel, alternativeModeLabel, resetLabel, nextRaceLabel, backLabel, boardTitle;
    std::string leftButton, rightButton;  // the run buttons on screen
  } menus;
  struct {
    std::string velocyraptorName;
    std::string marker;  // over the player's raptor on the track
    engine::Color color;
    float clicksPerSecondDivisor = 5.0f, clicksPerSecondDivisorEndless = 5.0f;
    float desacelerationMultiplier = 2.0f;
  } player;
  struct {
    std::vector<float> acelerationTime;  // one per computer raptor
    float variationRange = 0.05f;
    float desacelerationMultiplier = 2.0f;
    std::vector<engine::Color> sceneColors;  // before the first colours are dealt
    std::vector<VelocyraptorIAData> DifficultyDatas;
    std::vector<std::string> names;
    std::vector<engine::Color> velocyraptorsMaterialsData;  // the palette
  } computerRaptors;
  struct {
    float maxVelocity = 3.0f, minVelocity = 1.0f, velocityVariation = 0.001f, acelerationTime = 1.0f;
    float behind = 3.0f;  // track units between the player's endless start and the T-Rex's
  } tRex;
  struct {
    float rotationSpeed = 4.0f;  // the models' turn toward the heading, 1/s
  } followers;
  struct {
    engine::Vec3 centre{0.0f};  // the track's origin on the target, metres
    float scale = 0.02f;        // metres per track unit
    float straight = 4.0f;      // length of each straight
    float radius = 3.0f;        // radius of the inner lane's bends
    float laneWidth = 0.45f;    // between lanes; lane 0 (the player's) is the inner one
    int pointsPerLane = 16;
    float pointRadius = 0.3f;  // path points' trigger spheres
    float startBehind = 0.6f;  // start points this far before the line
    // Places of the pieces around the circuit, track units from its origin.
    engine::Vec3 menuOffset{0.0f, 0.0f, -6.5f};  // the menu row's centre
    float menuSpacing = 1.2f;
    engine::Vec3 podium{0.0f, 0.0f, 0.0f};      // the podium's centre
    engine::Vec3 startMenu{0.0f, 0.0f, -2.0f};  // the start menu's buttons
    engine::Vec3 endMenu{0.0f, 0.0f, -2.0f};    // the end-of-race menu
    engine::Vec3 board{0.0f, 2.5f, 1.5f};       // the results board
    engine::Vec3 backButton{5.5f, 0.0f, -5.0f};
  } track;
};

// Reads the whole VelocyRun content; throws content::ContentError naming file and key.
VelocyRunContent ReadVelocyRunContent(const content::Node& root);

}  // namespace woolisaurs
