#pragma once
// Everything the game shell takes from assets/shell.json, read and checked whole before
// the scene is built.

#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "shell/content.h"
#include "shell/dialogue.h"

namespace woolisaurs {

struct TutorialContent {
  std::string title;
  std::vector<std::string> pages;  // at least one
};

struct ActivityContent {
  std::string name;   // GameIndex name
  std::string title;  // shown on the activity's panel
  std::string start;  // label of the placeholder's start button ("" for none)
};

struct ShellContent {
  struct {
    std::string title, text, accept;
  } warning;
  // Every value below comes from the file: all keys are required (a dialogue's timeToHide,
  // random and permanent excepted, whose one default is Dialogue's), so the zeros here are
  // never played.
  float timeToStartGame = 0.0f;
  float timeToActiveButtons = 0.0f;
  std::array<std::string, 4> menuButtons;  // labels: Falling Rocks, Ancient Painter, VelocyRun, Museum
  Dialogue dialogueOpen;
  std::array<ActivityContent, 4> activities;  // at GameIndex value minus 1
  // What an activity that is not built yet says: its start button's label once pressed,
  // the guide's line when it opens and when its start button is pressed.
  struct {
    std::string comingSoon;
    Dialogue dialogueOnOpen, dialogueComingSoon;
  } placeholder;
  struct {
    std::string pause, pauseTitle, resume, backToMenu, tutorial;
    engine::Vec4 flashColor{0.0f};
    float flashSeconds = 0.0f;
  } ui;
  TutorialContent fallingRocksTutorial, velocyRunTutorial, ancientPainterTutorial;
  std::string continueLabel;
  struct {
    float fadeTime = 0.0f;
    float menuThemeVolume = 0, fallingRocksThemeVolume = 0, ancientPainterThemeVolume = 0,
          ancientPainterMetalThemeVolume = 0, velocyrunThemeVolume = 0, museumThemeVolume = 0;
    float changeSecondsMin = 0, changeSecondsMax = 0;
  } music;
  bool showDebugLabel = false;
};

// Reads a Dialogue: phrases, timeBetweenPhrases (seconds >= 0), timeToHide (>= 0, default
// 4), random, permanent (default false).
Dialogue ReadDialogue(const content::Node& node);
// Reads the whole shell content; throws content::ContentError naming file and field.
ShellContent ReadShellContent(const content::Node& root);

}  // namespace woolisaurs
