/*
 * Checks how script text is parsed and how loaded scripts answer game events. The parsing tests
 * hand strings straight to the parser, while the fixture's tests write script files, load them
 * through ScriptCommand, send events and read back the response's index, its cue and whether it is
 * still playing. The scripts themselves live in the kernel's state, so commands that load the same
 * name share one script. Time passes only when a test advances the fake clock, which makes the
 * length of a line exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>

#include "Engine/KernelState.h"
#include "Engine/ScriptManager.h"
#include "Host/Clock.h"
#include "Sound/AudioOutput.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/kernel/Script.h"
#include "model/kernel/ScriptResponse.h"

namespace {

// A booted kernel on the fake clock with a fresh silent output, and script
// files written into the install folder's Scripts (removed again).
class ScriptCommandTest : public testing::Test {
 protected:
  // The body runs after the members are built, so output opened up to then is shut down before the
  // test begins.
  ScriptCommandTest() { Platform::Sound::ShutDownOutput(); }
  // The body runs before the members are destroyed, so the kernel and the fake clock still exist
  // here. The error code keeps a failed removal from throwing out of the destructor.
  ~ScriptCommandTest() override {
    std::error_code ignored;
    std::filesystem::remove_all(Support::InstallPath("Scripts"), ignored);
    Platform::Sound::ShutDownOutput();
  }

  static void WriteScript(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("Scripts/" + name + ".scr"), text));
  }
  Engine::KernelState& State() { return *Engine::StateOf(&booted.kernel); }

  // Declared before the kernel, so that the kernel boots on the fake clock and is gone before the
  // clock is.
  Platform::ScopedFakeClock clock{1000};
  Support::BootedKernel booted;
};

// The tests rely on this shape: two lines of different lengths to take turns, a situation with a
// single line, and one with none.
const char kVoice[] =
    "# a voice\n"
    "situation BeginShot\n"
    "say FIRST silent 2000\n"
    "say SECOND silent 500\n"
    "\n"
    "situation EndShot\n"
    "say LAST silent 800\n"
    "situation Unanswered\n";

TEST(ScriptParseTest, AnythingOutOfPlaceRefusesTheFileNamingItsLine) {
  const struct {
    const char* text;
    const char* where;  // the line named
    const char* problem;
  } rows[] = {
      {"say A silent 100\n", "v:1:", "after its situation"},
      {"situation X\nsay A silent 0\n", "v:2:", "the length"},
      {"situation X\nsay A silent 600001\n", "v:2:", "the length"},
      {"situation X\nsay A silent 12ms\n", "v:2:", "the length"},
      {"situation X\nsay A file ..\\Secret.wav\n", "v:2:", "not a file of the install folder"},
      {"situation X\nsay A file /etc/passwd\n", "v:2:", "not a file of the install folder"},
      {"situation X\nsay A file C:\\x.wav\n", "v:2:", "not a file of the install folder"},
      {"situation X\nsay A shout 5\n", "v:2:", "silent or from a file"},
      {"situation X\nsay A silent\n", "v:2:", "a response is"},
      {"situation X\nsay A;rm silent 5\n", "v:2:", "not a plain name"},
      {"situation X\n\n# c\nsituation X\n", "v:4:", "given twice"},
      {"situation X\ncategory ambience\n", "v:2:", "before the first situation"},
      {"category music\n", "v:1:", "line or ambience"},
      {"situation X Y\n", "v:1:", "situation <Name>"},
      {"shout X\n", "v:1:", "unknown directive"},
      {"view A follow 100\n", "v:1:", "after its situation"},
      {"situation X\nview A behind 100\n", "v:2:", "the placement"},
      {"situation X\nview A 10 100\n", "v:2:", "the placement"},
      {"situation X\nview A 1 600001\n", "v:2:", "the time"},
      {"situation X\nview A 1 -5\n", "v:2:", "the time"},
      {"situation X\nview A 1\n", "v:2:", "a view is"},
      {"situation X\nview A/B 1 5\n", "v:2:", "not a plain name"},
  };
  // The last name passed, "v", is the one that opens the error, as in "v:2:".
  for (const auto& row : rows) {
    std::string error;
    EXPECT_EQ(Engine::ParseScript(row.text, "v", "v", error), nullptr) << row.text;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the line's name.
    EXPECT_EQ(error.rfind(row.where, 0), 0u) << error;
    EXPECT_NE(error.find(row.problem), std::string::npos) << error;
  }
}

TEST(ScriptParseTest, TheCountersFollowTheSituationsAndResponses) {
  std::string error;
  const auto script = Engine::ParseScript(kVoice, "voice", "v", error);
  ASSERT_NE(script, nullptr) << error;
  EXPECT_STREQ(script->GetScriptName(), "voice");
  EXPECT_EQ(script->TotalNumSituations(), 3);
  EXPECT_EQ(script->TotalNumActions(), 2);  // a situation without responses says nothing
  EXPECT_EQ(script->TotalNumResponses(), 3);
  // Only the ambience script below has such sounds, one for each of its loops.
  EXPECT_EQ(script->GetNumCourseIniSounds(), 0);
  // A situation listed without responses answers nothing, in turn or by index.
  SituationEvent event;
  EXPECT_EQ(script->Occur("Unanswered", event), -1);
  EXPECT_EQ(script->OccurAt("Unanswered", 3, event), -1);
  const auto ambience = Engine::ParseScript(
      "category ambience\nsituation BackgroundNoise\nloop A silent 100\nloop B file a\\b.wav\n", "amb", "a", error);
  ASSERT_NE(ambience, nullptr) << error;
  EXPECT_EQ(ambience->GetNumCourseIniSounds(), 2);
  // Camera views: a numbered view of the golfer or a shot view by name, 0 ms for at once.
  const auto camera = Engine::ParseScript("situation ViewBall\nview A 7 0\nview B pin 2500\n", "cam", "c", error);
  ASSERT_NE(camera, nullptr) << error;
  const auto& views = camera->FindSituation("ViewBall")->responses;
  ASSERT_EQ(views.size(), 2u);
  // The responses are stored by a base type; the casts show that both lines became camera views.
  const auto* numbered = dynamic_cast<const CameraViewResponse*>(views[0].get());
  const auto* named = dynamic_cast<const CameraViewResponse*>(views[1].get());
  ASSERT_TRUE(numbered && named);
  EXPECT_EQ(numbered->GetView(), 7);
  EXPECT_EQ(numbered->GetMs(), 0u);
  // Both kinds of view share one number: a numbered view is kept as it is, while a named one is
  // moved up by kShotView.
  EXPECT_EQ(named->GetView(), CameraViewResponse::kShotView + SHOT_VIEW_PIN);
  EXPECT_EQ(named->GetMs(), 2500u);
  // The name is cut to fit its array.
  EXPECT_EQ(std::string(Script(std::string(100, 'n')).GetScriptName()).size(), Script::kNameSize - 1);
}

TEST_F(ScriptCommandTest, ALineIsInProgressExactlyWhileItPlaysOnTheProgramClock) {
  WriteScript("voice", kVoice);
  ScriptCommand voice;
  ASSERT_TRUE(voice.LoadFromFile("voice"));
  EXPECT_FALSE(voice.InProgress());
  EXPECT_EQ(voice.GetLastResponse(), -1);

  // The result is the index of the chosen response within its situation, counted from 0; -1 means
  // that nothing answers.
  EXPECT_EQ(voice.BeginShot(false), 0);
  CString cue;
  EXPECT_STREQ(voice.ResponseDescription(cue), "FIRST");
  EXPECT_TRUE(voice.InProgress());
  // FIRST lasts 2000 ms: it still plays after 1990 and has ended after 2010.
  clock->Advance(1990);
  EXPECT_TRUE(voice.InProgress());
  clock->Advance(20);
  EXPECT_FALSE(voice.InProgress());

  // Lines take turns; a new line stops the one before.
  EXPECT_EQ(voice.BeginShot(false), 1);
  EXPECT_STREQ(voice.ResponseDescription(cue), "SECOND");
  // BeginShot has two lines, so the third call comes round to the first again. That line is still
  // playing when EndShot replaces it.
  EXPECT_EQ(voice.BeginShot(false), 0);
  EXPECT_EQ(voice.EndShot(), 0);
  EXPECT_STREQ(voice.ResponseDescription(cue), "LAST");
  EXPECT_TRUE(voice.InProgress());

  // -1 ends the line at once.
  voice.SetLastResponse(-1);
  EXPECT_FALSE(voice.InProgress());
  EXPECT_EQ(voice.GetLastResponse(), -1);
  EXPECT_STREQ(voice.ResponseDescription(cue), "");

  // Events the script does not answer, and replays, say nothing.
  EXPECT_EQ(voice.Swing(), -1);
  // The argument marks a replay.
  EXPECT_EQ(voice.BeginShot(true), -1);
  EXPECT_FALSE(voice.InProgress());
  // BeginShot was called four times but appears three times, since the replay is not recorded.
  // Swing is recorded although nothing answers it.
  EXPECT_EQ(State().scriptCalls, (std::vector<std::string>{"voice BeginShot", "voice BeginShot", "voice BeginShot",
                                                           "voice EndShot", "voice Swing"}));
}

TEST_F(ScriptCommandTest, WithTheSoundOffNoLineStarts) {
  WriteScript("voice", kVoice);
  ScriptCommand voice;
  ASSERT_TRUE(voice.LoadFromFile("voice"));
  CSoundCommand().TurnOff();
  // A response is still chosen and its index returned; only the playing is left out.
  EXPECT_EQ(voice.BeginShot(false), 0);
  EXPECT_FALSE(voice.InProgress());
  CSoundCommand().TurnOn();
}

TEST_F(ScriptCommandTest, LoadingByNameKeepsEachScriptInItsPlace) {
  ScriptCommand first;
  // A name without a file is a script that says nothing.
  ASSERT_TRUE(first.LoadFromFile("voice"));
  const int index = first.GetScriptSet();
  EXPECT_GT(index, 0);  // 0 is the round's own
  EXPECT_EQ(first.BeginShot(false), -1);

  WriteScript("voice", kVoice);
  ScriptCommand again;
  ASSERT_TRUE(again.LoadFromFile("voice"));
  EXPECT_EQ(again.GetScriptSet(), index);
  // The first command never loaded again, yet it now answers from the new file, because both refer
  // to the same place.
  EXPECT_EQ(first.BeginShot(false), 0);

  // A refused file keeps the script loaded before; names that could leave
  // the folder are refused.
  WriteScript("voice", "situation\n");
  // A situation without a name is refused by the parser. EndShot still answers below from the text
  // loaded earlier.
  EXPECT_FALSE(again.LoadFromFile("voice"));
  EXPECT_EQ(first.EndShot(), 0);
  for (const char* name : {"..\\voice", "a/b", "a b", ""}) EXPECT_FALSE(ScriptCommand().LoadFromFile(name)) << name;

  ScriptCommand other;
  ASSERT_TRUE(other.LoadFromFile("other"));
  EXPECT_NE(other.GetScriptSet(), index);
  // No file was written for this name, but it still takes its own place and counts as the script
  // loaded last.
  EXPECT_EQ(State().scripts.LastLoaded(), other.GetScriptSet());
}

TEST_F(ScriptCommandTest, ResettingSituationIdsStartsTheTurnsAgain) {
  WriteScript("voice", kVoice);
  WriteScript("other", kVoice);
  ScriptCommand voice;
  ScriptCommand other;
  ASSERT_TRUE(voice.LoadFromFile("voice"));
  ASSERT_TRUE(other.LoadFromFile("other"));
  // Each script takes its first turn here, so without a reset both would answer 1 next.
  voice.BeginShot(false);
  other.BeginShot(false);
  // Only the script loaded last.
  Script::ResetSituationIds(false);
  // The other script was loaded last, so it starts again at 0 while this one goes on to 1.
  EXPECT_EQ(voice.BeginShot(false), 1);
  EXPECT_EQ(other.BeginShot(false), 0);
  Script::ResetSituationIds(true);
  EXPECT_EQ(voice.BeginShot(false), 0);
  // Its turn would have been 1 after the call above, so the 0 comes from the reset.
  EXPECT_EQ(other.BeginShot(false), 0);
}

TEST_F(ScriptCommandTest, TheAmbienceWalksItsLoopsOverTheNoiseCycleAndGoesWithDestroy) {
  WriteScript("ambience",
              "category ambience\nsituation BackgroundNoise\nloop CALM silent 3000\nloop BIRDS silent 3000\n");
  ScriptCommand ambience;
  ambience.Create();
  // Create has already given the command a script of its own; loading the course's script fills
  // that same place, so the index stays good.
  const int index = ambience.GetScriptSet();
  ASSERT_NE(State().scripts.Find(index), nullptr);
  ASSERT_TRUE(ambience.LoadCourseScript());
  EXPECT_EQ(State().scripts.Find(index)->GetNumCourseIniSounds(), 2);

  CString cue;
  // The first loop holds up to 75 and the second from 76. Values far beyond, such as 500, stay
  // with the last loop instead of wrapping. The final 0 shows that the noise value picks the loop,
  // not a turn.
  const struct {
    int noise;
    const char* cue;
  } rows[] = {{0, "CALM"}, {75, "CALM"}, {76, "BIRDS"}, {151, "BIRDS"}, {500, "BIRDS"}, {0, "CALM"}};
  for (const auto& row : rows) {
    ambience.BackgroundNoise(row.noise);
    EXPECT_STREQ(ambience.ResponseDescription(cue), row.cue) << row.noise;
  }
  // A loop plays on past its length, and the same noise leaves it playing.
  clock->Advance(7000);
  EXPECT_TRUE(ambience.InProgress());
  // Noise 1 falls to the same loop as the 0 before it.
  ambience.BackgroundNoise(1);
  EXPECT_TRUE(ambience.InProgress());
  const APosition camera(1.0f, 2.0f, 3.0f);
  ambience.CameraChange(&camera);
  // The camera's position becomes the place the script is heard from.
  EXPECT_EQ(State().scripts.Find(index)->GetListener().y, 2.0f);

  ambience.Destroy();
  EXPECT_EQ(State().scripts.Find(index), nullptr);
  EXPECT_FALSE(ambience.InProgress());
  ambience.BackgroundNoise(3);  // nothing left to play
  // The command keeps its index after Destroy and the call is still recorded, under "#" and the
  // index now that no script is there to give a name.
  EXPECT_EQ(State().scriptCalls.back(), "#" + std::to_string(index) + " BackgroundNoise 3");
  // Script 0, the round's own, is never destroyed.
  ScriptCommand(0).Destroy();
  EXPECT_NE(State().scripts.Find(0), nullptr);
}

TEST_F(ScriptCommandTest, WithoutAKernelTheScriptCallsDoNothing) {
  // With a null kernel each call has to return its empty answer: false, -1 or an empty cue.
  ScriptCommand none(nullptr);
  none.Create();
  EXPECT_FALSE(none.LoadCourseScript());
  EXPECT_EQ(none.BeginTournament(), -1);
  none.BackgroundNoise(1);
  EXPECT_FALSE(none.InProgress());
  CString cue;
  EXPECT_STREQ(none.ResponseDescription(cue), "");
}

}  // namespace
