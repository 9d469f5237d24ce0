/*
 * Drives the session's command objects against a freshly booted kernel and checks what they leave
 * behind. A command built without arguments finds that kernel by itself, so a test calls the
 * command and then reads the engine state, or reads a tour record back through the support
 * helpers. The tour tests run in a fixed order: build a record, write it, load it by name, act on
 * it. Changing the local record after the write does nothing until it is written and loaded again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TourFixtures.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/figures/AnimationManager.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "model/sound/SoundManager.h"

namespace {

// GoogleTest builds a new fixture for each test, so flush counts, loaded scripts, games and
// players start afresh with its kernel and no test depends on another having run.
class SessionCommandsTest : public testing::Test {
 protected:
  // The engine's own view of the kernel the commands work on. Expectations read it directly, so a
  // command's getter is not left to vouch for its own setter.
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  Support::BootedKernel booted;
};

}  // namespace

TEST_F(SessionCommandsTest, MusicLatencyAndCleanUpFollowTheirLastCall) {
  CSoundCommand sound;
  sound.StartMusic(MUSIC_MENU);
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  // The end-game music is kept as a flag, not as a music id: starting it sets the id back to 0,
  // and starting ordinary music clears the flag again.
  sound.PlayEndGameMusic();
  EXPECT_EQ(State().sound.music, 0);
  EXPECT_TRUE(State().sound.endGameMusic);
  sound.StartMusic(MUSIC_MENU);
  EXPECT_FALSE(State().sound.endGameMusic);
  sound.StopMusic();
  EXPECT_EQ(State().sound.music, 0);
  // Music id 0 is no music: nothing starts.
  sound.StartMusic(0);
  EXPECT_EQ(State().sound.music, 0);

  sound.IncreaseLatency();
  EXPECT_TRUE(State().sound.increasedLatency);
  sound.SetDefaultLatency();
  EXPECT_FALSE(State().sound.increasedLatency);
  // Flushed twice because flushes are counted: a flag would look the same after one call as after
  // two.
  sound.FlushAllSounds();
  sound.FlushAllSounds();
  EXPECT_EQ(State().sound.flushes, 2);

  ASSERT_NE(booted.kernel.SoundManager(), nullptr);
  // Forbidden first and allowed afterwards, so both answers come from a call and neither can be a
  // starting value.
  booted.kernel.SoundManager()->AllowCleanup(false);
  EXPECT_FALSE(State().sound.cleanupAllowed);
  booted.kernel.SoundManager()->AllowCleanup(true);
  EXPECT_TRUE(booted.kernel.SoundManager()->IsCleanupAllowed());
}

TEST_F(SessionCommandsTest, WithoutAKernelTheSessionCallsChangeNothing) {
  // An explicit null is not the same as no argument: the command must not fall back on the booted
  // kernel, whose music and golfer flag are checked at the end for that reason.
  CSoundCommand(nullptr).StartMusic(MUSIC_MENU);
  CSystemCommand(nullptr).InitUnivGolfer();
  EXPECT_FALSE(ScriptCommand(nullptr).LoadFromFile("music"));
  EXPECT_FALSE(CareerCommand(nullptr).LoadFromFile("Open"));
  EXPECT_FALSE(WTCommand(nullptr).IsSavedMidRound());
  EXPECT_FALSE(PlayerCommand().RemovePlayerFromKernel(0));
  EXPECT_EQ(State().sound.music, 0);
  EXPECT_FALSE(State().univGolfer);
}

TEST_F(SessionCommandsTest, ScriptsAndTheUniversalGolferAreRecorded) {
  ScriptCommand script;
  EXPECT_TRUE(script.LoadFromFile("music"));
  EXPECT_FALSE(script.LoadFromFile(""));
  EXPECT_FALSE(script.LoadFromFile(nullptr));
  // A refused load leaves no entry: of the three calls, the list holds the one that returned true.
  EXPECT_EQ(State().scriptsLoaded, (std::vector<std::string>{"music"}));

  CSystemCommand system;
  system.InitUnivGolfer();
  EXPECT_TRUE(State().univGolfer);
  system.DeleteUnivGolfer();
  EXPECT_FALSE(State().univGolfer);
}

TEST_F(SessionCommandsTest, EventsLoadByTourNameAndAnswerWhetherTheyWereSavedMidRound) {
  Engine::TourRecord open = Support::OneEventTour("Open");
  open.savedMidRound = true;
  ASSERT_TRUE(Support::WriteTour(open));
  ASSERT_TRUE(Support::WriteTour(Support::OneEventTour("Classic")));
  Engine::ScenarioSet legends = Support::ScenarioSetOf("Legends");
  legends.savedMidRound = true;
  ASSERT_TRUE(Support::WriteScenarioSet(legends));

  CareerCommand career;
  // With nothing loaded the question is still answered, with false.
  EXPECT_FALSE(career.IsSavedMidRound());
  ASSERT_TRUE(career.LoadFromFile("Open"));
  EXPECT_TRUE(career.IsSavedMidRound());
  // Classic was written without the flag, so loading it over Open must replace the answer, not add
  // to it.
  ASSERT_TRUE(career.LoadFromFile("Classic"));
  EXPECT_FALSE(career.IsSavedMidRound());
  // An unknown event leaves none loaded, not the one before.
  ASSERT_TRUE(career.LoadFromFile("Open"));
  // Open was put back just before this because it answers true. After Classic, the false expected
  // below would prove nothing about the failed load.
  EXPECT_FALSE(career.LoadFromFile("Nowhere"));
  EXPECT_FALSE(career.IsSavedMidRound());
  // Loaded once more, since the failed load left nothing; now RemoveAll is what turns true into
  // false.
  ASSERT_TRUE(career.LoadFromFile("Open"));
  career.RemoveAll();
  EXPECT_FALSE(career.IsSavedMidRound());

  // The two kinds of record are kept apart.
  WTCommand worldTour;
  ASSERT_TRUE(worldTour.LoadFromFile("Legends"));
  EXPECT_TRUE(worldTour.IsSavedMidRound());
  EXPECT_FALSE(career.IsSavedMidRound());
}

TEST_F(SessionCommandsTest, ASeasonsTournamentIsTheOneItStoodAtWhenLoadedAndItsRoundBeginsOnlyWhenOneIsLeft) {
  Engine::TourRecord season = Support::OneEventTour("Season", 2);
  // Makes three events of two rounds each, at indices 0 to 2. The last is then marked aborted and
  // the season stands at the middle one.
  season.events.push_back(season.events[0]);
  season.events.push_back(season.events[0]);
  season.events[2].aborted = true;
  season.currentEvent = 1;
  ASSERT_TRUE(Support::WriteTour(season));

  SeasonCommand command;
  // -1 stands for no tournament, both before a load and after one that fails.
  EXPECT_EQ(command.currentTournament, -1);
  EXPECT_FALSE(command.TournamentBegin());
  ASSERT_TRUE(command.LoadFromFile("Season"));
  EXPECT_EQ(command.currentTournament, 1);
  EXPECT_FALSE(command.IsRoundInProgress());
  ASSERT_TRUE(command.TournamentBegin());
  EXPECT_TRUE(command.IsRoundInProgress());
  EXPECT_FALSE(command.IsTournamentCompleted());
  // The last round played: the tournament is completed, and finishing it
  // moves the season on while the command stays on it.
  ASSERT_TRUE(command.RoundFinish());
  // The second round is finished without another TournamentBegin: one begin carries the tournament
  // through both of its rounds.
  ASSERT_TRUE(command.RoundFinish());
  EXPECT_FALSE(command.IsRoundInProgress());
  EXPECT_TRUE(command.IsTournamentCompleted());
  // In the saved season this moves currentEvent from 1 over the aborted 2 to 3, one past the last
  // index, while the command still answers 1.
  ASSERT_TRUE(command.TournamentFinish());
  EXPECT_EQ(command.GetTournamentId(), 1);
  // The given-up one after it is passed over.
  EXPECT_EQ(Support::ReadTour("Season").currentEvent, 3);
  // A season standing at a given-up tournament begins no round of it.
  season.currentEvent = 2;
  // The local record knows nothing of the rounds just finished, so writing it undoes that
  // progress: event 1 is open again.
  ASSERT_TRUE(Support::WriteTour(season));
  ASSERT_TRUE(command.LoadFromFile("Season"));
  EXPECT_EQ(command.currentTournament, 2);
  EXPECT_FALSE(command.TournamentBegin());
  // A season played to its end has its tournament completed.
  season.events[0].completed = season.events[1].completed = true;
  // With three events, 3 is the index past the last, so no event stands there. The load must still
  // succeed and the tournament read as completed.
  season.currentEvent = 3;
  ASSERT_TRUE(Support::WriteTour(season));
  ASSERT_TRUE(command.LoadFromFile("Season"));
  EXPECT_TRUE(command.IsTournamentCompleted());
  EXPECT_FALSE(command.LoadFromFile("Nowhere"));
  EXPECT_EQ(command.currentTournament, -1);
}

TEST_F(SessionCommandsTest, ATournamentsPurseAndMoneyAreReadForTheSelectedTournamentAndGolfer) {
  Engine::TourRecord season = Support::OneEventTour("Season");
  // Copied before the prizes and the completed mark are set, so event 1 has neither. The last
  // season checks below, a purse of 0 and not completed, rest on this order.
  season.events.push_back(season.events[0]);
  season.events[0].prizes = {900, 400, 100};
  season.events[0].completed = true;
  // The second number is the place and the third the money. A golfer's id is his index in this
  // list: Ann 0, Cy 1.
  season.events[0].entries = {{4, 1, 900, -2, "Ann"}, {4, 2, 400, 1, "Cy"}};
  ASSERT_TRUE(Support::WriteTour(season));
  SeasonCommand command;
  EXPECT_EQ(command.TournamentPrizesPurse(), 0);  // nothing loaded
  ASSERT_TRUE(command.LoadFromFile("Season"));
  ASSERT_TRUE(command.SelectTournament(0));
  EXPECT_TRUE(command.IsTournamentCompleted());
  // The purse is the sum of the prizes, 900 + 400 + 100 = 1400, not the 1300 that the two entries
  // were paid.
  EXPECT_EQ(command.TournamentPrizesPurse(), 1400);
  command.SelectPlayer("Cy");
  EXPECT_EQ(command.PlayerResultsMoney(), 400);
  EXPECT_EQ(command.GetPlayerId(), 1);
  command.SelectPlayer(0);
  EXPECT_STREQ(command.PlayerName(), "Ann");
  EXPECT_EQ(command.GetPlayerId(), 0);
  // An unknown name drops the selection. Ann was selected with 900, so 0 and -1 show that she is
  // not kept.
  command.SelectPlayer("Nobody");
  EXPECT_EQ(command.PlayerResultsMoney(), 0);
  EXPECT_EQ(command.GetPlayerId(), -1);
  ASSERT_TRUE(command.SelectTournament(1));
  EXPECT_FALSE(command.IsTournamentCompleted());
  EXPECT_EQ(command.TournamentPrizesPurse(), 0);
  // The career reads the same figures of its events.
  ASSERT_TRUE(Support::WriteTour(season));
  CareerCommand career;
  ASSERT_TRUE(career.LoadFromFile("Season"));
  ASSERT_TRUE(career.SelectEvent(0));
  EXPECT_TRUE(career.IsEventCompleted());
  EXPECT_EQ(career.EventPrizesPurse(), 1400);
}

TEST_F(SessionCommandsTest, ASeasonsSuddenDeathIsWonByTheNamedLeader) {
  Engine::TourRecord season = Support::OneEventTour("Season");
  season.events[0].prizes = {900, 400};
  // Ann and Cy share first place with no money paid yet; Bot, in third, is there to be refused.
  season.events[0].entries = {{4, 1, 0, -2, "Ann"}, {4, 1, 0, -2, "Cy"}, {4, 3, 0, 1, "Bot"}};
  ASSERT_TRUE(Support::WriteTour(season));
  SeasonCommand command;
  ASSERT_TRUE(command.LoadFromFile("Season"));
  // Two golfers tied for first are not enough: the event's suddenDeath flag decides, and it is not
  // set yet.
  EXPECT_FALSE(command.TournamentSimulateSuddenDeath("Cy"));  // not in a sudden death
  season.events[0].suddenDeath = true;
  ASSERT_TRUE(Support::WriteTour(season));
  ASSERT_TRUE(command.LoadFromFile("Season"));
  EXPECT_TRUE(command.IsTournamentInSuddenDeath());
  EXPECT_FALSE(command.TournamentSimulateSuddenDeath("Bot"));  // not a leader
  EXPECT_FALSE(command.TournamentSimulateSuddenDeath(nullptr));
  // Succeeds after two refusals, so a refused call must leave the sudden death open.
  ASSERT_TRUE(command.TournamentSimulateSuddenDeath("Cy"));
  const Engine::TourEvent after = Support::ReadTour("Season").events.at(0);
  EXPECT_FALSE(after.suddenDeath);
  // The entries keep their order: Cy is still at index 1 though he is now first, and Ann at index
  // 0 is second.
  EXPECT_EQ(after.entries[1].position, 1);
  EXPECT_EQ(after.entries[1].money, 900);
  EXPECT_EQ(after.entries[0].position, 2);
  EXPECT_EQ(after.entries[0].money, 400);
}

// The leaders' tie splits in two: the winners share the first places, the others the places after
// them, as RankEntries shares tied places; the tie pays no more than the prizes of its places, and
// whoever is behind it keeps his place and money. What is saved is what is read back.
TEST_F(SessionCommandsTest, ASuddenDeathSharesTheTiesPrizesBetweenItsWinnersAndTheRest) {
  struct Case {
    const char* what;
    int tied;
    int winners;  // G0 alone wins, or G0 and G1 as a team
    // Expected money in entry order, winners first; its length is the number tied.
    std::vector<int> money;
  };
  // Three tied: the winner takes 1000 and the others share 500 + 250, 375 each. Four tied: 500 +
  // 250 + 100 = 850, or 283 each with 1 left over. Two teams: (1000 + 500) / 2 = 750 and (250 +
  // 100) / 2 = 175.
  const Case cases[] = {
      {"two tied", 2, 1, {1000, 500}},
      {"three tied", 3, 1, {1000, 375, 375}},
      {"four tied: 850 shared by three, rounded down", 4, 1, {1000, 283, 283, 283}},
      {"two teams of two", 4, 2, {750, 750, 175, 175}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::TourRecord season = Support::OneEventTour("Season");
    Engine::TourEvent& event = season.events[0];
    event.prizes = {1000, 500, 250, 100, 60, 40};
    // Place and money start at 0 for RankEntries to fill in. The equal scores of -3 make the tie,
    // and Behind's 2 keeps him out of it.
    for (int i = 0; i < c.tied; ++i) event.entries.emplace_back(4, 0, 0, -3, "G" + std::to_string(i));
    event.entries.emplace_back(4, 0, 0, 2, "Behind");
    event.RankEntries();
    ASSERT_TRUE(event.suddenDeath);
    // The prizes of the places the tie fills: RankEntries shared them, rounded down.
    int pool = 0;
    for (int i = 0; i < c.tied; ++i) pool += event.prizes[static_cast<std::size_t>(i)];
    // Taken after the ranking and before the sudden death, as the place and money he must still
    // have at the end.
    const Engine::TourEntry behind = event.entries.back();
    ASSERT_TRUE(Support::WriteTour(season));

    // A lone winner is named through the season command, a pair goes as a team through the career
    // command; both must split the money by the same rule.
    if (c.winners == 1) {
      SeasonCommand command;
      ASSERT_TRUE(command.LoadFromFile("Season"));
      ASSERT_TRUE(command.TournamentSimulateSuddenDeath("G0"));
    } else {
      // The golfers bear the names of the first two entries, which is what ties the team to the
      // record.
      HumanPlayer g0("G0");
      HumanPlayer g1("G1");
      CTeam team;
      team.AddMember(&g0);
      team.AddMember(&g1);
      CareerCommand career;
      ASSERT_TRUE(career.LoadFromFile("Season"));
      ASSERT_TRUE(career.SelectEvent(0));
      ASSERT_TRUE(career.EventSimulateSuddenDeath(&team));
    }
    const Engine::TourEvent after = Support::ReadTour("Season").events.at(0);
    EXPECT_FALSE(after.suddenDeath);
    int paid = 0;
    for (int i = 0; i < c.tied; ++i) {
      const Engine::TourEntry& entry = after.entries[static_cast<std::size_t>(i)];
      EXPECT_EQ(entry.money, c.money[static_cast<std::size_t>(i)]) << entry.name;
      // The losers' place counts the winners ahead of them: 2 behind one winner, 3 behind two.
      EXPECT_EQ(entry.position, i < c.winners ? 1 : c.winners + 1) << entry.name;
      paid += entry.money;
    }
    // Not an equality, because rounding down may leave money unpaid: with four tied, 1000 + 3 *
    // 283 = 1849 of 1850.
    EXPECT_LE(paid, pool);
    EXPECT_EQ(after.entries.back().position, behind.position);
    EXPECT_EQ(after.entries.back().money, behind.money);
  }
}

TEST_F(SessionCommandsTest, APlayerLeavesTheKernelOnlyWhenNoGameHoldsIt) {
  CSystemCommand().GetGameSettings()->GameType(PLAYGOLF_LOCAL);
  const int game = CGameCommand().Create(1);
  ASSERT_EQ(State().AddPlayer(game, std::make_unique<HumanPlayer>("Ada")), 0);
  // The kernel's key for the player, which is what RemovePlayerFromKernel takes, not his index 0
  // in the game.
  const int key = State().games.at(game).players.at(0);
  PlayerCommand player;
  EXPECT_FALSE(player.RemovePlayerFromKernel(key));
  EXPECT_EQ(State().players.count(key), 1u);
  EXPECT_FALSE(player.RemovePlayerFromKernel(key + 100));

  // Dropping the games leaves the player in the kernel's own table, so the same call that was
  // refused above now succeeds.
  State().games.clear();
  EXPECT_TRUE(player.RemovePlayerFromKernel(key));
  EXPECT_EQ(State().players.count(key), 0u);
  EXPECT_FALSE(player.RemovePlayerFromKernel(key));
}

TEST_F(SessionCommandsTest, APlayerWithoutAControlMethodSwingsWithTheGames) {
  CSystemCommand().GetGameSettings()->ControlMethod(0x400);
  HumanPlayer player("Ada");
  // False asks for the golfer's own method, 0 when he has none; true falls back on the game's
  // 0x400 in that case.
  EXPECT_EQ(player.GetControlMethod(false), 0u);
  EXPECT_EQ(player.GetControlMethod(true), 0x400u);
  player.SetControlMethod(0x800);
  EXPECT_EQ(player.GetControlMethod(true), 0x800u);
  HumanPlayer copy("Bo");
  copy = player;
  // Asked without the fallback, so 0x800 can only have come over with the assignment.
  EXPECT_EQ(copy.GetControlMethod(false), 0x800u);
}

TEST_F(SessionCommandsTest, PinsAreDrawnForEveryHole) {
  CGameSettings settings;
  EXPECT_EQ(settings.PinPlacement(1), 0);
  settings.RandomizePinPlacements();
  // The draw is random, so the range is checked and not the values. 0, the answer before the draw,
  // must not remain on any of the 18 holes.
  for (int hole = 1; hole <= 18; ++hole) {
    EXPECT_GE(settings.PinPlacement(hole), 1) << hole;
    EXPECT_LE(settings.PinPlacement(hole), CGameSettings::kPinPositions) << hole;
  }
  // Holes outside 1 to 18 still answer 0 after the draw.
  EXPECT_EQ(settings.PinPlacement(0), 0);
  EXPECT_EQ(settings.PinPlacement(19), 0);
}

TEST_F(SessionCommandsTest, TheAnimationManagerCountsItsCleanUps) {
  CAnimationManager* manager = booted.kernel.AnimationManager();
  // The count starts at 0 on a freshly booted kernel, so the 1 below is this test's own call.
  EXPECT_EQ(manager->CleanUpCount(), 0);
  manager->CleanUp();
  EXPECT_EQ(manager->CleanUpCount(), 1);
}
