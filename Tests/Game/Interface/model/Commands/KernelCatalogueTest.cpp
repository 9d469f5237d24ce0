// Operations of the command classes on a booted kernel with a round in play: each answers from
// the kernel's own state, and every one that takes an index, a hole, a player or a buffer refuses
// one outside its tables with its failure value.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "RoundFixture.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/NetworkCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/Hole.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/SwingInfo.h"
#include "model/views/ViewSettings.h"
#include "scene/course/Camera.h"

namespace {

// Counts the swing callbacks, so that a test can tell one message from none or from several.
class Heard : public SwingMessageCallBackC {
 public:
  void OnSwingMessage() override { ++count; }
  int count = 0;
};

// Gives each test its own running game, with the two golfers and the game id kept for direct use.
// Tests change golfers through these pointers and read the effect through the commands, or the
// other way round.
class CatalogueTest : public RoundTest {
 protected:
  // Gorsebeck Heath with Ann (here) and Cal (the computer) in one game, its first hole begun.
  void SetUp() override {
    LoadHeath();
    ann = Select<HumanPlayer>("Ann", 0);
    cal = Select<AIGolfer>("Cal", 0);
    gameId = Start(0);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a hole that did
    // not start.
    ASSERT_TRUE(CGameCommand(gameId).StartHole());
  }

  // Uses EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
  // function that returns one. A failed selection is therefore recorded, but the command is still
  // handed back and the test goes on.
  PlayerCommand Command(int index) {
    PlayerCommand command;
    EXPECT_TRUE(command.Select(gameId, index));
    return command;
  }

  CPlayer* ann = nullptr;
  CPlayer* cal = nullptr;
  int gameId = -1;
};

// Indexes outside every table: below, far above, and at the ends of int.
const int kBadIndexes[] = {-1, -100, 1 << 20, INT_MIN, INT_MAX};

// Joins a call's name, for the failure message, to a check of its refusal. The check turns the
// differing failure values (null, false, 0, -1, an empty string) into one bool, so that a single
// loop can run them all.
struct RefusalCase {
  const char* name;
  std::function<bool(int bad)> refused;  // true when the call answered its failure value
};

// The lambdas capture the fixture by reference and run before the test returns, so gameId and ann
// are still valid when they are called. A new operation that takes an index needs only one more
// row here.
TEST_F(CatalogueTest, OperationsThatTakeAnIndexRefuseOneOutsideTheirTables) {
  const RefusalCase cases[] = {
      {"CGameCommand::GetPlayer", [&](int i) { return CGameCommand(gameId).GetPlayer(i) == nullptr; }},
      {"CGameCommand::PlayerHasHonors", [&](int i) { return !CGameCommand(gameId).PlayerHasHonors(i); }},
      {"CGameCommand::GetHole", [&](int i) { return CGameCommand(gameId).GetHole(i) == nullptr; }},
      {"CGameCommand::SetHoleNumber", [&](int i) { return !CGameCommand(gameId).SetHoleNumber(i, false); }},
      {"CGameCommand::IsMatchOutcomeDetermined",
       [&](int i) { return !CGameCommand(gameId).IsMatchOutcomeDetermined(i); }},
      {"CGameCommand::GetMatchScore", [&](int i) { return CGameCommand(gameId).GetMatchScore(ann, i) == 0; }},
      {"CGameCommand::PlayerWinBetAmount", [&](int i) { return CGameCommand(gameId).PlayerWinBetAmount(i, 5) == 0; }},
      {"CGameCommand::GetSkillPlayedOrder",
       [&](int i) { return CGameCommand(gameId).GetSkillPlayedOrder(i) == static_cast<SKILLTYPE>(-1); }},
      {"CGameCommand::GetSkillStatPlayerName",
       [&](int i) { return *CGameCommand(gameId).GetSkillStatPlayerName(static_cast<SKILLTYPE>(i), i) == '\0'; }},
      {"PlayerCommand::Select",
       [&](int i) { return !PlayerCommand().Select(gameId, i) && !PlayerCommand().Select(i, 0); }},
      {"PlayerCommand::ChangeClub", [&](int i) { return !Command(0).ChangeClub(i); }},
      {"PlayerCommand::SetShaftFlex", [&](int i) { return !Command(0).SetShaftFlex(i); }},
      {"PlayerCommand::SelectShot", [&](int i) { return !Command(0).SelectShot(i); }},
      {"PlayerCommand::SetModelGroupTexture",
       [&](int i) { return Command(0).SetModelGroupTexture("Woods", 1, i) == 0; }},
      {"PlayerCommand::SetModelSubCategory", [&](int i) { return Command(0).SetModelSubCategory("Woods", 1, i) == 0; }},
      {"CareerCommand::SelectEvent", [&](int i) { return !CareerCommand().SelectEvent(i); }},
      {"CareerCommand::EventRoundReference", [&](int i) { return CareerCommand().EventRoundReference(i) == 0; }},
      {"CareerCommand::PlayerResultsStrokes", [&](int i) { return CareerCommand().PlayerResultsStrokes(i) == 0; }},
      {"SeasonCommand::SelectTournament", [&](int i) { return !SeasonCommand().SelectTournament(i); }},
      {"WTCommand::SelectScenario", [&](int i) { return !WTCommand().SelectScenario(i); }},
      {"WTCommand::Purse", [&](int i) { return WTCommand().Purse(static_cast<WT_PRIZETYPES>(i)) == 0; }},
      {"WTCommand::GetLTFileName",
       [&](int i) {
         // The buffer starts with text so that the clearing shows: on refusal this call must leave
         // an empty string, unlike the network name calls below, which must leave the buffer
         // alone.
         char name[MAX_PATH] = "kept";
         return !WTCommand::GetLTFileName(i, name) && name[0] == '\0';
       }},
      {"CCameraCommand::Select", [&](int i) { return !CCameraCommand().Select(i); }},
      {"CCameraCommand::GetDefaultViewSettings",
       [&](int i) {
         ViewSettings settings;
         return !CCameraCommand().GetDefaultViewSettings(i, settings);
       }},
      {"CourseCommand::PhysicalHoleNum", [&](int i) { return CourseCommand().PhysicalHoleNum(i) == 0; }},
      {"CourseCommand::Name", [&](int i) { return CourseCommand().Name(i).empty(); }},
      {"CourseCommand::SetCompositeCourseHole",
       [&](int i) { return CourseCommand().SetCompositeCourseHole(i, i, GUID{}) == 0; }},
      {"ScriptCommand::ResponseInvoke",
       [&](int i) {
         // The results of both selections are ignored on purpose of the check: whatever they
         // answer, a bad situation and response must leave nothing that ResponseInvoke can run,
         // and it answers -1.
         ScriptCommand script;
         script.SelectSituation(i);
         script.SelectResponse(i);
         return script.ResponseInvoke() == -1;
       }},
      {"NetworkCommand::GetGameName",
       [&](int i) {
         // A refused index gives length 0 and must not write to the caller's buffer, so the
         // starting text has to survive.
         char name[NetworkCommand::kGameNameBuffer] = "kept";
         return NetworkCommand().GetGameName(name, i) == 0 && std::strcmp(name, "kept") == 0;
       }},
      {"NetworkCommand::GetRoomName",
       [&](int i) {
         char name[NetworkCommand::kGameNameBuffer] = "kept";
         return NetworkCommand().GetRoomName(name, i) == 0 && std::strcmp(name, "kept") == 0;
       }},
      {"NetworkCommand::GetRoomPlayerName",
       [&](int i) {
         char name[NetworkCommand::kPlayerNameBuffer] = "kept";
         return NetworkCommand().GetRoomPlayerName(name, i) == 0 && std::strcmp(name, "kept") == 0;
       }},
  };
  // Every case meets all five bad indexes. EXPECT lets the loop carry on after a failure, so one
  // run lists each operation and index that was not refused.
  for (const RefusalCase& c : cases)
    for (int bad : kBadIndexes) EXPECT_TRUE(c.refused(bad)) << c.name << " with " << bad;
}

TEST_F(CatalogueTest, AGolferPlaysTheKernelsSwingAtThePinAndTheGroupLeavesTheTee) {
  CGameCommand game(gameId);
  EXPECT_TRUE(game.IsGroupOnTee());
  // The golfer to play is asked for, not assumed, so the test holds whichever of the two has the
  // first turn.
  const int turn = game.GetPlayerId();
  PlayerCommand golfer = Command(turn);
  ASSERT_TRUE(golfer.StartTurn());
  Heard heard;
  ASSERT_TRUE(golfer.PinmarkSwing(&heard));
  // Checked straight after the call: the callback has to arrive before PinmarkSwing returns, and
  // just once.
  EXPECT_EQ(heard.count, 1);
  EXPECT_EQ(golfer.GetPlayer()->GetStrokesThisHole(), 1);
  // One golfer's stroke is enough to end the group's time on the tee, though the other has not yet
  // played.
  EXPECT_FALSE(game.IsGroupOnTee());

  // No round: nothing is played.
  EXPECT_FALSE(PlayerCommand().PinmarkSwing(&heard));
  // The refused swing must not call back either, so the count stays at 1 from the swing above.
  EXPECT_EQ(heard.count, 1);
}

// The back drop is open only while a drop is under way: refused before BeginDrop, allowed after
// it, and refused again once CancelDrop has run.
TEST_F(CatalogueTest, AnUnplayableBallMayBeDroppedBackOnTheLineFromThePin) {
  const int turn = CGameCommand(gameId).GetPlayerId();
  PlayerCommand golfer = Command(turn);
  EXPECT_FALSE(golfer.AllowsBackDrop());
  // With no drop begun there is no spot to measure to, and the direction is 0.
  EXPECT_EQ(golfer.GetDropZoneDir(), 0.0f);
  ASSERT_TRUE(golfer.StartTurn());
  ASSERT_TRUE(golfer.BeginDrop());
  EXPECT_TRUE(golfer.AllowsBackDrop());
  const APosition pin = CGameCommand(gameId).GetHole(0)->PinPosition();
  const Position* spot = State().FindRound(gameId)->DropSpot(turn);
  ASSERT_NE(spot, nullptr);
  // The direction runs from the pin to the drop spot, with x as the first argument, so 0 points
  // along positive z and the angle grows towards positive x. A spot 10 further in x at the same z
  // gives atan2(10, 0), about 1.57.
  EXPECT_FLOAT_EQ(golfer.GetDropZoneDir(), std::atan2(spot->x - pin.x, spot->z - pin.z));
  ASSERT_TRUE(golfer.CancelDrop());
  EXPECT_FALSE(golfer.AllowsBackDrop());
}

// A distance of -1 stands for no answer, which a real distance can never be. It is expected for a
// game that is not skills, for a position that is not a number, and for a command without a game.
TEST_F(CatalogueTest, SkillsDistancesAreMeasuredFromThePinOnlyInASkillsGame) {
  const APosition pin = CGameCommand(gameId).GetHole(0)->PinPosition();
  Position near;
  // Offsets of 30 and 40 make a right triangle with the pin: the root of 900 + 1600 is 50, the
  // distance expected below.
  near.x = pin.x + 30.0f;
  near.z = pin.z + 40.0f;
  EXPECT_EQ(CGameCommand(gameId).DistFromSkillsMeasurePos(near), -1.0f);
  // A game takes its kind of play when it starts.
  Select<AIGolfer>("Dee", 1);
  // Must be set before Start(1). The new game takes its golfer from pairing 1, which leaves the
  // fixture's game in pairing 0 as it was.
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  const int skills = Start(1);
  ASSERT_TRUE(CGameCommand(skills).StartHole());
  EXPECT_FLOAT_EQ(CGameCommand(skills).DistFromSkillsMeasurePos(near), 50.0f);
  // Every ordered comparison with NaN is false, so a plain range check can let it through; one bad
  // coordinate is enough to refuse the position.
  near.x = NAN;
  EXPECT_EQ(CGameCommand(skills).DistFromSkillsMeasurePos(near), -1.0f);
  EXPECT_EQ(CGameCommand().DistFromSkillsMeasurePos(near), -1.0f);
}

TEST_F(CatalogueTest, CreatorEditsOfABodyPartAreKeptPerPartAndBadEditsChangeNothing) {
  PlayerCommand golfer = Command(0);
  Golfer* body = ann->GetBody();
  ASSERT_NE(body, nullptr);
  // Group and sub category are set by separate calls and must not overwrite each other: 3 comes
  // from this call and 2 from the next. The last argument, 1 in both, is what GetPartTexture reads
  // back.
  EXPECT_EQ(golfer.SetModelGroupTexture("Shirt", 3, 1), 1);
  EXPECT_EQ(golfer.SetModelSubCategory("Shirt", 2, 1), 1);
  EXPECT_EQ(body->GetPartGroup("Shirt"), 3);
  EXPECT_EQ(body->GetPartSubCategory("Shirt"), 2);
  EXPECT_EQ(body->GetPartTexture("Shirt"), 1);
  // A part that was never edited answers -1, which keeps it apart from a part set to group 0.
  EXPECT_EQ(body->GetPartGroup("Hat"), -1);

  EXPECT_EQ(golfer.SetModelGroupTexture("", 1, 0), 0);
  EXPECT_EQ(golfer.SetModelGroupTexture(nullptr, 1, 0), 0);
  EXPECT_EQ(golfer.SetModelSubCategory("Shirt", -1, 0), 0);
  // Still 2 from the good edit: the refused -1 was not stored.
  EXPECT_EQ(body->GetPartSubCategory("Shirt"), 2);
  // Without a selected golfer there is no body to edit, so even good arguments answer 0.
  EXPECT_EQ(PlayerCommand().SetModelGroupTexture("Shirt", 1, 0), 0);
}

TEST_F(CatalogueTest, ACameraHidesTheGolfersInItsLineOfSightButNeverTheOneItFollows) {
  CCameraCommand camera;
  ASSERT_TRUE(camera.Create(nullptr));
  camera.SelectGame(gameId);
  // Makes Ann the golfer the camera follows, which is why she stays shown below although she
  // stands right on the line.
  camera.SelectPlayer(0);
  Camera* view = camera.GetCamera();
  ASSERT_NE(view, nullptr);
  // Looking along z from the origin; Cal stands on the line, Ann (followed) too.
  view->PlaceAt(APosition(0.0f, 60.0f, 0.0f), APosition(0.0f, 0.0f, 1000.0f));
  // Only 10 to the side of the line and halfway to the target at z 1000, Cal counts as blocking
  // the view.
  cal->GetBodyPosition()->x = 10.0f;
  cal->GetBodyPosition()->z = 500.0f;
  ann->GetBodyPosition()->x = 0.0f;
  ann->GetBodyPosition()->z = 400.0f;
  // The answer is the number of golfers hidden, not the number changed: the next call shows Cal
  // again and answers 0.
  EXPECT_EQ(camera.AdjustGolfers(), 1);
  EXPECT_FALSE(cal->GetBody()->IsShown());
  EXPECT_TRUE(ann->GetBody()->IsShown());
  // Beside the line, or behind the camera, a golfer is shown again.
  cal->GetBodyPosition()->x = 200.0f;
  EXPECT_EQ(camera.AdjustGolfers(), 0);
  EXPECT_TRUE(cal->GetBody()->IsShown());
  cal->GetBodyPosition()->x = 0.0f;
  // At x 0 he is on the line drawn backwards through the camera, so the distance from the line
  // alone would hide him; being behind the camera has to count as well.
  cal->GetBodyPosition()->z = -50.0f;
  EXPECT_EQ(camera.AdjustGolfers(), 0);
  EXPECT_TRUE(cal->GetBody()->IsShown());
}

TEST_F(CatalogueTest, SmallQueriesAnswerTheStateTheirSettersKeep) {
  CAnimationCommand animation;
  animation.SetGridVisible(true);
  EXPECT_TRUE(animation.GetGridVisible());
  animation.SetGridVisible(false);
  EXPECT_FALSE(animation.GetGridVisible());

  ScriptCommand script;
  script.Create();
  script.EnableEvents(2);
  EXPECT_TRUE(script.AreEventsEnabled(2));
  script.DisableEvents(2);
  EXPECT_FALSE(script.AreEventsEnabled(2));
  // Event 3 was never switched, so this shows both that events start enabled after Create and that
  // disabling 2 touches no other.
  EXPECT_TRUE(script.AreEventsEnabled(3));

  // Without a connection there is no room, no game to join and nobody to find.
  NetworkCommand net;
  EXPECT_EQ(net.GetNumberOfRooms(), 0);
  EXPECT_FALSE(net.IsJoinAllowed("Any"));
  EXPECT_FALSE(net.IsPasswordRequired("Any"));
  EXPECT_EQ(net.SearchUser("Ann"), 0ul);
  // A null name is answered like an unknown one, with 0.
  EXPECT_EQ(net.SearchUser(nullptr), 0ul);
  EXPECT_EQ(net.UpdateGameList(), 0ul);
  EXPECT_EQ(net.CreateRoom("Mine", "", 0), 0ul);
  EXPECT_EQ(net.InvitePlayer("Bea", "Game"), 0ul);

  // A plain course has no composite name to take.
  EXPECT_EQ(CourseCommand().SetCompositeCourseName("Mine"), 0);
  EXPECT_FALSE(CourseCommand().Name(0).empty());
}

TEST_F(CatalogueTest, AMissingFileIsToldAndAnErrorIsShownUnderTheTitle) {
  // Queued before the call, because the box is opened and answered inside CheckFile.
  booted.sink.QueueAnswer(IDOK);
  EXPECT_FALSE(CErrorCommand().CheckFile("C:\\nowhere\\lost.tsg"));
  // Fatal on failure, since calling back() on an empty list is undefined.
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_NE(booted.sink.Boxes().back().text.find("lost.tsg"), std::string::npos);
  EXPECT_EQ(booted.sink.Boxes().back().captionId, CErrorCommand::kTitleTextId);
  EXPECT_FALSE(CErrorCommand().CheckFile(""));
  EXPECT_FALSE(CErrorCommand().CheckFile(nullptr));
  // Still the one box from the lost file: an empty or null name fails without telling the player.
  EXPECT_EQ(booted.sink.Boxes().size(), 1u);

  booted.sink.QueueAnswer(IDOK);
  // The value returned is the answer given to the box, here the queued IDOK.
  EXPECT_EQ(CErrorCommand().ShowError(25296u), IDOK);
  EXPECT_EQ(booted.sink.Boxes().back().textId, 25296u);
  EXPECT_NE(booted.sink.Boxes().back().flags & MB_ICONERROR, 0u);
}

// Writes one event to a tour file and reads it back through the career and the season commands, so
// a field must survive both the encoding and each command's own way of reaching it.
TEST_F(CatalogueTest, AnEventsConditionsSponsorAndCourseSurviveItsFileAndAnswerBothTourCommands) {
  Engine::TourRecord record = Support::OneEventTour("Conditions.trn", 2);
  Engine::TourEvent& event = record.events[0];
  event.greenSpeed = 4;
  event.roughLength = 2;
  event.windFactor = 3;
  event.weather = 5;
  event.timeOfDay = 1;
  event.sky = 6;
  event.pinDifficulty = 7;
  event.gimmieDistance = 3;
  event.mulligans = 2;
  event.rulesOfPlay = 1;
  event.sponsor = 4;
  event.opponents = "Club Pros";
  // The name of a course that is present, so that it can later be matched to that course's GUID.
  event.course = CourseCommand().Name(0);
  ASSERT_TRUE(Support::WriteTour(record));

  CareerCommand career;
  ASSERT_TRUE(career.LoadFromFile("Conditions.trn"));
  ASSERT_TRUE(career.SelectEvent(0));
  EXPECT_EQ(career.RoundConditionsGreenSpeed(), 4);
  EXPECT_EQ(career.RoundConditionsRoughLength(), 2);
  EXPECT_EQ(career.RoundConditionsWindFactor(), 3);
  EXPECT_EQ(career.RoundConditionsWeatherType(), 5);
  EXPECT_EQ(career.RoundConditionsTimeOfDay(), 1);
  EXPECT_EQ(career.RoundConditionsPinDifficulty(), 7);
  EXPECT_EQ(career.RoundRulesGimmieDistance(), 3);
  EXPECT_EQ(career.RoundRulesOfPlay(), 1);
  EXPECT_EQ(career.EventSponsor(), 4);
  EXPECT_STREQ(career.EventOpponents(), "Club Pros");
  // The calendar stores no GUID for a course given by name; a season finds it by name.
  EXPECT_EQ(career.RoundCourseGUID(), GUID{});
  // The same object gives two answers: through the base reference TourCommand's own function runs,
  // as CareerCommand's hides it without overriding it. The base finds the course by its name,
  // while the career's gives the stored, empty GUID.
  EXPECT_EQ(static_cast<TourCommand&>(career).RoundCourseGUID(), CGUIDUtils::GUIDFromString(kGorsebeck));

  SeasonCommand season;
  ASSERT_TRUE(season.LoadFromFile("Conditions.trn"));
  EXPECT_EQ(season.NumTournaments(), 1);
  EXPECT_FALSE(season.IsCompleted());
  // Read straight after loading, without SelectTournament: the season already stands at its first
  // tournament.
  EXPECT_EQ(season.RoundConditionsSkyType(), 6);
  EXPECT_EQ(season.RoundRulesMulligans(), 2);
  EXPECT_TRUE(season.IsTournamentCourseValid());

  // An event without a sponsor names none; an unknown course is not valid.
  record.events[0].sponsor = Engine::TourEvent::kNoSponsor;
  record.events[0].course = "Nowhere Links";
  ASSERT_TRUE(Support::WriteTour(record));
  // The same season object loads the same file name again, so it must read the changed file and
  // keep nothing from the first load.
  ASSERT_TRUE(season.LoadFromFile("Conditions.trn"));
  EXPECT_EQ(season.EventSponsor(), Engine::TourEvent::kNoSponsor);
  EXPECT_FALSE(season.IsTournamentCourseValid());
  EXPECT_EQ(season.RoundCourseGUID(), GUID{});
}

// Needs no kernel, as the decoder works on text alone. Each pass spoils a single line of an
// otherwise minimal event: a number too high, a number below zero, or a GUID that cannot be
// parsed.
TEST(TourConditionsTest, AnEventWithAConditionOutOfRangeOrABadCourseGuidIsRefused) {
  const char* const bad[] = {"GreenSpeed=9", "Weather=-2", "Sky=8", "Sponsor=23", "CourseGUID={not-a-guid}"};
  for (const char* line : bad) {
    // The bad line comes last, so it falls inside the [Event0] section and is read as a field of
    // that event.
    const std::string text = std::string("[Tour]\nEvents=1\n[Event0]\nName=E\nRounds=1\n") + line + "\n";
    Engine::TourRecord record;
    // New on each pass, so a reason left from an earlier line cannot satisfy the check that a
    // refusal explains itself.
    std::string reason;
    EXPECT_FALSE(Engine::DecodeTourRecord(text, record, reason)) << line;
    EXPECT_FALSE(reason.empty()) << line;
  }
}

}  // namespace
