/*
 * Drives the commentary shell tick by tick against a booted kernel, a fake clock and two small
 * voice scripts written to the install folder. Tests post commands or send shell messages, then
 * tick: one queued command is popped and processed. What the voices were asked to say is read from
 * the kernel's call log, what still waits from the shell's queue, and what was shown from the
 * recorded message boxes. A held command stays at the front until the voices fall silent, so tests
 * move the clock past a line's length to let the next one through. Scripts must be on disk before
 * Start, which reads them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Sound/AudioOutput.h"
#include "Sound/SoundFiles.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/Script.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RegEntry.h"
#include "presentation/CommentaryCueTable.h"
#include "presentation/CommentaryShell.h"

namespace {

using Calls = std::vector<std::string>;
using Queue = std::vector<int>;

// Every line lasts a second; the announcer's opening line has a written version.
const char kAnnouncer[] =
    "situation BeginTournament\nsay M_ZRV_INT_027EDIT silent 1000\n"
    "situation BeginHole\nsay HOLE silent 1000\n"
    "situation BeginShot\nsay SHOT silent 1000\n"
    "situation EndHole\nsay HOLE_DONE silent 1000\n"
    "situation CommentatorBallInFlight\nsay FLIGHT silent 1000\n"
    "situation OnClubSelectionComment\nsay CLUB silent 1000\n"
    "situation Long\nsay LONG silent 600000\n";
// The announcer and the analyst both have a BeginShot, which lets the tests follow a shot comment
// from one voice to the other.
const char kAnalyst[] =
    "situation BeginShot\nsay SHOT2 silent 1000\n"
    "situation EndShot\nsay SHOT_DONE silent 1000\n"
    "situation Swing\nsay SWING silent 1000\n"
    "situation OnShotSetupComment\nsay SETUP silent 1000\n"
    "situation Long\nsay LONG silent 600000\n";

// The numbers of the "Long" situations.
constexpr int kAnnouncerLong = 6;
// Situations are numbered from 0 in the order of the script text, so both "Long" numbers change
// when a situation is put in before them: here BeginShot is 0, EndShot 1, Swing 2,
// OnShotSetupComment 3 and Long 4.
constexpr int kAnalystLong = 4;

// The kernel is booted as a member before the constructor body runs. The body then clears what is
// shared between shells, writes the scripts, turns tournament audio on and loads the texts, and
// starts the shell last so that it finds all of this in place.
class CommentaryShellTest : public testing::Test {
 protected:
  CommentaryShellTest() {
    Platform::Sound::ShutDownOutput();
    // The stall count and the memory of the last camera cut are static, so they would carry over
    // from one test to the next.
    CommentaryShell::ResetSharedState();
    WriteScript("announcer", kAnnouncer);
    WriteScript("analyst", kAnalyst);
    Settings().GameFlags().SetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO, true);
    Language::Reset();
    EXPECT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
    shell.Start();
  }
  ~CommentaryShellTest() override {
    std::error_code ignored;
    // The error code overload does not throw on a failed removal, which matters in a destructor.
    std::filesystem::remove_all(Support::InstallPath("Scripts"), ignored);
    Platform::Sound::ShutDownOutput();
    CommentaryShell::ResetSharedState();
    Language::Reset();
  }

  static void WriteScript(const std::string& name, const std::string& text) {
    // A failed assertion returns from this function only, so the calling test goes on with
    // whatever script was there.
    ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("Scripts/" + name + ".scr"), text));
  }
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }
  CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // A command on the kernel's script of that name.
  ScriptCommand Voice(const char* name) {
    // Find may give null for a number within the count, so each slot is checked before its name is
    // read.
    for (int i = 0; i < State().scripts.Count(); ++i) {
      const Script* script = State().scripts.Find(i);
      if (script && std::strcmp(script->GetScriptName(), name) == 0) return ScriptCommand(i);
    }
    // The failure is recorded and the test goes on, with a command that names no script.
    ADD_FAILURE() << name;
    return ScriptCommand(-1);
  }
  // One commentary tick as the level gives it: pop, then process.
  bool Tick() {
    shell.PopCommand();
    return shell.Process();
  }
  bool Message(int id) { return shell.OnShellMessage(ShellMessage{0, id, 0, 0}); }
  void Post(std::initializer_list<int> commands) {
    for (int command : commands) shell.PostCommand(command);
  }
  // The events the voices were asked for since the last look.
  Calls TakeCalls() {
    // Looking also empties the log, so each expectation covers just the calls since the last one.
    // An entry is the script's name and the event, such as "announcer BeginShot".
    Calls calls = State().scriptCalls;
    State().scriptCalls.clear();
    return calls;
  }

  // Declared first, so the fake time is in place before the kernel and the shell are built and
  // outlives both.
  Platform::ScopedFakeClock clock{100};
  Support::BootedKernel booted;
  CommentaryShell shell;
};

TEST_F(CommentaryShellTest, BeforeTheCameraIsOnCommandsWaitInOrder) {
  Post({COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_BEGIN_HOLE, COMMENTARY_SWING});
  // The pop of each tick must leave the queue alone while the camera is awaited; otherwise five
  // ticks would have used up the three commands.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Tick());
  EXPECT_TRUE(shell.IsWaitingForCamera());
  EXPECT_EQ(Support::PeekQueue(shell), (Queue{COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_BEGIN_HOLE, COMMENTARY_SWING}));
  EXPECT_EQ(TakeCalls(), Calls{});

  Message(GM_CAMERAON);
  EXPECT_FALSE(shell.IsWaitingForCamera());
  // The message only lifts the wait. The first command is taken by the tick after it.
  EXPECT_EQ(Support::PeekQueue(shell).size(), 3u);
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer BeginTournament"});
}

TEST_F(CommentaryShellTest, WithoutTournamentAudioEveryCommandIsDroppedOneATick) {
  // Each row breaks one condition for commentary and leaves the other two in order, so a row that
  // speaks points at its own condition.
  const struct {
    const char* why;
    bool audio;
    PLAYGOLFTYPE type;
    bool replay;
  } rows[] = {
      {"no tournament audio", false, PLAYGOLF_LOCAL, false},
      {"a practice game", true, PLAYGOLF_PRACTICE, false},
      {"a loaded replay", true, PLAYGOLF_LOCAL, true},
  };
  Message(GM_CAMERAON);
  for (const auto& row : rows) {
    Settings().GameFlags().SetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO, row.audio);
    Settings().GameType(row.type);
    Settings().SetIsLoadedReplay(row.replay);
    Post({COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_BEGIN_SHOT, COMMENTARY_SWING});
    // Three commands need three ticks: the queue goes from 3 to 2, 1 and 0, and is not cleared at
    // once.
    for (std::size_t left : {2u, 1u, 0u}) {
      EXPECT_TRUE(Tick()) << row.why;
      EXPECT_EQ(Support::PeekQueue(shell).size(), left) << row.why;
    }
    EXPECT_EQ(TakeCalls(), Calls{}) << row.why;
  }
  Settings().GameType(PLAYGOLF_LOCAL);
  Settings().SetIsLoadedReplay(false);
}

TEST_F(CommentaryShellTest, BeginShotSpeaksWithTheAnnouncerThenTheAnalystOnceHeIsSilent) {
  Message(GM_CAMERAON);
  Post({COMMENTARY_BEGIN_SHOT, COMMENTARY_CHANGE_CLUB});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer BeginShot"});
  // A count of 1 means that the analyst's half of the comment is still owed. The command goes back
  // to the front for it, ahead of the change of club.
  EXPECT_EQ(shell.GetRepeatCount(), 1);
  // The announcer speaks: the second half is held at the front.
  for (int i = 0; i < 3; ++i) {
    // Three steps of 300 ms reach 900 ms, still inside the announcer's line of 1000 ms.
    clock->Advance(300);
    Tick();
    EXPECT_EQ(Support::PeekQueue(shell), (Queue{COMMENTARY_BEGIN_SHOT, COMMENTARY_CHANGE_CLUB}));
  }
  EXPECT_EQ(TakeCalls(), Calls{});
  // Now 1100 ms have passed since the announcer began, so he is silent and the second half may
  // run.
  clock->Advance(200);
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"analyst BeginShot"});
  EXPECT_EQ(shell.GetRepeatCount(), 0);
  EXPECT_EQ(Support::PeekQueue(shell), Queue{COMMENTARY_CHANGE_CLUB});
  // The club waits for the analyst in turn.
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{});
  clock->Advance(1100);
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer OnClubSelectionComment"});
}

// A shot type chosen that kept the club asks the commentary to pass over the
// shot setup; the analyst remarks on it again once the golfer clears that.
TEST_F(CommentaryShellTest, TheShotSetupRemarkIsPassedOverWhileTheGolferAsksToIgnoreIt) {
  auto golfer = std::make_unique<HumanPlayer>("Ann");
  // The list takes over the golfer below, so a plain pointer is kept for setting the flag later.
  CPlayer* ann = golfer.get();
  ann->Pairing(0);
  static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(golfer));
  // The shell asks the selected golfer for the flag, so game and player are chosen before any
  // command is posted.
  shell.SelectGameAndPlayer(CGameCommand().Create(0), 0);
  Message(GM_CAMERAON);

  ann->SetIgnoreSetShotTypeForCommentary(true);
  Post({COMMENTARY_SHOT_SETUP});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{});
  // The command is used up and not held back, so the remark is not made late once the flag is
  // cleared.
  EXPECT_EQ(Support::PeekQueue(shell), Queue{});

  ann->SetIgnoreSetShotTypeForCommentary(false);
  Post({COMMENTARY_SHOT_SETUP});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"analyst OnShotSetupComment"});
}

TEST_F(CommentaryShellTest, AVoiceThatNeverEndsIsCutOffWithTheOtherAfterAThousandChecks) {
  Message(GM_CAMERAON);
  ScriptCommand announcer = Voice("announcer");
  ScriptCommand analyst = Voice("analyst");
  announcer.SelectSituation(kAnnouncerLong);
  announcer.UserSituationOccurs();
  analyst.SelectSituation(kAnalystLong);
  analyst.UserSituationOccurs();
  // Starting the two long lines was logged as well; those calls are thrown away here.
  TakeCalls();
  Post({COMMENTARY_BEGIN_HOLE});
  // The clock stands still, so both lines of 600 seconds are surely still running. The shell
  // counts its checks here and not the time.
  for (int i = 1; i <= CommentaryShell::kStallChecks; ++i) Tick();
  EXPECT_EQ(CommentaryShell::GetStallCount(), CommentaryShell::kStallChecks);
  EXPECT_TRUE(announcer.InProgress());
  EXPECT_TRUE(analyst.InProgress());
  EXPECT_EQ(Support::PeekQueue(shell), Queue{COMMENTARY_BEGIN_HOLE});

  // The check after the limit cuts both voices off and sets the count back to 0. It says nothing
  // itself, so the held command keeps its place.
  Tick();
  EXPECT_EQ(CommentaryShell::GetStallCount(), 0);
  EXPECT_FALSE(announcer.InProgress());
  EXPECT_FALSE(analyst.InProgress());
  EXPECT_EQ(TakeCalls(), Calls{});
  // The held command runs on the next tick.
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer BeginHole"});
}

TEST_F(CommentaryShellTest, StaleEventsAreDropped) {
  Message(GM_CAMERAON);
  // A cancelled shot is not commented; the shot after it is.
  Post({COMMENTARY_CANCEL_SHOT, COMMENTARY_BEGIN_SHOT});
  Tick();
  EXPECT_TRUE(shell.IsSkippingNextShotComment());
  EXPECT_EQ(Support::PeekQueue(shell), Queue{});  // the cancel cleared the begin-shot
  // The skip mark outlives the tick of the cancel: the next begin-shot is swallowed and clears the
  // mark.
  Post({COMMENTARY_BEGIN_SHOT});
  Tick();
  EXPECT_FALSE(shell.IsSkippingNextShotComment());
  EXPECT_EQ(TakeCalls(), Calls{});
  // This time a tick follows each command, so the cancel finds no begin-shot to remove. The first
  // one after it is skipped, and the second one speaks.
  Post({COMMENTARY_CANCEL_SHOT});
  Tick();
  Post({COMMENTARY_BEGIN_SHOT});
  Tick();
  Post({COMMENTARY_BEGIN_SHOT});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer BeginShot"});
  // Lets the announcer finish so that the analyst says his half. That call is discarded, and the
  // clock then moves past his line too, so both are silent for the next case.
  clock->Advance(1100);
  Tick();
  TakeCalls();
  clock->Advance(1100);

  // The tournament's opening is dropped while a hole's end waits, which stays.
  Post({COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_END_HOLE});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_EQ(Support::PeekQueue(shell), Queue{COMMENTARY_END_HOLE});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer EndHole"});
  clock->Advance(1100);

  // A begin-shot takes one queued swing and says nothing.
  Post({COMMENTARY_BEGIN_SHOT, COMMENTARY_SWING, COMMENTARY_SWING});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{});
  // Two swings were queued and one is left, so the begin-shot removes a single swing and not all
  // of them.
  EXPECT_EQ(Support::PeekQueue(shell), Queue{COMMENTARY_SWING});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"analyst Swing"});
}

TEST_F(CommentaryShellTest, CameraCutsInABurstRaiseOneBeginShot) {
  // Two cuts 1000 or 1499 ms apart count as one, and 1600 ms apart as two, so the limit lies
  // between the last two rows.
  const struct {
    DWORD gap;
    std::size_t shots;
  } rows[] = {{1000, 1}, {1499, 1}, {1600, 2}};
  for (const auto& row : rows) {
    // Without this the cut of the row before would still be remembered, and the first cut of this
    // row would not be a first one.
    CommentaryShell::ResetSharedState();
    shell.ClearCommands();
    // The first is accepted, however near the clock's start it comes.
    Message(GM_CAMERAREADY);
    clock->Advance(row.gap);
    Message(GM_CAMERAREADY);
    // The parentheses choose the constructor that takes a count and a value: two shots give two
    // equal commands. Braces would make a list of both numbers.
    EXPECT_EQ(Support::PeekQueue(shell), Queue(row.shots, COMMENTARY_BEGIN_SHOT)) << row.gap;
    clock->Advance(5000);
  }
}

TEST_F(CommentaryShellTest, TheOpeningIsShownAsTextOnlyInAnotherLanguage) {
  Message(GM_CAMERAON);
  Post({COMMENTARY_BEGIN_TOURNAMENT});
  Tick();
  // The line was spoken, yet with the English setting no box is raised.
  EXPECT_TRUE(booted.sink.Boxes().empty());
  clock->Advance(1100);

  const DWORD german = 1031;
  CreateRegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  ASSERT_TRUE(product.SetValue("Language", &german, sizeof german, REG_DWORD));
  Post({COMMENTARY_BEGIN_TOURNAMENT});
  Tick();
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].form, Support::RaisedBox::kShowBig);
  // The id of M_ZRV_INT_027EDIT, the cue the test script says at the opening.
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 25567u);
  EXPECT_EQ(booted.sink.Boxes()[0].captionId, 24000u);
  EXPECT_EQ(booted.sink.Boxes()[0].flags, 0u);
  // A cue the table does not know shows nothing.
  clock->Advance(1100);
  // The name without its EDIT suffix is not in the table, so the look-up gives 0. The shell has to
  // start again to read the changed script.
  WriteScript("announcer", "situation BeginTournament\nsay M_ZRV_INT_027 silent 1000\n");
  shell.Start();
  Post({COMMENTARY_BEGIN_TOURNAMENT});
  Tick();
  EXPECT_EQ(booted.sink.Boxes().size(), 1u);
  const DWORD english = 1033;
  // The setting is kept in the registry and not in the shell, so it is put back to English.
  ASSERT_TRUE(product.SetValue("Language", &english, sizeof english, REG_DWORD));
}

// With the shipped scripts and the spoken files of the build, the opening line
// shown as text is the line heard: its cue's file plays for its whole length.
TEST_F(CommentaryShellTest, TheOpeningShownIsTheLineHeard) {
  // The shell was started on the small test scripts. With the install folder pointed at the build,
  // a second start reads the shipped ones.
  Support::ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  shell.Start();
  const DWORD german = 1031;
  CreateRegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  ASSERT_TRUE(product.SetValue("Language", &german, sizeof german, REG_DWORD));
  Message(GM_CAMERAON);
  for (int round = 0; round < 2; ++round) {
    Post({COMMENTARY_BEGIN_TOURNAMENT});
    Tick();
    ScriptCommand announcer = Voice("announcer");
    CString cue;
    announcer.ResponseDescription(cue);
    ASSERT_EQ(booted.sink.Boxes().size(), static_cast<std::size_t>(round + 1));
    EXPECT_EQ(booted.sink.Boxes().back().textId, static_cast<UINT>(CommentaryCueTable().FindTextId(cue)));

    std::string error;
    const std::string file = "Sounds\\Commentary\\" + std::string(cue.GetString()) + ".wav";
    const auto sound =
        Platform::Sound::LoadSoundFile((Platform::ProgramPath(QUILLON_BUILD_DIR) + "\\" + file).c_str(), error);
    ASSERT_TRUE(sound) << error;
    const std::uint32_t length = sound->LengthMs();
    // Also keeps the subtraction below from wrapping, since the length is unsigned.
    ASSERT_GT(length, 1000u);
    // The voice is looked at 200 ms before and 200 ms after the end of its file: for a file of
    // 3000 ms at 2800 and at 3200.
    clock->Advance(length - 200);
    EXPECT_TRUE(announcer.InProgress()) << file;
    clock->Advance(400);
    EXPECT_FALSE(announcer.InProgress()) << file;
  }
  // Two openings in a row must differ, so the announcer does not simply repeat his first line.
  EXPECT_NE(booted.sink.Boxes()[0].textId, booted.sink.Boxes()[1].textId);
  const DWORD english = 1033;
  ASSERT_TRUE(product.SetValue("Language", &english, sizeof english, REG_DWORD));
}

// A cue whose file is missing is silent at once, and one whose written
// version is missing from the texts shows no box; neither stops the commentary.
TEST_F(CommentaryShellTest, ACueWithoutItsFileOrItsTextPlaysAndShowsNothing) {
  const DWORD german = 1031;
  CreateRegEntry product(HKEY_LOCAL_MACHINE, "Software\\Halvane\\Brackenfall");
  ASSERT_TRUE(product.SetValue("Language", &german, sizeof german, REG_DWORD));
  WriteScript("announcer",
              "situation BeginTournament\nsay M_ZRV_INT_027EDIT file Sounds\\Commentary\\Gone.wav\n"
              "situation BeginHole\nsay HOLE silent 1000\n");
  shell.Start();
  Message(GM_CAMERAON);
  Post({COMMENTARY_BEGIN_TOURNAMENT, COMMENTARY_BEGIN_HOLE});
  Tick();
  // Nothing plays, so the voice is free at once and the next tick can say the hole's line without
  // the clock moving.
  EXPECT_FALSE(Voice("announcer").InProgress());
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  // The box depends on the cue and its text, not on the sound, so it is shown although the file is
  // missing.
  EXPECT_EQ(booted.sink.Boxes()[0].textId, 25567u);
  Tick();
  EXPECT_EQ(TakeCalls(), (Calls{"announcer BeginTournament", "announcer BeginHole"}));

  clock->Advance(1100);
  // The new table has the caption's id but not 25567, so the cue is still known while its written
  // line is gone.
  ASSERT_TRUE(Language::LoadTextTableFromText("24000\tQuillon Golf\n", "texts without the commentary").ok());
  Post({COMMENTARY_BEGIN_TOURNAMENT});
  Tick();
  EXPECT_EQ(TakeCalls(), Calls{"announcer BeginTournament"});
  EXPECT_EQ(booted.sink.Boxes().size(), 1u);
  const DWORD english = 1033;
  ASSERT_TRUE(product.SetValue("Language", &english, sizeof english, REG_DWORD));
}

TEST_F(CommentaryShellTest, EndWaitsForTheVoicesAtMostTwentySeconds) {
  // Nothing said, a line of one second, and a line far longer than the wait allows. Situation 1 is
  // the announcer's BeginHole.
  const struct {
    int situation;  // said by the announcer before the end, or -1
    std::uint64_t waited;
  } rows[] = {{-1, 0}, {1, 1000}, {kAnnouncerLong, CommentaryShell::kEndWaitMs}};
  for (const auto& row : rows) {
    // A shell of its own is ended in each row, so the one of the fixture stays started.
    CommentaryShell ending;
    ending.Start();
    ScriptCommand announcer = Voice("announcer");
    announcer.SelectSituation(row.situation);
    announcer.UserSituationOccurs();
    const std::uint64_t start = clock->NowMs();
    // End waits on the fake clock and moves it forward itself, which is why the time passed can be
    // measured without a real delay.
    ending.End();
    EXPECT_GE(clock->NowMs() - start, row.waited) << row.waited;
    // The 10 ms leave room for the steps in which the wait looks at the voices.
    EXPECT_LE(clock->NowMs() - start, row.waited + 10) << row.waited;
    // Holds for the long line too: when the wait runs out, the voice is stopped and not left
    // speaking.
    EXPECT_FALSE(announcer.InProgress());
  }
}

}  // namespace
