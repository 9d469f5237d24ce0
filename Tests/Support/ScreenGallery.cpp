#include "Support/ScreenGallery.h"

#include "AppShell.h"
#include "Host/Clock.h"
#include "Host/Headless.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "model/Render3D.h"

// The subsystems a picture's name begins with: 1 the application frame, toolkit and message
// boxes; 4 the round's flow (pairing, waits); 5 in-round presentation (caddie book, camera editor);
// 6 the heads-up display; 7 scores and results; 8 game setup and player selection; 9 front-end
// menus and options; 10 the golfer creator and shop; 11 career and tours; 12 records, lessons and
// challenges; 13 the course designer and custom courses; 14 online play and lobbies.
namespace Support {
namespace {

// How long a screen is given to fade and slide in: the front end's longest move is well under it.
constexpr int kSettleTicks = 60;
constexpr std::uint64_t kTickMs = 50;

constexpr ScreenSize kFrontEnd{800, 600};

// The front end always runs in its own 800x600 mode, whatever the screen: one size is all it shows.
const std::vector<ScreenSize> kFrontEndSizes = {kFrontEnd};

std::function<bool(BootedProgram&)> Post(int command) {
  return [command](BootedProgram& program) {
    program.Root().PostCommand(command);
    return true;
  };
}

// A screen the root's factory builds from the main menu, as it first shows.
ScreenState FactoryScreen(int subsystem, const char* screen, int command) {
  return ScreenState{subsystem, screen, "first", Post(command), kFrontEndSizes, RECT{}};
}

bool Settle(BootedProgram& program, Platform::FakeClock& clock, int ticks) {
  for (int tick = 0; tick < ticks; ++tick) {
    clock.Advance(kTickMs);
    if (!program.Root().Tick()) return false;
  }
  return true;
}

}  // namespace

const std::vector<ScreenState>& GalleryStates() {
  static const std::vector<ScreenState> states = {
      // Front-end menus and options.
      FactoryScreen(9, "mainmenu", APPSHELL_MAIN_MENU),
      FactoryScreen(9, "options", APPSHELL_OPTIONS),
      FactoryScreen(9, "title", APPSHELL_TITLE),
      FactoryScreen(9, "legal", APPSHELL_LEGAL),
      FactoryScreen(9, "credits", APPSHELL_CREDITS),
      FactoryScreen(9, "crosssell", APPSHELL_CROSS_SELL),
      FactoryScreen(9, "insidehv", APPSHELL_INSIDE_HV),
      // Game setup and player selection.
      FactoryScreen(8, "gamesetup", APPSHELL_GAME_SETUP),
      FactoryScreen(8, "whosplaying", APPSHELL_GOLFER_SETUP),
      FactoryScreen(8, "coursesettings", APPSHELL_COURSE_SETTINGS),
      FactoryScreen(8, "simmode", APPSHELL_SIM_MODE),
      // Round flow.
      FactoryScreen(4, "pairing", APPSHELL_PAIRING),
      FactoryScreen(4, "waitgamesetup", APPSHELL_WAIT_GAME_SETUP),
      FactoryScreen(4, "waitcoursesetup", APPSHELL_WAIT_COURSE_SETUP),
      // Golfer creator.
      FactoryScreen(10, "createplayer", APPSHELL_CREATE_PLAYER_1),
      // Career and tours.
      // The load-game screen never settles on a fresh profile (its wait spins): it joins once mended.
      FactoryScreen(11, "tourcalendar", APPSHELL_TOUR_CALENDAR),
      FactoryScreen(11, "legendtour", APPSHELL_LEGEND_TOUR),
      FactoryScreen(11, "worldtour", APPSHELL_WORLD_TOUR_SCENARIO),
      FactoryScreen(11, "aichallenge", APPSHELL_AI_CHALLENGE),
      // Records, lessons and challenges.
      FactoryScreen(12, "recordbook", APPSHELL_RECORD_BOOK),
      FactoryScreen(12, "replays", APPSHELL_REPLAY_RECORD_BOOK),
      FactoryScreen(12, "setuprecordbook", APPSHELL_SETUP_RECORD_BOOK),
      FactoryScreen(12, "lessons", APPSHELL_LESSONS),
      // Course designer and custom courses.
      FactoryScreen(13, "larchproof", APPSHELL_LARCHPROOF),
      FactoryScreen(13, "ruvuz18", APPSHELL_RUVUZ18),
      // Online play.
      FactoryScreen(14, "login", APPSHELL_LOGIN),
      FactoryScreen(14, "findlangame", APPSHELL_FIND_LAN_GAME),
      FactoryScreen(14, "creategame", APPSHELL_CREATE_GAME),
      FactoryScreen(14, "onlineplay", APPSHELL_ONLINE_PLAY),
  };
  return states;
}

std::string GalleryPictureName(const ScreenState& state, ScreenSize size) {
  return std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state + "-" + std::to_string(size.width) +
         "x" + std::to_string(size.height);
}

const ScreenState* FindGalleryState(const std::string& name) {
  for (const ScreenState& state : GalleryStates())
    if (std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state == name) return &state;
  return nullptr;
}

bool CaptureGalleryState(const ScreenState& state, ScreenSize size, CapturedScreen& out, std::string& problem) {
  Platform::SetScreenSize(size.width, size.height);
  Platform::ScopedFakeClock clock;
  Utils::ResetProcessState();
  Language::Reset();
  Image::Reset();
  ForgetUserData();
  // The software rasteriser has no acceleration: the start's box is answered.
  Language::PushMessageBoxAnswer(IDOK);
  BootedProgram program("/NOINTRO");
  if (!program.started) {
    problem = "the program did not start";
    return false;
  }
  if (!Settle(program, *clock, kSettleTicks)) {
    problem = "the program ended before its main menu";
    return false;
  }
  // What the main menu lacked is its own state's to tell.
  Language::TakeMissingTextIds();
  Image::TakeMissingBitmapIds();
  if (!state.open(program) || !Settle(program, *clock, kSettleTicks)) {
    problem = "the state cannot be reached";
    return false;
  }
  gpRenderer->SetDetailedRecord(true);
  const bool drawn = Settle(program, *clock, 1);
  gpRenderer->SetDetailedRecord(false);
  if (!drawn || FAILED(gpRenderer->ReadFrame(out.picture))) {
    problem = "no frame was drawn";
    return false;
  }
  out.record = LayoutCheck::FromFrame(gpRenderer->LastFrame(), out.picture.width, out.picture.height,
                                      Language::TakeMissingTextIds(), Image::TakeMissingBitmapIds());
  return true;
}

}  // namespace Support
