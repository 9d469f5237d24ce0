/*
 * Builds the career results screen from a layout table, fills it from the golfer and the career
 * record, and settles a sponsor offer as the screen closes. Start lets the base class decide
 * whether the screen opens, then creates the pictures and texts, selects the event and golfer in
 * career, and calls FillResults. careerSelected records that this selection was made; OnBack
 * copies it into offerDue, and End acts on offerDue. The golfer is borrowed from the settings'
 * selected players, while the texts and pictures are deleted here.
 */
#include "scores/CareerEndGameShell.h"

#include "Language/Language.h"
#include "controls/TextIds.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/math/SaturateCast.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "scores/ResultsText.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr unsigned kAlign[] = {0x0, 0x1, 0x2};
constexpr int kRowPicture = 21059;
constexpr int kMessageYesNo = 4;
constexpr int kAnswerYes = 6;

constexpr DWORD kTextConfirm = 24005;
constexpr DWORD kTextOfferCaption = 24392;
constexpr DWORD kTextOffer = 24396;
constexpr DWORD kTextSwitch = 24397;
constexpr DWORD kTextHeadline = 25482;
constexpr DWORD kTextAdvanced = 25491;
constexpr DWORD kTextValuePending = 30299;

// Edges are in design units from the frame's origin, which DesignRect adds before scaling. The
// alignment is an index into kAlign, so 2 means right-aligned.
struct Layout {
  int left, top, right, bottom;
  DWORD textId;
  int alignment;
  DWORD colour;
};

// In field order.
constexpr Layout kLayout[CareerEndGameShell::kFields] = {
    {8, 48, 428, 68, kTextHeadline, 0, kWhite},
    {16, 78, 252, 140, 25483, 2, kWhite},
    {16, 98, 252, 160, 25484, 2, kWhite},
    {0, 118, 471, 138, kTextValuePending, 1, kSelectedRed},
    {16, 178, 252, 240, 25485, 2, kWhite},
    {16, 198, 252, 260, 25486, 2, kWhite},
    {16, 218, 252, 280, 25487, 2, kWhite},
    {16, 238, 252, 300, 25488, 2, kWhite},
    {16, 278, 252, 340, 25489, 2, kWhite},
    {15, 155, 292, 175, 25490, 0, kWhite},
    {260, 78, 457, 140, kTextValuePending, 0, kWhite},
    {260, 98, 457, 160, kTextValuePending, 0, kWhite},
    {260, 178, 457, 240, kTextValuePending, 0, kWhite},
    {260, 198, 457, 260, kTextValuePending, 0, kWhite},
    {260, 218, 457, 280, kTextValuePending, 0, kWhite},
    {260, 238, 457, 300, kTextValuePending, 0, kWhite},
    {260, 278, 457, 340, kTextValuePending, 0, kWhite},
};

}  // namespace

CareerEndGameShell::CareerEndGameShell(CAppShell* owner) : EndGameShell(owner) {}

CareerEndGameShell::~CareerEndGameShell() {
  for (AnimatedText* text : texts) delete text;
  for (Animate* picture : pictures) delete picture;
}

AnimatedText* CareerEndGameShell::AddLabel(int left, int top, int right, int bottom, DWORD textId, int alignment,
                                           DWORD colour) {
  TextInfo* info = NewText(LoadText(textId), DesignRect(left, top, right, bottom), 12, kAlign[alignment] | kLeftLine);
  info->SetTextColorOn(colour, -1);
  info->SetFont(Scaled(12), HUD_FONT_FACE, false, true, -1);
  return AddText(info, false);
}

void CareerEndGameShell::Start() {
  EndGameShell::Start();
  // The base start may have closed the screen already; the texts then stay null, which FillResults
  // and the destructor allow for.
  if (ClosedAtStart() || (InSuddenDeath() && tieForLead)) return;
  for (int i = 0; i < 2; ++i) {
    pictures[i] = MadeAtScale(NewPicture(kRowPicture, Scaled(originX + 15), Scaled(originY + 146) + i * Scaled(153),
                                         kEndGameLayer, static_cast<float>(scale)));
    StartAnimation(pictures[i]);
  }
  for (int i = 0; i < kFields; ++i) {
    // Entry i becomes texts[i], so the table's rows must follow the order of the Field enum.
    const Layout& at = kLayout[i];
    texts[i] = AddLabel(at.left, at.top, at.right, at.bottom, at.textId, at.alignment, at.colour);
  }
  // Blanked before the animations start; FillResults blanks the matching value for the same
  // golfers.
  if (IsShippedOrCreatedPro()) texts[kCoinsLabel]->SetText("");
  for (AnimatedText* text : texts) StartAnimation(text);
  // Without the profile's golfer there is no career to read: the frame and
  // labels stay, continue works, no offer is made.
  if (!careerPlayer) return;
  // FillResults and End read the results through career, so the event and golfer are selected
  // before either uses it.
  career.Select(0);
  career.SelectEvent(settings->TournamentEvent());
  career.SelectPlayer(careerPlayer->GetName());
  careerSelected = true;
  FillResults();
}

void CareerEndGameShell::FillResults() {
  // One text stands for all of them, since Start creates the whole array in a single loop.
  if (!careerPlayer || !texts[kNameHeadline]) return;
  CString name(careerPlayer->GetName());
  name.MakeUpper();
  CString headline = LoadText(kTextHeadline);
  headline += name;
  texts[kNameHeadline]->SetText(headline);
  texts[kTourStatusValue]->SetText(LoadText(TourStatusTextId(careerPlayer->GetTourStatus())));
  texts[kSponsorValue]->SetText(GetSponsorDisplayName(careerPlayer->Sponsor()));
  if (careerPlayer->JustAdvancedTourneyLevel() && !IsShippedOrCreatedPro())
    texts[kAdvanceNotice]->SetText(LoadText(kTextAdvanced));
  PlayerCommand golfer;
  golfer.SelectGolfer(careerPlayer);
  const int money = career.PlayerResultsMoney();
  const int bonus = career.GetSponsorBonus(golfer.NumSponsorItemsUsed());
  const int trophy = careerPlayer->GetTrophyBallMoneyThisRound();
  texts[kMoneyValue]->SetText(Results::Money(money));
  texts[kBonusValue]->SetText(Results::Money(bonus));
  texts[kTrophyBallValue]->SetText(Results::Money(trophy));
  // Added in pairs through SaturatedSum because a plain int sum could overflow: 5000 and 1000 give
  // 6000, then 500 more gives 6500.
  texts[kTotalValue]->SetText(Results::Money(SaturatedSum(SaturatedSum(money, bonus), trophy)));
  if (IsShippedOrCreatedPro()) {
    texts[kCoinsValue]->SetText("");
  } else {
    const PlayerStats* stats = careerPlayer->GetRoundStats();
    texts[kCoinsValue]->SetText(
        CString(Platform::FillPlaceholders("%i", {stats ? stats->GetNumLegendCoinsWon() : 0}).c_str()));
  }
}

// A no to the first question ends it; the switch question needs a second yes. The golfer pointer
// must not be null, which End checks before calling.
bool CareerEndGameShell::AcceptsSponsor(short eventSponsor) {
  const CString offered = GetSponsorDisplayName(eventSponsor);
  if (CErrorCommand().Show(Results::Filled(kTextOffer, {offered.GetString()}),
                           Results::Filled(kTextOfferCaption, {careerPlayer->GetName()}), kMessageYesNo) != kAnswerYes)
    return false;
  if (careerPlayer->Sponsor() == CareerCommand::kNoSponsor) return true;
  const CString current = GetSponsorDisplayName(careerPlayer->Sponsor());
  return CErrorCommand().Show(
             Results::Filled(kTextSwitch, {current.GetString(), offered.GetString(), current.GetString()}),
             kTextConfirm, kMessageYesNo) == kAnswerYes;
}

bool CareerEndGameShell::OnBack() {
  // The base start can call OnBack before anything is selected; careerSelected is still false
  // then, so no offer follows.
  offerDue = careerSelected;
  return EndGameShell::OnBack();
}

int CareerEndGameShell::End() {
  if (offerDue && careerPlayer && !careerPlayer->IsShippedPlayer()) {
    const short eventSponsor = career.EventSponsor();
    // AcceptsSponsor comes last in the test because it opens dialogs: they appear only after a win
    // in an event whose sponsor differs from the golfer's own.
    if (career.PlayerResultsPosition() == 1 && eventSponsor != CareerCommand::kNoSponsor &&
        careerPlayer->Sponsor() != eventSponsor && AcceptsSponsor(eventSponsor)) {
      careerPlayer->Sponsor(eventSponsor);
      PlayerReference::SavePlayer(careerPlayer);
    }
  }
  // Cleared so that a second call to End does not ask again.
  offerDue = false;
  return CDialogScreen::End();
}
