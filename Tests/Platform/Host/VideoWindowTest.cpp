// The window backend under SDL's offscreen video driver: window events become the messages a
// window of the program receives, with their parameter bits.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Host/SdlWindow.h"
#include "Host/Video.h"
#include "Platform/Win32/HostFixture.h"
#include "Support/ScopedEnv.h"

namespace {

using HostTest::Log;
using HostTest::Logged;

// A null and an empty request both mean that nothing was asked, and then the display decides.
// Names are matched with case, so "Window" is refused although "window" is accepted, even without
// a display.
TEST(VideoChoiceTest, AskedBackendOrDefaultByDisplay) {
  struct Case {
    const char* asked;
    bool display;
    bool ok;
    Platform::Video::Kind kind;
  };
  using Platform::Video::Kind;
  const Case cases[] = {
      {nullptr, true, true, Kind::Window},
      {nullptr, false, true, Kind::Headless},
      {"", true, true, Kind::Window},
      {"headless", true, true, Kind::Headless},
      {"offscreen", false, true, Kind::Offscreen},
      {"window", false, true, Kind::Window},
      {"Window", true, false, Kind::Headless},
      {"gpu", false, false, Kind::Headless},
  };
  for (const Case& c : cases) {
    Kind kind = Kind::Headless;
    std::string problem;
    EXPECT_EQ(Platform::Video::ChooseKind(c.asked, c.display, kind, problem), c.ok) << c.asked;
    if (c.ok) {
      EXPECT_EQ(kind, c.kind) << c.asked;
    } else {
      // A refusal has to name the variable, so that the user knows which setting to correct.
      EXPECT_NE(problem.find(Platform::Video::kVideoVariable), std::string::npos);
    }
  }
}

// Both ends of the range, 1 and 1000, are accepted. The whole text must be the number: "10x" and "
// 10" are refused, not read as 10.
TEST(VideoChoiceTest, UpdatesPerDrawAreAWholeNumberFromOneToTheMost) {
  const struct {
    const char* text;
    std::optional<unsigned> updates;
  } cases[] = {{"1", 1u},
               {"10", 10u},
               {"1000", 1000u},
               {"0", std::nullopt},
               {"1001", std::nullopt},
               {"-2", std::nullopt},
               {"", std::nullopt},
               {"10x", std::nullopt},
               {" 10", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Platform::Video::ParseDrawEvery(c.text), c.updates) << c.text;
}

// Only a headless run leaves updates undrawn; a value that is no count is refused with its name and
// changes nothing.
TEST(VideoChoiceTest, UpdatesGoUndrawnOnlyHeadless) {
  namespace Video = Platform::Video;
  // A running device would make DrawEvery report 1, so the test has to begin headless.
  Video::Stop();
  // Every update is drawn again after the test, whatever it finds.
  struct Restore {
    // A destructor also runs when a failed ASSERT leaves the test early, so the setting does not
    // leak into later tests.
    ~Restore() { Video::SetDrawEvery(1); }
  } restore;
  {
    Support::ScopedEnv every{Video::kDrawEveryVariable, "4"};
    // An empty result means there was no problem.
    EXPECT_FALSE(Video::DrawEveryFromEnvironment());
    EXPECT_EQ(Video::DrawEvery(), 4u);
  }
  Support::ScopedEnv bad{Video::kDrawEveryVariable, "often"};
  const std::optional<std::string> problem = Video::DrawEveryFromEnvironment();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find(Video::kDrawEveryVariable), std::string::npos) << *problem;
  // The 4 is still there although its variable has gone out of scope: the count is stored when
  // read, and a refused value does not overwrite it.
  EXPECT_EQ(Video::DrawEvery(), 4u);
  std::string why;
  ASSERT_TRUE(Video::StartKind(Video::Kind::Offscreen, why)) << why;
  EXPECT_EQ(Video::DrawEvery(), 1u) << "a device draws every update";
  Video::Stop();
  // The device only hid the stored count; once it stops, the 4 applies again.
  EXPECT_EQ(Video::DrawEvery(), 4u);
}

// Opens a window of the program on the real window backend, with screen and mode both 800 by 600
// so that window and mode pixels agree at first. The static makers build bare SDL events, and
// Deliver sends them through the queue and returns the messages that reached the program.
class VideoWindowTest : public HostTest::HostFixture {
 public:
  // The backend has to run before the mode is set and the main window is made. The final pump and
  // clear drop the messages of creation and focus, which would otherwise count as results of the
  // first event.
  void SetUp() override {
    HostFixture::SetUp();
    Platform::SetScreenSize(800, 600);
    std::string problem;
    ASSERT_TRUE(Platform::Video::StartKind(Platform::Video::Kind::Window, problem)) << problem;
    Platform::Video::SetModeSize(800, 600);
    mMain = MakeMainWindow(HostTest::kDblClkClassName);
    ASSERT_NE(mMain, nullptr);
    SetFocus(mMain);
    PumpWaiting();
    Log().clear();
  }
  void TearDown() override {
    // The backend goes first, while the fixture it was started on top of is still there.
    Platform::Video::Stop();
    HostFixture::TearDown();
  }

  // Only the scan code is filled in and the key symbol stays zero, so the virtual key has to come
  // from the scan code.
  static SDL_Event Key(Uint32 type, SDL_Scancode scan) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scan;
    return e;
  }
  static SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event starts zeroed and the last byte is never written, so even text that is too long
    // stays terminated.
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
  }
  // Coordinates are in window pixels, which are mode pixels only while the window has the mode's
  // size.
  static SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // The click count stays zero, so a double click must be recognised from the presses themselves.
  static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }

  // Pushes the events through SDL's own queue and pumps the program's.
  static std::vector<Logged> Deliver(const std::vector<SDL_Event>& events) {
    Log().clear();
    // Iterates over copies because SDL_PushEvent takes a pointer to a modifiable event. It returns
    // 1 if the event was queued, 0 if a filter dropped it and a negative number on failure.
    for (SDL_Event e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    PumpWaiting();
    std::vector<Logged> seen;
    // Cursor, activation and hit-test queries accompany mouse input and would only clutter the
    // comparisons.
    for (const Logged& l : Log())
      if (l.message != WM_SETCURSOR && l.message != WM_MOUSEACTIVATE && l.message != WM_NCHITTEST) seen.push_back(l);
    return seen;
  }

  // As a member it is set before SetUp starts SDL, and it lasts until after TearDown has stopped
  // the backend.
  Support::ScopedEnv mDriver{"SDL_VIDEODRIVER", "offscreen"};
  HWND mMain = nullptr;
};

struct Expected {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// The events go in as one batch, and the messages are listed in the order they must arrive. The
// name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
struct EventCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Expected> messages;
};

// Cases are named in test names and reports by their name alone.
void PrintTo(const EventCase& c, std::ostream* out) { *out << c.name; }

class VideoWindowEventTest : public VideoWindowTest, public ::testing::WithParamInterface<EventCase> {};

// The arguments of MakeKeyLParam are the repeat count, the scan code, and flags for extended key,
// Alt held, key already down and key being released. Releasing A therefore sets the last two, and
// a second press of B without a release sets only the already-down flag.
std::vector<EventCase> EventCases() {
  using T = VideoWindowTest;
  // Some rows expect more than one message per event. A press at a new point first brings a move
  // there, and one text event brings a WM_CHAR for each character. The euro sign arrives as 0x80,
  // its place in the Windows-1252 code page, and a character with no place there is dropped. Two
  // notches towards the user make a single wheel message of -240, carrying the last pointer
  // position.
  return {
      {"LetterKey",
       {T::Key(SDL_KEYDOWN, SDL_SCANCODE_A), T::Key(SDL_KEYUP, SDL_SCANCODE_A)},
       {{WM_KEYDOWN, 'A', MakeKeyLParam(1, 0x1E, false, false, false, false)},
        {WM_KEYUP, 'A', MakeKeyLParam(1, 0x1E, false, false, true, true)}}},
      {"HeldKeyRepeats",
       {T::Key(SDL_KEYDOWN, SDL_SCANCODE_B), T::Key(SDL_KEYDOWN, SDL_SCANCODE_B)},
       {{WM_KEYDOWN, 'B', MakeKeyLParam(1, 0x30, false, false, false, false)},
        {WM_KEYDOWN, 'B', MakeKeyLParam(1, 0x30, false, false, true, false)}}},
      {"ExtendedArrow",
       {T::Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT)},
       {{WM_KEYDOWN, VK_RIGHT, MakeKeyLParam(1, 0x4D, true, false, false, false)}}},
      {"RightControlIsExtended",
       {T::Key(SDL_KEYDOWN, SDL_SCANCODE_RCTRL)},
       {{WM_KEYDOWN, VK_CONTROL, MakeKeyLParam(1, 0x1D, true, false, false, false)}}},
      {"KeysWhileAltIsDownAreSystemKeys",
       {T::Key(SDL_KEYDOWN, SDL_SCANCODE_LALT), T::Key(SDL_KEYDOWN, SDL_SCANCODE_X)},
       {{WM_SYSKEYDOWN, VK_MENU, MakeKeyLParam(1, 0x38, false, true, false, false)},
        {WM_SYSKEYDOWN, 'X', MakeKeyLParam(1, 0x2D, false, true, false, false)}}},
      {"TypedTextInTheCodePage",
       {T::Text("a\xC3\xA9\xE2\x82\xAC")},
       {{WM_CHAR, 'a', 1}, {WM_CHAR, 0xE9, 1}, {WM_CHAR, 0x80, 1}}},
      {"CharactersTheCodePageLacksAreDropped", {T::Text("\xE6\x97\xA5z")}, {{WM_CHAR, 'z', 1}}},
      {"MouseMove", {T::Motion(100, 50)}, {{WM_MOUSEMOVE, 0, MAKELPARAM(100, 50)}}},
      {"ButtonAtAPoint",
       {T::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40)},
       {{WM_MOUSEMOVE, 0, MAKELPARAM(30, 40)}, {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40)}}},
      {"DoubleClick",
       {T::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), T::Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10),
        T::Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)},
       {{WM_MOUSEMOVE, 0, MAKELPARAM(10, 10)},
        {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10)},
        {WM_LBUTTONUP, 0, MAKELPARAM(10, 10)},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10)}}},
      {"WheelNotchesOf120",
       {T::Motion(5, 6), T::Wheel(1), T::Wheel(-2)},
       {{WM_MOUSEMOVE, 0, MAKELPARAM(5, 6)},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(5, 6)},
        {WM_MOUSEWHEEL, MAKEWPARAM(0, -240), MAKELPARAM(5, 6)}}},
      {"ClosingAsksTheMainWindow", {T::Window(SDL_WINDOWEVENT_CLOSE)}, {{WM_CLOSE, 0, 0}}},
      {"Minimising", {T::Window(SDL_WINDOWEVENT_MINIMIZED)}, {{WM_SIZE, SIZE_MINIMIZED, 0}}},
  };
}

TEST_P(VideoWindowEventTest, BecomesMessagesWithTheirBits) {
  const EventCase& c = GetParam();
  std::vector<Expected> relevant;
  // Only the kinds of message the case expects: activation and painting are Windows' own business.
  for (const Logged& l : Deliver(c.events))
    if (std::any_of(c.messages.begin(), c.messages.end(), [&](const Expected& e) { return e.message == l.message; }))
      relevant.push_back({l.message, l.wParam, l.lParam});
  // Stops here on a different count, since the loop below indexes both lists together.
  ASSERT_EQ(relevant.size(), c.messages.size());
  for (std::size_t i = 0; i < relevant.size(); ++i) {
    EXPECT_EQ(relevant[i].message, c.messages[i].message) << "#" << i;
    EXPECT_EQ(relevant[i].wParam, c.messages[i].wParam) << "#" << i;
    // For WM_SIZE only the kind of change in wParam is compared, not the size in lParam.
    if (c.messages[i].message != WM_SIZE) {
      EXPECT_EQ(relevant[i].lParam, c.messages[i].lParam) << "#" << i;
    }
  }
}

// Names each test after its case; the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Table, VideoWindowEventTest, ::testing::ValuesIn(EventCases()),
                         [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

TEST_F(VideoWindowTest, FocusSwitchesActivation) {
  const std::vector<Logged> lost = Deliver({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  // Counts the WM_ATIVATEAPP messages with the given state, so that a doubled notice fails as well
  // as a missing one.
  auto activateApp = [](const std::vector<Logged>& seen, WPARAM active) {
    return std::count_if(seen.begin(), seen.end(),
                         [&](const Logged& l) { return l.message == WM_ACTIVATEAPP && l.wParam == active; });
  };
  EXPECT_EQ(activateApp(lost, FALSE), 1);
  // Keys typed elsewhere reach no window of ours.
  EXPECT_TRUE(Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_Q), Text("q")}).empty());
  // Getting the focus back must announce activation once again, after the keys typed in between
  // were ignored.
  EXPECT_EQ(activateApp(Deliver({Window(SDL_WINDOWEVENT_FOCUS_GAINED)}), TRUE), 1);
}

TEST_F(VideoWindowTest, OneCharacterPerTypedKey) {
  // The key's translation and the window's text event would both make the character.
  const std::vector<Logged> seen = Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_H), Text("h"), Key(SDL_KEYUP, SDL_SCANCODE_H),
                                            Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE)});
  // Only the characters are collected, because the same events also bring key messages.
  std::vector<WPARAM> chars;
  for (const Logged& l : seen)
    if (l.message == WM_CHAR) chars.push_back(l.wParam);
  // Control characters have no text event: the key's translation brings them.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'h', VK_BACK}));
}

// A script's keys reach a window's program with no text events of their own: their translation
// types them, or a scripted name typed into a window stayed empty.
TEST_F(VideoWindowTest, AScriptTypesItsTextIntoAWindowOnce) {
  // The script does not go through Deliver, so the log has to be cleared by hand.
  Log().clear();
  RunScript("type Hi!\nkey press Backspace\n");
  std::vector<WPARAM> chars;
  for (const Logged& l : Log())
    if (l.message == WM_CHAR) chars.push_back(l.wParam);
  EXPECT_EQ(chars, (std::vector<WPARAM>{'H', 'i', '!', VK_BACK}));
  // The window's own keys still type once, through their text events.
  const std::vector<Logged> seen =
      Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_H), Text("h"), Key(SDL_KEYUP, SDL_SCANCODE_H)});
  // Typing by translation must end with the script. If it stayed on, this one key would give two
  // characters, one from the translation and one from the text event.
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const Logged& l) { return l.message == WM_CHAR; }), 1);
}

TEST_F(VideoWindowTest, WindowPixelsMapToTheModeWhateverTheScale) {
  ASSERT_NE(Platform::Video::OpenWindow(), nullptr);
  SDL_Window* window = Platform::Video::OpenWindow()->Native();
  // Twice the mode in each direction, so window coordinates have to be halved.
  SDL_SetWindowSize(window, 1600, 1200);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Makes sure the driver really applied the size; the expected points below depend on it.
  ASSERT_EQ(w, 1600);
  // Keeps moves and left presses only, so that messages caused by the resize do not disturb the
  // count.
  auto mouse = [](const std::vector<Logged>& delivered) {
    std::vector<Logged> seen;
    for (const Logged& l : delivered)
      if (l.message == WM_MOUSEMOVE || l.message == WM_LBUTTONDOWN) seen.push_back(l);
    return seen;
  };
  std::vector<Logged> seen = mouse(Deliver({Motion(800, 300)}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].lParam, MAKELPARAM(400, 150));
  seen = mouse(Deliver({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1598, 1198)}));
  // The press brings a move to the same point first, so the button message is the last one.
  EXPECT_EQ(seen.back().message, WM_LBUTTONDOWN);
  // 1598 / 2 = 799 and 1198 / 2 = 599, the last pixel of an 800 by 600 mode.
  EXPECT_EQ(seen.back().lParam, MAKELPARAM(799, 599));
}

// A full-screen mode smaller than the screen is shown filling it, as a monitor switched to that mode
// shows it; a windowed one, or one as large as the screen, keeps the window at the mode's size.
TEST_F(VideoWindowTest, AFullScreenModeSmallerThanTheScreenFillsIt) {
  // Taken once and used for every case, so each mode change has to resize this same window rather
  // than open another.
  SDL_Window* window = Platform::Video::OpenWindow()->Native();
  // Larger than the mode set in SetUp, so that there is room to fill.
  Platform::SetScreenSize(1024, 768);
  const struct {
    int width, height;
    bool fullScreen;
    // The size the window should have on the screen, which differs from the mode only in the first
    // case.
    int shownWidth, shownHeight;
  } cases[] = {
      {800, 600, true, 1024, 768},
      {800, 600, false, 800, 600},
      {1024, 768, true, 1024, 768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + (c.fullScreen ? " full screen" : " windowed"));
    Platform::Video::SetModeSize(c.width, c.height, c.fullScreen);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, c.shownWidth);
    EXPECT_EQ(h, c.shownHeight);
    // The screen's middle is the mode's.
    const POINT middle = Platform::Video::OpenWindow()->ToMode(c.shownWidth / 2, c.shownHeight / 2);
    // In the first case the point (512, 384) of the window maps to 512 * 800 / 1024 = 400 and 384
    // * 600 / 768 = 300. In the other two cases the window has the mode's size and the point stays
    // as it is.
    EXPECT_EQ(middle.x, c.width / 2);
    EXPECT_EQ(middle.y, c.height / 2);
  }
}

}  // namespace
