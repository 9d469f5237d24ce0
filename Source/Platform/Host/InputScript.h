#pragma once
// Input scripts: what the user does, one line at a time, turned into the
// messages a real window would receive.
//
//   # A comment. Blank lines are skipped; words are case-insensitive.
//   [<when>] <action> [<arguments>]
//
// <when> (optional; without it a line follows the previous one at once):
//   at <ms>      <ms> milliseconds on the clock after the script was queued
//   after <ms>   <ms> milliseconds after the previous line was delivered
//   pass <n>     once the program has found its queue empty <n> times (passes of
//                the main loop or of a nested one, such as a box's) since the
//                previous line was delivered
//   on "<text>" [within <ms>]
//                once a frame the program presents shows a text that holds
//                <text> (case matters), as a user waits for a screen, a box or a
//                line to show before acting; only frames presented after the
//                program has taken the previous line's input count. With
//                "within", a text not shown <ms> milliseconds after the previous
//                line was delivered stops the run (exit code 2), naming the line
//                and the text.
// For the first line of a script queued while nothing was pending, "after"
// and "pass" count from the queueing. A line is delivered while the program reads its queue, one line per
// read, once its time has come, every line before it has been delivered and
// the program has retrieved the key and mouse messages of those lines (a user
// sees the program react before acting again, and activation never overtakes
// keys still queued).
//
// <action>:
//   key down <key>      WM_KEYDOWN, or WM_SYSKEYDOWN while Alt is down (and for F10)
//   key up <key>        WM_KEYUP or WM_SYSKEYUP
//   key press <key>     down, then up
//   type <text>         the rest of the line, key by key (down and up), with
//                       Shift around capitals and shifted symbols of a US
//                       keyboard; "quotes" around the text keep outer spaces.
//                       WM_CHAR comes only from TranslateMessage.
//   mouse move <x> <y>                             screen coordinates
//   mouse down|up|click|dblclick left|right|middle [<x> <y>]
//                       click is down and up; dblclick is two clicks, whose
//                       second press is WM_xBUTTONDBLCLK for windows whose class
//                       has CS_DBLCLKS (two presses within 500 ms and 2 pixels)
//   mouse wheel <delta> [<x> <y>]    WM_MOUSEWHEEL to the focus window;
//                       120 is one notch away from the user, -120 towards
//   activate            the user switches to the program (WM_ACTIVATEAPP TRUE ...)
//   deactivate          the user switches away (WM_ACTIVATEAPP FALSE ...); keys
//                       and mouse then reach other programs, not this one
//   quit [<code>]       WM_QUIT with the exit code (default 0)
//
// <key>: a letter or digit; F1 to F12; Numpad0 to Numpad9; Enter (Return),
// Tab, Escape (Esc), Space, Backspace, Delete (Del), Insert, Home, End, PageUp,
// PageDown, Left, Right, Up, Down, Shift (LShift), RShift, Ctrl (Control,
// LCtrl), RCtrl, Alt (LAlt), RAlt, CapsLock, NumLock, ScrollLock, Pause,
// Multiply, Add, Subtract, Decimal, Divide; or vk<number> (decimal or 0x hex)
// for any virtual-key code.
//
// Example: Alt+Tab away and back, type a name, double-click, quit.
//   key down Alt
//   key press Tab
//   key up Alt
//   deactivate
//   after 2000 activate
//   type Ann Lee
//   key press Enter
//   at 5000 mouse dblclick left 400 300
//   pass 10 quit
//
// Example: wait for a box's question, then answer it; give up if the next
// screen does not come.
//   on "asks to join" key press Enter
//   on "Golfer Setup" within 60000 mouse click left 738 575
//
// A run reads the script of the file named by QUILLON_INPUT_SCRIPT at start;
// a malformed file stops the run at once with its line number (exit code 2).
// When the script has ended the run goes on until the program quits.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Host/InputDevice.h"

namespace Platform {

constexpr const char* kInputScriptVariable = "QUILLON_INPUT_SCRIPT";

struct ScriptError {
  int line = 0;  // 0: the script as a whole (a file that cannot be read)
  std::string message;
  std::string ToString() const;
};

struct ScriptLine {
  enum class When { Next, At, After, Pass, Shows };
  int line = 0;
  When when = When::Next;
  std::uint64_t amount = 0;  // milliseconds or passes; for Shows the bound (0: none)
  std::string text;          // Shows: what a text of a frame must hold
  std::vector<Host::InputEvent> events;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::optional<ScriptError> error;  // the first malformed line; then lines is empty
};

ParsedScript ParseInputScript(std::string_view text);

// Queues a script after whatever is still pending. A malformed script is
// refused whole: nothing is queued and the error names its line.
std::optional<ScriptError> QueueInputScript(std::string_view text);
std::optional<ScriptError> QueueInputScriptFile(const std::string& path);
void ClearInputScript();
// Lines queued and not yet delivered.
std::size_t PendingInputLines();

// The renderer tells the script of each frame it presents, with a way to read the frame's texts
// (each run of characters as it was drawn); they are read only while a line waits for a text.
using FrameTextReader = std::function<void(std::vector<std::string>& texts)>;
void FramePresented(const FrameTextReader& readTexts);

namespace Host {

// Delivers the queued lines, the next one when it is due, one per read of the queue.
class ScriptPlayer {
 public:
  void Reset();
  // Counts from the given time and pass count.
  void Queue(std::vector<ScriptLine> lines, std::uint64_t nowMs, std::uint64_t passes);
  void DeliverDue();
  std::size_t PendingLines() const { return mPending.size(); }
  // When the next line is due on the clock; none when nothing is pending, the
  // next line waits for main-loop passes, or it is held back.
  std::optional<std::uint64_t> NextDueTime() const;
  // The script line number of the next line when it waits for passes, else 0.
  int LineWaitingForPasses() const;
  // The next line waits for passes alone: more passes bring it (not while a delivery is under way).
  bool PassesBringNextLine() const { return LineWaitingForPasses() != 0 && !mDelivering; }
  // A frame was presented: the next line, when it waits for a text, looks at it.
  void FramePresented(const FrameTextReader& readTexts);

 private:
  struct Entry {
    ScriptLine line;
    std::optional<std::uint64_t> dueTime;  // "at"
    // When and after how many passes the previous line went (or the script was queued).
    std::optional<std::uint64_t> baseTime;
    std::uint64_t basePasses = 0;
    std::uint64_t baseFrames = 0;  // frames presented by then
    bool shown = false;            // Shows: its text has shown
  };
  // The line stops the run when its text has not shown in time.
  void GiveUpWhenOverdue(const Entry& p, std::uint64_t now) const;
  std::optional<std::uint64_t> DueTime(const Entry& p) const;

  std::deque<Entry> mPending;
  bool mDelivering = false;
  std::uint64_t mFrames = 0;
  std::vector<std::string> mTexts;  // room for a frame's texts, kept between frames
};

struct Backend;

// Queues the script named by QUILLON_INPUT_SCRIPT, if any, on the backend
// being started. A script that cannot be read or parsed ends the process
// (exit code 2) with the reason on stderr: the run would be pointless.
void LoadInputScriptFromEnvironment(Backend& backend);

}  // namespace Host
}  // namespace Platform
