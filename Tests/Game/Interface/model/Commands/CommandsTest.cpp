/*
 * Runs the command classes against a booted kernel and checks their effects in the kernel's state,
 * its settings and its animator. Commands are cheap handles: many are temporaries made for a
 * single call, and a game or player command acts on whatever it last selected successfully. The
 * session tests share a kernel with two games, while the others boot their own or run with none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Engine/KernelState.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SituationCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/figures/AnimationManager.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/Animate.h"

namespace {

// A session of two games: "Ada" and "Bo" in the first, "Cy" in the second.
class SessionTest : public testing::Test {
 protected:
  SessionTest() {
    // Set before the games are created, because a game keeps the settings as they stand at its
    // creation. A later test counts on finding 9 here.
    CSystemCommand().GetGameSettings()->GameType(static_cast<PLAYGOLFTYPE>(9));
    CGameCommand game;
    first = game.Create(1);
    second = game.Create(1);
    Engine::KernelState& state = *Engine::StateOf(&booted.kernel);
    state.AddPlayer(first, std::make_unique<HumanPlayer>("Ada"));
    state.AddPlayer(first, std::make_unique<HumanPlayer>("Bo"));
    state.AddPlayer(second, std::make_unique<HumanPlayer>("Cy"));
  }

  // Built before the constructor's body runs, so the commands used there find a kernel.
  Support::BootedKernel booted;
  int first = -1;
  int second = -1;
};

TEST_F(SessionTest, AGameCommandActsOnTheGameItSelected) {
  CGameCommand game(first);
  EXPECT_EQ(game.GetGameID(), first);
  EXPECT_EQ(game.GetNumPlayers(), 2);
  ASSERT_NE(game.GetPlayer(1), nullptr);
  EXPECT_STREQ(game.GetPlayer(0)->GetName(), "Ada");
  EXPECT_STREQ(game.GetPlayer(1)->GetName(), "Bo");
  // The first game holds players 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(game.GetPlayer(2), nullptr);
  EXPECT_EQ(game.GetPlayer(-1), nullptr);

  ASSERT_TRUE(game.Select(second));
  EXPECT_EQ(game.GetNumPlayers(), 1);
  EXPECT_STREQ(game.GetPlayer(0)->GetName(), "Cy");

  // A failed Select keeps the game that was selected.
  EXPECT_FALSE(game.Select(57));
  EXPECT_EQ(game.GetGameID(), second);
  EXPECT_EQ(game.GetNumPlayers(), 1);

  // Nothing selected: nothing to act on.
  CGameCommand none(57);
  EXPECT_EQ(none.GetGameID(), -1);
  EXPECT_EQ(none.GetNumPlayers(), 0);
  EXPECT_EQ(none.GetPlayer(0), nullptr);
  EXPECT_EQ(none.GetSettings(), nullptr);
}

TEST_F(SessionTest, AGameKeepsTheSettingsItWasCreatedWith) {
  CGameSettings* live = CSystemCommand().GetGameSettings();
  live->GameType(static_cast<PLAYGOLFTYPE>(2));
  const CGameSettings* own = CGameCommand(first).GetSettings();
  ASSERT_NE(own, nullptr);
  // The game has a copy of its own: the live type goes from 9 to 2, the first game still answers
  // 9, and a game created after the change answers 2.
  EXPECT_NE(own, live);
  EXPECT_EQ(own->GameType(), 9);
  EXPECT_EQ(CGameCommand(CGameCommand().Create(3)).GetSettings()->GameType(), 2);
}

TEST_F(SessionTest, TheSkillPlayedIsTheSelectedGamesElseTheLiveOne) {
  CGameSettings* live = CSystemCommand().GetGameSettings();
  live->SingleSkillType(static_cast<SKILLTYPE>(3));
  const int skills = CGameCommand().Create(1);
  live->SingleSkillType(static_cast<SKILLTYPE>(5));
  // The game was created while the live skill was 3, and the later change to 5 does not reach it.
  // The command without a game falls back to the live settings and answers 5.
  EXPECT_EQ(CGameCommand(skills).GetSkillType(), 3);
  EXPECT_EQ(CGameCommand().GetSkillType(), 5);
}

TEST_F(SessionTest, APlayerCommandReachesThePlayerInPlace) {
  PlayerCommand player;
  EXPECT_EQ(player.GetPlayer(), nullptr);
  ASSERT_TRUE(player.Select(first, 1));
  EXPECT_EQ(player.GetPlayer(), CGameCommand(first).GetPlayer(1));
  EXPECT_STREQ(player.GetPlayer()->GetName(), "Bo");

  // The second game has only player 0, the first has 0 and 1, and no game has the id -1 or 57.
  struct Case {
    int game;
    int player;
  } missing[] = {{second, 1}, {first, 2}, {first, -1}, {-1, 0}, {57, 0}};
  for (const Case& c : missing) {
    EXPECT_FALSE(player.Select(c.game, c.player)) << c.game << "/" << c.player;
    // A failed Select leaves the earlier selection in place, so Bo is still reached after each
    // miss.
    EXPECT_STREQ(player.GetPlayer()->GetName(), "Bo");
  }
}

TEST(CommandsTest, TheSystemCommandHandsOutTheKernelsLiveSettings) {
  Support::BootedKernel booted;
  CSystemCommand system;
  ASSERT_NE(system.GetGameSettings(), nullptr);
  EXPECT_EQ(system.GetGameSettings(), CSystemCommand().GetGameSettings());
  EXPECT_EQ(system.GetRenderSettings(), booted.kernel.RenderSettings());
  EXPECT_EQ(system.GetMachineSettings(), booted.kernel.MachineSettings());
}

TEST(CommandsTest, CommandsWithoutAKernelAnswerTheirFailureValues) {
  // A kernel left alive by another test would make the calls below succeed, so its absence is
  // checked first.
  ASSERT_EQ(CGolfKernel::GetKernel(), nullptr);
  EXPECT_EQ(CSystemCommand().GetGameSettings(), nullptr);
  EXPECT_EQ(CSystemCommand().GetMachineSettings(), nullptr);
  EXPECT_EQ(CGameCommand().Create(1), -1);
  EXPECT_FALSE(PlayerCommand().Select(0, 0));
  EXPECT_FALSE(CAnimationCommand().Play());
  EXPECT_EQ(CAnimationCommand().GetAnimator(), nullptr);
  EXPECT_FALSE(CSoundCommand().Play(INTERFACESOUND_CLICK));
  EXPECT_EQ(CCameraCommand().LetterBox(0.0f, 0.0f, TRANSITION_START_NOW), 0);
  SituationCommand().DisableEvents(14);
}

TEST(CommandsTest, TheAnimationCommandRunsTheKernelsAnimator) {
  Support::BootedKernel booted;
  CAnimationCommand command;
  Animator* animator = command.GetAnimator();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator, booted.kernel.AnimationManager()->GetAnimator());

  Animate label(12);
  Animate strip(9);
  Animate title(9);
  command.AddAnimation(&label);
  command.AddAnimation(&strip);
  command.AddAnimation(&title);
  command.AddAnimation(&strip);  // once only
  // Lower sort orders come first, and equal ones keep the order in which they were added: strip
  // and title both have 9, so strip leads, and label with 12 ends the list.
  ASSERT_EQ(animator->GetAnimations(), (std::vector<Animate*>{&strip, &title, &label}));
  title.SetSortOrder(13);
  // Title now has 13, which puts it behind label's 12.
  command.SortAnimation(&title);
  EXPECT_EQ(animator->GetAnimations(), (std::vector<Animate*>{&strip, &label, &title}));
  command.RemoveAnimation(&strip);
  EXPECT_EQ(animator->GetAnimations(), (std::vector<Animate*>{&label, &title}));
  EXPECT_EQ(strip.GetAnimator(), nullptr);

  // Updates run only while the animator plays.
  command.UpdateAnimations();
  EXPECT_TRUE(command.Pause());
  EXPECT_TRUE(animator->IsPaused());
  command.UpdateAnimations();
  EXPECT_TRUE(command.Play());
  command.UpdateAnimations();
  EXPECT_TRUE(command.Stop());
  command.UpdateAnimations();
  // Of the four updates, the first and the one after Play count; those made while paused and after
  // Stop do not. The animator therefore plays from the start.
  EXPECT_EQ(animator->GetUpdateCount(), 2u);

  command.SetStatic();
  EXPECT_FALSE(booted.kernel.AnimationManager()->IsDynamic());
  command.SetDynamic();
  EXPECT_TRUE(booted.kernel.AnimationManager()->IsDynamic());
}

TEST(CommandsTest, AnAnimationThatGoesLeavesTheAnimator) {
  Support::BootedKernel booted;
  CAnimationCommand command;
  {
    // Its destructor has to take it off the animator at the closing brace, or the list would keep
    // a pointer to a dead local.
    Animate shortLived(8);
    command.AddAnimation(&shortLived);
    EXPECT_EQ(command.GetAnimator()->GetAnimations().size(), 1u);
  }
  EXPECT_TRUE(command.GetAnimator()->GetAnimations().empty());
}

TEST(CommandsTest, SoundsCameraAndSituationsReachTheKernel) {
  Support::BootedKernel booted;
  Engine::KernelState& state = *Engine::StateOf(&booted.kernel);

  EXPECT_TRUE(CSoundCommand().Play(INTERFACESOUND_CLICK));
  EXPECT_TRUE(CSoundCommand().Play(INTERFACESOUND_LISTSELECT));
  EXPECT_FALSE(CSoundCommand().Play(INTERFACESOUND_NONE));
  // The click is recorded as 5 and the list selection as 1, in the order played. The refused sound
  // leaves no entry.
  EXPECT_EQ(state.interfaceSoundsPlayed, (std::vector<int>{5, 1}));

  CCameraCommand camera;
  EXPECT_NE(camera.LetterBox(0.25f, 1.5f, TRANSITION_START_NOW), 0);
  ASSERT_EQ(state.letterBoxes.count(0), 1u);
  EXPECT_FLOAT_EQ(state.letterBoxes[0].amount, 0.25f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Each bad value is tried once as the amount and once as the second argument, with a valid 0 in
  // the other place.
  for (float bad : {-0.1f, nan, std::numeric_limits<float>::infinity()}) {
    EXPECT_EQ(camera.LetterBox(bad, 0.0f, TRANSITION_START_NOW), 0);
    EXPECT_EQ(camera.LetterBox(0.0f, bad, TRANSITION_START_NOW), 0);
  }
  // The refused calls have not touched the stored letterbox, not even those whose amount was a
  // valid 0.
  EXPECT_FLOAT_EQ(state.letterBoxes[0].amount, 0.25f);
  // Zero is accepted for both arguments, so the lower limit belongs to the valid range.
  EXPECT_NE(camera.LetterBox(0.0f, 0.0f, TRANSITION_START_NOW), 0);
  EXPECT_FLOAT_EQ(state.letterBoxes[0].amount, 0.0f);

  SituationCommand situations;
  situations.DisableEvents(14);
  situations.DisableEvents(14);
  EXPECT_EQ(state.disabledSituationEvents.count(14), 1u);
  // Disabling does not nest: one enable undoes both calls above.
  situations.EnableEvents(14);
  EXPECT_TRUE(state.disabledSituationEvents.empty());
}

}  // namespace
