/*
 * Shows and hides the menus by switching their objects on and off. Hiding runs as a sequence that
 * plays the exit, waits and then switches the object off; each menu has its own handle, so a new
 * show can cancel a hide still in progress. Cancelling also switches the menu off, so it must come
 * before the menu is switched on.
 */
#include "ancient_painter/ancient_painter_menus_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/text/rich_text_label.h"
#include "shell/button_3d.h"

namespace woolisaurs {

namespace {

engine::GameObject* MenuOf(engine::Animator* anim) { return anim ? anim->gameObject() : nullptr; }

void SetShown(engine::Animator* anim, bool shown) {
  if (engine::GameObject* menu = MenuOf(anim)) menu->SetActive(shown);
}

}  // namespace

// Stopping the leave runs its cleanup, which hides the menu; done after the menu was shown, it
// would make it vanish again.
void AncientPainterMenusManager::ShowMenu(engine::Animator* anim, engine::SequenceHandle& leave) {
  StopSequence(leave);
  leave = {};
  // Off and on again, so that the entrance plays even if the menu was already showing.
  SetShown(anim, false);
  SetShown(anim, true);
  // Undoes the lock set by HideMenu, which outlasts the hide itself.
  if (engine::GameObject* menu = MenuOf(anim)) Button3D::LockAll(menu, false);
}

void AncientPainterMenusManager::ShowNumPlayersMenu() { ShowMenu(animNumPlayersMenu, numPlayersLeave); }
void AncientPainterMenusManager::ShowPaintOptionsMenu() { ShowMenu(animPaintOptionsMenu, paintOptionsLeave); }
void AncientPainterMenusManager::ShowStartVotationMenu() { ShowMenu(animVotationMenu, votationLeave); }

void AncientPainterMenusManager::ShowEndSessionMenu(const std::string& votedPlayer, const std::string& impostor,
                                                    const std::string& word) {
  StopSequence(endSessionLeave);
  endSessionLeave = {};
  SetShown(animEndSessionMenu, false);
  // Texts change while the board is off, so it never enters with the last session's result.
  if (wordRevealText) wordRevealText->SetText(word);
  if (votedPlayerText) votedPlayerText->SetText(votedPlayer);
  if (impostorNameText) impostorNameText->SetText(impostor);
  SetShown(animEndSessionMenu, true);
  if (engine::GameObject* board = MenuOf(animEndSessionMenu)) Button3D::LockAll(board, false);
}

// Buttons of a menu caught while leaving stay locked; the next show unlocks them.
void AncientPainterMenusManager::ResetMenus() {
  for (engine::Animator* anim : {animNumPlayersMenu, animEndSessionMenu, animPaintOptionsMenu, animVotationMenu})
    SetShown(anim, false);
  StopAllSequences();
  numPlayersLeave = paintOptionsLeave = votationLeave = endSessionLeave = {};
}

void AncientPainterMenusManager::HideNumPlayersMenu() {
  // A second call during a leave does nothing. Starting another would overwrite the handle, and
  // the first sequence could then no longer be stopped through it.
  if (!IsSequenceRunning(numPlayersLeave)) numPlayersLeave = StartSequence(HideNumPlayersMenuCor());
}
void AncientPainterMenusManager::HidePaintOptionsMenu() {
  if (!IsSequenceRunning(paintOptionsLeave)) paintOptionsLeave = StartSequence(HidePaintOptionsMenuCor());
}
void AncientPainterMenusManager::HideStartVotationMenu() {
  if (!IsSequenceRunning(votationLeave)) votationLeave = StartSequence(HideVotationMenuCor());
}
void AncientPainterMenusManager::HideEndSessionMenu() {
  if (!IsSequenceRunning(endSessionLeave)) endSessionLeave = StartSequence(HideEndSessionCor());
}

engine::Sequence AncientPainterMenusManager::HideNumPlayersMenuCor() { return HideMenu(animNumPlayersMenu); }
engine::Sequence AncientPainterMenusManager::HidePaintOptionsMenuCor() { return HideMenu(animPaintOptionsMenu); }
engine::Sequence AncientPainterMenusManager::HideVotationMenuCor() { return HideMenu(animVotationMenu); }
engine::Sequence AncientPainterMenusManager::HideEndSessionCor() { return HideMenu(animEndSessionMenu); }

// Works for whichever menu it is given. Buttons are locked before the wait, so a press during the
// exit cannot trigger its action twice.
engine::Sequence AncientPainterMenusManager::HideMenu(engine::Animator* anim) {
  if (anim) anim->SetTrigger("Out");
  if (engine::GameObject* menu = MenuOf(anim)) Button3D::LockAll(menu, true);
  // Hidden at the end, or at once when cut short (shown again, reset, the activity closed).
  engine::Finally hide([anim] { SetShown(anim, false); });
  co_await engine::WaitSeconds{HIDE_SECONDS};
}

}  // namespace woolisaurs
