#pragma once
// AncientPainterUI: the screen panels of Ancient Painter, which is played by passing one
// device from hand to hand: the registration of the names, the pass-the-device and reveal
// screens that show each player the word (or tell the impostor), the start-to-paint
// panel, the have-not-drawn warning and the vote panel. Every panel that names a player
// names them in their colour, exactly as typed.
//
// The five message formats take "{0}"; a name or word put into one is inserted literally.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RichTextLabel;
class UiInputField;
}  // namespace engine

namespace woolisaurs {

class AncientPainterManager;
class AncientPainterWordsManager;

class AncientPainterUI : public engine::Component {
 public:
  // Longest name kept, in characters: enough for a first name and an initial, short
  // enough that every panel and the board show it on one line.
  static constexpr int MAX_NAME_CHARACTERS = 16;

  // --- scene-configured ---
  AncientPainterManager* manager = nullptr;
  AncientPainterWordsManager* wordsManager = nullptr;
  engine::GameObject* registerPlayerMenu = nullptr;
  engine::GameObject* revealWordMenu = nullptr;
  engine::GameObject* revealWordScreen = nullptr;
  engine::GameObject* startToPaintMenu = nullptr;
  engine::GameObject* areYouRevealSubMenu = nullptr;
  engine::GameObject* continueRevealSubMenu = nullptr;
  engine::GameObject* votationMenu = nullptr;
  engine::GameObject* haveNotDrawWarning = nullptr;
  engine::RichTextLabel* passTheDeviceMessageText = nullptr;
  engine::RichTextLabel* areYouText = nullptr;
  engine::RichTextLabel* revealImpostorText = nullptr;  // its text is the impostor message
  engine::RichTextLabel* revealWordText = nullptr;
  engine::RichTextLabel* startToPaintText = nullptr;
  engine::RichTextLabel* areYouPainterText = nullptr;
  engine::RichTextLabel* playerVoteTitleText = nullptr;
  engine::RichTextLabel* playerRegisteredText = nullptr;  // flashed after each name
  engine::RichTextLabel* whatsYourNameText = nullptr;
  std::vector<engine::RichTextLabel*> playerVoteNamesTexts;  // label of vote button i
  std::vector<engine::GameObject*> voteButtons;              // button i votes for player i; at least five
  std::string passTheDeviceMessage;                          // "{0}": the player to hand the device to
  std::string areYouMessage;                                 // "{0}": the player asked
  std::string revealWordMessage;                             // "{0}": the word
  std::string startToPaintMessage;                           // "{0}": player 0
  std::string turnToVoteMessage;                             // "{0}": the voting player
  engine::UiInputField* textField = nullptr;

  // Players who opened the reveal screen in this game.
  int numPlayersRevealed = 0;

  // Called by the rules.
  void ShowRegisterPlayerMenu();
  void ShowRevealWordMenu();
  void ShowHaveNotDrawAlert();
  void ShowStartToPaintMenu();
  void ShowVotationMenu();
  void ResetUI();

  // Bound to the panels' buttons.
  void OnRegisterPlayerNameClick();
  void OnRevealWordClick();
  void OnRevelWordToNextPlayerClick();
  void OnStartToPaintClick();
  void OnVoteClick(int vote);

  // A typed name as it is kept: control characters (line breaks, tabs, escapes) taken
  // out, cut to MAX_NAME_CHARACTERS characters. Spaces stay. Empty when nothing visible
  // is left, which the registration refuses.
  static std::string CleanName(std::string_view typed);
  // `format` with its "{0}" replaced by `param` (already rich text); "{{" and "}}" stand
  // for braces.
  static std::string Format(std::string_view format, const std::string& param);

 private:
  void ShowRevealWordMessage();
  std::string ColouredName(int playerIndex) const;
  void ColourWithPlayer(engine::RichTextLabel* label, int playerIndex) const;
};

}  // namespace woolisaurs
