// The strokes: one per player and turn, the spacing of their points in their own units,
// erasing, the strokes of absent players, and the players' colours as rich text.

#include "tests/ancient_painter/painter_fixture.h"

namespace ancient_painter_test {
namespace {

using Paint = PainterFixture;
using engine::Color;
using engine::LineRenderer;

TEST_F(Paint, EachPlayerPaintsTheirOwnStrokeOfTheTurnAndTurnOneStays) {
  StartPainting(3);
  PaintAndPass();  // player 0, turn 1
  PaintAndPass();  // player 1, turn 1
  PaintAndPass();  // player 2, turn 1
  PaintAndPass();  // player 0, turn 2
  ASSERT_EQ(manager->TurnNumber(), 2);
  ASSERT_EQ(manager->ActivePlayerIndex(), 1);
  EXPECT_EQ(paint->ActiveBrush(), paint->brushesSecondTurn[1]);
  const std::vector<Vec3> turnOne = paint->brushesFirstTurn[1]->positions();

  Scribble();
  EXPECT_EQ(paint->brushesSecondTurn[1]->positionCount(), 2);
  manager->OnButtonTouched(ButtonID::Delete);
  EXPECT_EQ(paint->brushesSecondTurn[1]->positionCount(), 0);
  EXPECT_TRUE(Shown(paint->brushesSecondTurn[1]->gameObject())) << "an erased stroke can be painted again";
  EXPECT_EQ(paint->brushesFirstTurn[1]->positions(), turnOne);
  EXPECT_TRUE(Shown(paint->brushesFirstTurn[1]->gameObject()));
  EXPECT_EQ(paint->brushesSecondTurn[0]->positionCount(), 2);
}

TEST_F(Paint, PointsCloserThanTheMinimumInTheStrokesOwnUnitsAreDropped) {
  StartPainting(3);
  const float minDelta = paint->minDeltaToPaint;
  ASSERT_GT(minDelta, 0.0f);
  // The rock is scaled by kRockScale: a world step of minDelta is half that in the
  // stroke's units, too short; a world step of 1.5 * kRockScale * minDelta is not.
  paint->Paint(Vec3(1.5f, 0.0f, 0.0f));
  paint->Paint(Vec3(1.5f + minDelta, 0.0f, 0.0f));
  EXPECT_EQ(paint->ActiveBrush()->positionCount(), 1);
  paint->Paint(Vec3(1.5f + 1.5f * kRockScale * minDelta, 0.0f, 0.0f));
  ASSERT_EQ(paint->ActiveBrush()->positionCount(), 2);
  EXPECT_NEAR(paint->ActiveBrush()->GetPosition(0).x, 0.25f, 1e-5f) << "kept in the rock's local units";

  // The next player's first point is compared with the last point of the previous stroke.
  manager->OnButtonTouched(ButtonID::NextPlayer);
  paint->Paint(Vec3(1.5f + 1.5f * kRockScale * minDelta, 0.0f, 0.0f));
  EXPECT_EQ(paint->ActiveBrush()->positionCount(), 0);
}

TEST_F(Paint, TwoDragsInOneTurnMakeOnePolyline) {
  StartPainting(3);
  paint->Paint(Vec3(1.2f, 0.0f, 0.0f));
  paint->Paint(Vec3(1.4f, 0.0f, 0.0f));
  // lifted, and put down elsewhere
  paint->Paint(Vec3(1.0f, 0.4f, 0.0f));
  EXPECT_EQ(paint->ActiveBrush()->positionCount(), 3);
}

TEST_F(Paint, OnlyThePlayersStrokesAreShownInTheirColours) {
  StartPainting(3);
  for (int i = 0; i < 5; ++i) {
    for (const auto* strokes : {&paint->brushesFirstTurn, &paint->brushesSecondTurn}) {
      const LineRenderer* stroke = (*strokes)[static_cast<std::size_t>(i)];
      EXPECT_EQ(Shown(stroke->gameObject()), i < 3) << i;
      if (i < 3) {
        EXPECT_EQ(stroke->startColor(), colors->playerColors[static_cast<std::size_t>(i)]);
        EXPECT_EQ(stroke->endColor(), colors->playerColors[static_cast<std::size_t>(i)]);
      }
    }
  }
}

TEST_F(Paint, ColouredTextWritesTheColourAsSixUppercaseDigits) {
  struct Case {
    Color colour;
    const char* digits;
  };
  const Case cases[] = {
      {Color(1.0f, 0.5f, 0.0f), "FF8000"},  // 127.5 rounds to the even 128
      {Color(0.0f, 0.0f, 1.0f), "0000FF"},        {Color(0.0f, 0.0f, 1.0f, 0.2f), "0000FF"},  // alpha is not written
      {Color(1.5f, -0.2f, 0.0627451f), "FF0010"},                                             // clamped; 16.0 stays 16
      {Color(0.2f, 0.4f, 0.6f), "336699"},
  };
  for (const Case& c : cases) {
    colors->playerColors[1] = c.colour;
    EXPECT_EQ(colors->GetColorFormatedText(1, "Ana"), std::string("<color=#") + c.digits + ">Ana</color>");
  }
}

}  // namespace
}  // namespace ancient_painter_test
