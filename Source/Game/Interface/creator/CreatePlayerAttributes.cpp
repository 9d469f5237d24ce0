/*
 * Builds a golfer's attribute page in Start and keeps its purse text current. The cast to
 * CareerPlayer decides how much is built: without a career golfer only the panel and the title
 * exist, and the other pointers stay null. With one, Start adds the price legend, the rank, the
 * purse and a bar for each attribute. Each bar is handed this page, and the purse line is written
 * through SetPurseText alone.
 */
#include "creator/CreatePlayerAttributes.h"

#include "Language/Language.h"
#include "controls/TextIds.h"
#include "creator/AttributeBarShell.h"
#include "creator/AttributeLevelCost.h"
#include "creator/PageElements.h"
#include "records/LessonLevels.h"
#include "scene/frames/AnimatedText.h"

namespace {

constexpr int kPanel = 2843;
constexpr int kPanelSortOrder = 11;
constexpr int kTitleFormat = 31808;
constexpr int kRankFormat = 31810;
constexpr int kPurseFormat = 31811;
// The first level of each price band, whose price stands above the band.
constexpr int kBandStarts[] = {1, 21, 41, 61, 81};
// The shifts add up: the price boxes, 122 wide, start at 148, 270, 395, 520 and 645. Both tables
// need one entry per band.
constexpr int kLegendShifts[] = {0, 122, 125, 125, 125};

}  // namespace

CreatePlayerAttributes::CreatePlayerAttributes(CAnimatedDisplayShell* owner, const RECT& rect)
    : BaseTabShell(owner, rect) {}

void CreatePlayerAttributes::Start() {
  using namespace CreatorPage;
  mGolfer = dynamic_cast<CareerPlayer*>(mCommand.GetPlayer());
  AddAnimationElement(NewPicture(kPanel, 139, 133, kPanelSortOrder));
  CString title;
  title.Format(static_cast<UINT>(kTitleFormat), mCommand.GetName() ? mCommand.GetName() : "");
  mTitle = NewText(NewTextInfo(title.GetString(), CRect(149, 149, 357, 161), 12, kLeftLine));
  AddAnimationElement(mTitle);
  // A golfer without a career has no purse or attributes to show.
  if (!mGolfer) return;
  AddPriceLegend();
  CString rank;
  CString rankName;
  rankName.LoadString(static_cast<UINT>(RankTextId(mGolfer->GetRank())));
  rank.Format(static_cast<UINT>(kRankFormat), rankName.GetString());
  mRank = NewText(NewTextInfo(rank.GetString(), CRect(541, 137, 763, 157), 12, kRightLine));
  AddAnimationElement(mRank);
  // Made empty here; SetPurseText fills it at the end of Start, so the first text and later
  // refreshes share one format.
  mPurse = NewText(NewTextInfo("", CRect(510, 158, 763, 178), 12, kRightLine));
  AddAnimationElement(mPurse);
  for (int type = 0; type < CareerPlayer::kAttributes; ++type) {
    // Rows are 67 apart: type 2 gets top 207 + 134 = 341 and bottom 235 + 134 = 369.
    RECT rect = kFirstRow;
    rect.top += type * kRowStep;
    rect.bottom += type * kRowStep;
    const auto attribute = static_cast<AttributeType>(type);
    AttributeBarShell* row = attribute == kShotMasteryAttribute ? new ShotMasteryBarShell(mOwner, this, rect, attribute)
                                                                : new AttributeBarShell(mOwner, this, rect, attribute);
    mRows[type] = row;
    AddControlElement(row);
  }
  SetPurseText(static_cast<unsigned>(mGolfer->GetCurrentPurse()));
}

void CreatePlayerAttributes::AddPriceLegend() {
  CRect rect(148, 181, 270, 194);
  for (std::size_t band = 0; band < std::size(kBandStarts); ++band) {
    rect.OffsetRect(kLegendShifts[band], 0);
    CString price;
    PrintAmericanMoney(price, static_cast<unsigned>(AttributeLevelCost(kBandStarts[band])), false);
    AddAnimationElement(CreatorPage::NewText(CreatorPage::NewTextInfo(price.GetString(), rect, 10, kCentredLine)));
  }
}

void CreatePlayerAttributes::SetPurseText(unsigned amount) {
  // The text is null before Start and stays so for a golfer without a career, which makes a call
  // harmless then.
  if (!mPurse) return;
  CString money;
  PrintAmericanMoney(money, amount, false);
  CString text;
  text.Format(static_cast<UINT>(kPurseFormat), money.GetString());
  mPurse->SetText(text);
}

bool CreatePlayerAttributes::Show() {
  if (mGolfer) SetPurseText(static_cast<unsigned>(mGolfer->GetCurrentPurse()));
  return BaseTabShell::Show();
}
