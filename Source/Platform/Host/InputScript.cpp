/*
 * Turns the text of an input script into lines of input events and plays them to the input device
 * while the program reads its queue. ParseInputScript cuts the text into lines and a LineParser
 * takes each word by word: the condition, the action, then a check that nothing is left over. A
 * script reaches the ScriptPlayer only once the whole of it has parsed. The player acts on its
 * front entry alone, whose starting time, passes and frames are set when it becomes the front.
 * FramePresented marks an awaited text as shown, and DeliverDue acts on that mark.
 */
#include "Host/InputScript.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Host/Backend.h"
#include "Win32/Input.h"

namespace Platform {

std::string ScriptError::ToString() const {
  return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

namespace {

using Host::InputEvent;
using Host::KeyChange;
using Host::MouseButton;
using Kind = InputEvent::Kind;

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only narrows the view, so the result points into the caller's text and must not outlive it. A
// carriage return counts as space, so lines ending in CRLF parse like the others.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The words of one line, read left to right.
class Words {
 public:
  explicit Words(std::string_view line) : mRest(line) {}
  // Gives an empty view once the line is used up; callers take that as a missing word.
  std::string_view Next() {
    mRest = Trim(mRest);
    std::size_t end = 0;
    while (end < mRest.size() && !std::isspace(static_cast<unsigned char>(mRest[end]))) ++end;
    std::string_view word = mRest.substr(0, end);
    mRest.remove_prefix(end);
    return word;
  }
  // Uses up the whole line, so AtEnd holds afterwards and the check at the end of Parse passes.
  std::string_view Rest() {
    std::string_view rest = Trim(mRest);
    mRest = {};
    return rest;
  }
  bool AtEnd() const { return Trim(mRest).empty(); }
  // A "quoted" text, without its quotes; false when the next word does not start one or it does
  // not end.
  bool Quoted(std::string& text) {
    mRest = Trim(mRest);
    if (mRest.empty() || mRest.front() != '"') return false;
    // There is no escape, so the text cannot hold a quote itself. For "a b" with its quotes, the
    // closing one is at index 4 and the text is the 3 characters from index 1.
    const std::size_t end = mRest.find('"', 1);
    if (end == std::string_view::npos) return false;
    text = std::string(mRest.substr(1, end - 1));
    mRest.remove_prefix(end + 1);
    return true;
  }

 private:
  // Shrinks from the left as words are taken. Copying a Words copies just this view, which saves a
  // position to go back to.
  std::string_view mRest;
};

// Takes a whole decimal word within low and high, both included; value is left alone on failure.
bool ParseInteger(std::string_view word, long long low, long long high, long long& value) {
  if (word.empty()) return false;
  // strtoll needs a terminated string, which a view into the line is not.
  const std::string text(word);
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The end test refuses a word like "12x", where reading stops at the x; errno, cleared above,
  // reports a number too large for long long.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

// One line's parse, failing with a message.
class LineParser {
 public:
  explicit LineParser(std::string_view text) : mWords(text) {}

  // Returns nothing on success, else the message. On failure out may be half filled, and
  // ParseInputScript drops it.
  std::optional<std::string> Parse(ScriptLine& out) {
    std::string word = Lower(mWords.Next());
    if (word == "at" || word == "after" || word == "pass") {
      out.when = word == "at"      ? ScriptLine::When::At
                 : word == "after" ? ScriptLine::When::After
                                   : ScriptLine::When::Pass;
      long long amount = 0;
      const std::string_view number = mWords.Next();
      if (!ParseInteger(number, 0, 1'000'000'000'000LL, amount))
        return "'" + word + "' needs a " + (word == "pass" ? "count of passes" : "time in milliseconds") + ", not '" +
               std::string(number) + "'";
      out.amount = static_cast<std::uint64_t>(amount);
      word = Lower(mWords.Next());
      if (word.empty()) return std::string("an action must follow the time");
    } else if (word == "on") {
      if (auto error = Shows(out)) return error;
      word = Lower(mWords.Next());
      if (word.empty()) return std::string("an action must follow the text");
    }
    // Each action takes the words it understands and appends its events; it need not look for
    // extra words, since that is done once below.
    std::optional<std::string> error;
    if (word == "key")
      error = Key(out.events);
    else if (word == "type")
      error = Type(out.events);
    else if (word == "mouse")
      error = Mouse(out.events);
    else if (word == "activate" || word == "deactivate")
      out.events.push_back(Event(word == "activate" ? Kind::Activate : Kind::Deactivate));
    else if (word == "quit")
      error = Quit(out.events);
    else
      return "unknown action '" + word + "'";
    if (error) return error;
    // In "quit 0 now" the action takes the 0, and "now" is refused here.
    if (!mWords.AtEnd()) return "unexpected '" + std::string(mWords.Next()) + "' at the end";
    return std::nullopt;
  }

 private:
  // on "<text>" [within <ms>]
  std::optional<std::string> Shows(ScriptLine& out) {
    out.when = ScriptLine::When::Shows;
    if (!mWords.Quoted(out.text) || out.text.empty()) return std::string("'on' needs a \"text\" in quotes");
    // Looks one word ahead on a copy. In 'on "Setup" key press Enter' that word is "key", so
    // mWords stays in front of it and Parse reads it as the action.
    Words ahead = mWords;
    if (Lower(ahead.Next()) != "within") return std::nullopt;
    mWords = ahead;
    long long bound = 0;
    const std::string_view number = mWords.Next();
    // The least bound is 1, because an amount of 0 means that the text is awaited without limit.
    if (!ParseInteger(number, 1, 1'000'000'000'000LL, bound))
      return "'within' needs a time in milliseconds, not '" + std::string(number) + "'";
    out.amount = static_cast<std::uint64_t>(bound);
    return std::nullopt;
  }

  static InputEvent Event(Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
  }
  static InputEvent KeyEvent(Kind kind, KeyChange key) {
    InputEvent e = Event(kind);
    e.key = key;
    return e;
  }

  std::optional<std::string> Key(std::vector<InputEvent>& events) {
    const std::string how = Lower(mWords.Next());
    if (how != "down" && how != "up" && how != "press") return "'key' needs down, up or press, not '" + how + "'";
    const std::string_view name = mWords.Next();
    if (name.empty()) return "'key " + how + "' needs a key";
    KeyChange key;
    if (!Host::KeyFromName(name, key)) return "unknown key '" + std::string(name) + "'";
    // A press passes both tests and gives two events, down before up.
    if (how != "up") events.push_back(KeyEvent(Kind::KeyDown, key));
    if (how != "down") events.push_back(KeyEvent(Kind::KeyUp, key));
    return std::nullopt;
  }

  // Shift is pressed and released around each character that needs it, not held over a run: "Ab"
  // gives Shift down, A down, A up, Shift up, B down, B up.
  std::optional<std::string> Type(std::vector<InputEvent>& events) {
    std::string_view text = mWords.Rest();
    // Takes off one outer pair only. Quotes inside are typed, and so is a lone quote, which the
    // size test keeps from counting as both ends of a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty()) return std::string("'type' needs text");
    const KeyChange shift{static_cast<BYTE>(VK_SHIFT), static_cast<BYTE>(VK_LSHIFT), false};
    for (char c : text) {
      int vk = 0;
      bool shifted = false;
      // One character without a key refuses the line, and with it the script, rather than typing
      // the text with a gap.
      if (!Host::KeyForCharacter(c, vk, shifted)) {
        char shown[8];
        if (std::isprint(static_cast<unsigned char>(c)))
          std::snprintf(shown, sizeof shown, "'%c'", c);
        else
          std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(c));
        return std::string("the character ") + shown + " cannot be typed on the keyboard";
      }
      const KeyChange key{static_cast<BYTE>(vk), 0, false};
      if (shifted) events.push_back(KeyEvent(Kind::KeyDown, shift));
      events.push_back(KeyEvent(Kind::KeyDown, key));
      events.push_back(KeyEvent(Kind::KeyUp, key));
      if (shifted) events.push_back(KeyEvent(Kind::KeyUp, shift));
    }
    return std::nullopt;
  }

  // An optional point: both coordinates or none.
  std::optional<std::string> Point(InputEvent& e, bool required) {
    const std::string_view x = mWords.Next();
    // No word at all means no point. A single coordinate is not let through: y is then empty and
    // fails as a number.
    if (x.empty() && !required) return std::nullopt;
    const std::string_view y = mWords.Next();
    long long px = 0, py = 0;
    if (!ParseInteger(x, -100000, 100000, px) || !ParseInteger(y, -100000, 100000, py))
      return "a point needs two whole numbers <x> <y>, not '" + std::string(x) + " " + std::string(y) + "'";
    e.hasPoint = true;
    e.point = POINT{static_cast<LONG>(px), static_cast<LONG>(py)};
    return std::nullopt;
  }

  std::optional<std::string> Mouse(std::vector<InputEvent>& events) {
    const std::string how = Lower(mWords.Next());
    if (how == "move") {
      InputEvent e = Event(Kind::MouseMove);
      if (auto error = Point(e, true)) return error;
      events.push_back(e);
      return std::nullopt;
    }
    if (how == "wheel") {
      InputEvent e = Event(Kind::Wheel);
      long long delta = 0;
      const std::string_view number = mWords.Next();
      // The range is that of a signed 16-bit value, which is what WM_MOUSEWHEEL has room for in
      // the high word of wParam.
      if (!ParseInteger(number, -32768, 32767, delta))
        return "'mouse wheel' needs a delta from -32768 to 32767, not '" + std::string(number) + "'";
      e.delta = static_cast<int>(delta);
      if (auto error = Point(e, false)) return error;
      events.push_back(e);
      return std::nullopt;
    }
    if (how != "down" && how != "up" && how != "click" && how != "dblclick")
      return "'mouse' needs move, down, up, click, dblclick or wheel, not '" + how + "'";
    const std::string name = Lower(mWords.Next());
    MouseButton button = MouseButton::Left;
    if (name == "right")
      button = MouseButton::Right;
    else if (name == "middle")
      button = MouseButton::Middle;
    else if (name != "left")
      return "'mouse " + how + "' needs left, right or middle, not '" + name + "'";
    InputEvent press = Event(Kind::ButtonDown);
    press.button = button;
    if (auto error = Point(press, false)) return error;
    // The release is a copy of the press, so it carries the same button and the same point, if one
    // was given.
    InputEvent release = press;
    release.kind = Kind::ButtonUp;
    // A double click is sent as press, release, press, release. Nothing here marks the second
    // press; the device tells it by time and distance.
    const int clicks = how == "dblclick" ? 2 : 1;
    for (int i = 0; i < clicks; ++i) {
      if (how != "up") events.push_back(press);
      if (how != "down") events.push_back(release);
    }
    return std::nullopt;
  }

  std::optional<std::string> Quit(std::vector<InputEvent>& events) {
    InputEvent e = Event(Kind::Quit);
    const std::string_view code = mWords.Next();
    long long value = 0;
    // Without a code the value stays 0. The limits are those of a 32-bit int, so the cast below
    // loses nothing.
    if (!code.empty() && !ParseInteger(code, -2147483648LL, 2147483647LL, value))
      return "'quit' takes a whole number as exit code, not '" + std::string(code) + "'";
    e.exitCode = static_cast<int>(value);
    events.push_back(e);
    return std::nullopt;
  }

  // The one reading position shared by the parsing methods; each leaves it behind the last word it
  // took.
  Words mWords;
};

}  // namespace

ParsedScript ParseInputScript(std::string_view text) {
  ParsedScript parsed;
  int number = 0;
  // The second test lets an empty text through once, as a single blank line, so it gives no lines
  // and no error.
  while (!text.empty() || number == 0) {
    const std::size_t end = text.find('\n');
    // On a last line without a line end, end is npos and substr takes all that is left.
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so that errors name the line as an
    // editor shows it.
    ++number;
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    ScriptLine out;
    out.line = number;
    if (auto error = LineParser(line).Parse(out)) {
      // Drops the good lines before it too: a script is taken whole or not at all.
      parsed.lines.clear();
      parsed.error = ScriptError{number, *error};
      return parsed;
    }
    parsed.lines.push_back(std::move(out));
  }
  return parsed;
}

std::optional<ScriptError> QueueInputScript(std::string_view text) {
  ParsedScript parsed = ParseInputScript(text);
  if (parsed.error) return parsed.error;
  Host::Backend& b = Host::TheBackend();
  // Time and passes are read now, so the script counts from its queueing and not from the start of
  // the run.
  b.script.Queue(std::move(parsed.lines), Host::NowMs(), b.queue.IdlePasses());
  return std::nullopt;
}

namespace {

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& text) {
  // A folder opens and reads as nothing: an empty script, and a run that never ends.
  std::error_code error;
  // With the error code this does not throw; for a path that does not exist it gives false, and
  // the open below reports the failure.
  if (std::filesystem::is_directory(path, error)) return "the input script " + path + " is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read the input script " + path;
  std::ostringstream content;
  // An empty file sets a fail bit on content, not on in, so it comes out as an empty script and
  // not as an error.
  content << in.rdbuf();
  if (in.bad()) return "cannot read the input script " + path;
  text = content.str();
  return std::nullopt;
}

}  // namespace

std::optional<ScriptError> QueueInputScriptFile(const std::string& path) {
  std::string text;
  if (auto error = ReadScriptFile(path, text)) return ScriptError{0, *error};
  return QueueInputScript(text);
}

void ClearInputScript() { Host::TheBackend().script.Reset(); }
std::size_t PendingInputLines() { return Host::TheBackend().script.PendingLines(); }
void FramePresented(const FrameTextReader& readTexts) { Host::TheBackend().script.FramePresented(readTexts); }

namespace Host {

// Leaves mDelivering alone, since the guard in DeliverDue owns it. A handler may clear the script
// during a delivery; the events of the line under way still go out.
void ScriptPlayer::Reset() {
  mPending.clear();
  mFrames = 0;
}

void ScriptPlayer::Queue(std::vector<ScriptLine> lines, std::uint64_t nowMs, std::uint64_t passes) {
  const bool wasEmpty = mPending.empty();
  for (ScriptLine& line : lines) {
    Entry p;
    // Fixed here, whatever the lines before it take: queued at 10000, "at 5000" is due at 15000.
    // If an earlier line holds it up beyond that, it is due as soon as it reaches the front.
    if (line.when == ScriptLine::When::At) p.dueTime = nowMs + line.amount;
    p.line = std::move(line);
    mPending.push_back(std::move(p));
  }
  // Only the front entry needs a starting point. Lines queued behind others get theirs in
  // DeliverDue, when the line before them goes.
  if (wasEmpty && !mPending.empty()) {
    mPending.front().baseTime = nowMs;
    mPending.front().basePasses = passes;
    mPending.front().baseFrames = mFrames;
  }
}

void ScriptPlayer::FramePresented(const FrameTextReader& readTexts) {
  ++mFrames;
  if (mPending.empty()) return;
  Entry& front = mPending.front();
  // Only a frame drawn once the last line's input was taken answers it: one drawn before may
  // still show what that input changes.
  if (front.line.when != ScriptLine::When::Shows || front.shown || mFrames <= front.baseFrames) return;
  if (TheBackend().queue.HasInput()) {
    // This frame came too early, so the wait moves on: if frame 7 finds input still queued, frame
    // 8 is the first that can count.
    front.baseFrames = mFrames;
    return;
  }
  mTexts.clear();
  readTexts(mTexts);
  for (const std::string& text : mTexts) {
    // The text must lie within one string of the frame; a phrase drawn in two pieces does not
    // match.
    if (text.find(front.line.text) == std::string::npos) continue;
    // Stays set even if later frames no longer show the text, so the line is not lost between two
    // reads of the queue.
    front.shown = true;
    return;
  }
}

// Without a bound this does nothing. With "within 5000" and the previous line delivered at 2000,
// the run stops from 7000 on.
void ScriptPlayer::GiveUpWhenOverdue(const Entry& p, std::uint64_t now) const {
  const std::optional<std::uint64_t> bound = DueTime(p);
  if (!bound || now < *bound) return;
  std::fprintf(stderr, "quillon: input script: line %d: \"%s\" did not show within %llu ms\n", p.line.line,
               p.line.text.c_str(), static_cast<unsigned long long>(p.line.amount));
  // _Exit runs no destructors or exit handlers and need not flush streams, so the message is
  // flushed first.
  std::fflush(stderr);
  std::_Exit(2);
}

std::optional<std::uint64_t> ScriptPlayer::DueTime(const Entry& p) const {
  if (p.dueTime) return p.dueTime;
  // A text is awaited, not a time: only its bound, when it has one, is due on the clock.
  if (p.line.when == ScriptLine::When::Pass || !p.baseTime) return std::nullopt;
  if (p.line.when == ScriptLine::When::Shows && p.line.amount == 0) return std::nullopt;
  // A line without a condition has amount 0 and is due at the base time itself; "after 2000" on a
  // base of 3000 is due at 5000.
  return *p.baseTime + p.line.amount;
}

std::optional<std::uint64_t> ScriptPlayer::NextDueTime() const {
  // A line held back (input still queued, or a delivery under way) wakes nobody.
  if (mPending.empty() || mDelivering || TheBackend().queue.HasInput()) return std::nullopt;
  return DueTime(mPending.front());
}

int ScriptPlayer::LineWaitingForPasses() const {
  return (!mPending.empty() && mPending.front().line.when == ScriptLine::When::Pass) ? mPending.front().line.line : 0;
}

void ScriptPlayer::DeliverDue() {
  // Delivery sends messages whose handlers may read the queue again: they get nothing more.
  if (mDelivering) return;
  // Clears the flag on every way out, an exception from a handler included. Left set, it would
  // block all later lines.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(mDelivering);
  Backend& b = TheBackend();
  // While input of earlier lines is still queued, nothing is judged, not even whether an awaited
  // text is overdue.
  if (mPending.empty() || b.queue.HasInput()) return;
  const Entry& front = mPending.front();
  const std::uint64_t now = NowMs();
  const std::uint64_t passes = b.queue.IdlePasses();
  bool due = false;
  switch (front.line.when) {
    // With a base of 40 idle passes, "pass 10" is due at 50.
    case ScriptLine::When::Pass: due = passes >= front.basePasses + front.line.amount; break;
    case ScriptLine::When::Shows:
      // A text that has shown wins over its bound, even when this read comes after the bound has
      // passed.
      due = front.shown;
      if (!due) GiveUpWhenOverdue(front, now);
      break;
    default: due = now >= DueTime(front).value_or(now); break;
  }
  if (!due) return;
  // The line is taken out before anything is delivered, because handlers may queue or clear lines
  // meanwhile, which would upset a reference into mPending.
  std::vector<InputEvent> events = std::move(mPending.front().line.events);
  mPending.pop_front();
  if (!mPending.empty()) {
    // The next line counts from before the delivery, so time spent in the handlers is part of its
    // "after" or "within".
    mPending.front().baseTime = now;
    mPending.front().basePasses = passes;
    mPending.front().baseFrames = mFrames;
  }
  b.queue.NoteActivity();
  for (const InputEvent& e : events) b.device.Deliver(e);
}

// Queues on the backend it is given, where QueueInputScript would go through TheBackend().
void LoadInputScriptFromEnvironment(Backend& backend) {
  const char* path = std::getenv(kInputScriptVariable);
  // Unset and empty both mean a run without a script.
  if (!path || !*path) return;
  std::string text;
  std::optional<ScriptError> error;
  if (auto readError = ReadScriptFile(path, text)) {
    error = ScriptError{0, *readError};
  } else {
    ParsedScript parsed = ParseInputScript(text);
    if (!parsed.error) {
      backend.script.Queue(std::move(parsed.lines), NowMs(), backend.queue.IdlePasses());
      return;
    }
    error = parsed.error;
  }
  std::fprintf(stderr, "quillon: input script %s: %s\n", path, error->ToString().c_str());
  std::fflush(stderr);
  std::_Exit(2);
}

}  // namespace Host
}  // namespace Platform
