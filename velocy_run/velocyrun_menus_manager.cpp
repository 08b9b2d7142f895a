/*
 * Turns race, endless and menu signals into showing and hiding menu objects and into filling or
 * clearing the board's labels. Listeners switch an object at once when nothing has to play out,
 * and start a sequence when an "Out" animation or a delay must pass first. Sequences run side by
 * side and are not ended by one another; the return to the menu stops them all, then starts its
 * own. Scene objects, labels and animators are tested for null before use, so one left unset is
 * skipped.
 */
#include "velocy_run/velocyrun_menus_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/text/rich_text_label.h"
#include "shell/game_events.h"
#include "velocy_run/seconds_text.h"
#include "velocy_run/velocyraptor.h"

namespace woolisaurs {

namespace {
void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
bool IsShown(const engine::GameObject* object) { return object && object->activeSelf(); }
}  // namespace

void VelocyrunMenusManager::Start() {
  if (endRaceMenu) endRaceMenuAnim = endRaceMenu->GetComponent<engine::Animator>();
  if (startGameMenu) startRaceMenuAnim = startGameMenu->GetComponent<engine::Animator>();
}

void VelocyrunMenusManager::OnEnable() {
  Listen(events::RaceManager::OnVelocyraptorFInishEvent, &VelocyrunMenusManager::OnVelocyraptorFinishRaceListener);
  Listen(events::RaceManager::OnRaceEndEvent, &VelocyrunMenusManager::OnRaceEndListener);
  Listen(events::RaceManager::OnRaceSettedEvent, &VelocyrunMenusManager::OnRaceSettedListener);
  Listen(events::VelocyRunManager::OnNextRacePressedEvent, &VelocyrunMenusManager::OnNextRacePressedListener);
  Listen(events::Manager::OnGameStartedEvent, &VelocyrunMenusManager::OnRaceGameStartedListener);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameEnd, &VelocyrunMenusManager::OnEndlessGameEnd);
  Listen(events::VelocyRunEndlessManager::OnEndlessGameReseted, &VelocyrunMenusManager::OnEndlessGameReseted);
  Listen(events::VelocyRunManager::OnBackToMenuPressedEvent, &VelocyrunMenusManager::OnBackToMenuPressedListener);
  // Hidden before ResetMenus, which then finds it off and plays no "Out" on a menu that nobody has
  // seen.
  SetShown(endRaceMenu, false);
  ResetMenus();
  SetShown(posisionesTitle, false);
  Invoke("ShowStartGameMenu", delayToshow, [this] { ShowStartGameMenu(); });
}

void VelocyrunMenusManager::ShowStartGameMenu() { SetShown(startGameMenu, true); }

void VelocyrunMenusManager::ResetMenus() {
  // HideEndRaceMenu clears the board too, so the second sequence matters when the menu is already
  // hidden, as after a race in which it never came up.
  if (IsShown(endRaceMenu)) StartSequence(HideEndRaceMenu());
  StartSequence(ResetPositionTexts(0.0f));
}

void VelocyrunMenusManager::OnRaceGameStartedListener(GameIndex /*gameIndex*/) {
  // Either mode's start comes here: the start menu leaves for both.
  StartSequence(HideStartRaceMenu());
}

void VelocyrunMenusManager::OnRaceSettedListener(int /*raceNumber*/) {
  StartSequence(ShowPositionTitleWhitDelay(BOARD_TITLE_DELAY));
  ResetMenus();
}

void VelocyrunMenusManager::OnVelocyraptorFinishRaceListener(Velocyraptor* racer, int place, float time) {
  // Place 1 fills row 0. A place of 0 or less is turned away here, before the cast to an unsigned
  // index would make it a huge number; a place beyond the last label is dropped by the size checks
  // below.
  const int row = place - 1;
  if (row < 0) return;
  const auto index = static_cast<std::size_t>(row);
  if (index < positionsTexts.size() && positionsTexts[index]) {
    const std::string name = racer ? racer->velocyraptorName : std::string();
    positionsTexts[index]->SetText(std::to_string(place) + ". " + name);
  }
  if (index < timesTexts.size() && timesTexts[index]) timesTexts[index]->SetText(SecondsText(time, 2));
}

void VelocyrunMenusManager::OnRaceEndListener(bool playerWin, bool wasFinalRace,
                                              const std::vector<int>& /*positions*/) {
  // A win in a race that is not the last offers the next race; a loss, or the final race whatever
  // its result, offers the reset.
  const bool offerReset = !playerWin || wasFinalRace;
  SetShown(resetGameButton, offerReset);
  SetShown(nextRaceButton, !offerReset);
  if (!wasFinalRace) {
    SetShown(endRaceMenu, true);
  } else {
    // Both sequences count from now, not one after the other: the results stay for 2 s, the board
    // clears, and the menu comes up at 3 s.
    StartSequence(ResetPositionTexts(FINAL_BOARD_CLEAR_DELAY));
    StartSequence(ShowEndRaceMenu());
  }
}

void VelocyrunMenusManager::OnNextRacePressedListener() {
  StartSequence(HideEndRaceMenu());
  SetShown(posisionesTitle, false);
}

void VelocyrunMenusManager::OnEndlessGameEnd() {
  SetShown(resetGameButton, true);
  SetShown(nextRaceButton, false);
  SetShown(endRaceMenu, true);
}

void VelocyrunMenusManager::OnEndlessGameReseted() { StartSequence(HideEndRaceMenu()); }

void VelocyrunMenusManager::OnBackToMenuPressedListener() {
  // A pending board title or final end-of-race menu would otherwise appear over the start
  // menu.
  StopAllSequences();
  // Must follow StopAllSequences, which would otherwise end the hiding started here. If it cut
  // short an earlier hiding, the menu is still active, so it is hidden again from the start.
  ResetMenus();
  SetShown(posisionesTitle, false);
  Invoke("ShowStartGameMenu", delayToshow, [this] { ShowStartGameMenu(); });
}

engine::Sequence VelocyrunMenusManager::HideStartRaceMenu() {
  if (startRaceMenuAnim) startRaceMenuAnim->SetTrigger("Out");
  // The object stays active while "Out" plays; switching it off at once would cut the animation
  // short.
  co_await engine::WaitSeconds{START_MENU_OUT_SECONDS};
  SetShown(startGameMenu, false);
}

engine::Sequence VelocyrunMenusManager::HideEndRaceMenu() {
  if (endRaceMenuAnim) endRaceMenuAnim->SetTrigger("Out");
  // The board empties as the menu begins to leave, without waiting for the 1.5 s of its animation.
  StartSequence(ResetPositionTexts(0.0f));
  co_await engine::WaitSeconds{END_MENU_OUT_SECONDS};
  SetShown(endRaceMenu, false);
}

engine::Sequence VelocyrunMenusManager::ShowEndRaceMenu() {
  // A menu still up from before is taken away at once, so it does not stand there during the 3 s
  // wait.
  SetShown(endRaceMenu, false);
  co_await engine::WaitSeconds{FINAL_MENU_DELAY};
  SetShown(endRaceMenu, true);
}

engine::Sequence VelocyrunMenusManager::ResetPositionTexts(float delay) {
  co_await engine::WaitSeconds{delay};
  for (engine::RichTextLabel* label : positionsTexts) {
    if (label) label->SetText("");
  }
  for (engine::RichTextLabel* label : timesTexts) {
    if (label) label->SetText("");
  }
}

engine::Sequence VelocyrunMenusManager::ShowPositionTitleWhitDelay(float delay) {
  co_await engine::WaitSeconds{delay};
  SetShown(posisionesTitle, true);
}

}  // namespace woolisaurs
