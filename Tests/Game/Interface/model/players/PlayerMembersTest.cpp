/*
 * Checks the golfer model through its public calls: sorting, bag and traits, swing, concessions,
 * caddies, computer ability and career records. The tests share no variables, but within a test
 * most checks build on state left by earlier ones, so moving or adding a step can change the
 * numbers expected further down. Clubs appear in two numberings: the traits' own slots
 * (MarkClubExists, SetChipClub) and the round's clubs (MarkClubCarried, CarriesClub, the caddies),
 * where 0 is the longest and 13 the putter. Many checks feed refused input and then read the value
 * back, to show that the earlier one stayed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Clubs.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Hole.h"
#include "model/players/AIAbility.h"
#include "model/players/AIGolfer.h"
#include "model/players/Caddy.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"

namespace {

// Ball positions and the computer golfer's average distance count 36 units to the yard, while the
// caddie's club distances are compared with plain yards. Multiply by this only for the first kind.
constexpr float kYard = 36.0f;

// ---------------------------------------------------------------------------
// Sorts

struct Golfer {
  const char* name;
  // Scores are signed and lower is better: Ada's -1 puts her side ahead of Eve's 1.
  int score;
  int handicap;
  int side;  // -1: no side
};

// Runs one fixed field through each sort on a fresh list. Ties are built in, so an unstable sort
// fails: Ada and al both have handicap 4, cy and bo both have 10, and each pair must come out in
// the order it went in.
TEST(PlayerMembersTest, TheFourSortsKeepTiesInTheirOrder) {
  const Golfer golfers[] = {{"cy", 2, 10, 0},   {"Ada", -1, 4, 1}, {"bo", 5, 10, 0},
                            {"Dee", 0, 18, -1}, {"al", 3, 4, 1},   {"Eve", 1, 2, 2}};
  using Order = std::vector<std::string>;
  const struct {
    const char* what;
    // All four sorts share this signature, which is what lets the table hold them as plain
    // function pointers.
    void (*sort)(PlayerRefArray*);
    Order expected;
  } cases[] = {
      // Ignoring case; the two names that differ only in case keep their order.
      {"alias", &PlayerReference::SortByAlias, {"Ada", "al", "bo", "cy", "Dee", "Eve", "-"}},
      // Side 1's best is -1, side 2's 1, side 0's 2; the golfer without a side comes after.
      {"team scores", &PlayerReference::SortByTeamScores, {"Ada", "al", "Eve", "cy", "bo", "Dee", "-"}},
      {"handicap", &PlayerReference::SortByHandicap, {"Eve", "Ada", "al", "cy", "bo", "Dee", "-"}},
      // Sides by their summed handicap: 2 (side 2), 8 (side 1), 18 (the lone golfer), 20 (side 0).
      {"team handicap", &PlayerReference::SortByTeamHandicap, {"Eve", "Ada", "al", "Dee", "cy", "bo", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared outside the list but inside the loop, so no side keeps members from the case
    // before.
    CTeam sides[3];
    PlayerList list;
    for (const Golfer& g : golfers) {
      auto player = std::make_unique<HumanPlayer>(g.name);
      player->SetTotalScore(g.score);
      player->SetLocalHandicap(g.handicap);
      // The side takes the raw pointer before the golfer is moved into the list; after the move,
      // player would be null. Dee's -1 must not be used as an index, so she joins no side.
      if (g.side >= 0) sides[g.side].AddMember(player.get());
      list.Adopt(std::move(player));
    }
    // A reference without a golfer. GetPlayer() gives null for it, it is written as "-" below, and
    // every sort has to place it last.
    list.Add(new PlayerReference());
    c.sort(&list);
    Order order;
    for (int i = 0; i < list.GetSize(); ++i)
      order.push_back(list[i]->GetPlayer() ? list[i]->GetPlayer()->GetName() : "-");
    EXPECT_EQ(order, c.expected);
    // A null list has to be accepted quietly; there is no result to compare, the call just has to
    // return.
    c.sort(nullptr);
    // Takes each golfer off its side once the order is checked, skipping the empty reference, so
    // no golfer still points to a side when the locals are destroyed.
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i]->GetPlayer()) list[i]->GetPlayer()->SetTeam(nullptr);
  }
}

// ---------------------------------------------------------------------------
// Traits

TEST(PlayerMembersTest, TheTraitsOfTheGolfersGameAreHeldToTheirRanges) {
  // Declared first, so it is destroyed after the golfers made below.
  Support::BootedKernel booted;
  HumanPlayer ada("Ada");
  // A new golfer carries the round's thirteen clubs and the putter, chips with the pitching wedge
  // and has the regular shaft.
  EXPECT_EQ(ada.NumClubs(), 13);
  // The same club in both numberings: slot 17 in the traits is the pitching wedge in the round.
  EXPECT_EQ(ada.GetChipClub(), 17);
  EXPECT_EQ(ada.GetChipRoundClub(), Engine::CLUB_PITCHING_WEDGE);
  EXPECT_EQ(ada.GetPlayerTraits()->clubShaftType, 1u);
  EXPECT_TRUE(ada.BagAgrees());
  // Taking out slot 19 brings the count from 13 to 12. Slots 20 and -1 lie outside the bag and are
  // ignored, so they neither raise the count nor read as present.
  ada.MarkClubExists(19, false);
  ada.MarkClubExists(20, true);
  ada.MarkClubExists(-1, true);
  EXPECT_EQ(ada.NumClubs(), 12);
  EXPECT_FALSE(ada.ClubExists(19));
  EXPECT_FALSE(ada.ClubExists(20));
  EXPECT_FALSE(ada.SetChipClub(19));  // not in the bag
  EXPECT_FALSE(ada.SetChipClub(5));   // no chipping club
  EXPECT_EQ(ada.GetChipClub(), 17);
  EXPECT_TRUE(ada.SetChipClub(15));
  EXPECT_EQ(ada.GetChipClub(), 15);
  // Having no chip club is a valid choice and is accepted; the round then sees -1 instead of a
  // club number.
  EXPECT_TRUE(ada.SetChipClub(PlayerTraitsInterp::kNoChipClub));
  EXPECT_EQ(ada.GetChipRoundClub(), -1);
  // Put back to 15 because the copy made at the end of this test is expected to carry it.
  ada.SetChipClub(15);
  // The round's view: the 2 iron plays as the 3 iron, so either carries it; marking it off takes
  // both out, marking it on puts the 3 iron back.
  ada.MarkClubExists(9, true);
  // Slot 9 is in and slot 10 is out, so round club 3 is carried through slot 9 alone. The count
  // goes 12, 13, 12 over these two calls, then 11 when club 3 is marked off and 12 again when it
  // is marked on.
  ada.MarkClubExists(10, false);
  EXPECT_TRUE(ada.CarriesClub(3));
  ada.MarkClubCarried(3, false);
  EXPECT_FALSE(ada.ClubExists(9));
  EXPECT_FALSE(ada.CarriesClub(3));
  ada.MarkClubCarried(3, true);
  EXPECT_TRUE(ada.ClubExists(10));
  ada.MarkClubCarried(Engine::CLUB_PUTTER, false);
  EXPECT_FALSE(ada.CarriesClub(Engine::CLUB_PUTTER));
  EXPECT_EQ(ada.NumClubs(), 12) << "the putter is not counted";
  ada.MarkClubCarried(Engine::CLUB_PUTTER, true);
  // Both drivers, or more than fourteen clubs, are no bag.
  ada.MarkClubExists(1, true);
  // The extra driver makes 13 clubs and the putter, which is still within fourteen, so it is the
  // pair of drivers that fails the bag here and not the count.
  EXPECT_FALSE(ada.BagAgrees());
  ada.MarkClubExists(1, false);
  EXPECT_TRUE(ada.BagAgrees());

  // The ball's texture: a catalogue asset's "%d.dds" name or none.
  const struct {
    const char* name;
    bool taken;
  } textures[] = {{"1129.dds", true},  {"", true},      {"1129.png", false},
                  {"../x.dds", false}, {".dds", false}, {"123456789012.dds", false},
                  {nullptr, false}};
  for (const auto& t : textures) {
    SCOPED_TRACE(t.name ? t.name : "null");
    // Each row starts from a known good name, so a refused one can be seen to leave it in place.
    // The empty name is accepted and clears the texture, while null is refused.
    ada.SetBallTexture("7.dds");
    EXPECT_EQ(ada.SetBallTexture(t.name), t.taken);
    EXPECT_STREQ(ada.GetBallTexture(), t.taken ? t.name : "7.dds");
  }

  // The game's difficulty stands in for a golfer at level 0; any level is held to 0-3.
  CSystemCommand().GetGameSettings()->DifficultySetting(static_cast<DifficultyLevel>(2));
  EXPECT_EQ(ada.GetDifficultyLevel(false), 0);
  EXPECT_EQ(ada.GetDifficultyLevel(true), 2);
  ada.SetDifficultyLevel(9);
  EXPECT_EQ(ada.GetDifficultyLevel(true), 3);
  ada.SetDifficultyLevel(-4);
  EXPECT_EQ(ada.GetDifficultyLevel(false), 0);

  // The tee: a peer's, else the golfer's own, else the game's.
  CSystemCommand().GetGameSettings()->Tee(static_cast<TeeType>(1));
  EXPECT_EQ(ada.GetTee(false), 1);
  ada.SetTee(3);
  EXPECT_EQ(ada.GetTee(false), 3);
  // With true the golfer's own 3 is passed over and the game's 1 is returned until a remote tee is
  // set. Tee 0 is a real choice: once set it is returned, so an unset tee cannot be told by the
  // value 0.
  EXPECT_EQ(ada.GetTee(true), 1);
  ada.SetRemoteTee(static_cast<TeeType>(0));
  EXPECT_EQ(ada.GetTee(true), 0);

  ada.SetMugShot("A mug shot name longer than the thirty-two characters");
  // Cut to exactly 32 characters, the last of which is the space after "the".
  EXPECT_STREQ(ada.GetMugShot(), "A mug shot name longer than the ");
  ada.SetBallMarkColor(0xFF00FF00u);
  EXPECT_EQ(ada.GetBallMarkColor(), 0xFF00FF00u);

  // A copy carries the traits over; the interpreter reads its own.
  HumanPlayer copy(ada);
  // Changed only after the copy was made, so traits shared between the two golfers would show up
  // in the next check.
  ada.SetChipClub(16);
  EXPECT_EQ(copy.GetChipClub(), 15);
  EXPECT_EQ(copy.NumClubs(), 12);
}

// ---------------------------------------------------------------------------
// What every golfer does

TEST(PlayerMembersTest, TheSwingIsLessForgivingAtHarderLevels) {
  HumanPlayer golfer("Ada");
  // Starting values chosen so that the first level passes with any positive angle and any finite
  // exponent.
  float slice = 0.0f, exponent = std::numeric_limits<float>::infinity();
  for (int level = 0; level <= PlayerTraitsInterp::kHardest; ++level) {
    SCOPED_TRACE(level);
    golfer.SetDifficultyLevel(level);
    EXPECT_GT(golfer.GetMaxSliceAngle(), slice);
    EXPECT_LT(golfer.GetHookSliceExponent(), exponent);
    slice = golfer.GetMaxSliceAngle();
    exponent = golfer.GetHookSliceExponent();
    EXPECT_EQ(golfer.AllowShotTarget(), level < PlayerTraitsInterp::kHardest);
  }
  golfer.SetDifficultyLevel(0);
  EXPECT_TRUE(golfer.DoDisplayGrid());
  golfer.SetDifficultyLevel(3);
  EXPECT_FALSE(golfer.DoDisplayGrid());
  // The golfer is still at the hardest level here: a human's ability factor stays 1, unlike the
  // computer golfer's, which depends on its level.
  EXPECT_EQ(golfer.GetAbilityFactor(), 1.0f);
}

// Follows one golfer through a conceded hole, a swing override and the end of a turn, then checks
// that Initialize() wipes all of it and supplies a caddie.
TEST(PlayerMembersTest, ConcessionsSwingOverridesAndANewRound) {
  CourseData::HoleRecord record;
  CHole hole(5, record, nullptr);
  HumanPlayer golfer("Ada");
  EXPECT_FALSE(golfer.ConcedesHole());  // no hole in play
  EXPECT_FALSE(golfer.ConcededHoleInRound());
  golfer.SetCurrentHole(&hole);
  EXPECT_TRUE(golfer.ConcedesHole());
  EXPECT_TRUE(golfer.WasHoleConceded(5));
  EXPECT_TRUE(golfer.WasCurrentHoleConceded());
  EXPECT_FALSE(golfer.WasHoleConceded(4));
  // Concessions are bits of one integer, so numbers that are not holes must be turned away before
  // any shift: 32 would go past a 32-bit value and -1 is no valid shift at all.
  for (int hole : {0, -1, 32, 1000}) EXPECT_FALSE(golfer.WasHoleConceded(hole)) << hole;
  EXPECT_TRUE(golfer.ConcededHoleInRound());
  // One bit per hole, at the hole's own number: hole 5 gives 32.
  EXPECT_EQ(golfer.GetConcededValues(), 1 << 5);

  // Starts as true so that the check for false proves the call writes its output even when no
  // override is set.
  bool set = true;
  float power = 0.0f, accuracy = 0.0f, aim = 0.0f;
  golfer.GetSwingOverrideData(set, power, accuracy, aim);
  EXPECT_FALSE(set);
  golfer.SetSwingOverrideData(0.8f, -0.1f, 0.25f);
  // The whole call is dropped, not only the bad number: the 0.8, -0.1 and 0.25 from the call
  // before are read back below.
  golfer.SetSwingOverrideData(std::nanf(""), 0.0f, 0.0f);  // refused
  golfer.GetSwingOverrideData(set, power, accuracy, aim);
  EXPECT_TRUE(set);
  EXPECT_EQ(power, 0.8f);
  EXPECT_EQ(accuracy, -0.1f);
  EXPECT_EQ(aim, 0.25f);

  golfer.SetShotType(SHOT_CHIP);
  // Ending the turn also records the current shot type as the last one, so the type has to be set
  // first.
  golfer.EndTurn();
  EXPECT_TRUE(golfer.FinishedTurn());
  EXPECT_EQ(golfer.GetLastShotType(), SHOT_CHIP);

  // Fills in round state on purpose, so that the zeros after Initialize() come from clearing and
  // not from a new golfer's defaults.
  golfer.SetStrokesEntry(5, 4);
  golfer.SetMulligansUsed(2);
  golfer.SetMustDrop(true);
  EXPECT_EQ(golfer.GetCaddie(), nullptr);
  golfer.Initialize();
  EXPECT_EQ(golfer.GetStrokesEntry(5), 0);
  EXPECT_EQ(golfer.GetMulligansUsed(), 0);
  EXPECT_FALSE(golfer.MustDrop());
  EXPECT_FALSE(golfer.ConcededHoleInRound());
  golfer.GetSwingOverrideData(set, power, accuracy, aim);
  EXPECT_FALSE(set);
  // Stops the test here if there is no caddie, since the next line goes through the pointer.
  ASSERT_NE(golfer.GetCaddie(), nullptr);
  EXPECT_EQ(golfer.GetCaddie()->GetPlayer(), &golfer);
  // A computer golfer's caddie is a professional's, and its copy too.
  AIGolfer computer("Cal");
  computer.Initialize();
  EXPECT_NE(dynamic_cast<ProCaddie*>(computer.GetCaddie()), nullptr);
  AIGolfer copy(computer);
  EXPECT_NE(dynamic_cast<ProCaddie*>(copy.GetCaddie()), nullptr);
  // The copied caddie must serve the copy. If it still pointed to the original golfer, it would
  // choose clubs from the wrong bag and could outlive its player.
  EXPECT_EQ(copy.GetCaddie()->GetPlayer(), &copy);
}

TEST(PlayerMembersTest, AKernelInformationRecordCopiesFromAPointer) {
  PlayerInformation source;
  source.turnFlags = TURN_MUST_DROP;
  source.positions[2] = Position(1.0f, 2.0f, 3.0f);
  const PlayerInformation copy(&source);
  EXPECT_EQ(copy.turnFlags, static_cast<DWORD>(TURN_MUST_DROP));
  EXPECT_EQ(copy.positions[2].z, 3.0f);
  // The cast gives the null a pointer type so that the pointer constructor is chosen; a null
  // source yields a cleared record.
  const PlayerInformation none(static_cast<const PlayerInformation*>(nullptr));
  EXPECT_EQ(none.turnFlags, 0u);
}

// ---------------------------------------------------------------------------
// Caddies

TEST(PlayerMembersTest, TheCaddieHandsOverAClubThatReachesAndSuggestsTheShot) {
  HumanPlayer golfer("Ada");
  CourseData::HoleRecord record;
  record.pins[0] = APosition(0.0f, 0.0f, 0.0f);
  CHole hole(1, record, nullptr);
  golfer.SetCurrentHole(&hole);
  ClubCaddie caddie(&golfer);

  // Longer clubs go further; a club not in the bag goes nowhere.
  for (int club = 1; club < 13; ++club) EXPECT_LT(caddie.GetMaxClubDistance(club), caddie.GetMaxClubDistance(club - 1));
  golfer.MarkClubCarried(4, false);
  EXPECT_EQ(caddie.GetMaxClubDistance(4), 0.0f);
  ProCaddie pro(&golfer);
  // The same golfer and bag under a professional's caddie gives longer distances, so the
  // difference comes from the caddie's type.
  EXPECT_GT(pro.GetMaxClubDistance(0), caddie.GetMaxClubDistance(0));
  EXPECT_GT(pro.GetMaxProDistance(), caddie.GetMaxProDistance());
  EXPECT_GT(caddie.GetMaxProDistance(), caddie.GetMaxClubDistance(0));

  const struct {
    const char* what;
    float yards;
    DWORD lie;
    ShotTypeE shot;
  } cases[] = {
      {"on the green", 10.0f, LIE_GREEN, SHOT_PUTT},         {"just off the green", 15.0f, LIE_FRINGE, SHOT_CHIP},
      {"a wedge away", 80.0f, LIE_FAIRWAY, SHOT_PITCH},      {"a long approach", 170.0f, LIE_FAIRWAY, SHOT_FULL},
      {"beyond every club", 400.0f, LIE_FAIRWAY, SHOT_FULL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    *golfer.GetBallPosition() = Position(0.0f, 0.0f, -c.yards * kYard);
    golfer.GetBallPosition()->SetAttribute(c.lie);
    // ChooseClub() also puts the club in the golfer's hand, and the suggestion below is asked for
    // afterwards with that club held.
    const int club = caddie.ChooseClub();
    EXPECT_EQ(golfer.GetClub(), club);
    EXPECT_EQ(caddie.GetSuggestedShotType(), c.shot);
    if (c.lie != LIE_GREEN) {
      EXPECT_NE(club, 13);
      EXPECT_TRUE(golfer.CarriesClub(club));
      // The shortest club that reaches, or the longest when none does.
      if (c.yards < caddie.GetMaxClubDistance(0)) {
        EXPECT_GE(caddie.GetMaxClubDistance(club), c.yards);
        // No shorter club may reach as well. Club 4 needs no exception: being out of the bag, its
        // distance is 0 and so is always below the yards.
        for (int shorter = club + 1; shorter < 13; ++shorter)
          EXPECT_LT(caddie.GetMaxClubDistance(shorter), c.yards) << shorter;
      } else {
        EXPECT_EQ(club, 0);
      }
    }
  }

  // Changing clubs passes over clubs not in the bag and stops at the bag's ends.
  golfer.SetClub(3);
  // From 3 one step lands on 5 because 4 is out, and one step back lands on 3 again. A step of -10
  // ends at the longest club and 100 at the putter.
  EXPECT_EQ(caddie.ChangeClub(1), 5);
  EXPECT_EQ(caddie.ChangeClub(-1), 3);
  EXPECT_EQ(caddie.ChangeClub(-10), 0);
  EXPECT_EQ(caddie.ChangeClub(100), 13);
  // The ball still lies 400 yards out on the fairway from the last case, so the putt is suggested
  // because of the putter in hand and not the distance.
  EXPECT_EQ(caddie.GetSuggestedShotType(), SHOT_PUTT);
  // A shot type takes its club: the chip club for a chip, the lob wedge for a flop.
  EXPECT_EQ(caddie.ChooseShotClub(SHOT_CHIP), golfer.GetChipRoundClub());
  EXPECT_EQ(caddie.ChooseShotClub(SHOT_FLOP), 12);
  golfer.MarkClubCarried(12, false);
  // With the lob wedge out of the bag, the flop falls back to the next longer club.
  EXPECT_EQ(caddie.ChooseShotClub(SHOT_FLOP), 11);
  // A caddie without a golfer answers -1 rather than reaching through a null player.
  EXPECT_EQ(ClubCaddie().ChooseClub(), -1);
  EXPECT_EQ(ClubCaddie().ChangeClub(1), -1);
  // A club's chipping form is a chip from anywhere; its second form is the club.
  EXPECT_EQ(caddie.ChooseShotType(9 + Engine::kChipForm), SHOT_CHIP);
  EXPECT_EQ(caddie.ChooseShotType(Engine::CLUB_PUTTER), SHOT_PUTT);
  EXPECT_EQ(caddie.ChooseShotType(9 + Engine::kSecondForm), caddie.ChooseShotType(9));
}

// ---------------------------------------------------------------------------
// Computer ability

TEST(PlayerMembersTest, TheAbilityEditorHoldsValuesInBoundsAndEstimatesTheGolfer) {
  AIAbilityCreator editor;
  editor.values[AI_AVERAGE_DISTANCE] = 99999.0f;
  editor.values[AI_DRIVING_ACCURACY] = -0.5f;
  // A NaN fails every comparison, so a plain low and high test would let it through; it has to be
  // caught on its own, and becomes 0.
  editor.values[AI_SHORT_GAME] = std::nanf("");
  editor.values[2] = 55.0f;
  editor.level = 7;
  // False: it had to correct values (it once answered the other way round).
  EXPECT_FALSE(editor.CheckBounds());
  EXPECT_EQ(editor.values[AI_AVERAGE_DISTANCE], 320.0f * kYard);
  EXPECT_EQ(editor.values[AI_DRIVING_ACCURACY], 0.0f);
  EXPECT_EQ(editor.values[AI_SHORT_GAME], 0.0f);
  // A value already within its range must be left as it is by the correction.
  EXPECT_EQ(editor.values[2], 55.0f);
  EXPECT_EQ(editor.level, 3);
  // The second call finds nothing left to correct, so correcting once is enough.
  EXPECT_TRUE(editor.CheckBounds());

  // A stronger golfer is expected to score lower and birdie more.
  AIAbilityCreator weak, strong;
  weak.values[AI_AVERAGE_DISTANCE] = 200.0f * kYard;
  weak.values[AI_DRIVING_ACCURACY] = 0.4f;
  weak.values[AI_SHORT_GAME] = 0.3f;
  strong.values[AI_AVERAGE_DISTANCE] = 300.0f * kYard;
  strong.values[AI_DRIVING_ACCURACY] = 0.9f;
  strong.values[AI_SHORT_GAME] = 0.9f;
  float weakLow = 0, weakHigh = 0, strongLow = 0, strongHigh = 0;
  weak.ExpectedScoring(weakLow, weakHigh);
  strong.ExpectedScoring(strongLow, strongHigh);
  EXPECT_LT(weakLow, weakHigh);
  // Stricter than comparing averages: the strong golfer's worst expected score must be below the
  // weak one's best, so the two ranges may not overlap.
  EXPECT_LT(strongHigh, weakLow);
  weak.ExpectedBirdies(weakLow, weakHigh);
  strong.ExpectedBirdies(strongLow, strongHigh);
  EXPECT_GT(strongLow, weakLow);
  EXPECT_GE(weakLow, 0.0f);
  EXPECT_LT(weak.EstimateDifficulty(), strong.EstimateDifficulty());

  // The same seed draws the same golfer, within its bounds.
  AIAbilityCreator a, b;
  a.RandomizeAbility(42);
  b.RandomizeAbility(42);
  // Compares the raw bytes, so the two draws must match exactly and not just closely.
  EXPECT_EQ(std::memcmp(a.values, b.values, sizeof a.values), 0);
  EXPECT_TRUE(a.CheckBounds());
  // The drawn level is not random by itself; it has to agree with the estimate made from the drawn
  // values.
  EXPECT_EQ(a.level, a.EstimateDifficulty());

  a.ComputerLearning(true);
  EXPECT_TRUE(a.ComputerLearning());
  EXPECT_EQ(a.learning, 1);

  // The golfer's own record of holes is cleared on its own.
  AIGolfer golfer("Cal");
  // Takes strokes and then par. The three holes give +1, -1 and +2, so 2 over par in 3 holes, or
  // 2/3 per hole.
  golfer.GetAIAbility()->CountHole(5, 4);
  golfer.GetAIAbility()->CountHole(3, 4);
  golfer.GetAIAbility()->CountHole(6, 4);
  EXPECT_FLOAT_EQ(golfer.GetAIAbility()->StrokesOverParPerHole(), 2.0f / 3.0f);
  golfer.ClearStats();
  EXPECT_EQ(golfer.GetAIAbility()->holesCounted, 0);
  // With no holes counted the average is 0 instead of a division by zero.
  EXPECT_EQ(golfer.GetAIAbility()->StrokesOverParPerHole(), 0.0f);
  golfer.GetAIAbility()->values.level = 0;
  // The factor runs from 0.7 at level 0 to 1.0 at level 3.
  EXPECT_FLOAT_EQ(golfer.GetAbilityFactor(), 0.7f);
  golfer.GetAIAbility()->values.level = 3;
  EXPECT_FLOAT_EQ(golfer.GetAbilityFactor(), 1.0f);
  golfer.GetAIAbility()->values.values[AI_SHORT_GAME] = 0.85f;
  // A computer golfer with a short game of 0.85 at level 3 plays the rough as fairway. A bunker
  // stays a bunker, and a human golfer gets no such help.
  EXPECT_EQ(golfer.BetterTerrainType(LIE_ROUGH), static_cast<DWORD>(LIE_FAIRWAY));
  EXPECT_EQ(golfer.BetterTerrainType(LIE_BUNKER), static_cast<DWORD>(LIE_BUNKER));
  EXPECT_EQ(HumanPlayer("Ada").BetterTerrainType(LIE_ROUGH), static_cast<DWORD>(LIE_ROUGH));
}

// ---------------------------------------------------------------------------
// Career members

TEST(PlayerMembersTest, CareerAssetsCoinsCoursesAndDates) {
  CareerPlayer pro("Pro");
  // Assets start locked; an unlocked one is listed until the list is cleared.
  EXPECT_TRUE(pro.IsAssetLocked(3));
  pro.SetAssetLocked(3, false);
  // Unlocking twice must list the asset once. kAssets is one past the last index: it is ignored
  // and goes on reading as locked.
  pro.SetAssetLocked(3, false);
  pro.SetAssetLocked(CareerPlayer::kAssets, false);
  EXPECT_FALSE(pro.IsAssetLocked(3));
  EXPECT_TRUE(pro.IsAssetLocked(CareerPlayer::kAssets));
  EXPECT_EQ(pro.NumAssetsJustUnlocked(), 1);
  EXPECT_EQ(pro.GetAssetJustUnlocked(0), 3);
  EXPECT_EQ(pro.GetAssetJustUnlocked(1), -1);
  pro.ClearAssetsJustUnlocked();
  EXPECT_EQ(pro.NumAssetsJustUnlocked(), 0);
  // Clearing the list only forgets the news; the asset itself stays unlocked.
  EXPECT_FALSE(pro.IsAssetLocked(3));

  EXPECT_FALSE(pro.AddLegendCoins(-1));
  EXPECT_TRUE(pro.AddLegendCoins(10));
  // Spending more than is held is refused outright, with no part payment. Then 10 less 4 leaves 6
  // available, while the total ever earned stays 10.
  EXPECT_FALSE(pro.UseLegendCoins(11));
  EXPECT_TRUE(pro.UseLegendCoins(4));
  EXPECT_EQ(pro.GetLegendCoinsAvailable(), 6);
  EXPECT_EQ(pro.GetTotalLegendCoins(), 10);
  // Design tips 0 to 29.
  pro.UnlockLegendTip(29);
  pro.UnlockLegendTip(30);
  EXPECT_TRUE(pro.HasLegendTip(29));
  EXPECT_FALSE(pro.HasLegendTip(30));
  EXPECT_FALSE(pro.HasLegendTip(-1));

  EXPECT_TRUE(pro.WinTrophyBall(static_cast<TROPHYBALLS>(4)));
  // A ball can be won once, and 19 is past the last of the balls 0 to 18, so both calls return
  // false and the count stays 1.
  EXPECT_FALSE(pro.WinTrophyBall(static_cast<TROPHYBALLS>(4)));
  EXPECT_FALSE(pro.WinTrophyBall(static_cast<TROPHYBALLS>(19)));
  EXPECT_EQ(pro.NumTrophyBallsWon(), 1);
  // Ball 4 is the 300-yard drive.
  EXPECT_TRUE(pro.EarnedDrive300());
  EXPECT_EQ(pro.GetTrophyBallMoneyThisRound(), CareerPlayer::kTrophyBallMoney);
  pro.ClearTrophyBallsJustWon();
  // The round's money comes from the balls just won, so clearing those brings it to 0 while the
  // ball itself stays won.
  EXPECT_EQ(pro.GetTrophyBallMoneyThisRound(), 0);
  EXPECT_EQ(pro.NumTrophyBallsWon(), 1);

  const GUID course = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  // The purchase is paid by the caller (legend coins); the record only keeps it.
  pro.DepositMoney(150);
  EXPECT_TRUE(pro.BuyLPCourse(course));
  EXPECT_FALSE(pro.BuyLPCourse(course));  // owned already
  EXPECT_TRUE(pro.OwnsLPCourse(course));
  EXPECT_EQ(pro.GetCurrentPurse(), 150);
  // Unlocking is kept apart from owning: a course already bought can still be unlocked once.
  EXPECT_TRUE(pro.UnlockCourse(course));
  EXPECT_FALSE(pro.UnlockCourse(course));

  EXPECT_FALSE(pro.OwnsAllClubs());
  using Own = void (CareerPlayer::*)(bool);
  // Spelling out the list's type tells the compiler which member function type is meant, the one
  // taking a bool. These eight leave the set one short; the lob wedge below completes it.
  for (Own own : std::initializer_list<Own>{&CareerPlayer::OwnsD12, &CareerPlayer::Owns2W, &CareerPlayer::Owns4W,
                                            &CareerPlayer::Owns6W, &CareerPlayer::Owns7W, &CareerPlayer::Owns1I,
                                            &CareerPlayer::Owns2I, &CareerPlayer::OwnsSW}) {
    (pro.*own)(true);
  }
  EXPECT_FALSE(pro.OwnsAllClubs());
  pro.OwnsLW(true);
  EXPECT_TRUE(pro.OwnsAllClubs());

  const struct {
    int day, month, year;
    bool ok;
  } dates[] = {{29, 2, 2008, true},  {29, 2, 2009, false}, {29, 2, 1900, false}, {29, 2, 2000, true},
               {31, 4, 2010, false}, {0, 1, 2010, false},  {1, 13, 2010, false}, {31, 12, 9999, true}};
  // A century is a leap year only when 400 divides it, so 29 February is taken in 2000 but not in
  // 1900. The last row is a valid date because the year read back below is that row's.
  for (const auto& d : dates)
    EXPECT_EQ(pro.SetCurrentDate(d.day, d.month, d.year), d.ok) << d.day << "/" << d.month << "/" << d.year;
  int day = 0, month = 0, year = 0;
  pro.GetCurrentDate(day, month, year);
  EXPECT_EQ(year, 9999);

  // An attribute number outside the list is refused, whereas a value too high for a real attribute
  // is held: 150 becomes 100, which is a share of 1.0.
  EXPECT_FALSE(pro.SetAttributeVal(static_cast<AttributeType>(5), 10));
  pro.SetAttributeVal(ATTR_POWER, 150);
  EXPECT_EQ(pro.GetAttributeVal(ATTR_POWER), 100);
  EXPECT_FLOAT_EQ(pro.GetPowerAttrPcnt(), 1.0f);
  EXPECT_GT(pro.GetAverageDistance(), HumanPlayer("Ada").GetAverageDistance());

  pro.InitCreatedPro();
  EXPECT_TRUE(pro.IsCreatedPro());
  EXPECT_EQ(pro.GetAttributeVal(ATTR_POWER), CareerPlayer::kCreatedProAttribute);
  EXPECT_EQ(pro.GetAttributeVal(ATTR_PUTTING), CareerPlayer::kCreatedProAttribute);
  pro.GetCurrentDate(day, month, year);
  // Packs the date into one number: 1 January of year 1 is 10000 + 100 + 1 = 10101. It also shows
  // that the 9999 date set above is replaced.
  EXPECT_EQ(day * 10000 + month * 100 + year, 10101);

  // Power shots and high spin come with their lessons.
  EXPECT_FALSE(pro.AllowPowerShot());
  // Passing true records the lesson as taken. Only the power shot opens; high spin stays closed
  // for the career golfer, though a plain human golfer has it without any lesson.
  pro.HasShotType(static_cast<LESSONTYPE>(CareerPlayer::kPowerTeeLesson), true);
  EXPECT_TRUE(pro.AllowPowerShot());
  EXPECT_FALSE(pro.AllowHighSpin());
  EXPECT_TRUE(HumanPlayer("Ada").AllowHighSpin());
}

// The file's path is built from the golfer's name and the season's number. When either is refused
// the call returns false and the caller's string is not touched.
TEST(PlayerMembersTest, ACareerTourneyFileIsInTheCareersFolder) {
  Support::BootedKernel booted;
  CareerPlayer pro("Greta");
  CString path("unchanged");
  EXPECT_TRUE(pro.GetCareerTourneyFilePath(path, static_cast<TourStatus>(2)));
  const std::string text = path.GetString();
  EXPECT_NE(text.find("\\Career\\Players\\Greta\\Tourney2.trn"), std::string::npos) << text;
  // 5 is the season being played; nothing lies past it.
  EXPECT_TRUE(pro.GetCareerTourneyFilePath(path, static_cast<TourStatus>(5)));
  EXPECT_NE(std::string(path.GetString()).find("\\Greta\\Tourney5.trn"), std::string::npos);
  path = "unchanged";
  EXPECT_FALSE(pro.GetCareerTourneyFilePath(path, static_cast<TourStatus>(6)));
  // Used as a folder name, this would climb out of the players' folder, so no path is made for it.
  CareerPlayer bad("..\\x");
  EXPECT_FALSE(bad.GetCareerTourneyFilePath(path, static_cast<TourStatus>(1)));
  EXPECT_STREQ(path.GetString(), "unchanged");
}

}  // namespace

// Pins the order of the trophy balls: position in the table is the ball's number, so reordering
// either side breaks the match. The alias picks the const overload that asks, not the one taking a
// bool that records the feat.
TEST(PlayerMembersTest, EachTrophyBallIsTheFeatOfItsEarnedTestAndTheCountIsOfTheNineteen) {
  using Test = bool (CareerPlayer::*)() const;
  const Test byBall[CareerPlayer::kTrophyBalls] = {&CareerPlayer::Earned12BirdiesInRound,
                                                   &CareerPlayer::Earned2EaglesInRow,
                                                   &CareerPlayer::Earned4EaglesInRound,
                                                   &CareerPlayer::Earned6BirdiesInRow,
                                                   &CareerPlayer::EarnedDrive300,
                                                   &CareerPlayer::EarnedDrive350,
                                                   &CareerPlayer::EarnedFirstAce,
                                                   &CareerPlayer::EarnedFirstAlbatross,
                                                   &CareerPlayer::EarnedFirstBirdie,
                                                   &CareerPlayer::EarnedFirstEagle,
                                                   &CareerPlayer::EarnedFirstPar,
                                                   &CareerPlayer::EarnedFirstWin,
                                                   &CareerPlayer::EarnedNoBogeyRound,
                                                   &CareerPlayer::EarnedPar4Green,
                                                   &CareerPlayer::EarnedFinalBall,
                                                   &CareerPlayer::EarnedPutt20,
                                                   &CareerPlayer::EarnedPutt50,
                                                   &CareerPlayer::EarnedSub60Round,
                                                   &CareerPlayer::EarnedSubPar};
  CareerPlayer pro("Pat");
  for (int ball = 0; ball < CareerPlayer::kTrophyBalls; ++ball) {
    SCOPED_TRACE(ball);
    // Asked before this ball is won but after all the lower ones, so a test tied to a lower ball
    // would already answer true and fail here.
    EXPECT_FALSE((pro.*byBall[ball])());
    ASSERT_TRUE(pro.WinTrophyBall(static_cast<TROPHYBALLS>(ball)));
    EXPECT_TRUE((pro.*byBall[ball])());
    EXPECT_EQ(pro.NumTrophyBallsWon(), ball + 1);
  }
  // A feat earned in play counts once, whichever way it came.
  CareerPlayer other("Kim");
  // Recording a feat through its setter wins the matching ball: under par is ball 18 and the first
  // par ball 10, which makes two. Winning ball 18 afterwards is therefore refused.
  other.EarnedSubPar(true);
  other.EarnedFirstPar(true);
  EXPECT_EQ(other.NumTrophyBallsWon(), 2);
  EXPECT_FALSE(other.WinTrophyBall(static_cast<TROPHYBALLS>(18)));
}
