/*
 * Drives a session as a state machine moved on by button presses and by calls from the screens.
 * Registration fills the names, StartGame deals the word and the impostor, NextPlayerTurn walks
 * the players through the painting turns, and StoreVote collects votes until EndSession works out
 * the result. The counters double as player indices, so they must be reset together with the lists
 * they index. The helper components are optional: each is tested for null before use.
 */
#include "ancient_painter/ancient_painter_manager.h"

#include <algorithm>

#include "ancient_painter/ancient_painter_menus_manager.h"
#include "ancient_painter/ancient_painter_paint_manager.h"
#include "ancient_painter/ancient_painter_ui.h"
#include "ancient_painter/ancient_painter_words_manager.h"
#include "ancient_painter/brush_colors.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/line_renderer.h"
#include "engine/text/rich_text.h"
#include "shell/dialogue_manager.h"

namespace woolisaurs {

// An index outside the registered players gives an empty string, as happens once EndGame has
// cleared the names. Without a colour palette the name is still escaped, so that typed markup is
// shown as text.
std::string AncientPainterManager::ColouredName(int playerIndex) const {
  if (playerIndex < 0 || playerIndex >= static_cast<int>(playersNames.size())) return {};
  const std::string& name = playersNames[static_cast<std::size_t>(playerIndex)];
  if (!BrushColors::brushInstance) return engine::EscapeRichText(name);
  return BrushColors::brushInstance->GetColorFormatedText(playerIndex, name);
}

void AncientPainterManager::OpenGame() {
  gameObject()->SetActive(true);
  if (menusManager) menusManager->ShowNumPlayersMenu();
  // Stays hidden until the number of players is chosen.
  if (rock) rock->SetActive(false);
  DialogueManager::SetDialogueText(dialogueOnOpen);
}

void AncientPainterManager::OnButtonTouched(ButtonID buttonID) {
  switch (buttonID) {
    case ButtonID::NumPlayers3:
    case ButtonID::NumPlayers4:
    case ButtonID::NumPlayers5:
      // Set before SetPlayersInfo, which sizes both player lists from it.
      numOfPlayers = buttonID == ButtonID::NumPlayers3 ? 3 : buttonID == ButtonID::NumPlayers4 ? 4 : 5;
      SetPlayersInfo();
      if (rock) rock->SetActive(true);
      break;
    case ButtonID::ResetGame:
      ResetGame();
      break;
    case ButtonID::StartGame:
      StartGame();
      break;
    case ButtonID::Vote:
      StartVotation();
      break;
    case ButtonID::Delete:
      // Clears only the active player's stroke of the current turn; earlier strokes stay.
      if (startedToPaint && paintManager) paintManager->ErasePaint();
      break;
    case ButtonID::NextPlayer:
      if (!startedToPaint) break;
      // A missing paint manager or stroke counts as nothing drawn, so the turn does not pass on.
      if (const engine::LineRenderer* brush = paintManager ? paintManager->ActiveBrush() : nullptr;
          !brush || brush->positionCount() == 0) {
        if (uiManager) uiManager->ShowHaveNotDrawAlert();
      } else {
        NextPlayerTurn();
      }
      break;
    default:
      break;
  }
}

void AncientPainterManager::SetPlayersInfo() {
  // Both lists get their full size now, so registration and voting can write by index. With four
  // players there are four empty names and four zero tallies.
  playersNames.assign(static_cast<std::size_t>(numOfPlayers), std::string());
  playerVotes.assign(static_cast<std::size_t>(numOfPlayers), 0);
  numPlayersRegistered = 0;
  if (menusManager) menusManager->HideNumPlayersMenu();
  if (uiManager) uiManager->ShowRegisterPlayerMenu();
}

// Names fill the list in the order entered. With three players the first two calls ask for another
// name and the third starts the game; the counter must rise before StartGame, which refuses to run
// while names are missing.
void AncientPainterManager::RegisterPlayer(const std::string& playerName) {
  if (numPlayersRegistered >= numOfPlayers) return;
  playersNames[static_cast<std::size_t>(numPlayersRegistered)] = playerName;
  numPlayersRegistered += 1;
  if (numPlayersRegistered < numOfPlayers) {
    if (uiManager) uiManager->ShowRegisterPlayerMenu();
    return;
  }
  allPlayerRegistered = true;
  StartGame();
}

void AncientPainterManager::ChooseRandomImpostor() { impostor = engine::Random::Range(0, numOfPlayers); }

void AncientPainterManager::StartGame() {
  // Only with every player named: a start before that would deal roles to empty names.
  if (numOfPlayers == 0 || numPlayersRegistered < numOfPlayers) return;
  // Word, impostor and strokes are settled before the reveal screen opens.
  if (wordManager) wordManager->PickRandomWord();
  ChooseRandomImpostor();
  if (paintManager) paintManager->CreateBrushes();
  if (uiManager) uiManager->ShowRevealWordMenu();
  Manager::StartGame();
}

void AncientPainterManager::SayTurnToPaint() {
  DialogueManager::SetDialogueText(dialogueOnTurnToPaint, RichTextParam{ColouredName(activePlayerIndex)});
}

void AncientPainterManager::StartToPaint() {
  startedToPaint = true;
  activePlayerIndex = 0;
  if (menusManager) menusManager->ShowPaintOptionsMenu();
  SayTurnToPaint();
}

// With three players the index runs 0, 1, 2, then reaches 3 and wraps to 0 for turn 2. The next
// time it reaches 3 the turn number equals TOTAL_NUM_OF_TURNS and painting ends.
void AncientPainterManager::NextPlayerTurn() {
  activePlayerIndex += 1;
  if (activePlayerIndex == numOfPlayers) {
    if (turnNumber == TOTAL_NUM_OF_TURNS) {
      // The index is left one past the last player, so this flag must drop: it keeps Delete and
      // NextPlayer from acting on that index.
      startedToPaint = false;
      if (menusManager) {
        menusManager->HidePaintOptionsMenu();
        menusManager->ShowStartVotationMenu();
      }
      DialogueManager::SetDialogueText(dialogueOnVotationPhase);
      return;
    }
    activePlayerIndex = 0;
    turnNumber += 1;
  }
  SayTurnToPaint();
}

void AncientPainterManager::StartVotation() {
  // Zero also makes player 0 the first voter, so it is set before the vote screen opens. The
  // tallies are not cleared here; SetPlayersInfo and ResetGame do that.
  numPlayersVotes = 0;
  if (uiManager) uiManager->ShowVotationMenu();
  if (menusManager) menusManager->HideStartVotationMenu();
}

// numPlayersVotes is the voter's own index until it is raised below, which is why a vote equal to
// it is a vote for oneself.
void AncientPainterManager::StoreVote(int vote) {
  // The vote panel offers neither of these; a stray call must not corrupt the tally.
  if (numPlayersVotes >= numOfPlayers || vote < 0 || vote >= numOfPlayers || vote == numPlayersVotes) return;
  playerVotes[static_cast<std::size_t>(vote)] += 1;
  numPlayersVotes += 1;
  if (numPlayersVotes == numOfPlayers) {
    EndSession();
  } else if (uiManager) {
    uiManager->ShowVotationMenu();
  }
}

// Tallies {1, 2, 0} give player 1 and no tie. Tallies {1, 1, 1} give player 0, the first of the
// highest, but three share the top count, so tie is set. Both results are written anew each time,
// so ResetGame need not clear them.
void AncientPainterManager::CalculateResult() {
  const auto highest = std::max_element(playerVotes.begin(), playerVotes.end());
  if (highest == playerVotes.end()) return;
  votedPlayer = static_cast<int>(highest - playerVotes.begin());
  tie = std::count(playerVotes.begin(), playerVotes.end(), *highest) >= 2;
}

void AncientPainterManager::EndSession() {
  CalculateResult();
  const std::string votedText = tie ? std::string(TIE_TEXT) : ColouredName(votedPlayer);
  const std::string impostorText = ColouredName(impostor);
  if (menusManager) {
    // The board's labels read rich text, so the word is escaped to keep its characters from being
    // taken as markup.
    menusManager->ShowEndSessionMenu(votedText, impostorText,
                                     wordManager ? engine::EscapeRichText(wordManager->activeWord) : std::string());
  }
  // A tie loses even when the impostor is among the most voted.
  DialogueManager::SetDialogueText(!tie && votedPlayer == impostor ? dialogueOnWin : dialogueOnLost);
}

// Keeps the names and the number of players, so StartGame can go straight to the reveal phase.
void AncientPainterManager::ResetGame() {
  impostor = 0;
  activePlayerIndex = 0;
  turnNumber = 1;
  startedToPaint = false;
  std::fill(playerVotes.begin(), playerVotes.end(), 0);
  // A play again pressed mid-vote would otherwise carry the count into the next vote.
  numPlayersVotes = 0;
  if (uiManager) uiManager->ResetUI();
  if (menusManager) menusManager->ResetMenus();
  if (paintManager) paintManager->ResetBrushes();
  StartGame();
}

void AncientPainterManager::EndGame() {
  // Unlike ResetGame, this forgets the players too, so the next opening begins with choosing their
  // number.
  playersNames.clear();
  playerVotes.clear();
  numPlayersRegistered = 0;
  numOfPlayers = 0;
  numPlayersVotes = 0;
  allPlayerRegistered = false;
  impostor = 0;
  activePlayerIndex = 0;
  turnNumber = 1;
  startedToPaint = false;
  if (uiManager) uiManager->ResetUI();
  if (menusManager) menusManager->ResetMenus();
  if (paintManager) paintManager->ResetBrushes();
  gameObject()->SetActive(false);
}

}  // namespace woolisaurs
