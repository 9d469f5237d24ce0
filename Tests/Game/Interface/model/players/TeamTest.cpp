#include <gtest/gtest.h>

#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Team.h"
#include "scene/course/GolfBall.h"

namespace {

TEST(TeamTest, MembersEndWithANullAndTeamNumbersStartAgain) {
  CTeam::ResetTeamNumbers();
  CTeam first;
  CTeam second;
  EXPECT_EQ(first.GetTeamNumber(), 1);
  EXPECT_EQ(second.GetTeamNumber(), 2);
  CTeam::ResetTeamNumbers();
  EXPECT_EQ(CTeam().GetTeamNumber(), 1);

  HumanPlayer golfers[5];
  EXPECT_EQ(first.GetPlayers()[0], nullptr);
  for (int i = 0; i < CTeam::kMaxMembers; ++i) EXPECT_TRUE(first.AddMember(&golfers[i]));
  EXPECT_FALSE(first.AddMember(&golfers[4]));
  EXPECT_FALSE(first.AddMember(nullptr));
  EXPECT_EQ(golfers[4].GetTeam(), nullptr);
  EXPECT_EQ(first.GetNumMembers(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(first.GetPlayers()[i], &golfers[i]);
    EXPECT_EQ(golfers[i].GetTeam(), &first);
  }
  EXPECT_EQ(first.GetPlayers()[4], nullptr);
}

TEST(TeamTest, ASideScoresItsBestMemberAndWaitsForItsMembersShots) {
  CTeam side;
  HumanPlayer ann("Ann");
  AIGolfer bea("Bea");
  side.AddMember(&ann);
  side.AddMember(&bea);
  ann.SetTotalScore(3);
  bea.SetTotalScore(-1);
  ann.SetStrokesEntry(5, 4);
  bea.SetStrokesEntry(5, 6);
  bea.SetStrokesEntry(6, 3);
  EXPECT_EQ(side.TotalScore(), -1);
  EXPECT_EQ(side.GetLowestStrokes(5, true), 4);
  EXPECT_EQ(side.GetLowestStrokes(6, true), 3);  // a member without strokes there is left out
  EXPECT_EQ(side.GetLowestStrokes(6, false), 0);
  EXPECT_EQ(side.GetLowestStrokes(7, true), 0);
  EXPECT_FALSE(side.HasQuitters());

  // A best-ball side has no shot to choose; a team-shot side chooses once all have played.
  EXPECT_TRUE(side.IsShotSelected());
  side.SetChoosesShots(true);
  EXPECT_FALSE(side.IsShotSelected());
  EXPECT_TRUE(side.MembersStillToPlay());
  ann.SetFinishedTurn(true);
  EXPECT_FALSE(side.AllMembersFinished());
  side.MemberPickedUp(&bea);  // Bea's pick-up holds the choice back no longer
  EXPECT_TRUE(side.AllMembersFinished());
  EXPECT_FALSE(side.MembersStillToPlay());
  side.SetShotSelected(true);
  EXPECT_TRUE(side.IsShotSelected());
  bea.MarkQuitter(true);
  EXPECT_TRUE(side.HasQuitters());

  // The proposal: the member nearest the pin; then everyone plays from there.
  CourseData::HoleRecord record;
  record.pins[0] = APosition(1000.0f, 0.0f, 1000.0f);
  CHole hole(1, record, nullptr);
  ann.SetCurrentHole(&hole);
  bea.SetCurrentHole(&hole);
  bea.MarkQuitter(false);
  ann.SetGolfBall(new CGolfBall(&ann, false, false));
  bea.SetGolfBall(new CGolfBall(&bea, false, false));
  *ann.GetBallPosition() = Position(900.0f, 0.0f, 1000.0f);
  *bea.GetBallPosition() = Position(1000.0f, 0.0f, 960.0f);
  EXPECT_EQ(side.ProposeShotSelection(), 1);
  side.ShareBallPosition(*bea.GetBallPosition());
  EXPECT_FLOAT_EQ(ann.GetBallPosition()->z, 960.0f);

  // A side of one has nothing to choose.
  CTeam alone;
  HumanPlayer cal("Cal");
  alone.AddMember(&cal);
  alone.SetChoosesShots(true);
  EXPECT_TRUE(alone.IsShotSelected());
  EXPECT_EQ(alone.PeekShotSelection(), 0);
}

TEST(TeamTest, ShotLinesListMembersWithABallInPlayAndTheChoiceIsPeeked) {
  CTeam side;
  HumanPlayer ann("Ann");
  AIGolfer bea("Bea");
  AIGolfer cal("Cal");
  HumanPlayer dee("Dee");
  for (CPlayer* member : {static_cast<CPlayer*>(&ann), static_cast<CPlayer*>(&bea), static_cast<CPlayer*>(&cal),
                          static_cast<CPlayer*>(&dee)})
    side.AddMember(member);
  side.SetChoosesShots(true);
  CourseData::HoleRecord record;
  record.pins[0] = APosition(0.0f, 0.0f, 0.0f);
  CHole hole(1, record, nullptr);
  const float away[] = {300.0f, 200.0f, 100.0f, 50.0f};
  CPlayer* members[] = {&ann, &bea, &cal, &dee};
  for (int i = 0; i < 4; ++i) {
    members[i]->SetCurrentHole(&hole);
    *members[i]->GetBallPosition() = Position(away[i], 0.0f, 0.0f);
  }
  // Ann has no ball and Dee quit: the lines are Bea's and Cal's.
  bea.SetGolfBall(new CGolfBall(&bea, false, false));
  cal.SetGolfBall(new CGolfBall(&cal, false, false));
  dee.SetGolfBall(new CGolfBall(&dee, false, false));
  dee.MarkQuitter(true);
  EXPECT_EQ(side.GetNumShotLines(), 2);
  EXPECT_EQ(side.GetMemberOnLine(0), &bea);
  EXPECT_EQ(side.GetMemberOnLine(1), &cal);
  EXPECT_EQ(side.GetMemberOnLine(2), nullptr);
  EXPECT_EQ(side.GetMemberOnLine(-1), nullptr);
  EXPECT_EQ(side.GetShotLine(&ann), -1);
  EXPECT_EQ(side.GetShotLine(&cal), 1);
  // Dee's ball lies nearest, but Dee is not on a line.
  EXPECT_EQ(side.ProposeShotSelection(), 1);
  EXPECT_EQ(side.PeekShotSelection(), 1);
  side.SetChosenMember(&bea);
  EXPECT_EQ(side.PeekShotSelection(), 1);  // not chosen yet: still the proposal
  side.SetShotSelected(true);
  EXPECT_EQ(side.PeekShotSelection(), 0);

  // Ann chooses for the side; with her gone the computers choose by themselves.
  EXPECT_EQ(side.GetChooser(), &ann);
  EXPECT_FALSE(side.ChoosesByItself());
  ann.MarkQuitter(true);
  EXPECT_EQ(side.GetChooser(), nullptr);
  EXPECT_TRUE(side.ChoosesByItself());
}

}  // namespace
