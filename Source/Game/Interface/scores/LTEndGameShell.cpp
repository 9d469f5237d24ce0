/*
 * Builds the result screen on top of the frame that the base class draws, then fills it from the
 * world tour and the selected players. Start creates ten text fields and two row pictures, and
 * ends by calling ShowResults, which asks the virtual FormatResultText for the sentence and hands
 * the money fields to FillRoundFigures. D18EndGameShell replaces only that sentence. The field
 * enum, the texts array and kLabels share one order, so a new field has to be added to each of
 * them.
 */
#include "scores/LTEndGameShell.h"

#include <string>

#include "Language/Language.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "scores/ResultsText.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr unsigned kWordBreak = 0x10;
constexpr int kRowPicture = 21059;
constexpr WT_PRIZETYPES kFirstPlace = static_cast<WT_PRIZETYPES>(0);

constexpr DWORD kTextScoreCard = 25469;
constexpr DWORD kTextD18First = 25495;
constexpr DWORD kTextD18Other = 25496;
constexpr DWORD kTextAssets = 25523;
constexpr DWORD kTextWon = 25525;
constexpr DWORD kTextLost = 25526;
constexpr DWORD kTextComposite = 25527;
constexpr DWORD kTextLegendMatch = 25528;
constexpr DWORD kTextBeat = 25529;
constexpr DWORD kTextHustler = 25530;
constexpr DWORD kTextTipCaption = 32248;
constexpr DWORD kFirstTipText = 32501;
constexpr DWORD kTextValuePending = 30299;
// The sentence's text until the results fill it.
constexpr const char* kSentencePlaceholder = "";

struct Layout {
  int left, top, right, bottom;
  DWORD textId;
  int alignment;
};

// The labels and values, in field order after the sentence.
constexpr Layout kLabels[LTEndGameShell::kFields - 1] = {
    {8, 168, 267, 188, 25520, 2},
    {8, 188, 267, 208, 25487, 2},
    {8, 208, 267, 228, 25488, 2},
    {8, 228, 267, 248, 25521, 2},
    {270, 168, 464, 188, kTextValuePending, 0},
    {270, 188, 464, 208, kTextValuePending, 0},
    {270, 208, 464, 228, kTextValuePending, 0},
    {270, 228, 464, 248, kTextValuePending, 0},
    {8, 268, 208, 288, kTextAssets, 0},
};

// The search is case-sensitive and name must not be null; FormatResultText checks that before
// calling.
bool ContainsHustler(const char* name) { return std::string(name).find("Hustler") != std::string::npos; }

}  // namespace

LTEndGameShell::LTEndGameShell(CAppShell* owner) : WTEndGameShell(owner) {}

LTEndGameShell::~LTEndGameShell() {
  for (AnimatedText* text : texts) delete text;
  for (Animate* picture : pictures) delete picture;
}

// UnlockLegendTip answers a negative number when there is nothing to announce, and then nothing is
// saved either. Otherwise the number is an offset into consecutive texts: tip 2 shows text 32501 +
// 2 = 32503.
void LTEndGameShell::UnlockTip() {
  if (!careerPlayer || worldTour.BestFinish() != kFirstPlace) return;
  const int tip = careerPlayer->UnlockLegendTip();
  if (tip < 0) return;
  PlayerReference::SavePlayer(careerPlayer);
  CErrorCommand().Show(kFirstTipText + static_cast<DWORD>(tip), kTextTipCaption, 0);
}

void LTEndGameShell::Start() {
  UnlockTip();
  WTEndGameShell::Start();
  // On this early return the field pointers stay null, which ShowResults tests for and the
  // destructor can delete without harm.
  if (ClosedAtStart() || (InSuddenDeath() && tieForLead)) return;
  for (int i = 0; i < 2; ++i) {
    // With originY at 150 and a scale of 1 the two pictures stand at y = 299 and y = 414.
    pictures[i] = MadeAtScale(NewPicture(kRowPicture, Scaled(originX + 12), Scaled(originY + 149) + i * Scaled(115),
                                         kEndGameLayer, static_cast<float>(scale)));
    StartAnimation(pictures[i]);
  }
  TextInfo* sentence = NewText(kSentencePlaceholder, DesignRect(8, 48, 455, 108), 14, kWordBreak);
  sentence->SetFont(Scaled(10), HUD_FONT_FACE, false, true, -1);
  // Added without starting it, because the loop further down starts the whole set of fields
  // together.
  texts[kResultSentence] = AddText(sentence, false);
  for (int i = 1; i < kFields; ++i) {
    // The sentence is field 0 and has no entry in kLabels, so field i takes entry i - 1.
    const Layout& at = kLabels[i - 1];
    texts[i] = AddLabel(at.left, at.top, at.right, at.bottom, at.textId, at.alignment, kWhite);
  }
  if (IsShippedOrCreatedPro()) texts[kCoinsLabel]->SetText("");
  for (AnimatedText* text : texts) StartAnimation(text);
  if (scoreCardButton) scoreCardButton->SetLabelText(LoadText(kTextScoreCard));
  ShowResults();
}

void LTEndGameShell::ShowResults() {
  if (!careerPlayer || !texts[kResultSentence] || !worldTour.IsValidWorldTour()) return;
  CString sentence;
  FormatResultText(sentence, worldTour.LegendMatch());
  texts[kResultSentence]->SetText(sentence);
  FillRoundFigures(texts[kWinningsValue], texts[kTrophyBallValue], texts[kTotalValue], texts[kCoinsValue],
                   texts[kAssetsHeading]);
}

void LTEndGameShell::FormatResultText(CString& out, bool legendMatch) {
  if (!careerPlayer || !settings) return;
  const CPlayer* opponent = nullptr;
  const PlayerRefArray& selected = *settings->GetSelectedPlayers();
  for (int i = 0; i < selected.GetSize(); ++i) {
    const CPlayer* player = selected[i] ? selected[i]->GetPlayer() : nullptr;
    // The loop does not stop at a match, so with several computer golfers the last one selected is
    // named.
    if (player && player->IsAIGolfer()) opponent = player;
  }
  const int m = careerPlayer->TotalScore();
  // A total of 0 also takes the lost text. A loss is shown as a positive amount, so -200 becomes
  // 200, and widening before the negation keeps the lowest int from overflowing.
  if (m <= 0) {
    out = Results::Filled(kTextLost, {-static_cast<long long>(m)});
    return;
  }
  out = Results::Filled(kTextWon, {m});
  const CourseInfoC* course = settings->GetCourseInfo();
  const char* translated = course ? TranslateCourseString(course->GetName()) : nullptr;
  const char* courseName = translated ? translated : "";
  // Without a computer opponent the clauses that name him are left out.
  const char* name = opponent ? opponent->GetName() : nullptr;
  // The first matching branch wins: legend match, composite course, then plain opponent. A legend
  // match against kStarOpponentName, or one without an opponent's name, goes on to the later
  // branches.
  if (legendMatch && name && CString(name).CompareNoCase(kStarOpponentName) != 0) {
    out += Results::Filled(kTextLegendMatch, {name, courseName});
  } else if (course && course->IsCompositeCourse()) {
    out += Results::Filled(kTextComposite, {courseName});
    if (name && ContainsHustler(name)) {
      out += Results::Filled(kTextBeat, {name});
      out += LoadText(kTextHustler);
    }
  } else if (name) {
    out += Results::Filled(kTextBeat, {name});
  }
}

D18EndGameShell::D18EndGameShell(CAppShell* owner) : LTEndGameShell(owner) {}

D18EndGameShell::~D18EndGameShell() = default;

// The legend-match flag plays no part here; the best finish alone picks one of two fixed texts.
// Without a valid tour out is left as it was.
void D18EndGameShell::FormatResultText(CString& out, bool) {
  if (!worldTour.IsValidWorldTour()) return;
  out = LoadText(worldTour.BestFinish() == kFirstPlace ? kTextD18First : kTextD18Other);
}
