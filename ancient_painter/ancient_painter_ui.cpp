/*
 * Runs the on-screen steps of a game: registering names, revealing the word in turn, starting to
 * paint and voting. Show methods fill and raise a panel; click handlers check the press, hide what
 * is done and pass the result to the manager, which holds the players and votes. The reveal is the
 * part sequenced here, by numPlayersRevealed, which picks whose turn it is and when the round of
 * reveals is over. ResetUI must run before another round of reveals, since nothing else here takes
 * that counter back to zero.
 */
#include "ancient_painter/ancient_painter_ui.h"

#include "ancient_painter/ancient_painter_manager.h"
#include "ancient_painter/ancient_painter_words_manager.h"
#include "ancient_painter/brush_colors.h"
#include "engine/core/game_object.h"
#include "engine/text/rich_text.h"
#include "engine/text/rich_text_label.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_input_field.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

namespace {

// Every panel here is an optional pointer, so a scene that leaves one out just skips that step.
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Off and on again, so that its appearance plays from the start.
void Restart(engine::GameObject* object) {
  SetShown(object, false);
  SetShown(object, true);
}

void SetText(engine::RichTextLabel* label, std::string text) {
  if (label) label->SetText(std::move(text));
}

}  // namespace

// Returns an empty string when nothing usable was typed, which the caller takes as a refusal.
std::string AncientPainterUI::CleanName(std::string_view typed) {
  std::string kept;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const auto byte = static_cast<unsigned char>(typed[i]);
    // Bytes above 0x7F pass this test, so the multi-byte letters of UTF-8 survive: C3 A9 is kept
    // whole.
    if (byte < 0x20 || byte == 0x7F) continue;
    // U+0080..U+009F, the second set of control characters, is C2 80..C2 9F in UTF-8.
    if (byte == 0xC2 && i + 1 < typed.size() && static_cast<unsigned char>(typed[i + 1]) <= 0x9F &&
        static_cast<unsigned char>(typed[i + 1]) >= 0x80) {
      // Skips the second byte along with the C2; left behind, it would be a stray continuation
      // byte and the name invalid UTF-8.
      ++i;
      continue;
    }
    kept.push_back(typed[i]);
  }
  // Cut after the filtering, so dropped control characters do not use up the limit.
  kept = std::string(engine::utf8::Prefix(kept, MAX_NAME_CHARACTERS));
  // Only a name made wholly of spaces is refused; " Al " keeps the spaces around it.
  if (kept.find_first_not_of(' ') == std::string::npos) return {};
  return kept;
}

std::string AncientPainterUI::Format(std::string_view format, const std::string& param) {
  return DialogueManager::FormatPhrase(format, &param);
}

std::string AncientPainterUI::ColouredName(int playerIndex) const {
  return manager ? manager->ColouredName(playerIndex) : std::string();
}

void AncientPainterUI::ColourWithPlayer(engine::RichTextLabel* label, int playerIndex) const {
  const BrushColors* colors = BrushColors::brushInstance;
  // A player without a colour in the list leaves the label in the colour it had.
  if (!label || !colors || playerIndex < 0 || playerIndex >= static_cast<int>(colors->playerColors.size())) return;
  label->SetColor(colors->playerColors[static_cast<std::size_t>(playerIndex)]);
}

void AncientPainterUI::ShowRegisterPlayerMenu() {
  SetShown(registerPlayerMenu, true);
  ColourWithPlayer(whatsYourNameText, manager ? manager->NumPlayersRegistered() : 0);
  if (textField) {
    textField->SetCharacterLimit(MAX_NAME_CHARACTERS);
    textField->SetText(std::string());
    // Ready for the player's typing: on a phone the keyboard comes up, on the desktop the
    // next name is typed straight after the last one's Enter.
    textField->Focus();
  }
}

void AncientPainterUI::OnRegisterPlayerNameClick() {
  if (!textField || !manager) return;
  const std::string name = CleanName(textField->text());
  if (name.empty()) return;
  // An empty name has returned by now, leaving the panel up for another try.
  SetShown(registerPlayerMenu, false);
  // Read before RegisterPlayer, so the flash takes the same player index that coloured the prompt.
  ColourWithPlayer(playerRegisteredText, manager->NumPlayersRegistered());
  if (playerRegisteredText) Restart(playerRegisteredText->gameObject());
  manager->RegisterPlayer(name);
}

void AncientPainterUI::ShowRevealWordMenu() {
  SetShown(revealWordScreen, false);
  // The count of players already revealed doubles as the index of the next one: after two reveals,
  // player 2 is named.
  SetText(passTheDeviceMessageText, Format(passTheDeviceMessage, ColouredName(numPlayersRevealed)));
  SetText(areYouText, Format(areYouMessage, ColouredName(numPlayersRevealed)));
  SetShown(revealWordMenu, true);
  SetShown(continueRevealSubMenu, false);
  SetShown(areYouRevealSubMenu, true);
}

void AncientPainterUI::OnRevealWordClick() {
  // A second press would advance the counter again and skip a player.
  if (revealWordScreen && revealWordScreen->activeSelf()) return;
  ShowRevealWordMessage();
}

void AncientPainterUI::ShowRevealWordMessage() {
  SetShown(revealWordScreen, true);
  SetShown(areYouRevealSubMenu, false);
  SetShown(continueRevealSubMenu, true);
  const bool isImpostor = manager && numPlayersRevealed == manager->Impostor();
  if (isImpostor) {
    if (revealImpostorText) revealImpostorText->gameObject()->SetActive(true);
    if (revealWordText) revealWordText->gameObject()->SetActive(false);
  } else {
    // The label reads markup, so the word is escaped to appear literally.
    const std::string word = wordsManager ? engine::EscapeRichText(wordsManager->activeWord) : std::string();
    SetText(revealWordText, Format(revealWordMessage, word));
    if (revealWordText) revealWordText->gameObject()->SetActive(true);
    if (revealImpostorText) revealImpostorText->gameObject()->SetActive(false);
  }
  // Advanced only after the impostor test, which needs the current player's index. With three
  // players the reveals run at 0, 1 and 2 and leave 3, which the pass-on button matches against
  // NumOfPlayers to end the round.
  numPlayersRevealed += 1;
}

void AncientPainterUI::OnRevelWordToNextPlayerClick() {
  if (!manager) return;
  // Pressed before the reveal button, the pass-on would hand the device on unseen.
  if (!revealWordScreen || !revealWordScreen->activeSelf()) return;
  if (numPlayersRevealed != manager->NumOfPlayers()) {
    ShowRevealWordMenu();
  } else {
    SetShown(revealWordMenu, false);
    ShowStartToPaintMenu();
  }
}

void AncientPainterUI::ShowStartToPaintMenu() {
  // Painting opens with player 0, whoever saw the word last.
  SetText(startToPaintText, Format(startToPaintMessage, ColouredName(0)));
  SetText(areYouPainterText, Format(areYouMessage, ColouredName(0)));
  SetShown(startToPaintMenu, true);
}

void AncientPainterUI::OnStartToPaintClick() {
  SetShown(startToPaintMenu, false);
  if (manager) manager->StartToPaint();
}

void AncientPainterUI::ShowHaveNotDrawAlert() { Restart(haveNotDrawWarning); }

void AncientPainterUI::ShowVotationMenu() {
  const int voter = manager ? manager->NumPlayersVotes() : 0;
  const int players = manager ? manager->NumOfPlayers() : 0;
  for (std::size_t i = 0; i < voteButtons.size(); ++i) {
    const int player = static_cast<int>(i);
    // Button i stands for player i, so buttons are hidden rather than closed up. With four players
    // and voter 1, buttons 0, 2 and 3 show.
    if (player >= players || player == voter) {
      SetShown(voteButtons[i], false);
      continue;
    }
    if (i < playerVoteNamesTexts.size()) SetText(playerVoteNamesTexts[i], ColouredName(player));
    SetShown(voteButtons[i], true);
  }
  SetShown(votationMenu, true);
  SetText(playerVoteTitleText, Format(turnToVoteMessage, ColouredName(voter)));
}

void AncientPainterUI::OnVoteClick(int vote) {
  if (!manager) return;
  // A press the panel should not have offered (a hidden button, oneself) leaves the
  // panel up for a real choice; hiding it would leave the vote with no way on.
  if (vote < 0 || vote >= manager->NumOfPlayers() || vote == manager->NumPlayersVotes()) return;
  // Hidden before the vote is stored, so a panel raised again during StoreVote stays up.
  SetShown(votationMenu, false);
  manager->StoreVote(vote);
}

void AncientPainterUI::ResetUI() {
  // Otherwise the next game's first reveal would name the player at the old count.
  numPlayersRevealed = 0;
  SetShown(haveNotDrawWarning, false);
  if (playerRegisteredText) playerRegisteredText->gameObject()->SetActive(false);
  for (engine::GameObject* panel :
       {registerPlayerMenu, revealWordMenu, revealWordScreen, startToPaintMenu, votationMenu, haveNotDrawWarning}) {
    SetShown(panel, false);
  }
}

}  // namespace woolisaurs
