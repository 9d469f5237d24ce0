/*
 * Shows a golf group's side bets as a text list in two blocks: the money of each golfer, then the
 * bets that brought an amount. Start builds the picture, close button, title and list, and calls
 * FillList once at the end, so the text shows the state at opening. FillList reads the watched
 * game through CGameCommand and adds nothing when side bets are off or fewer than two golfers
 * play. The close command is handed to ListPanelScreen on construction.
 */
#include "round/SideBetDisplayShell.h"

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/MadeAtScale.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSortOrder = 12;
// Centred on one line (DT_CENTER | DT_VCENTER | DT_SINGLELINE), and the title's form.
constexpr unsigned kCaptionFormat = kCentredLine;
constexpr unsigned kTitleFormat = kRightLine;
constexpr int kTitleFontSize = 18;
// The golfers' names take the first column, the money or the bet won the second: a narrower first
// column would run each name into its amount.
constexpr int kNameColumn = 190;
constexpr int kLineOffset = 22;
constexpr int kScrollBarGap = 20;
// The front, back and full-round bets are named where the setup page names
// them; the other ten follow each other from Ace on.
constexpr DWORD kRoundBetNames[] = {30015, 30014, 30016};
constexpr DWORD kAceName = 30004;

}  // namespace

// The indexes below BET_ACE go through the table, which needs an entry for each of them. From
// BET_ACE on, the string ids run in step with the bets: BET_ACE + 2 gives 30004 + 2 = 30006. A bet
// inserted in between would shift all the names after it.
DWORD SideBetDisplayShell::BetName(int bet) {
  if (bet >= 0 && bet < BET_ACE) return kRoundBetNames[bet];
  return kAceName + static_cast<DWORD>(bet - BET_ACE);
}

SideBetDisplayShell::SideBetDisplayShell(CGolfShell*) : ListPanelScreen(kCloseCommand) {}

// The button and the list were handed to AddControl, so just the two elements made directly are
// deleted.
SideBetDisplayShell::~SideBetDisplayShell() {
  delete mPicture;
  delete mTitle;
}

void SideBetDisplayShell::Start() {
  Init(true, 0);
  const float scale = static_cast<float>(GetScale());
  mPicture = NewPictureMadeAtScale(kPictureBitmap, Scaled(300), Scaled(150), kSortOrder, scale);
  StartAnimation(mPicture);

  const CRect buttonRect(0, 0, Scaled(91), Scaled(21));
  // The close command's number is also the string id of the caption, so changing the command
  // changes the text on the button.
  auto* caption =
      new TextInfo(static_cast<DWORD>(kCloseCommand), buttonRect, 10, 5, HUD_TEXT_WHITE, HUD_TEXT_WHITE, true);
  // Replaces the format 5 given to the constructor.
  caption->SetFormat(kCaptionFormat);
  auto* info = new ButtonInfo(GetBmpInstance(), kCloseCommand, CPoint(Scaled(650), Scaled(562)), buttonRect,
                              kCloseBitmap, kCloseLitBitmap, 0, BUTTONSTATE_NORMAL);
  mClose = new CHighlightBtnShell(this, info, nullptr, caption, true, scale, 0);
  MadeAtScale(mClose);
  mClose->SetSortOrder(kSortOrder);
  AddControl(mClose);

  const int titleFont = Scaled(kTitleFontSize);
  auto* title = new TextInfo(kTitleText, CRect(Scaled(338), Scaled(159), Scaled(730), Scaled(174)), titleFont,
                             kTitleFormat, HUD_TEXT_WHITE, CLR_NONE, true);
  title->SetFont(titleFont, HUD_FONT_FACE, false, true, -1);
  // Comes after SetFont, because the height a line needs depends on its font, and before
  // NewTextElement takes the info.
  TallEnoughForItsLine(*title);
  mTitle = NewTextElement(title, kSortOrder);
  StartAnimation(mTitle);

  auto* lines = new ListBoxInfo("", CRect(Scaled(326), Scaled(320), Scaled(706), Scaled(541)), 14, 0, HUD_TEXT_WHITE,
                                HUD_TEXT_WHITE, true);
  lines->AddTabStop(static_cast<unsigned>(Scaled(kNameColumn)));
  lines->SetLineOffset(kLineOffset);
  lines->MultiSelect(false);
  auto* list = new CListBoxShell(this, lines, kListCommand, kTrackBitmap, nullptr, scale, kScrollBarGap);
  list->SetSortOrder(kSortOrder);
  AddControl(list);
  // Must come before FillList, which fetches the list through GetList and returns without writing
  // when there is none.
  SetList(list);
  FillList();
}

void SideBetDisplayShell::FillList() {
  CListBoxShell* list = GetList();
  CGameCommand game(LiveGame().WatchGroup());
  const CGameSettings* settings = game.GetSettings();
  const int players = game.GetNumPlayers();
  if (!list || !settings || !settings->AllowSideBets() || players <= 1) return;

  CString line;
  list->AddString(GetString(kWinningsHeading, line));
  CString format;
  // The pattern is the same for all golfers and is fetched once; each pass fills in a name and an
  // amount.
  GetString(kWinningsFormat, format);
  for (int i = 0; i < players; ++i) {
    const CPlayer* player = game.GetPlayer(i);
    if (!player) continue;
    CString amount;
    PrintSideBetAmount(amount, player->GetWinnings());
    line = Platform::FillPlaceholders(static_cast<const char*>(format),
                                      {player->GetAlias(), static_cast<const char*>(amount)})
               .c_str();
    list->AddString(line);
  }
  // A line holding one space separates the two blocks. It is added even when no bets follow.
  list->AddString(" ");

  // The second heading waits for the first bet with an amount, so a round without one shows no
  // empty block. The bets are grouped by golfer, not by kind of bet.
  bool headed = false;
  for (int i = 0; i < players; ++i) {
    const CPlayer* player = game.GetPlayer(i);
    if (!player) continue;
    for (int bet = 0; bet < NUM_BET_TYPES; ++bet) {
      const int amount = game.PlayerWinBetAmount(i, bet);
      // Only an amount of exactly 0 is left out.
      if (amount == 0) continue;
      if (!headed) {
        list->AddString(GetString(kBetsWonHeading, line));
        headed = true;
      }
      PrintSideBet(line, player->GetAlias(), BetName(bet), amount);
      list->AddString(line);
    }
  }
}
