/*
 * Calls members of the online settings objects by name, as a script would, and checks what they
 * leave in the game settings. Each test builds a Call from its arguments, sends it to gameSettings
 * or playerSettings, compares the returned HRESULT and then reads settings, the model both objects
 * write to. What a call stores can depend on the type of play or the selected players, so those
 * are set first where they matter. Refused purses, courses, resume texts and player names are
 * followed by a read that must still find the earlier value.
 */
#include "AutomationFixture.h"
#include "Support/CourseFixtures.h"
#include "Utils/GuidText.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "online/QLGameSettings.h"

namespace AutomationTests {
namespace {

// The course test installs kLinks and not kMoor, which is just as well formed. That separates a
// course nobody installed from text that is no GUID.
const GUID kLinks = CGUIDUtils::GUIDFromString("{11111111-2222-3333-4444-555555555555}");
const GUID kMoor = CGUIDUtils::GUIDFromString("{0A0B0C0D-1111-2222-3333-444444444444}");

TEST_F(AutomationTest, TheTypeOfPlaySetsPickUpAndResetsTheMulligans) {
  for (LONG type : {0, 1, 2, 3, 5, 7, 10, 11, 12, 13, 14, 20}) {
    // Three mulligans are put back before each call, or the zero read below could be left over
    // from the pass before.
    settings->MulligansAllowed(3);
    ASSERT_EQ(Call().Int(type).On(gameSettings, "SetTypeOfPlay"), S_OK);
    EXPECT_EQ(settings->TypeOfPlay(), type);
    // The list runs from 13 straight to 14, so the flag has to be cleared again by a type outside
    // the range, not merely set by one inside it.
    const bool pickup = type == 2 || type == 5 || type == 7 || (type >= 10 && type <= 13);
    EXPECT_EQ(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_ALLOW_PICKUP), pickup) << type;
    EXPECT_EQ(settings->MulligansAllowed(), 0) << type;
  }
  // The stored byte decides: 0x107 is stored as 7.
  ASSERT_EQ(Call().Int(0x107).On(gameSettings, "SetTypeOfPlay"), S_OK);
  EXPECT_EQ(settings->TypeOfPlay(), 7);
  // Type 20 left the flag clear, so it can only be set by this call, and only if the stored 7 is
  // tested instead of the 263 that was passed.
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_ALLOW_PICKUP));
}

TEST_F(AutomationTest, ConditionsAreStoredAsTheirLowByte) {
  ASSERT_EQ(Call().Int(4).On(gameSettings, "SetNumberOfHoles"), S_OK);
  // Pairs of the given and the stored value: 1 to 3 are kept, 4 and 5 move up to 5 and 6, and 0, 6
  // and -1 fall back to 3. The row for 0 follows a stored 6, so a call that left the value alone
  // would fail there.
  const std::pair<LONG, int> holes[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 6}, {0, 3}, {6, 3}, {-1, 3}};
  for (const auto& [given, stored] : holes) {
    ASSERT_EQ(Call().Int(given).On(gameSettings, "SetNumberOfHoles"), S_OK);
    EXPECT_EQ(settings->NumHolesType(), stored) << given;
  }
  // A sky type of 0 is stored as 1, while 3 is kept as given.
  ASSERT_EQ(Call().Int(0).On(gameSettings, "SetSkyType"), S_OK);
  EXPECT_EQ(settings->SkyType(), 1);
  ASSERT_EQ(Call().Int(3).On(gameSettings, "SetSkyType"), S_OK);
  EXPECT_EQ(settings->SkyType(), 3);
  ASSERT_EQ(Call().Int(0x102).On(gameSettings, "SetGreensCondition"), S_OK);
  EXPECT_EQ(settings->GreenCond(), 2);
  ASSERT_EQ(Call().Int(4).On(gameSettings, "SetWindSpeed"), S_OK);
  EXPECT_EQ(settings->WindSpeed(), 4);
  // A number too large for a byte is accepted and cut: 300 - 256 leaves 44 mulligans.
  ASSERT_EQ(Call().Int(300).On(gameSettings, "SetMulligansAllowed"), S_OK);
  EXPECT_EQ(settings->MulligansAllowed(), 300 & 0xFF);
  // One argument drives two flags, ambience and audio, so both are read after it is switched on.
  ASSERT_EQ(Call().Int(1).On(gameSettings, "SetTournamentSetting"), S_OK);
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AMBIENCE));
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO));
  ASSERT_EQ(Call().Int(0).On(gameSettings, "SetTournamentSetting"), S_OK);
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO));
  ASSERT_EQ(Call().Text("hole 7, shot 2").On(gameSettings, "SetResumeInfo"), S_OK);
  EXPECT_STREQ(settings->VUSKResumeState(), "hole 7, shot 2");
  // One character over the limit refuses the whole text. It is not shortened to fit, so the
  // earlier one stays.
  EXPECT_EQ(Call().Text(std::string(kMaxResumeInfo + 1, 'r')).On(gameSettings, "SetResumeInfo"), E_INVALIDARG);
  EXPECT_STREQ(settings->VUSKResumeState(), "hole 7, shot 2");
}

TEST_F(AutomationTest, PinPlacementStoresTheOnlineDifficultyAndThePinType) {
  // One argument sets two values. The online difficulty is 3 for 10 and 0 for 7, the argument less
  // 7 in both cases, while the placement difficulty comes from the pin type, which for 10 is 9.
  ASSERT_EQ(Call().Int(10).On(gameSettings, "SetPinPlacement"), S_OK);
  EXPECT_EQ(settings->VUSKPinDifficulty(), 3);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), CGameSettings::GetDifficultyFromType(EventPins{9}));
  // The line above follows the model's own mapping; the plain number also catches a change in that
  // mapping.
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 1);
  ASSERT_EQ(Call().Int(7).On(gameSettings, "SetPinPlacement"), S_OK);
  EXPECT_EQ(settings->VUSKPinDifficulty(), 0);
  EXPECT_EQ(settings->GetPinPlacementDifficulty(), 0);
}

TEST_F(AutomationTest, SideGamesPlayForTheirOwnPoints) {
  // The arguments are the side game, whether it is used, and the points. The 99 offered is ignored
  // and the ace game plays for its own 30.
  ASSERT_EQ(Call().Int(3).Int(1).Int(99).On(gameSettings, "SetUseSideGame"), S_OK);
  EXPECT_EQ(settings->ActualBetAmount(BET_ACE), 30);
  EXPECT_TRUE(settings->UseAce());
  EXPECT_TRUE(settings->AllowSideBets());
  // Switching the game off clears its points and its flag, but side bets as a whole stay allowed.
  ASSERT_EQ(Call().Int(3).Int(0).Int(99).On(gameSettings, "SetUseSideGame"), S_OK);
  EXPECT_EQ(settings->ActualBetAmount(BET_ACE), 0);
  EXPECT_FALSE(settings->UseAce());
  EXPECT_TRUE(settings->AllowSideBets());

  // The allowance is cleared so that the calls below are seen to turn it on. They do so even for a
  // type that names no side game, and touch neither flags nor amounts.
  settings->AllowSideBets(false);
  const DWORD flags = settings->SideGameFlags().GetMask(0xFFFFFFFFu);
  for (LONG type : {13, -1}) {
    ASSERT_EQ(Call().Int(type).Int(1).Int(5).On(gameSettings, "SetUseSideGame"), S_OK);
    EXPECT_TRUE(settings->AllowSideBets()) << type;
    EXPECT_EQ(settings->SideGameFlags().GetMask(0xFFFFFFFFu), flags) << type;
    for (int bet = 0; bet < NUM_BET_TYPES; ++bet) EXPECT_EQ(settings->ActualBetAmount(BET_TYPES(bet)), 0);
    // Cleared again so that the next pass has to turn it on by itself.
    settings->AllowSideBets(false);
  }
  for (int type = 0; type < NUM_BET_TYPES; ++type) {
    // Offering 0 points gives the default as well, so the points argument is ignored at both ends.
    ASSERT_EQ(Call().Int(type).Int(1).Int(0).On(gameSettings, "SetUseSideGame"), S_OK);
    EXPECT_EQ(settings->ActualBetAmount(BET_TYPES(type)), QLGameSettings::DefaultSideGamePoints(type));
  }
  // 0x1FFF is bits 0 to 12, thirteen flags, which makes the 13 tried above the first number past
  // the games.
  EXPECT_EQ(settings->SideGameFlags().GetMask(0xFFFFFFFFu), 0x1FFFu);
}

TEST_F(AutomationTest, PursesAreKeptOnlyForSkinsAndSkills) {
  // The type of play at the moment of the call decides which purse takes the amount. Type 2 keeps
  // neither, yet the call still succeeds.
  settings->TypeOfPlay(TYPEOFPLAY{2});
  ASSERT_EQ(Call().Int(1).Int(5000).On(gameSettings, "SetSkinsDistribution"), S_OK);
  EXPECT_EQ(settings->GetTotalSkinPurse(), 0);
  EXPECT_EQ(settings->GetTotalSkillsPurse(), 0);
  settings->TypeOfPlay(TYPEOFPLAY_SKINS);
  ASSERT_EQ(Call().Int(2).Int(5000).On(gameSettings, "SetSkinsDistribution"), S_OK);
  EXPECT_EQ(settings->GetTotalSkinPurse(), 5000);
  EXPECT_EQ(settings->GetSkinsDistribution(), 2);
  settings->TypeOfPlay(TYPEOFPLAY_SKILLS);
  ASSERT_EQ(Call().Int(1).Int(700).On(gameSettings, "SetSkinsDistribution"), S_OK);
  EXPECT_EQ(settings->GetTotalSkillsPurse(), 700);
  // The skins purse still holds the 5000 of the earlier call: setting one purse does not clear the
  // other.
  EXPECT_EQ(settings->GetTotalSkinPurse(), 5000);
  // A negative purse would make settings no peer takes.
  EXPECT_EQ(Call().Int(1).Int(-1).On(gameSettings, "SetSkinsDistribution"), E_INVALIDARG);
  EXPECT_EQ(settings->GetTotalSkillsPurse(), 700);
}

TEST_F(AutomationTest, ACourseThatIsNotInstalledLeavesTheCourseAsItWas) {
  // The course has to be installed before SetCourse can find it. Once accepted, it is the value
  // that every refused call below must leave in place.
  ASSERT_TRUE(Support::InstallCourse("links", "Links", Support::SmallCourse(kLinks, 3)));
  ASSERT_EQ(Call().Text(Utils::FormatGuid(kLinks)).On(gameSettings, "SetCourse"), S_OK);
  EXPECT_EQ(settings->CourseGuid(), kLinks);
  for (const std::string& text : {Utils::FormatGuid(kMoor), std::string("not a guid"), std::string("")}) {
    EXPECT_EQ(Call().Text(text).On(gameSettings, "SetCourse"), E_FAIL) << text;
    EXPECT_EQ(settings->CourseGuid(), kLinks) << text;
  }
  // Forty characters are more than the 38 of a braced GUID, and the answer is E_INVALIDARG, not
  // the E_FAIL of the texts above.
  EXPECT_EQ(Call().Text(std::string(40, '0')).On(gameSettings, "SetCourse"), E_INVALIDARG);
  EXPECT_EQ(settings->CourseGuid(), kLinks);
}

TEST_F(AutomationTest, TheTeeReachesTheOnlySelectedPlayer) {
  settings->FlushSelectedPlayers();
  // The list has one entry but no player behind it, so a count of one is not enough reason to pass
  // the tee on.
  settings->GetSelectedPlayers()->Add(new PlayerReference());
  ASSERT_EQ(Call().Int(2).On(gameSettings, "SetTeeType"), S_OK);  // an empty reference is passed over
  EXPECT_EQ(settings->Tee(), 2);
  settings->FlushSelectedPlayers();
  auto* ada = new HumanPlayer("Ada");
  settings->GetSelectedPlayers()->Add(new PlayerReference(ada));
  ASSERT_EQ(Call().Int(3).On(gameSettings, "SetTeeType"), S_OK);
  EXPECT_EQ(ada->GetTee(false), 3);
  auto* bo = new HumanPlayer("Bo");
  settings->GetSelectedPlayers()->Add(new PlayerReference(bo));
  // With two players selected the tee goes to the settings alone: they change to 1 while Ada keeps
  // the 3 she got when she was the only one.
  ASSERT_EQ(Call().Int(1).On(gameSettings, "SetTeeType"), S_OK);
  EXPECT_EQ(settings->Tee(), 1);
  EXPECT_EQ(ada->GetTee(false), 3);  // two players: theirs stay
}

TEST_F(AutomationTest, PlayerMembersActOnTheFirstSelectedPlayer) {
  settings->FlushSelectedPlayers();
  // With nobody selected there is no player to act on, and the call fails.
  EXPECT_EQ(Call().Int(2).On(playerSettings, "SetGroupOrder"), E_FAIL);
  auto* ada = new HumanPlayer("Ada");
  settings->GetSelectedPlayers()->Add(new PlayerReference(ada));
  // A second player shows that these members take the first of several, where the tee is passed on
  // only to a single one.
  settings->GetSelectedPlayers()->Add(new PlayerReference(new HumanPlayer("Bo")));
  ASSERT_EQ(Call().Int(2).On(playerSettings, "SetGroupOrder"), S_OK);
  EXPECT_EQ(ada->Pairing(-1), 2);

  // Swing methods are bits. 0x600 is 0x400 and 0x200 together and shares a bit with the current
  // 0x400, so the current method is kept; 0x800 shares none and replaces it.
  ada->SetControlMethod(0x400);
  ASSERT_EQ(Call().Int(0x600).On(playerSettings, "SetSwing"), S_OK);  // shares 0x400
  EXPECT_EQ(ada->GetControlMethod(false), 0x400u);
  ASSERT_EQ(Call().Int(0x800).On(playerSettings, "SetSwing"), S_OK);
  EXPECT_EQ(ada->GetControlMethod(false), 0x800u);
  Call swing;
  ASSERT_EQ(swing.On(playerSettings, "GetSwing"), S_OK);
  EXPECT_EQ(swing.result.lVal, 0x800);

  ASSERT_EQ(Call().Int(2).On(playerSettings, "SetAbility"), S_OK);
  Call ability;
  ASSERT_EQ(ability.On(playerSettings, "GetAbility"), S_OK);
  EXPECT_EQ(ability.result.lVal, ada->GetDifficultyLevel(true));
  // The line above shows that the getter agrees with the golfer, this one that the 2 really
  // arrived.
  EXPECT_EQ(ability.result.lVal, 2);
}

TEST_F(AutomationTest, ThePlayerNamePicksTheOnlineGolferAndLogsIn) {
  settings->FlushSelectedPlayers();
  settings->FlushAvailablePlayers();
  settings->GetAvailablePlayers()->Add(new PlayerReference(new AIGolfer("Carla")));
  settings->GetSelectedPlayers()->Add(new PlayerReference(new HumanPlayer("Ada")));
  // A known login makes it visible when a refused name has touched it.
  settings->Login("before");
  // Not an available golfer: nothing changes.
  EXPECT_EQ(Call().Text("Nobody").On(playerSettings, "SetPlayerName"), E_FAIL);
  EXPECT_STREQ(settings->Login(), "before");
  ASSERT_EQ(settings->GetSelectedPlayers()->GetSize(), 1);
  EXPECT_STREQ(settings->GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetName(), "Ada");
  // The first name is too long at 26 characters. The second holds one control character, since the
  // escape ends before the l, which is no hex digit. Both are refused as arguments, unlike the
  // unknown name above.
  for (const std::string& bad : {std::string(26, 'c'), std::string("Car\x07la")}) {
    EXPECT_EQ(Call().Text(bad).On(playerSettings, "SetPlayerName"), E_INVALIDARG);
    EXPECT_STREQ(settings->Login(), "before");
  }

  // The one computer golfer selected becomes a human one.
  ASSERT_EQ(Call().Text("carla").On(playerSettings, "SetPlayerName"), S_OK);
  // Still one player: the chosen golfer takes Ada's place and is not added beside her.
  ASSERT_EQ(settings->GetSelectedPlayers()->GetSize(), 1);
  CPlayer* chosen = settings->GetSelectedPlayers()->GetAt(0)->GetPlayer();
  EXPECT_STREQ(chosen->GetName(), "Carla");
  EXPECT_FALSE(chosen->IsAIGolfer());
  // The name is matched without regard to case. The player keeps the golfer's spelling, Carla, and
  // the login keeps the text as typed.
  EXPECT_STREQ(settings->Login(), "carla");
}

}  // namespace
}  // namespace AutomationTests
