// The session's rules: the impostor, the turns, the tally and its ties, play again, and
// closing and reopening the activity.

#include <set>

#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

using Rules = PainterFixture;

// Each ResetGame keeps the four players and deals the roles again, giving 60 draws. If the draws
// are even, the chance of missing some player is about 4 * 0.75^60, roughly one in eight million,
// and the fixture's fixed seed makes the run repeatable.
TEST_F(Rules, TheImpostorIsAnyOfTheFourPlayersAndOnlyThem) {
  Register(4);
  std::set<int> seen;
  for (int session = 0; session < 60; ++session) {
    ASSERT_GE(manager->Impostor(), 0);
    ASSERT_LT(manager->Impostor(), 4);
    seen.insert(manager->Impostor());
    manager->OnButtonTouched(ButtonID::ResetGame);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Rules, FourPlayersPaintInOrderOverTwoTurnsAndTheGuideNamesEach) {
  StartPainting(4);
  const std::string turnPhrase = Shipped().dialogues.onTurnToPaint.phrases.at(0);
  // Builds the expected line with the same formatter and coloured name that the game uses, so the
  // test checks who is named and when, not the shipped wording.
  auto turnLine = [&](int p) {
    const std::string name = Coloured(p, PlayerName(p));
    return woolisaurs::DialogueManager::FormatPhrase(turnPhrase, &name);
  };
  std::vector<std::pair<int, int>> order;  // (turn, player) of each stroke
  for (int stroke = 0; stroke < 8; ++stroke) {
    // Noted before the stroke, because passing on moves the manager to the next player and makes
    // the guide speak again.
    order.emplace_back(manager->TurnNumber(), manager->ActivePlayerIndex());
    EXPECT_EQ(LastSaid(), turnLine(manager->ActivePlayerIndex())) << "stroke " << stroke;
    PaintAndPass();
  }
  const std::vector<std::pair<int, int>> expected{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}, {2, 2}, {2, 3}};
  EXPECT_EQ(order, expected);
  // The eighth pass, four players times two turns, ends the painting without a further button
  // press.
  EXPECT_FALSE(manager->StartedToPaint());
  EXPECT_EQ(LastSaid(), Shipped().dialogues.onVotationPhase.phrases.at(0));
  EXPECT_TRUE(Shown(menus->animVotationMenu));
  EXPECT_EQ(menus->animPaintOptionsMenu->firedTriggers().back(), "Out");
}

// Entry i of the votes is the index player i votes for. In {2, 2, 3, 2, 3} player 2 gets three
// votes and player 3 two, so 2 is voted without a tie. In {1, 0, 0, 1} players 0 and 1 get two
// each: votedPlayer is still set, to the lower index 0, so it means nothing without a look at tie.
TEST_F(Rules, TheMostVotedPlayerIsTheLowestIndexWithTheHighestCountAndASharedHighIsATie) {
  struct Case {
    std::vector<int> votes;  // in voting order, player 0 first
    std::vector<int> tally;
    int voted;
    bool tie;
  };
  const Case cases[] = {
      {{1, 0, 0}, {2, 1, 0}, 0, false},
      {{1, 2, 0}, {1, 1, 1}, 0, true},
      {{2, 2, 3, 2, 3}, {0, 0, 3, 2, 0}, 2, false},
      {{2, 2, 1, 0}, {1, 1, 2, 0}, 2, false},
      {{1, 0, 0, 1}, {2, 2, 0, 0}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.votes));
    // One vote per player, so the length of the list sets the number of players. It must be 3 to
    // 5, since Choose treats anything other than 3 or 4 as 5.
    const int players = static_cast<int>(c.votes.size());
    manager->EndGame();
    StartVoting(players);
    for (int v : c.votes) ui->OnVoteClick(v);
    EXPECT_EQ(manager->playerVotes, c.tally);
    EXPECT_EQ(manager->votedPlayer, c.voted);
    EXPECT_EQ(manager->tie, c.tie);
    EXPECT_EQ(menus->votedPlayerText->text(), c.tie ? std::string("Empate") : Coloured(c.voted, PlayerName(c.voted)));
  }
}

TEST_F(Rules, TheImpostorIsCaughtOnlyWhenVotedWithoutATie) {
  struct Case {
    int impostor;
    std::initializer_list<int> votes;
    bool caught;
  };
  // The last case is the one that needs the tie flag: with one vote each, votedPlayer is 0, the
  // same as the impostor, and comparing the indices alone would call the impostor caught.
  const Case cases[] = {
      {0, {1, 0, 0}, true},   // player 0 has the most votes
      {1, {1, 0, 0}, false},  // another player has them
      {0, {1, 2, 0}, false},  // a three-way tie, player 0 first among them
  };
  const auto& d = Shipped().dialogues;
  for (const Case& c : cases) {
    manager->EndGame();
    StartVoting(3);
    // After StartVoting, because starting a session draws an impostor and would overwrite this
    // one; before the votes, because the last of them settles the result.
    manager->SetImpostor(c.impostor);
    Vote(c.votes);
    EXPECT_EQ(LastSaid(), (c.caught ? d.onWin : d.onLost).phrases.at(0)) << c.impostor;
    EXPECT_EQ(menus->impostorNameText->text(), Coloured(c.impostor, PlayerName(c.impostor)));
    EXPECT_EQ(menus->wordRevealText->text(), words->activeWord);
  }
}

TEST_F(Rules, ButtonsOutsideTheirPhaseDoNothing) {
  manager->OpenGame();
  // None of these belongs to the choice of players: two are counts below the minimum of three, the
  // others act in later phases or outside this activity.
  for (ButtonID id : {ButtonID::NumPlayers1, ButtonID::NumPlayers2, ButtonID::Delete, ButtonID::NextPlayer,
                      ButtonID::StartGame, ButtonID::MenuGame1}) {
    manager->OnButtonTouched(id);
  }
  EXPECT_EQ(manager->NumOfPlayers(), 0);
  EXPECT_FALSE(Shown(ui->registerPlayerMenu));
  EXPECT_TRUE(Shown(menus->animNumPlayersMenu));
  EXPECT_TRUE(words->usedWords.empty()) << "a start before the names dealt the roles";
  EXPECT_FALSE(rock->activeSelf());

  // Registered and revealing, not yet painting: the painting buttons still do nothing.
  Register(3);
  // Called directly, the paint manager adds the point even during the reveal. That gives Delete
  // something to erase and NextPlayer a stroke that isn't empty, so if either button acted now,
  // the checks below would notice.
  paint->Paint(Vec3(2.0f, 0.0f, 0.0f));
  manager->OnButtonTouched(ButtonID::NextPlayer);
  manager->OnButtonTouched(ButtonID::Delete);
  EXPECT_EQ(manager->ActivePlayerIndex(), 0);
  EXPECT_EQ(paint->ActiveBrush()->positionCount(), 1);
  EXPECT_FALSE(Shown(ui->haveNotDrawWarning));
}

TEST_F(Rules, AnEmptyStrokeKeepsTheTurnAndShowsTheWarningAfresh) {
  StartPainting(3);
  int appearances = 0;
  // The warning's object comes alive once per press: its appearance plays anew.
  ui->haveNotDrawWarning->AddComponent<testing_support::OnEnableCall>([&] { ++appearances; });
  manager->OnButtonTouched(ButtonID::NextPlayer);
  manager->OnButtonTouched(ButtonID::NextPlayer);
  // The second press must switch the warning off and on again. Activating an object that is
  // already active doesn't enable it anew, and the count would stay at 1.
  EXPECT_EQ(appearances, 2);
  EXPECT_EQ(manager->ActivePlayerIndex(), 0);
  PaintAndPass();
  EXPECT_EQ(manager->ActivePlayerIndex(), 1);
}

TEST_F(Rules, PlayAgainKeepsThePlayersAndStartsAFreshRevealWithEmptyStrokes) {
  StartVoting(3, {"Ana", "Beto", "Cris"});
  Vote({1, 0, 0});
  // Copied now, because the reset replaces activeWord with the new session's word.
  const std::string firstWord = words->activeWord;
  ASSERT_TRUE(Shown(menus->animEndSessionMenu));

  manager->OnButtonTouched(ButtonID::ResetGame);
  EXPECT_EQ(manager->PlayersNames(), (std::vector<std::string>{"Ana", "Beto", "Cris"}));
  EXPECT_EQ(manager->playerVotes, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(manager->TurnNumber(), 1);
  EXPECT_EQ(manager->ActivePlayerIndex(), 0);
  EXPECT_FALSE(manager->StartedToPaint());
  EXPECT_NE(words->activeWord, firstWord);
  for (auto* stroke : paint->brushesFirstTurn) EXPECT_EQ(stroke->positionCount(), 0);
  for (auto* stroke : paint->brushesSecondTurn) EXPECT_EQ(stroke->positionCount(), 0);
  EXPECT_FALSE(Shown(menus->animEndSessionMenu));
  EXPECT_TRUE(Shown(ui->revealWordMenu));
  EXPECT_EQ(ui->numPlayersRevealed, 0);
  EXPECT_EQ(ui->passTheDeviceMessageText->text(),
            woolisaurs::AncientPainterUI::Format(Shipped().ui.passTheDeviceMessage, Coloured(0, "Ana")));

  // The second session plays through like the first.
  RevealAll();
  ui->OnStartToPaintClick();
  // Three players times two turns; the vote button is pressed only after the last of the six
  // strokes.
  for (int i = 0; i < 6; ++i) PaintAndPass();
  manager->OnButtonTouched(ButtonID::Vote);
  Vote({2, 2, 1});
  // Shows that the tally started from zero: the first session ended at {2, 1, 0}, and adding these
  // votes to it would give {2, 2, 2}.
  EXPECT_EQ(manager->playerVotes, (std::vector<int>{0, 1, 2}));
}

// Leaves while the painting flag is set and strokes hold points, then checks that neither outlives
// the session. The flag is looked at again after the names are typed, and turns true only with the
// start-to-paint button.
TEST_F(Rules, LeavingMidPaintingAndReopeningStartsAgainAtChoosingPlayers) {
  StartPainting(4);
  PaintAndPass();
  manager->EndGame();
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(manager->StartedToPaint());
  EXPECT_TRUE(manager->PlayersNames().empty());

  root->SetActive(true);  // the session switches the root on before opening
  manager->OpenGame();
  EXPECT_TRUE(Shown(menus->animNumPlayersMenu));
  EXPECT_FALSE(rock->activeSelf());
  for (auto* stroke : paint->brushesFirstTurn) EXPECT_FALSE(Shown(stroke->gameObject()));
  EXPECT_FALSE(Shown(menus->animPaintOptionsMenu));
  EXPECT_FALSE(manager->StartedToPaint()) << "touches on the rock would paint";

  manager->OnButtonTouched(ButtonID::NumPlayers3);
  Type("A");
  Type("B");
  Type("C");
  EXPECT_FALSE(manager->StartedToPaint());
  RevealAll();
  ui->OnStartToPaintClick();
  EXPECT_TRUE(manager->StartedToPaint());
}

TEST_F(Rules, EveryStartRaisesTheGameStartedEventWithItsIndex) {
  std::vector<woolisaurs::GameIndex> started;
  struct Listener : engine::Component {
    std::vector<woolisaurs::GameIndex>* out = nullptr;
    void OnEnable() override { Listen(woolisaurs::events::Manager::OnGameStartedEvent, &Listener::On); }
    void On(woolisaurs::GameIndex i) { out->push_back(i); }
  };
  auto* l = scene.CreateObject("Listener")->AddComponent<Listener>();
  // Must be set before a session starts, since On writes through the pointer without checking it.
  l->out = &started;
  // The event comes when the last name starts the session, well before any painting, and ResetGame
  // raises it again. Exactly two entries also show that opening the activity and choosing the
  // number of players raise none.
  Register(3);
  manager->OnButtonTouched(ButtonID::ResetGame);
  EXPECT_EQ(started, (std::vector<woolisaurs::GameIndex>{woolisaurs::GameIndex::AncientPainter,
                                                         woolisaurs::GameIndex::AncientPainter}));
}

}  // namespace
}  // namespace ancient_painter_test
