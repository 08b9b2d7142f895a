#pragma once
// AncientPainterMenusManager: the 3D menus beside the rock: the number-of-players menu
// (NumPlayers3..5), the paint-options menu (NextPlayer, Delete), the start-votation menu
// (Vote) and the end-of-session board with the word, the most-voted player and the
// impostor. Each menu is the object of its animator: switching it on plays its entrance,
// "Out" its exit, and it is switched off HIDE_SECONDS of game time after "Out".
//
// A leaving menu takes no touch (its buttons are locked from "Out" until it is shown
// again) and always ends hidden, at the end of its wait or at once when cut short.
// Showing a menu that is leaving ends the leave first, so it comes in whole.

#include <string>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class Animator;
class GameObject;
class RichTextLabel;
}  // namespace engine

namespace woolisaurs {

class AncientPainterMenusManager : public engine::Component {
 public:
  // Seconds of game time between "Out" and the menu switched off.
  static constexpr float HIDE_SECONDS = 1.0f;

  // --- scene-configured ---
  engine::Animator* animNumPlayersMenu = nullptr;
  engine::Animator* animEndSessionMenu = nullptr;
  engine::Animator* animPaintOptionsMenu = nullptr;
  engine::Animator* animVotationMenu = nullptr;
  engine::RichTextLabel* wordRevealText = nullptr;
  engine::RichTextLabel* votedPlayerText = nullptr;  // rich text: a coloured name or "Empate"
  engine::RichTextLabel* impostorNameText = nullptr;

  void ShowNumPlayersMenu();
  void ShowPaintOptionsMenu();
  void ShowStartVotationMenu();
  // All three texts are rich text the rules built (names escaped).
  void ShowEndSessionMenu(const std::string& votedPlayer, const std::string& impostor, const std::string& word);
  // Every menu off, every pending hide cancelled.
  void ResetMenus();

  void HideNumPlayersMenu();
  void HidePaintOptionsMenu();
  void HideStartVotationMenu();
  void HideEndSessionMenu();

  engine::Sequence HideNumPlayersMenuCor();
  engine::Sequence HidePaintOptionsMenuCor();
  engine::Sequence HideVotationMenuCor();
  engine::Sequence HideEndSessionCor();

 private:
  engine::Sequence HideMenu(engine::Animator* anim);
  void ShowMenu(engine::Animator* anim, engine::SequenceHandle& leave);

  engine::SequenceHandle numPlayersLeave, paintOptionsLeave, votationLeave, endSessionLeave;
};

}  // namespace woolisaurs
