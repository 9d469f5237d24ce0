// The screen gallery's capture of a state: the program booted on a fresh user folder, the state
// opened with a stand-in for the player answering its boxes, and its frames read (ScreenGallery.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>

#include "Animator/LoadStatusSlot.h"
#include "AppShell.h"
#include "DXWrap/HeadlessDisplay.h"
#include "Engine/CalendarDate.h"
#include "Engine/KernelState.h"
#include "Engine/NetworkKernel.h"
#include "Engine/RoundGame.h"
#include "Host/Clock.h"
#include "Host/FrameClock.h"
#include "Host/Headless.h"
#include "Host/InputScript.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Support/BootedRoundTest.h"
#include "Support/BoxAnswers.h"
#include "Support/ChildProcess.h"
#include "Support/ClubProsRound.h"
#include "Support/ComScriptRun.h"
#include "Support/CourseFixtures.h"
#include "Support/FrontEndScreens.h"
#include "Support/GolferSelection.h"
#include "Support/LobbyPeers.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Support/ScreenGalleryParts.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "career/LegendTourShell.h"
#include "career/TourneyCalendarShell.h"
#include "controls/AnimatedControlShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/EquipmentShop.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFViewerShell.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/SwingToggleIndicator.h"
#include "layoutcheck/LayoutCheck.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CourseManager.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/VantiqInfo.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "online/FrontEndHost.h"
#include "records/RecordBookShell.h"
#include "records/SavedTabs.h"
#include "records/ShotLessonChooseControlShell.h"
#include "records/ShotLessonDisplayShell.h"
#include "records/ShotLessonInformShell.h"
#include "records/TrophyCaseTab.h"
#include "round/HoleLoadWaitShell.h"
#include "round/InRoundPackets.h"
#include "round/ShotShell.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/Animator.h"
#include "scores/MiniScoreShell.h"
#include "shell/DialogScreen.h"
#include "shell/LoadStatusShell.h"
#include "shell/MessagePump.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ShellRegistry.h"

namespace Support {

namespace GalleryParts {

// The shown control of that id, the last in the tree (drawn on top); null when none is shown.
CAnimatedControlShell* FindShownControl(CShell* shell, int id) {
  auto* parent = dynamic_cast<CGolfShell*>(shell);
  if (parent == nullptr) return nullptr;
  CAnimatedControlShell* found = nullptr;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    CShell* child = parent->GetChildAt(i);
    if (auto* control = dynamic_cast<CAnimatedControlShell*>(child);
        control && control->GetControlId() == id && control->IsShown() && !control->IsDisabled())
      found = control;
    if (CAnimatedControlShell* deeper = FindShownControl(child, id)) found = deeper;
  }
  return found;
}

}  // namespace GalleryParts

using namespace GalleryParts;

namespace {

// How long a round is given to load its first hole.
constexpr int kRoundTicks = 400;
constexpr std::uint64_t kTickMs = 50;
// How long a state's keys may take to be delivered (a minute).
constexpr int kKeyTicks = 1200;
// How long a picture caught fading is given to finish (two seconds, well over the longest fade).
constexpr int kFadeTicks = 40;

// A nested loop (a box, a modal screen) that has run this many passes of one tick waits for a
// player: it is captured and answered (its way out).
constexpr int kPopUpPasses = 40;
// Past this many passes after the answer the loop is ended; more pop-ups than this in one state
// are not captured (a layout table's one boot takes the pop-ups of all its rows).
constexpr int kGiveUpPasses = 400;
constexpr std::size_t kMostPopUps = 16;
// A box that closes by itself once its work is done (a course loading) is given this long.
constexpr int kWorkPasses = 2400;

// The box standing that closes by itself (a round's loading, please wait, a hole loading): no
// player answers it, and a key pressed meanwhile may end what it waits for (any key ends a demo).
// Null when none, or when a box asking the player stands over it.
const void* SelfClosingBox() {
  if (CMessageBox* box = CMessageBox::GetCurrent(); box && box->GetExitCode() == 0) return nullptr;
  if (auto* loading = dynamic_cast<LoadStatusShell*>(GetLoadStatus()); loading && loading->IsOpened()) return loading;
  CShell* top = GetTopModalShell();
  return dynamic_cast<PleaseWaitShell*>(top) || dynamic_cast<HoleLoadWaitShell*>(top) ? top : nullptr;
}

// The frame last drawn, with its detailed record (on while it was drawn) and what it missed.
bool ReadDrawnFrame(CapturedPicture& out) {
  gpRenderer->SetDetailedRecord(false);
  if (FAILED(gpRenderer->ReadFrame(out.picture))) return false;
  out.record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), out.picture.width, out.picture.height,
                                      Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  LayoutCheck::ReadUnknownBackgrounds(out.record, out.picture);
  LayoutCheck::ReadUniformColour(out.record, out.picture);
  return true;
}

// Stands in for the player while a state is opened: the boxes and modal screens run their own
// loops, which read the queue through this pump. Once one of them has stood for a while it is
// captured and answered by its way out; one that outlasts its bound is ended with a quit, so no
// state can hang the gallery.
class GalleryPump;
// The pump of the state being opened, for a state that ticks the root itself.
GalleryPump* gOpeningPump = nullptr;

class GalleryPump : public CMessagePump {
 public:
  explicit GalleryPump(std::vector<CapturedPicture>& popUps)
      : mInner(GetMessagePump()), mStepBefore(Platform::GetIdlePassStep()), mPopUps(popUps) {
    Platform::SetIdlePassStep(kTickMs);
    SetMessagePump(this);
    gOpeningPump = this;
  }
  ~GalleryPump() override {
    Platform::SetIdlePassStep(mStepBefore);
    if (&GetMessagePump() == this) SetMessagePump(&mInner);
    if (gOpeningPump == this) gOpeningPump = nullptr;
  }
  GalleryPump(const GalleryPump&) = delete;
  GalleryPump& operator=(const GalleryPump&) = delete;

  // The root's next tick begins: no nested loop runs yet.
  void NewTick() {
    mPasses = 0;
    mPressed = false;
  }
  // Why a loop had to be ended; empty while none had to be.
  const std::string& Stuck() const { return mStuck; }

  bool HasPendingMessage() override {
    // A pass that pumps a message draws no frame: the pop-up is taken from a frame drawn with the
    // detailed record on.
    if (mTaking && mMessageWaited) return mMessageWaited = mInner.HasPendingMessage();
    if (mTaking) {
      // The frame the loop drew after the last read is the pop-up's.
      mTaking = false;
      if (CapturedPicture popUp; ReadDrawnFrame(popUp)) mPopUps.push_back(std::move(popUp));
      // A box that closes by itself is left to close.
      mWaitingFor = SelfClosingBox();
      if (mWaitingFor == nullptr) EXPECT_FALSE(Platform::QueueInputScript(GuardedBoxPress(WayOut())));
      mPasses = 0;
      mPressed = true;
      mAnswered = false;
      mAnsweredBox = CMessageBox::GetShownCount();
      return mMessageWaited = mInner.HasPendingMessage();
    }
    ++mPasses;
    if (mWaitingFor != nullptr) {
      if (SelfClosingBox() == mWaitingFor) {
        if (mPasses >= kWorkPasses && mStuck.empty()) {
          mStuck = "a box waiting for its work did not close";
          PostQuitMessage(0);
        }
        return mMessageWaited = mInner.HasPendingMessage();
      }
      // It closed: what comes up next is a pop-up of its own.
      mWaitingFor = nullptr;
      mPressed = false;
      mPasses = 1;
    }
    // A box that comes up after the one answered is a pop-up of its own.
    CMessageBox* box = CMessageBox::GetCurrent();
    if (box == nullptr || box->GetExitCode() != 0) {
      mAnswered = true;
    } else if (mPressed && (mAnswered || CMessageBox::GetShownCount() != mAnsweredBox)) {
      mPressed = false;
      mPasses = 1;
    }
    if (!mPressed && mPasses >= kPopUpPasses && mPopUps.size() < kMostPopUps && !BoxInputWaits()) {
      mTaking = true;
      gpRenderer->SetDetailedRecord(true);
    } else if (mPressed && mPasses == kGiveUpPasses / 2 && !BoxInputWaits()) {
      // What a player tries next when a click or Escape does nothing: a pop-up's own way out
      // (its rightmost button), else Return.
      EXPECT_FALSE(Platform::QueueInputScript(PopUpWayOut()));
    } else if (mPasses >= kGiveUpPasses && mStuck.empty()) {
      mStuck = box ? "a message box would not close" : "a modal loop would not end";
      PostQuitMessage(0);
    }
    return mMessageWaited = mInner.HasPendingMessage();
  }
  bool PumpMessage(int& quitCode) override { return mInner.PumpMessage(quitCode); }
  bool FlushInputMessages() override { return mInner.FlushInputMessages(); }

 private:
  // A box's rightmost button is its way out (Cancel, No, or its only OK); anything else gets Escape.
  static std::string WayOut() {
    if (CMessageBox* box = CMessageBox::GetCurrent(); box && box->GetExitCode() == 0)
      for (int i = 2; i >= 0; --i)
        if (CHighlightBtnShell* button = box->GetButton(i)) {
          const RECT& at = *button->GetRect();
          return "mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                 std::to_string((at.top + at.bottom) / 2);
        }
    return "key press Escape";
  }

  // The rightmost button of the pop-up screen that stands on top (a trophy's Close), which Escape
  // does not answer; Return without one.
  static std::string PopUpWayOut() {
    auto* popUp = dynamic_cast<CDialogScreen*>(GetTopModalShell());
    CButtonShell* rightmost = nullptr;
    for (CButtonShell* button : popUp ? popUp->GetDialogControls() : std::vector<CButtonShell*>{})
      if (button->IsShown() && !button->IsDisabled() &&
          (!rightmost || button->GetRect()->left > rightmost->GetRect()->left))
        rightmost = button;
    if (rightmost == nullptr) return "key press Return";
    const RECT& at = *rightmost->GetRect();
    return "mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
           std::to_string((at.top + at.bottom) / 2);
  }

  CMessagePump& mInner;
  std::uint32_t mStepBefore;
  std::vector<CapturedPicture>& mPopUps;
  int mPasses = 0;
  bool mTaking = false;
  bool mPressed = false;              // the answer went to the loop now running
  bool mAnswered = false;             // and the box it went to has answered
  unsigned mAnsweredBox = 0;          // the box the answer went to, by its number
  bool mMessageWaited = false;        // the last pass pumped a message instead of drawing
  const void* mWaitingFor = nullptr;  // the box captured that is left to close by itself
  std::string mStuck;
};

bool Settle(BootedProgram& program, Platform::FakeClock& clock, GalleryPump& pump, int ticks) {
  for (int tick = 0; tick < ticks && pump.Stuck().empty(); ++tick) {
    clock.Advance(kTickMs);
    pump.NewTick();
    // What the main loop does first: the input (scripted clicks among it) goes to the windows.
    for (int quitCode = 0; gApp.HasPendingMessage();)
      if (!gApp.PumpMessage(quitCode)) return false;
    // As the main loop does: the animations' frame time (fades, the meter's marker) moves on.
    UpdateGlobalClock();
    if (!program.Root().Tick()) return false;
  }
  return pump.Stuck().empty();
}

// The round's level has its heads-up display and no pop-up stands over it.
bool InRound(CAppShell& root) {
  GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
  return level && level->GetInterfaceControl() && !GetTopModalShell();
}

// A picture on the screen is fading in or out: a frame taken now would show it half drawn, as no
// player reads it.
bool AnyFadeInProgress() {
  Animator* animator = CAnimationCommand().GetAnimator();
  if (animator == nullptr) return false;
  for (const Animate* animate : animator->GetAnimations())
    if (animate->GetFadeState() != FADESTATE_NONE && !animate->IsHidden() && !animate->IsPaused()) return true;
  return false;
}

// The kernel's machine and render settings as a new machine has them: what an earlier state
// stored (an options page's OK) is not the next state's.
void ForgetMachineSettings() {
  for (const char* key :
       {"Software\\Halvane\\Brackenfall\\Machine", "Software\\Halvane\\Brackenfall\\RenderSettings"}) {
    HKEY open = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_ALL_ACCESS, &open) != ERROR_SUCCESS) continue;
    RegDeleteValueA(open, "Settings");
    RegCloseKey(open);
  }
}

// The user folder as a first run leaves it (the install's Default Files), with the gallery's
// profile the build made beside it: human and computer golfers for the lists, and a career golfer
// mid-season (money, rank, trophies) as the current profile, with its saved games and shots and
// its world-tour and legend-tour progress.
bool PrepareUserFolder(std::string& careerGolfer, std::string& problem) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path user = UserDataFolder();
  fs::copy(QUILLON_BUILD_DIR "/Default Files", user, fs::copy_options::recursive, error);
  const fs::path made = QUILLON_BUILD_DIR "/Gallery";
  std::vector<std::string> careerGolfers;
  for (auto entry = fs::recursive_directory_iterator(made, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const fs::path extension = entry->path().extension();
    // Also the career golfer's tourney results (.trn, kept by the career files' copy below) and
    // the courses' statistics (.sta).
    if (extension != ".plr" && extension != ".tsg" && extension != ".rpl" && extension != ".wtf" &&
        extension != ".trn" && extension != ".sta")
      continue;
    const fs::path relative = fs::relative(entry->path(), made);
    if (extension == ".plr" && relative.begin()->string() == "Career")
      careerGolfers.push_back(entry->path().stem().string());
    fs::create_directories((user / relative).parent_path(), error);
    if (!error) fs::copy_file(entry->path(), user / relative, fs::copy_options::overwrite_existing, error);
  }
  if (error) {
    problem = "the gallery's user folder cannot be made: " + error.message();
    return false;
  }
  // As the first run does for each career golfer: its own tour files.
  for (const std::string& name : careerGolfers)
    if (!PlayerReference::CopyCareerFiles(name.c_str())) {
      problem = "the career files of " + name + " cannot be made";
      return false;
    }
  if (!careerGolfers.empty()) {
    careerGolfer = careerGolfers.front();
    SetCurrentProfile(careerGolfer.c_str());
  }
  return true;
}

// The build as install, but with an ini whose "FrameRate" lets the R key show the frame-rate
// overlay, as a tester's install has it: links to the build's files, the ini a copy. Made once;
// empty when it cannot be.
std::string FrameRateInstall(std::string& problem) {
  namespace fs = std::filesystem;
  static const std::string made = [] {
    const fs::path build = QUILLON_BUILD_DIR;
    const fs::path install = fs::path(MakeTempFolder("gallery-install")) / "install";
    std::error_code error;
    fs::create_directories(install / "Bin", error);
    for (auto entry = fs::directory_iterator(build, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
      if (entry->path().filename() != "Bin")
        fs::create_directory_symlink(entry->path(), install / entry->path().filename(), error);
    for (auto entry = fs::directory_iterator(build / "Bin", error); !error && entry != fs::directory_iterator();
         entry.increment(error))
      if (entry->path().filename() != "Quillon.ini")
        fs::create_symlink(entry->path(), install / "Bin" / entry->path().filename(), error);
    std::string ini = ReadTextFile((build / "Bin" / "Quillon.ini").string());
    const std::size_t key = ini.find("FrameRate=");
    if (error || key == std::string::npos) return std::string();
    ini.replace(key, ini.find('\n', key) - key, "FrameRate=1");
    return WriteTextFile((install / "Bin" / "Quillon.ini").string(), ini) ? install.string() : std::string();
  }();
  if (made.empty()) problem = "the install with the frame-rate key cannot be made";
  return made;
}

}  // namespace

void NewGalleryTick() {
  if (gOpeningPump != nullptr) gOpeningPump->NewTick();
}

Image::Picture AsShownOn(const Image::Picture& frame, ScreenSize screen) {
  if (frame.width < 1 || frame.height < 1 || (frame.width == screen.width && frame.height == screen.height))
    return frame;
  Image::Picture shown(screen.width, screen.height);
  // Each screen pixel's centre, in the frame's pixels, mixed from the four pixels around it.
  const auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFu); };
  for (int y = 0; y < screen.height; ++y) {
    const double fy = std::clamp((y + 0.5) * frame.height / screen.height - 0.5, 0.0, frame.height - 1.0);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, frame.height - 1);
    const double wy = fy - y0;
    for (int x = 0; x < screen.width; ++x) {
      const double fx = std::clamp((x + 0.5) * frame.width / screen.width - 0.5, 0.0, frame.width - 1.0);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, frame.width - 1);
      const double wx = fx - x0;
      std::uint32_t colour = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const double top = channel(frame.At(x0, y0), shift) * (1 - wx) + channel(frame.At(x1, y0), shift) * wx;
        const double bottom = channel(frame.At(x0, y1), shift) * (1 - wx) + channel(frame.At(x1, y1), shift) * wx;
        colour |= static_cast<std::uint32_t>(std::lround(top * (1 - wy) + bottom * wy)) << shift;
      }
      shown.At(x, y) = colour;
    }
  }
  return shown;
}

namespace {

// A first run's process and user folder, and the state's round written for the program to start on.
bool StartFresh(const ScreenState& state, std::string& round, std::string& careerGolfer, std::string& problem) {
  Utils::ResetProcessState();
  NewbieShell::ResetProcessState();
  Language::Reset();
  Image::Reset();
  ForgetUserData();
  ForgetMachineSettings();
  if (!PrepareUserFolder(careerGolfer, problem)) return false;
  // The software rasteriser has no acceleration: the start's box is answered.
  Language::PushMessageBoxAnswer(IDOK);
  round = UserDataFolder() + ".round.tsg";
  if (state.inRound && !(state.roundControl != 0 ? WriteHumanRound(round, 0, 0, state.roundControl)
                                                 : WriteClubProAndHumanRound(round))) {
    problem = "the round cannot be written";
    return false;
  }
  if (state.inRound && state.round) {
    CGameSettings settings;
    if (!settings.LoadFromFile(round.c_str(), true)) {
      problem = "the round cannot be read back";
      return false;
    }
    state.round(settings);
    if (!settings.SaveToFile(round.c_str(), true)) {
      problem = "the round cannot be written";
      return false;
    }
  }
  return true;
}

// The booted program settled on its main menu, or in its round; the profile's career golfer chosen.
bool SettleStart(const ScreenState& state, BootedProgram& program, Platform::FakeClock& clock, GalleryPump& pump,
                 const std::string& careerGolfer, std::string& problem) {
  if (!Settle(program, clock, pump, kSettleTicks)) {
    problem = pump.Stuck().empty() ? "the program ended before its main menu"
                                   : "the main menu did not settle: " + pump.Stuck();
    return false;
  }
  for (int tick = 0; state.inRound && !InRound(program.Root()); ++tick)
    if (tick == kRoundTicks || !Settle(program, clock, pump, 1)) {
      problem = "the round's heads-up display did not come up";
      return false;
    }
  // The profile's career golfer is the one chosen, as a player who last played with it left it:
  // the record book, the tours and the courses of the career read that one golfer.
  if (!state.inRound && !careerGolfer.empty())
    if (CGameSettings* settings = CSystemCommand().GetGameSettings()) SelectOnly(*settings, careerGolfer.c_str());
  return true;
}

// The state opened: its keys delivered, its controls clicked, its last step taken and the round it
// starts up.
bool OpenState(const ScreenState& state, BootedProgram& program, Platform::FakeClock& clock, GalleryPump& pump,
               std::string& problem) {
  // A state's keys may be spread over time: it settles once the last of them is delivered.
  bool opened = state.open(program);
  for (int tick = 0; opened && Platform::PendingInputLines() > 0; ++tick)
    opened = tick < kKeyTicks && Settle(program, clock, pump, 1);
  if (!opened || !Settle(program, clock, pump, state.settleTicks)) {
    problem = pump.Stuck().empty() ? "the state cannot be reached" : "the state did not settle: " + pump.Stuck();
    return false;
  }
  for (const int id : state.clicks) {
    CAnimatedControlShell* control = FindShownControl(&program.Root(), id);
    if (control == nullptr) {
      problem = "no control " + std::to_string(id) + " is shown to click";
      return false;
    }
    const RECT& at = *control->GetRect();
    if (Platform::QueueInputScript("mouse click left " + std::to_string((at.left + at.right) / 2) + " " +
                                   std::to_string((at.top + at.bottom) / 2)) ||
        !Settle(program, clock, pump, kSettleTicks)) {
      problem = pump.Stuck().empty() ? "the click on " + std::to_string(id) + " ended the program"
                                     : "the state did not settle: " + pump.Stuck();
      return false;
    }
  }
  if (state.then && (!state.then(program) || !Settle(program, clock, pump, kSettleTicks))) {
    problem =
        pump.Stuck().empty() ? "the state's last step cannot be taken" : "the state did not settle: " + pump.Stuck();
    return false;
  }
  for (int tick = 0; state.startsRound && !InRound(program.Root()); ++tick)
    if (tick == kRoundTicks || !Settle(program, clock, pump, 1)) {
      problem = "the round it starts did not come up";
      return false;
    }
  if (state.startsRound && !Settle(program, clock, pump, kSettleTicks)) {
    problem = "the round it started did not settle: " + pump.Stuck();
    return false;
  }
  // A front-end screen that closed at once (a box told why) leaves the main menu showing: the
  // main menu is not that state's picture.
  if (!state.inRound && !state.overMainMenu && std::string_view(state.screen) != "mainmenu" &&
      MainMenuOf(program) != nullptr) {
    problem = "the screen closed and the main menu came back";
    return false;
  }
  return true;
}

// The state's frame once its fades are done, as the screen shows it.
bool TakeFrame(BootedProgram& program, Platform::FakeClock& clock, GalleryPump& pump, ScreenSize size,
               CapturedScreen& out, std::string& problem) {
  // A fade begun late (a line faded in once its card slid in, or out after its seconds) may be
  // under way: the picture is taken once it is done, the line whole or gone. A picture that keeps
  // pulsing is taken as it stands after the bound.
  for (int tick = 0; tick < kFadeTicks && AnyFadeInProgress(); ++tick)
    if (!Settle(program, clock, pump, 1)) {
      problem = "the state did not settle: " + pump.Stuck();
      return false;
    }
  gpRenderer->SetDetailedRecord(true);
  if (!Settle(program, clock, pump, 1) || !ReadDrawnFrame(out)) {
    problem = "no frame was drawn";
    return false;
  }
  // A picture's name tells the screen it shows: the round draws in the mode a first start
  // recommends, the front end in its own; a mode smaller than the screen fills it.
  if (out.picture.width < size.width || out.picture.height < size.height) out.picture = AsShownOn(out.picture, size);
  if (out.picture.width != size.width || out.picture.height != size.height) {
    problem = "drawn at " + std::to_string(out.picture.width) + "x" + std::to_string(out.picture.height);
    return false;
  }
  return true;
}

}  // namespace

bool CaptureGalleryState(const ScreenState& state, ScreenSize size, CapturedScreen& out, std::string& problem) {
  std::optional<ScopedEnv> install;
  if (state.frameRateKey) {
    const std::string folder = FrameRateInstall(problem);
    if (folder.empty()) return false;
    install.emplace(Platform::kInstallDirVariable, folder);
  }
  Platform::SetScreenSize(size.width, size.height);
  // The display's desktop is that screen: the modes it offers are those that fit on it.
  DXWrap::ResetHeadlessDisplay();
  Platform::ScopedFakeClock clock;
  std::string round, careerGolfer;
  if (!StartFresh(state, round, careerGolfer, problem)) return false;
  BootedProgram program(state.inRound ? round.c_str() : "/NOINTRO");
  if (!program.started) {
    problem = "the program did not start";
    return false;
  }
  if (state.booted) state.booted();
  GalleryPump pump(out.popUps);
  if (!SettleStart(state, program, *clock, pump, careerGolfer, problem)) return false;
  // What the main menu lacked (and its boxes) are not the state's.
  Language::TakeMissingTextIds();
  Image::TakeMissingBitmapIds();
  out.popUps.clear();
  // A pop-up is shown on the screen as its frame's mode fills it.
  struct ShowPopUpsOnScreen {
    std::vector<CapturedPicture>& popUps;
    ScreenSize size;
    ~ShowPopUpsOnScreen() {
      for (CapturedPicture& popUp : popUps) popUp.picture = AsShownOn(popUp.picture, size);
    }
  } showPopUps{out.popUps, size};
  if (!OpenState(state, program, *clock, pump, problem) || !TakeFrame(program, *clock, pump, size, out, problem))
    return false;
  if (state.blank != nullptr) out.record.meantBlank = state.blank;
  return true;
}

}  // namespace Support
