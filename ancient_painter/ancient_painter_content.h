#pragma once
// Everything Ancient Painter takes from assets/ancient_painter.json: the secret words, the
// screens' formats and texts, the guide's six lines, the players' colours and the strokes'
// tuning, read and checked whole before the scene is built. Every object of the file must
// hold exactly the keys read here: a missing key and an unknown one are both errors naming
// the file and the key.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "shell/content.h"
#include "shell/dialogue.h"

namespace woolisaurs {

inline constexpr const char* kAncientPainterContentFile = "ancient_painter.json";

struct AncientPainterContent {
  // The words a session can draw; none repeated, none empty.
  std::vector<std::string> words;
  struct {
    // Each holds "{0}" once: the coloured name of a player, or the word.
    std::string passTheDeviceMessage, areYouMessage, revealWordMessage, startToPaintMessage, turnToVoteMessage;
    std::string impostorMessage;     // the impostor's reveal screen
    std::string playerRegistered;    // flashed after each name
    std::string whatsYourName;       // the registration prompt
    std::string namePlaceholder;     // the empty name field
    std::string haveNotDrawWarning;  // next player pressed on an empty stroke
    std::string confirmLabel, revealLabel, passOnLabel, startToPaintLabel;
    float noticeSeconds = 0.0f;  // how long the registered flash and the warning stay up
  } ui;
  struct {
    Dialogue onOpen, onStart, onWin, onLost, onTurnToPaint, onVotationPhase;
  } dialogues;
  struct {
    // Player i's colour at index i; five, all different.
    std::vector<engine::Color> playerColors;
    float minDeltaToPaint = 0.0f;  // the strokes' local units
    float strokeWidth = 0.0f;      // metres
    // Points each stroke has room for from the start, so painting allocates nothing.
    int strokeCapacity = 0;
    std::string sound;  // the painting sound, looping while a finger paints
  } painting;
  // Where the pieces stand, metres from the activity's root on the target.
  struct {
    engine::Vec3 rock{0.0f};  // the rock's centre
    float rockRadius = 0.0f;
    // The middle of each 3D menu: the number-of-players buttons in a row across, the
    // paint-options buttons one behind the other, the vote button and the board's
    // play-again button where the next-player button stood.
    engine::Vec3 numPlayersMenu{0.0f}, paintOptionsMenu{0.0f}, votationMenu{0.0f};
    engine::Vec3 board{0.0f};  // the end-of-session board, its rows in front of the rock
    engine::Vec3 backButton{0.0f};
  } layout;
  struct {
    std::string numPlayers3Label, numPlayers4Label, numPlayers5Label;
    std::string nextPlayerLabel, deleteLabel, voteLabel, playAgainLabel, backLabel;
    std::string wordTitle, votedTitle, impostorTitle;  // the end-of-session board
  } menus;
};

// Throws content::ContentError naming the file and the field at the first problem.
AncientPainterContent ReadAncientPainterContent(const content::Node& root);

}  // namespace woolisaurs
