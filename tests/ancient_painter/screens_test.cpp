// The screens: registration, the pass-the-device chain of the reveal, the vote panel's
// buttons, presses the screens refuse, the 3D menus' leaving, and names that look like
// markup or placeholders.

#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

using Screens = PainterFixture;
using woolisaurs::AncientPainterUI;

TEST_F(Screens, EachPromptAndConfirmationIsInTheColourOfThePlayerRegistering) {
  Choose(3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Shown(ui->registerPlayerMenu));
    EXPECT_EQ(ui->whatsYourNameText->color(), colors->playerColors[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ui->textField->text(), "") << "the field is emptied for each player";
    Type("Nombre " + std::to_string(i));
    EXPECT_EQ(ui->playerRegisteredText->color(), colors->playerColors[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(Shown(ui->playerRegisteredText));
  }
  EXPECT_EQ(manager->PlayersNames(), (std::vector<std::string>{"Nombre 0", "Nombre 1", "Nombre 2"}));
  EXPECT_FALSE(Shown(ui->registerPlayerMenu));
  EXPECT_TRUE(Shown(ui->revealWordMenu));
}

TEST_F(Screens, TheRevealPassesTheDeviceInOrderAndHidesTheWordFromTheImpostor) {
  Register(4);
  manager->SetImpostor(2);
  const auto& c = Shipped().ui;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const std::string name = Coloured(k, PlayerName(k));
    EXPECT_EQ(ui->passTheDeviceMessageText->text(), AncientPainterUI::Format(c.passTheDeviceMessage, name));
    EXPECT_EQ(ui->areYouText->text(), AncientPainterUI::Format(c.areYouMessage, name));
    EXPECT_TRUE(Shown(ui->areYouRevealSubMenu));
    EXPECT_FALSE(Shown(ui->continueRevealSubMenu));
    EXPECT_FALSE(Shown(ui->revealWordScreen));

    ui->OnRevealWordClick();
    ui->OnRevealWordClick();  // a second press does not count the player twice
    EXPECT_EQ(ui->numPlayersRevealed, k + 1);
    EXPECT_TRUE(Shown(ui->continueRevealSubMenu));
    EXPECT_EQ(Shown(ui->revealImpostorText), k == 2);
    EXPECT_EQ(Shown(ui->revealWordText), k != 2);
    if (k != 2) {
      EXPECT_EQ(ui->revealWordText->text(), AncientPainterUI::Format(c.revealWordMessage, words->activeWord));
    }
    EXPECT_EQ(ui->revealImpostorText->text(), c.impostorMessage);
    ui->OnRevelWordToNextPlayerClick();
  }
  EXPECT_FALSE(Shown(ui->revealWordMenu));
  ASSERT_TRUE(Shown(ui->startToPaintMenu));
  EXPECT_EQ(ui->startToPaintText->text(), AncientPainterUI::Format(c.startToPaintMessage, Coloured(0, "P0")));
  EXPECT_EQ(ui->areYouPainterText->text(), AncientPainterUI::Format(c.areYouMessage, Coloured(0, "P0")));
  ui->OnStartToPaintClick();
  EXPECT_FALSE(Shown(ui->startToPaintMenu));
  EXPECT_TRUE(manager->StartedToPaint());
  EXPECT_TRUE(Shown(menus->animPaintOptionsMenu));
}

TEST_F(Screens, RefusedPressesLeaveThePanelAsItWas) {
  Choose(3);
  for (const char* empty : {"", "\n", "\t\x1b", "   "}) {
    Type(empty);
    EXPECT_TRUE(Shown(ui->registerPlayerMenu)) << "refused: [" << empty << "]";
    EXPECT_EQ(manager->NumPlayersRegistered(), 0);
  }
  Type("A");
  Type("B");
  Type("C");
  // Pass-on before the reveal would hand the device on unseen.
  ui->OnRevelWordToNextPlayerClick();
  EXPECT_EQ(ui->numPlayersRevealed, 0);
  EXPECT_TRUE(Shown(ui->areYouRevealSubMenu));

  RevealAll();
  ui->OnStartToPaintClick();
  for (int i = 0; i < 6; ++i) PaintAndPass();
  manager->OnButtonTouched(ButtonID::Vote);
  // Player 0 cannot vote for themselves nor for a player who is not there.
  for (int bad : {0, 3, 4, -1}) {
    ui->OnVoteClick(bad);
    EXPECT_TRUE(Shown(ui->votationMenu)) << bad;
  }
  EXPECT_EQ(manager->NumPlayersVotes(), 0);
  EXPECT_EQ(manager->playerVotes, (std::vector<int>{0, 0, 0}));
}

TEST_F(Screens, EachVoterSeesAButtonForEveryOtherPlayerOnly) {
  StartVoting(3, {"Ana", "Beto", "Cris"});
  const std::vector<std::string> names{"Ana", "Beto", "Cris"};
  for (int voter = 0; voter < 3; ++voter) {
    SCOPED_TRACE(voter);
    ASSERT_TRUE(Shown(ui->votationMenu));
    EXPECT_EQ(ui->playerVoteTitleText->text(),
              AncientPainterUI::Format(Shipped().ui.turnToVoteMessage,
                                       Coloured(voter, names[static_cast<std::size_t>(voter)])));
    for (int i = 0; i < 5; ++i) {
      const bool offered = i < 3 && i != voter;
      EXPECT_EQ(Shown(ui->voteButtons[static_cast<std::size_t>(i)]), offered) << i;
      if (offered) {
        EXPECT_EQ(ui->playerVoteNamesTexts[static_cast<std::size_t>(i)]->text(),
                  Coloured(i, names[static_cast<std::size_t>(i)]));
      }
    }
    ui->OnVoteClick(voter == 0 ? 1 : 0);
  }
  EXPECT_FALSE(Shown(ui->votationMenu));
  EXPECT_TRUE(Shown(menus->animEndSessionMenu));
}

TEST_F(Screens, AMenuLeavesOneSecondAfterOutAndPlayingAgainCancelsAPendingLeave) {
  menus->ShowNumPlayersMenu();
  menus->ShowEndSessionMenu("a", "b", "c");
  menus->HideEndSessionMenu();
  EXPECT_EQ(menus->animEndSessionMenu->firedTriggers().back(), "Out");
  RunSeconds(0.9f);
  EXPECT_TRUE(Shown(menus->animEndSessionMenu));
  RunSeconds(0.2f);
  EXPECT_FALSE(Shown(menus->animEndSessionMenu));
  EXPECT_TRUE(Shown(menus->animNumPlayersMenu)) << "only the board leaves";

  // Voting begins (the start-votation menu leaving), and play again comes before it is gone.
  StartVoting(3);
  ASSERT_TRUE(Shown(menus->animVotationMenu));
  manager->OnButtonTouched(ButtonID::ResetGame);
  for (auto* anim :
       {menus->animNumPlayersMenu, menus->animPaintOptionsMenu, menus->animVotationMenu, menus->animEndSessionMenu})
    EXPECT_FALSE(Shown(anim));
  // A shown-again menu is not hidden by the leave it interrupted.
  menus->ShowStartVotationMenu();
  RunSeconds(1.5f);
  EXPECT_TRUE(Shown(menus->animVotationMenu));
}

TEST_F(Screens, ALeavingMenuStaysWhilePaused) {
  menus->ShowPaintOptionsMenu();
  menus->HidePaintOptionsMenu();
  scene.time().timeScale = 0.0f;
  RunSeconds(2.0f);
  EXPECT_TRUE(Shown(menus->animPaintOptionsMenu));
  scene.time().timeScale = 1.0f;
  RunSeconds(1.1f);
  EXPECT_FALSE(Shown(menus->animPaintOptionsMenu));
}

TEST_F(Screens, NamesShowExactlyAsTypedEverywhere) {
  // Each within the sixteen characters a name keeps.
  const std::vector<std::string> names{"<b>Ana</b>", "{0}", "</color><i>Eva"};
  StartVoting(3, names);
  const std::string turnPhrase = Shipped().dialogues.onTurnToPaint.phrases.at(0);
  manager->SetImpostor(1);
  Vote({2, 2, 1});  // player 2 voted, no tie
  auto visible = [](const std::string& s) { return engine::VisibleText(s); };
  EXPECT_EQ(visible(menus->votedPlayerText->text()), names[2]);
  EXPECT_EQ(visible(menus->impostorNameText->text()), names[1]);
  // The name's colour is the player's, not one the name tried to set.
  const auto runs = menus->votedPlayerText->Runs();
  ASSERT_FALSE(runs.empty());
  for (const auto& run : runs) EXPECT_EQ(run.color, colors->playerColors[2]);

  // Panels and the guide: replay a session and read them as they are shown.
  manager->OnButtonTouched(ButtonID::ResetGame);
  EXPECT_EQ(visible(ui->passTheDeviceMessageText->text()),
            visible(AncientPainterUI::Format(Shipped().ui.passTheDeviceMessage, "")) + names[0]);
  RevealAll();
  ui->OnStartToPaintClick();
  PaintAndPass();
  std::string expected = turnPhrase;
  expected.replace(expected.find("{0}"), 3, names[1]);
  EXPECT_EQ(visible(LastSaid()), expected);
}

TEST_F(Screens, ANameIsKeptWithoutControlCharactersAndCutToSixteenCharacters) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"Ana", "Ana"},
      {" Ana María ", " Ana María "},                 // spaces stay
      {"Lu\nis\t", "Luis"},                           // control characters go
      {"Ana\xC2\x85", "Ana"},                         // so do the second set's (NEL)
      {"Maximiliano José Ruiz", "Maximiliano José"},  // sixteen characters, not bytes
      {"ÁÉÍÓÚÑáéíóúñüÜçÇ€", "ÁÉÍÓÚÑáéíóúñüÜçÇ"},
      {"\r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AncientPainterUI::CleanName(c.typed), c.kept) << c.typed;

  Choose(3);
  Type("Lu\nis");
  EXPECT_EQ(manager->PlayersNames()[0], "Luis");
}

}  // namespace
}  // namespace ancient_painter_test
