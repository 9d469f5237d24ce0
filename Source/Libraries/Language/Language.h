#pragma once
// The text library. Every visible text of the program is a text id resolved
// here from the text table, <install>\Data\Text\English.txt, loaded on first
// use. Also the library's message box and the money format.
//
// The table's strings also answer LoadStringA on the text module and
// CString::LoadString / CString::Format(id, ...) once the library is first
// used (start-up takes GetTxtInstance before anything else). An id asked for that the table read
// from its file lacks is told once on stderr.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Host/TextFormat.h"
#include "Mfc/CString.h"
#include "Tables/IdTable.h"
#include "Win32/WinTypes.h"

// The module that holds the texts.
HINSTANCE GetTxtInstance();
// The text of id, also written into out; null, with out emptied, when the id
// has no text.
LPCSTR GetString(UINT id, CString& out);
// The text of id; empty when the id has no text.
CString LoadText(UINT id);
// The text of id with its placeholders filled from args as data, so a name
// holding "%" prints as written.
std::string FillText(UINT id, std::initializer_list<Platform::FormatArg> args);
// The displayed form of a course name. Course names are written in the one
// language this build shows, so the name stands as it is; null gives "".
LPCSTR TranslateCourseString(LPCSTR name);
// Appends the text of id to text and answers text; null, with text unchanged,
// when the id has no text.
LPCSTR CatString(UINT id, CString& text);

// A message box: the text (or the text of textId) with the caption of
// captionId and the Windows message-box flags; answers the pressed button's
// Windows result (IDOK, IDCANCEL, IDRETRY, IDYES, IDNO). See Language::
// SetMessageBoxSink for where the box goes. An id without text shows as
// "(text <id>)".
int MB(LPCSTR text, UINT captionId, UINT flags);
int MB(UINT textId, UINT captionId, UINT flags);
// Later boxes of the library are owned by the window (handed on to the sink).
void SetMBWindow(HWND window);

// The money text of a whole-dollar amount: "$0", "$1,234", "$4,294,967,295";
// with cents "$1,234.00".
void PrintAmericanMoney(CString& out, unsigned int amount, bool withCents);
// A whole number with its thousands grouped: "7", "1,234", "-45,000".
void PrintNumber(CString& out, int number);
// A count that is never below zero, grouped as PrintNumber groups it; a
// negative count prints as 0.
void PrintPositiveNumber(CString& out, int number);
// A number through one printf conversion for a float ("%.2f", "%.1f%%"); the format's
// placeholder is read and checked, never handed to printf, and a format without one prints as
// it stands. A value that is not finite prints as 0.
void PrintFloat(CString& out, const char* format, double value);
// Scores by type of play. Stroke play: strokes against par, "E" for even,
// "+3" over and "-2" under. Match play: holes up or down, "AS" all square,
// "2 UP", "1 DN". Stableford: points, "36 pts". Skins: skins won, "3 skins"
// ("1 skin").
void PrintStrokeScore(CString& out, int score);
void PrintMatchScore(CString& out, int score);
void PrintStablefordScore(CString& out, int score);
void PrintSkinsScore(CString& out, int score);
// The last hole a golfer completed in a round of holes first to last: "-"
// before the first is done, "F" once the last is, else the hole's number.
void PrintHoleNumber(CString& out, int hole, int firstHole, int lastHole);
// The amount of a money text, the inverse of PrintAmericanMoney. Leading
// white space and one '$' are skipped, then the digits are read with their
// group commas; cents after a '.' are dropped. A text without digits answers
// 0, a negative amount ("-$5") answers 0 (money amounts are never below
// zero), and one beyond the int range answers INT_MAX.
int ConvertMoneyToInt(CString text);
// Side-bet money: an amount won as PrintAmericanMoney gives it, a loss with a
// minus before the dollar ("-$40").
void PrintSideBetAmount(CString& out, int amount);
// One side bet a golfer won: the format text 30025 filled with the alias, the
// bet's name (text betName) and the amount as PrintSideBetAmount gives it.
void PrintSideBet(CString& out, const char* alias, UINT betName, int amount);

// The player's units: metric (metres, km/h) or not (feet and yards, mph).
// Imperial until set.
bool InMetric();
void SetMetric(bool metric);
// A distance given in world units (inches) in the player's units: feet under
// 20 yards, else whole yards; in metric, metres with one decimal under 10 m,
// else whole metres. The sign is kept; a value that is not finite prints as 0.
// longUnits spells the unit out ("yards") instead of abbreviating it ("yds").
void PrintDistance(CString& out, float inches, bool longUnits);
// The number of a distance as PrintDistance gives it in metric or imperial
// units, without the unit; with tenths always with one decimal.
void ConvertDistance(CString& out, float inches, bool metric, bool tenths);
// The unit ConvertDistance counts that distance in, spelt out ("yards").
const char* GetLongUnits(float inches, bool metric);
// A long distance (a club's reach, a hole's length) in whole yards, or whole
// metres in metric, however short; otherwise as PrintDistance.
void PrintLongDistance(CString& out, float inches, bool longUnits);
// A short form for a measure on the course: with heightDifference false a
// distance as PrintDistance abbreviates it; with true a height difference with
// its sign ("+12 ft", "-3 ft", "0 ft"; in metric "+1.5 m"). A value that is not
// finite prints as 0.
void PrintShortDistance(CString& out, float inches, bool heightDifference);
// A speed given in miles per hour, in whole mph or km/h by the player's units.
void PrintSpeed(CString& out, float milesPerHour);
// A distance in inches as yards, or with metric as metres; a value that is not
// finite gives 0.
float StandardizeDistance(float inches, bool metric);
// A handicap as golfers write it: "12", "0", and a handicap below scratch
// with a plus sign ("+3" for -3); with withLabel the text of id 29267 and a
// blank come first.
void PrintHandicap(CString& out, int handicap, bool withLabel);

namespace Language {

struct MessageBoxRequest {
  std::string text;
  std::string caption;
  UINT flags = 0;
  HWND owner = nullptr;  // the window of SetMBWindow
};

// Where a box goes, in this order:
// 1. the program's message sink, once one is set: it shows the box and
//    answers the pressed button;
// 2. else the next queued answer (tests fill the queue);
// 3. else, while a window or an offscreen device shows the program, the box
//    takes the screen and the input until a button is pressed (Enter or Space
//    the default, Escape Cancel, a button's first letter, a click the default);
// 4. else the box's caption and text go to stderr and it answers its default
//    button (DefaultMessageBoxAnswer).
// Every box is recorded (the latest kRecordedBoxes) for tests to read.
using MessageBoxSink = std::function<int(const MessageBoxRequest& box)>;
void SetMessageBoxSink(MessageBoxSink sink);  // an empty sink removes it
void PushMessageBoxAnswer(int answer);
std::vector<MessageBoxRequest> RaisedMessageBoxes();
constexpr std::size_t kRecordedBoxes = 64;

// A box that no sink takes: the next queued answer, else the screen's box
// (3 above), else its caption and text to stderr and its default button. Recorded like every box. A message
// sink without a screen of its own (the kernel's base sink) raises its boxes
// this way, so they still reach the user.
int RaiseWithoutSink(std::string text, std::string caption, UINT flags);

// The text of id, or "(text <id>)" so that a missing id shows.
std::string TextOrMark(UINT id);

// The default button of the flags' button set (the program's message box
// sets: 0 OK; 1 OK, Cancel; 3 Yes, No, Cancel; 4 Yes, No; 5 Retry, Cancel;
// 6 Cancel; 9 Yes, Retry, Cancel): the MB_DEFBUTTONn-th button, the first
// when the set has fewer. A set without buttons answers IDCANCEL.
int DefaultMessageBoxAnswer(UINT flags);

// The text ids asked for since the last call (or the last table loaded) that the table lacks,
// in order; the list starts again. What a screen asked for and could not show.
std::vector<UINT> TakeMissingTextIds();

// The table the library loads on first use.
std::string TextTablePath();
// Replaces the library's table with the file's (problems also go to stderr).
Tables::LoadResult LoadTextTable(const std::string& programPath);
// Replaces it with a table given as text (for tests and tools).
Tables::LoadResult LoadTextTableFromText(std::string_view content, std::string source);

// Back to the state of a fresh process: no table (the next use loads it), no
// sink, no queued answers, no record, no owner window.
void Reset();

}  // namespace Language
