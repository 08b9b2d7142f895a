#include "velocy_run/velocyrun_menus_manager.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/text/rich_text_label.h"
#include "shell/button_3d.h"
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
  SetShown(endRaceMenu, false);
  // The activity may have been left with the start menu up: it comes back with the racers,
  // which are under the table until then.
  SetShown(startGameMenu, false);
  ResetMenus();
  SetShown(posisionesTitle, false);
  ScheduleStartMenu();
}

void VelocyrunMenusManager::ShowStartGameMenu() { ShowMenu(startGameMenu, startMenuLeave); }

void VelocyrunMenusManager::ScheduleStartMenu() {
  CancelInvoke(SHOW_START_MENU);
  Invoke(SHOW_START_MENU, delayToshow, [this] { ShowStartGameMenu(); });
}

void VelocyrunMenusManager::ShowMenu(engine::GameObject* menu, engine::SequenceHandle& leave) {
  if (!menu) return;
  // Its clean-up hides the menu, so the menu comes in afresh below: whole, its buttons free.
  StopSequence(leave);
  leave = {};
  menu->SetActive(true);
  Button3D::LockAll(menu, false);
}

void VelocyrunMenusManager::LeaveStartMenu() {
  if (!IsSequenceRunning(startMenuLeave)) startMenuLeave = StartSequence(HideStartRaceMenu());
}

void VelocyrunMenusManager::LeaveEndRaceMenu() {
  if (IsSequenceRunning(endMenuLeave)) {
    StartSequence(ResetPositionTexts(0.0f));
    return;
  }
  endMenuLeave = StartSequence(HideEndRaceMenu());
}

void VelocyrunMenusManager::ResetMenus() {
  if (IsShown(endRaceMenu)) LeaveEndRaceMenu();
  StartSequence(ResetPositionTexts(0.0f));
}

void VelocyrunMenusManager::OnRaceGameStartedListener(GameIndex /*gameIndex*/) {
  // Either mode's start comes here: the start menu leaves for both, and a show still
  // pending from the back button must not bring it back over the run.
  CancelInvoke(SHOW_START_MENU);
  LeaveStartMenu();
}

void VelocyrunMenusManager::OnRaceSettedListener(int /*raceNumber*/) {
  StopSequence(boardTitleHandle);
  boardTitleHandle = StartSequence(ShowPositionTitleWhitDelay(BOARD_TITLE_DELAY));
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
  const bool offerReset = !playerWin || wasFinalRace;
  SetShown(resetGameButton, offerReset);
  SetShown(nextRaceButton, !offerReset);
  if (!wasFinalRace) {
    ShowMenu(endRaceMenu, endMenuLeave);
  } else {
    StartSequence(ResetPositionTexts(FINAL_BOARD_CLEAR_DELAY));
    StopSequence(finalMenuHandle);
    finalMenuHandle = StartSequence(ShowEndRaceMenu());
  }
}

void VelocyrunMenusManager::OnNextRacePressedListener() {
  LeaveEndRaceMenu();
  SetShown(posisionesTitle, false);
}

void VelocyrunMenusManager::OnEndlessGameEnd() {
  SetShown(resetGameButton, true);
  SetShown(nextRaceButton, false);
  ShowMenu(endRaceMenu, endMenuLeave);
}

void VelocyrunMenusManager::OnEndlessGameReseted() { LeaveEndRaceMenu(); }

void VelocyrunMenusManager::OnBackToMenuPressedListener() {
  // A pending board title or final end-of-race menu would otherwise appear over the start
  // menu. The menus' own leaves go on: they end hidden.
  StopSequence(boardTitleHandle);
  StopSequence(finalMenuHandle);
  ResetMenus();
  SetShown(posisionesTitle, false);
  // Pressed in the start menu, the racers go under the table and come up again: the menu
  // goes and comes back with them, so no run starts while they are hidden.
  if (IsShown(startGameMenu)) LeaveStartMenu();
  ScheduleStartMenu();
}

engine::Sequence VelocyrunMenusManager::HideStartRaceMenu() {
  if (startRaceMenuAnim) startRaceMenuAnim->SetTrigger("Out");
  Button3D::LockAll(startGameMenu, true);
  // Hidden at the end, or at once when cut short (shown again, the activity closed).
  engine::Finally hide([this] { SetShown(startGameMenu, false); });
  co_await engine::WaitSeconds{START_MENU_OUT_SECONDS};
}

engine::Sequence VelocyrunMenusManager::HideEndRaceMenu() {
  if (endRaceMenuAnim) endRaceMenuAnim->SetTrigger("Out");
  Button3D::LockAll(endRaceMenu, true);
  engine::Finally hide([this] { SetShown(endRaceMenu, false); });
  StartSequence(ResetPositionTexts(0.0f));
  co_await engine::WaitSeconds{END_MENU_OUT_SECONDS};
}

engine::Sequence VelocyrunMenusManager::ShowEndRaceMenu() {
  StopSequence(endMenuLeave);
  endMenuLeave = {};
  SetShown(endRaceMenu, false);
  co_await engine::WaitSeconds{FINAL_MENU_DELAY};
  ShowMenu(endRaceMenu, endMenuLeave);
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
