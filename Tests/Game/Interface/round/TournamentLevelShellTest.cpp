// The tournament level's commentary, gallery script and first-hole fly-over,
// and the season level's loading, finishing and leaving of its tournament's
// round, on a loaded level of the real kernel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Interface/round/RoundShellFixture.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "Utils/HostFiles.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/RemotePlayer.h"
#include "presentation/CameraShell.h"
#include "presentation/CommentaryShell.h"
#include "presentation/RenderSettingsShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"
#include "scores/EndGameShell.h"
#include "shell/PleaseWaitShell.h"

namespace {

// A tournament level whose drivers a test calls; neither the camera nor the
// commentary is ticked, so what was posted to them stays queued.
template <class Base>
class HeldLevel : public Base {
 public:
  using Base::ApplyPlayerAction;
  using Base::Base;
  using Base::UpdateCameras;
  using Base::UpdateCommentary;
  bool ProcessChild(CShell* child) override {
    if (dynamic_cast<CameraShell*>(child) || dynamic_cast<CommentaryShell*>(child)) {
      ++held;
      return true;
    }
    return Base::ProcessChild(child);
  }
  void UpdateCommentary() override {
    ++commentaryUpdates;
    Base::UpdateCommentary();
  }
  int held = 0;
  int commentaryUpdates = 0;
};
using TournamentLevel = HeldLevel<TournamentLevelShell>;

// Puts the shell in that state with nothing queued after it.
void Enter(CShell& shell, int state) {
  shell.ClearCommands();
  shell.PostCommand(state);
  shell.PopCommand();
}

class TournamentLevelTest : public RoundShellTest {
 protected:
  TournamentLevelTest() { CommentaryShell::ResetSharedState(); }
  ~TournamentLevelTest() override { CommentaryShell::ResetSharedState(); }

  // Ann plays here and is viewed; Rex plays on a peer in her game.
  void Load() {
    LoadHeath();
    Settings().TournamentAudio(true);
    ann = Select("Ann", 0);
    auto remote = MakeRemotePlayer(std::make_unique<HumanPlayer>("Rex"));
    rex = remote.get();
    rex->Pairing(0);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(remote));
    level = AddLevel<TournamentLevel>();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    ASSERT_NE(level->GetCommentary(), nullptr);
    hud = level->GetInterfaceControl();
    game = level->GetGames().front();
    CGameCommand kernel(game->GetGameId());
    annIndex = kernel.GetPlayerId(ann);
    rexIndex = kernel.GetPlayerId(rex);
    hud->SelectGame(game->GetGameId());
    hud->SelectPlayer(annIndex);
    control = game->FindPlayerControl(annIndex);
    camera = level->GetCameras().front();
    Enter(*session, SESSION_RUN);
    Enter(*game, GAMESHELL_PLAY_HOLE);
    Enter(*control, PLAYERCONTROL_IDLE_MOTION);
  }
  // The commentary's queue, emptied.
  std::vector<int> Said() { return Support::DrainQueue(*level->GetCommentary()); }
  bool ScriptCalled(const std::string& call) {
    const std::vector<std::string>& calls = State().scriptCalls;
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  // The game starts its first hole again.
  void OnFirstHole() {
    CGameCommand kernel(game->GetGameId());
    ASSERT_TRUE(kernel.SetHoleNumber(0, true));
    ASSERT_TRUE(kernel.StartHole());
    ASSERT_EQ(kernel.GetHoleNumber(), 1);
  }

  TournamentLevel* level = nullptr;
  InterfaceControlShell* hud = nullptr;
  GameShell* game = nullptr;
  PlayerControlShell* control = nullptr;
  CameraShell* camera = nullptr;
  CPlayer* ann = nullptr;
  CPlayer* rex = nullptr;
  int annIndex = -1;
  int rexIndex = -1;
};

TEST_F(TournamentLevelTest, TheSessionGameAndControllerStatesBecomeCommentary) {
  Load();
  // A command already waiting shows whether a new one went behind or in front of it.
  constexpr int kWaiting = COMMENTARY_CHANGE_CLUB;
  const struct {
    const char* name;
    int session;
    int game;
    int control;
    std::vector<int> said;
  } cases[] = {
      {"session start",
       SESSION_START,
       GAMESHELL_PLAY_HOLE,
       PLAYERCONTROL_IDLE_MOTION,
       {kWaiting, COMMENTARY_BEGIN_TOURNAMENT}},
      {"session end", SESSION_END, GAMESHELL_PLAY_HOLE, PLAYERCONTROL_IDLE_MOTION, {kWaiting, COMMENTARY_END_SESSION}},
      {"hole finished", SESSION_RUN, GAMESHELL_FINISH_HOLE, PLAYERCONTROL_IDLE_MOTION, {COMMENTARY_END_HOLE, kWaiting}},
      {"hole shown",
       SESSION_RUN,
       GAMESHELL_AFTER_SPEED_TEST,
       PLAYERCONTROL_IDLE_MOTION,
       {kWaiting, COMMENTARY_BEGIN_HOLE}},
      {"swing", SESSION_RUN, GAMESHELL_PLAY_HOLE, PLAYERCONTROL_SWING, {kWaiting, COMMENTARY_SWING}},
      {"mulligan", SESSION_RUN, GAMESHELL_PLAY_HOLE, PLAYERCONTROL_TAKE_MULLIGAN, {COMMENTARY_CANCEL_SHOT, kWaiting}},
      {"ball in flight",
       SESSION_RUN,
       GAMESHELL_PLAY_HOLE,
       PLAYERCONTROL_BALL_IN_FLIGHT,
       {kWaiting, COMMENTARY_BALL_IN_FLIGHT}},
      {"ball at rest", SESSION_RUN, GAMESHELL_PLAY_HOLE, PLAYERCONTROL_BALL_AT_REST, {COMMENTARY_END_SHOT, kWaiting}},
      {"start turn", SESSION_RUN, GAMESHELL_PLAY_HOLE, PLAYERCONTROL_START_TURN, {kWaiting}},
      {"session start in a finishing hole",
       SESSION_START,
       GAMESHELL_FINISH_HOLE,
       PLAYERCONTROL_BALL_AT_REST,
       {COMMENTARY_END_SHOT, COMMENTARY_END_HOLE, kWaiting, COMMENTARY_BEGIN_TOURNAMENT}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(*session, c.session);
    Enter(*game, c.game);
    Enter(*control, c.control);
    Said();
    level->GetCommentary()->PostCommand(kWaiting);
    level->held = 0;
    level->UpdateCommentary();
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(level->held, 1);  // the commentary is ticked once
  }
}

TEST_F(TournamentLevelTest, AHoleStartsTheScriptsBeginHoleAndADropConcedeSaysNothing) {
  Load();
  State().scriptCalls.clear();
  Enter(*game, GAMESHELL_START_HOLE);
  level->UpdateCommentary();
  EXPECT_TRUE(ScriptCalled("round BeginHole"));
  EXPECT_TRUE(Said().empty());
  // A turn that only concedes a ball that must be dropped.
  Enter(*game, GAMESHELL_PLAY_HOLE);
  Enter(*control, PLAYERCONTROL_START_TURN);
  control->PostCommand(PLAYERCONTROL_SEND_CONCEDE);
  ann->SetMustDrop(true);
  level->UpdateCommentary();
  EXPECT_TRUE(Said().empty());
}

TEST_F(TournamentLevelTest, WithoutAHudOrAViewedPlayerOnlyTheSessionIsCommentedOn) {
  Load();
  Enter(*session, SESSION_START);
  Enter(*game, GAMESHELL_AFTER_SPEED_TEST);
  Enter(*control, PLAYERCONTROL_SWING);
  hud->SelectPlayer(-1);
  level->UpdateCommentary();
  EXPECT_EQ(Said(), (std::vector<int>{COMMENTARY_BEGIN_TOURNAMENT}));
  hud->SelectPlayer(annIndex);
  level->SetInterfaceControl(nullptr);
  level->UpdateCommentary();
  level->SetInterfaceControl(hud);
  EXPECT_EQ(Said(), (std::vector<int>{COMMENTARY_BEGIN_TOURNAMENT}));
}

TEST_F(TournamentLevelTest, WithNoWatchedGroupThereIsNoCommentaryAndTheCamerasAreLeftAlone) {
  Load();
  OnFirstHole();
  Enter(*session, SESSION_START);
  Enter(*game, GAMESHELL_AFTER_SPEED_TEST);
  camera->ClearCommands();
  Settings().WatchGroup(-1);
  level->held = 0;
  level->Process();
  EXPECT_EQ(level->commentaryUpdates, 0);
  EXPECT_TRUE(Said().empty());
  level->UpdateCameras();
  EXPECT_EQ(level->held, 0);
  EXPECT_TRUE(Support::PeekQueue(*camera).empty());
  Settings().WatchGroup(0);
}

TEST_F(TournamentLevelTest, TheFirstHoleIsFlownOverAfterItsSpeedTestButNotInSkillsOrLessons) {
  Load();
  const struct {
    const char* name;
    int typeOfPlay;
    bool firstHole;
    bool flown;
  } cases[] = {
      {"stroke play", 1, true, true},
      {"skills", TYPEOFPLAY_SKILLS, true, false},
      {"lessons", 16, true, false},
      {"second hole", 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(c.typeOfPlay));
    OnFirstHole();
    if (!c.firstHole) ASSERT_TRUE(CGameCommand(game->GetGameId()).SetHoleNumber(2, false));
    Enter(*game, GAMESHELL_AFTER_SPEED_TEST);
    camera->ClearCommands();
    level->held = 0;
    level->UpdateCameras();
    EXPECT_EQ(camera->FindCommand(CAMERA_FLY_OVER, false) >= 0, c.flown);
    EXPECT_GE(camera->FindCommand(CAMERA_VIEW_TEE, false), 0);  // the level's own update follows
    EXPECT_EQ(level->held, 1);
  }
}

TEST_F(TournamentLevelTest, TheGalleryScriptComesWithTournamentAmbienceOrAudioOutsidePractice) {
  const struct {
    const char* name;
    bool ambience;
    bool audio;
    PLAYGOLFTYPE type;
    bool gallery;
  } cases[] = {
      {"ambience", true, false, PLAYGOLF_LOCAL, true},
      {"audio", false, true, PLAYGOLF_LOCAL, true},
      {"neither", false, false, PLAYGOLF_LOCAL, false},
      {"practice", true, true, PLAYGOLF_PRACTICE, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings().TournamentAmbience(c.ambience);
    Settings().TournamentAudio(c.audio);
    Settings().GameType(c.type);
    TournamentLevelShell level(session);
    State().scriptsLoaded.clear();
    EXPECT_EQ(level.ReloadScripts(), 1);
    const std::vector<std::string>& loaded = State().scriptsLoaded;
    EXPECT_EQ(std::find(loaded.begin(), loaded.end(), "gallery") != loaded.end(), c.gallery);
    EXPECT_NE(std::find(loaded.begin(), loaded.end(), "basic"), loaded.end());
  }
}

TEST_F(TournamentLevelTest, TheViewedLocalHumansShotTypeAimAndClubAreCommentedOn) {
  Load();
  // Each sub-type with the payload it carries.
  const auto packet = [&](DWORD subType, int player) {
    if (subType == SUBTYPE_AIM_RIGHT || subType == SUBTYPE_AIM_LEFT)
      return BuildPlayerActionPacket(subType, 0.05f, game->GetGameId(), player);
    return BuildPlayerActionPacket(subType, std::int32_t{1}, game->GetGameId(), player);
  };
  const struct {
    DWORD subType;
    std::vector<int> said;
  } cases[] = {
      {SUBTYPE_SHOT_TYPE, {COMMENTARY_SHOT_SETUP}},
      {SUBTYPE_AIM_RIGHT, {COMMENTARY_CHANGE_AIM}},
      {SUBTYPE_AIM_LEFT, {COMMENTARY_CHANGE_AIM}},
      {SUBTYPE_CHANGE_CLUB, {COMMENTARY_CHANGE_CLUB}},
      {SUBTYPE_ROTATE_TO_FLAG, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subType);
    Said();
    EXPECT_TRUE(level->ApplyPlayerAction(*packet(c.subType, annIndex), false));
    EXPECT_EQ(Said(), c.said);
    // Nothing for a golfer not viewed, nor for one playing on a peer.
    level->ApplyPlayerAction(*packet(c.subType, rexIndex), false);
    hud->SelectPlayer(rexIndex);
    level->ApplyPlayerAction(*packet(c.subType, rexIndex), true);
    hud->SelectPlayer(annIndex);
    EXPECT_TRUE(Said().empty());
  }
  // A peer's packet for a golfer of this machine is refused, and says nothing;
  // so is one whose payload is not what its sub-type says.
  EXPECT_FALSE(level->ApplyPlayerAction(*packet(SUBTYPE_CHANGE_CLUB, annIndex), true));
  EXPECT_FALSE(
      level->ApplyPlayerAction(*BuildPlayerActionPacket(SUBTYPE_CHANGE_CLUB, game->GetGameId(), annIndex), false));
  EXPECT_TRUE(Said().empty());
}

// A tournament level whose commentary is read instead of ticked: what the
// level posts to it is kept in order; the fly-overs the camera is given are counted.
class ReadCommentaryLevel : public TournamentLevelShell {
 public:
  using TournamentLevelShell::TournamentLevelShell;
  bool ProcessChild(CShell* child) override {
    if (child == commentary) {
      for (int id : Support::DrainQueue(*child)) said.push_back(id);
      return true;
    }
    if (!cameras.empty() && child == cameras.front() && child->FindCommand(CAMERA_FLY_OVER, false) >= 0) ++flyOvers;
    return TournamentLevelShell::ProcessChild(child);
  }
  std::vector<int> said;
  int flyOvers = 0;
};

TEST_F(TournamentLevelTest, AWatchedPairingOfComputerGolfersIsCommentedOnThroughItsFirstHole) {
  LoadHeath();
  Settings().TournamentAudio(true);
  Select<AIGolfer>("Bot", 0);
  Select<AIGolfer>("Cy", 0);
  auto* round = AddLevel<ReadCommentaryLevel>();
  ASSERT_EQ(round->LoadLevel(nullptr, false), 0);
  GameShell* first = round->GetGames().front();
  // The session's first tick of the level, then the round runs as the root runs it.
  Enter(*session, SESSION_START);
  round->Process();
  session->PostCommand(SESSION_RUN);
  constexpr int kTickMs = 100;
  int ticks = 0;
  for (; ticks < 20000 && CGameCommand(first->GetGameId()).GetHoleNumber() < 2; ++ticks) {
    clock->Advance(kTickMs);
    UpdateGlobalClock();
    if (root.renderSettingsShell) root.ProcessChild(root.renderSettingsShell);
    TickSession();
  }
  ASSERT_EQ(CGameCommand(first->GetGameId()).GetHoleNumber(), 2) << ticks;
  // Each kind of comment first comes in the order of the hole's play.
  const std::vector<int> order = {COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_BEGIN_HOLE, COMMENTARY_SWING,
                                  COMMENTARY_BALL_IN_FLIGHT,   COMMENTARY_END_SHOT,   COMMENTARY_END_HOLE};
  std::vector<int> firsts;
  for (int id : round->said)
    if (std::find(order.begin(), order.end(), id) != order.end() &&
        std::find(firsts.begin(), firsts.end(), id) == firsts.end())
      firsts.push_back(id);
  EXPECT_EQ(firsts, order) << ticks;
  EXPECT_EQ(round->flyOvers, 1);
}

using SeasonLevel = HeldLevel<SeasonLevelShell>;

class SeasonLevelTest : public RoundShellTest {
 protected:
  SeasonLevelTest() {
    CommentaryShell::ResetSharedState();
    LoadHeath();
    Settings().GameType(PLAYGOLF_SEASON);
    Settings().TourName("Season");
  }
  ~SeasonLevelTest() override {
    EndRound();
    SeasonCommand().RemoveAll();
    CommentaryShell::ResetSharedState();
  }

  // A season of one tournament of `rounds` rounds, as the tests change it.
  static Engine::TourRecord Season(int rounds = 2) { return Support::OneEventTour("Season", rounds); }
  void Write(const Engine::TourRecord& season) { ASSERT_TRUE(Support::WriteTour(season)); }
  SeasonLevel* Load(int expected = 0) {
    level = AddLevel<SeasonLevel>();
    EXPECT_EQ(level->LoadLevel(nullptr, false), expected);
    return level;
  }
  // The level leaves, as the session's end takes it.
  void Leave() {
    session->RemoveAllChildren();
    level = nullptr;
  }
  void EndRound() {
    Leave();
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }
  const std::vector<Support::RaisedBox>& Boxes() { return booted.sink.Boxes(); }
  void ExpectLastBox(DWORD text, DWORD caption, DWORD flags) {
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().textId, text);
    EXPECT_EQ(Boxes().back().captionId, caption);
    EXPECT_EQ(Boxes().back().flags, flags);
  }

  SeasonLevel* level = nullptr;
};

TEST_F(SeasonLevelTest, ASeasonThatCannotBePlayedRefusesTheRound) {
  const struct {
    const char* name;
    bool written;
    bool completed;
    bool aborted;
    DWORD box;
    DWORD caption;
  } cases[] = {
      {"no file", false, false, false, 24418, 24400},
      {"tournament completed", true, true, false, 24402, 29983},
      {"tournament given up", true, false, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TourRecord season = Season();
    season.events[0].completed = c.completed;
    season.events[0].aborted = c.aborted;
    Settings().TourName(c.written ? "Season" : "Missing");
    if (c.written) Write(season);
    Select("Ann", 0);
    const std::size_t before = Boxes().size();
    Load(APPSHELL_ROUND_OVER);
    if (c.box) {
      ExpectLastBox(c.box, c.caption, 0);
    } else {
      EXPECT_EQ(Boxes().size(), before);
    }
    EXPECT_FALSE(level->GetSeason().IsRoundInProgress());
    EndRound();
  }
}

TEST_F(SeasonLevelTest, TheRoundIsTheSeasonsCurrentTournamentAndItsNextRound) {
  Engine::TourRecord season = Season(3);
  season.events.push_back(season.events[0]);
  season.events[1].currentRound = 1;
  season.events[1].entries = {{4, 0, 0, -3, "Ann"}};
  season.currentEvent = 1;
  Write(season);
  CPlayer* ann = Select("Ann", 0);
  Load();
  EXPECT_EQ(Settings().TournamentEvent(), 1);
  EXPECT_EQ(Settings().TournamentRound(), 1);
  EXPECT_EQ(level->GetSeason().currentTournament, 1);
  EXPECT_EQ(ann->TotalScore(), -3);  // carried from the earlier round
  EXPECT_TRUE(level->GetSeason().IsRoundInProgress());
  EXPECT_NE(level->GetCommentary(), nullptr);
}

TEST_F(SeasonLevelTest, APlayedOutRoundIsFinishedInTheSeasonFileAndTheLastOneFinishesTheTournament) {
  for (int rounds : {2, 1}) {
    SCOPED_TRACE(rounds);
    Write(Season(rounds));
    Select<AIGolfer>("Bot", 0);
    Select<AIGolfer>("Cy", 0);
    Load();
    level->FinishComputerGames();
    EXPECT_TRUE(CGameCommand(0).IsEndOfRound());
    Engine::TourRecord after = Support::ReadTour("Season");
    ASSERT_EQ(after.events.size(), 1u);
    EXPECT_EQ(after.events[0].currentRound, 1);
    EXPECT_NE(after.events[0].FindEntry("Bot"), nullptr);
    EXPECT_EQ(after.events[0].completed, rounds == 1);
    EXPECT_EQ(after.currentEvent, rounds == 1 ? 1 : 0);
    EXPECT_FALSE(level->GetSeason().IsRoundInProgress());
    EndRound();
  }
}

TEST_F(SeasonLevelTest, ARoundSavedMidwayIsKeptWithoutPlayingAnyoneOut) {
  Write(Season());
  CPlayer* ann = Select("Ann", 0);
  Select<AIGolfer>("Bot", 1);
  Load();
  ASSERT_TRUE(level->GetSeason().MidRoundSaveRequest(true, false));
  const int hole = CGameCommand(0).GetHoleNumber();
  const int computersHole = CGameCommand(1).GetHoleNumber();
  ASSERT_LT(computersHole, Settings().LastHoleNumber());
  Leave();
  EXPECT_FALSE(ann->IsQuitter());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), hole);
  EXPECT_EQ(CGameCommand(1).GetHoleNumber(), computersHole);
  EXPECT_TRUE(Support::ReadTour("Season").savedMidRound);
  EXPECT_TRUE(Utils::PathExists(SeasonCommand::MidRoundGamePath(*State().season).c_str()));
}

TEST_F(SeasonLevelTest, QuittingPlaysEveryoneOutWithTheWatchedPairingAsQuittersAndSettlesTheSuddenDeath) {
  // The leaders after the earlier round: Ann and Cy, tied.
  Engine::TourRecord season = Season();
  season.events[0].currentRound = 1;
  season.events[0].suddenDeath = true;
  season.events[0].prizes = {50000, 20000};
  season.events[0].entries = {{4, 1, 0, -4, "Ann"}, {4, 1, 0, -4, "Cy"}, {4, 3, 0, 1, "Bot"}};
  Write(season);
  CPlayer* ann = Select("Ann", 0);
  CPlayer* bot = Select<AIGolfer>("Bot", 0);
  CPlayer* cy = Select<AIGolfer>("Cy", 1);
  Select<AIGolfer>("Dan", 1);
  Load();
  // The player quits from the menu: the round is being quit when the level leaves.
  ASSERT_EQ(level->QuitRound(false), 1);
  Queue();
  Leave();
  EXPECT_TRUE(ann->IsQuitter());
  EXPECT_TRUE(bot->IsQuitter());
  EXPECT_FALSE(cy->IsQuitter());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), Settings().LastHoleNumber());
  // The other pairing played its round out, though the round was being quit.
  EXPECT_EQ(CGameCommand(1).GetHoleNumber(), Settings().LastHoleNumber());
  EXPECT_GT(cy->GetStrokesThisHole(), 0);
  // Cy, the overall leader still playing, wins the sudden death; the season is saved.
  const Engine::TourEvent after = Support::ReadTour("Season").events.at(0);
  EXPECT_FALSE(after.suddenDeath);
  EXPECT_EQ(after.entries.at(1).position, 1);
  EXPECT_EQ(after.entries.at(0).position, 2);
  EXPECT_EQ(after.entries.at(1).money, 50000);
}

// Ann and computer golfers tie for the lead of the tournament's last round, Ann on this machine:
// the tournament waits for the play-off, whose holes start as the results screen starts them (the
// tied golfers' strokes reset), load without the "tournament completed" box and begin no round,
// and is finished once one of them leads alone. Ann leaving the play-off loses it: the others tied
// decide it among themselves, wherever they play.
TEST_F(SeasonLevelTest, ATournamentPlayedOffHereIsFinishedOnceThePlayoffIsDecided) {
  const Support::PlayoffCase cases[] = {
      {"a halved hole, then Ann's birdie", {0}, {{0, 0}, {-1, 0}}, false, 1, 50000},
      {"Ann leaves it; Cy, in the other group, plays on", {1}, {}, true, 2, 20000},
      {"Ann leaves it; Cy, in her group, wins it", {0}, {}, true, 2, 20000},
      {"Ann leaves it; Cy and Di, in her group, play it off unseen", {0, 0}, {}, true, 2, 10000},
      {"Ann leaves it; Cy in her group and Di in the other play it off unseen", {0, 1}, {}, true, 2, 10000},
  };
  const char* const names[] = {"Cy", "Di"};
  for (const Support::PlayoffCase& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::TourRecord season = Season(1);
    season.events[0].prizes = {50000, 20000};
    Write(season);
    // The play-off moved the watched group of the case before.
    Settings().WatchGroup(0);
    Settings().SuddenDeath(true);
    std::vector<CPlayer*> golfers{Select("Ann", 0)};
    for (std::size_t i = 0; i < c.otherPairings.size(); ++i)
      golfers.push_back(Select<AIGolfer>(names[i], c.otherPairings[i]));
    const auto endHoles = [&](const std::vector<int>& toPar) {
      Support::EndGamesAt(golfers, toPar);
      level->FinishComputerGames();
    };
    const auto playoffHole = [&] {
      EndGameShell* results = root.CreateEndGameShell();
      results->Start();
      EXPECT_EQ(results->GetExitCode(), APPSHELL_RESTART_ROUND);
      DeleteShell(results);
      for (CPlayer* golfer : golfers) EXPECT_EQ(golfer->TotalScore(), 0);
      Leave();
      booted.kernel.CleanUpSession(nullptr);
      const std::size_t boxes = Boxes().size();
      Load();
      EXPECT_EQ(Boxes().size(), boxes);
      EXPECT_FALSE(level->GetSeason().IsRoundInProgress());
    };
    Load();
    endHoles(std::vector<int>(golfers.size(), -2));
    Engine::TourEvent event = Support::ReadTour("Season").events.at(0);
    EXPECT_TRUE(event.suddenDeath);
    EXPECT_FALSE(event.completed);
    for (const std::vector<int>& hole : c.holes) {
      playoffHole();
      endHoles(hole);
      EXPECT_EQ(Support::ReadTour("Season").events.at(0).currentRound, 1);
    }
    if (c.leaves) {
      playoffHole();
      ASSERT_EQ(level->QuitRound(false), 1);
      Queue();
      Leave();
    }
    Support::ExpectPlayoffSettled(Support::ReadTour("Season").events.at(0), "Ann", c,
                                  std::vector<std::string>(names, names + c.otherPairings.size()));
    Settings().InSuddenDeath(false);
    Settings().SuddenDeath(false);
    EndRound();
  }
}

// Ann and Cy tied for the lead of the season's first tournament, and the program ended before its
// play-off was decided (at the results, or during a play-off hole). The next round's load settles
// it, once: decided unseen, finished and saved, the player told who won; the round is the next
// tournament's.
TEST_F(SeasonLevelTest, ATournamentLeftTiedBeforeItsPlayoffIsSettledOnceAsTheSeasonLoads) {
  Engine::TourRecord season = Season(1);
  Engine::TourEvent& tied = season.events[0];
  tied.prizes = {50000, 20000};
  tied.entries = {{4, 0, 0, -2, "Ann"}, {4, 0, 0, -2, "Cy"}, {4, 0, 0, 1, "Bo"}};
  tied.currentRound = 1;
  tied.RankEntries();
  ASSERT_TRUE(tied.suddenDeath);
  season.events.push_back(Support::OneEventTour("Season").events[0]);
  Write(season);
  Select("Ann", 0);
  const std::size_t boxes = Boxes().size();
  Load();
  Engine::TourRecord settled = Support::ReadTour("Season");
  const Engine::TourEvent& event = settled.events.at(0);
  EXPECT_TRUE(event.completed);
  EXPECT_FALSE(event.suddenDeath);
  EXPECT_EQ(event.FindEntry("Ann")->money + event.FindEntry("Cy")->money, 70000);
  EXPECT_EQ(std::set<int>({event.FindEntry("Ann")->position, event.FindEntry("Cy")->position}), (std::set<int>{1, 2}));
  EXPECT_EQ(settled.currentEvent, 1);
  EXPECT_EQ(Settings().TournamentEvent(), 1);
  EXPECT_TRUE(level->GetSeason().IsRoundInProgress());
  ASSERT_EQ(Boxes().size(), boxes + 1);
  EXPECT_EQ(Boxes().back().text, FillText(24117, {event.FindEntry("Ann")->position == 1 ? "Ann" : "Cy"}));
  // The round is left and loaded again: nothing more is settled or told.
  ASSERT_TRUE(level->GetSeason().MidRoundSaveRequest(true, false));
  Leave();
  booted.kernel.CleanUpSession(nullptr);
  Load();
  EXPECT_EQ(Boxes().size(), boxes + 1);
  const Engine::TourEvent again = Support::ReadTour("Season").events.at(0);
  EXPECT_EQ(again.FindEntry("Ann")->money, event.FindEntry("Ann")->money);
  EXPECT_EQ(again.FindEntry("Cy")->position, event.FindEntry("Cy")->position);
}

TEST_F(SeasonLevelTest, ASeasonThatCannotBeSavedIsTold) {
  Write(Season());
  Select("Ann", 0);
  Load();
  ASSERT_TRUE(level->GetSeason().MidRoundSaveRequest(true, false));
  State().season->path = "No Such Folder\\Season";
  Leave();
  ExpectLastBox(24401, 24400, 48);
}

}  // namespace
