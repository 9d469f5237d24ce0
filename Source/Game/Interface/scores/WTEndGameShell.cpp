/*
 * Builds the results of a world-tour round on top of the common end-of-game screen. The base
 * constructor loads the tour and selects the event named in the settings, so the prize can be
 * worked out by the time the scenario's Start runs. That Start lays its texts out from a table and
 * then overwrites the value fields with the golfer's figures and the medal. Unlocked items are
 * read from an archive into small pictures, and the shell keeps both the pictures and their
 * textures until it is destroyed.
 */
#include "scores/WTEndGameShell.h"

#include <string>

#include "Engine/Appearance.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatorResources.h"
#include "model/device/CachableTexture.h"
#include "model/files/BigFile.h"
#include "model/math/SaturateCast.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "scores/ResultsText.h"
#include "shell/ScreenStyle.h"

namespace {

// Indexed by a layout row's alignment and ORed into kLeftLine, so index 0 adds nothing to it.
constexpr unsigned kAlign[] = {0x0, 0x1, 0x2};
constexpr int kStripPicture = 21060;
constexpr int kRowPicture = 21059;
constexpr int kThumbnailSize = 64;

constexpr DWORD kTextScoreCard = 25469;
constexpr DWORD kTextAssets = 25523;
constexpr DWORD kTextNoAssets = 25524;
// First text of the four value fields. FillRoundFigures overwrites it, and it stays when
// FillResults returns early.
constexpr DWORD kTextValuePending = 30299;

// The rectangle is in design units, which AddLabel turns into pixels, and the alignment is an
// index into kAlign, not a format flag.
struct Layout {
  int left, top, right, bottom;
  DWORD textId;
  int alignment;
};

// In field order.
constexpr Layout kScenarioLayout[ScenariosEndGameShell::kFields] = {
    {8, 48, 267, 68, 25520, 2},
    {8, 68, 267, 88, 25487, 2},
    {8, 88, 267, 108, 25488, 2},
    {8, 108, 267, 128, 25521, 2},
    {270, 48, 464, 68, kTextValuePending, 0},
    {270, 68, 464, 88, kTextValuePending, 0},
    {270, 88, 464, 108, kTextValuePending, 0},
    {270, 108, 464, 128, kTextValuePending, 0},
    {12, 147, 182, 167, 25522, 0},
    {12, 290, 182, 310, kTextAssets, 0},
    {263, 208, 413, 228, 31612, 0},
};

// The row is picked by ShowMedal, and the bitmap number must fit in a WORD because it is cast to
// one there.
struct Medal {
  int bitmap;
  DWORD textId;
};
// Gold, silver, bronze, then any other finish.
constexpr Medal kMedals[] = {{1465, 31612}, {1466, 31613}, {1467, 31614}, {1468, 31615}};

}  // namespace

// ---------------------------------------------------------------------------
// The world-tour base

WTEndGameShell::WTEndGameShell(CAppShell* owner) : EndGameShell(owner) {
  // The tour is emptied before loading, and the event is chosen last, once the tour is in place.
  // Without settings nothing is loaded and no scenario is selected.
  worldTour.RemoveAll();
  if (settings) worldTour.LoadFromFile(settings->TourName());
  worldTour.Select(0);
  if (settings) worldTour.SelectScenario(settings->TournamentEvent());
}

WTEndGameShell::~WTEndGameShell() {
  // Unfilled slots are null and deleting them does nothing. Each picture goes before the texture
  // its frame was built on.
  for (int i = 0; i < kMostThumbnails; ++i) {
    delete thumbnails[i];
    delete thumbnailTextures[i];
  }
  delete strip;
}

// Takes design coordinates. The caller starts the text and deletes it, as ScenariosEndGameShell
// does with its array.
AnimatedText* WTEndGameShell::AddLabel(int left, int top, int right, int bottom, DWORD textId, int alignment,
                                       DWORD colour) {
  TextInfo* info = NewText(LoadText(textId), DesignRect(left, top, right, bottom), 14, kAlign[alignment] | kLeftLine);
  info->SetTextColorOn(colour, -1);
  info->SetFont(Scaled(12), HUD_FONT_FACE, false, true, -1);
  return AddText(info, false);
}

void WTEndGameShell::Start() {
  EndGameShell::Start();
  // The strip's corner lies 4 design units left of the first thumbnail and 10 above it, so moving
  // one means moving the other.
  strip = MadeAtScale(
      NewPicture(kStripPicture, Scaled(originX + 6), Scaled(originY + 310), kEndGameLayer, static_cast<float>(scale)));
  StartAnimation(strip);
}

// Needs a career golfer, which FillResults checks first. Missing round statistics count as zero
// winnings and coins, while the trophy-ball money comes from the golfer directly: 5000 won and 250
// trophy money give a total of 5250.
void WTEndGameShell::FillRoundFigures(AnimatedText* winnings, AnimatedText* trophyBall, AnimatedText* total,
                                      AnimatedText* coins, AnimatedText* assetsHeading) {
  const PlayerStats* stats = careerPlayer->GetRoundStats();
  const int won = stats ? stats->Winnings() : 0;
  const int trophy = careerPlayer->GetTrophyBallMoneyThisRound();
  winnings->SetText(Results::Money(won));
  trophyBall->SetText(Results::Money(trophy));
  total->SetText(Results::Money(SaturatedSum(won, trophy)));
  const int coinsWon = stats ? stats->GetNumLegendCoinsWon() : 0;
  coins->SetText(IsShippedOrCreatedPro() ? CString("") : CString(Platform::FillPlaceholders("%d", {coinsWon}).c_str()));
  // The count must be read before ShowUnlockedAssets, which empties the list. A second call for
  // the same round therefore gets the heading for no items.
  if (careerPlayer->NumAssetsJustUnlocked() != 0) {
    assetsHeading->SetText(LoadText(kTextAssets));
    ShowUnlockedAssets();
  } else {
    assetsHeading->SetText(LoadText(kTextNoAssets));
  }
}

void WTEndGameShell::ShowUnlockedAssets() {
  if (!careerPlayer) return;
  const bool male = careerPlayer->IsMale();
  SetCrAPDBGender(male);
  const int n = careerPlayer->NumAssetsJustUnlocked();
  char install[MAX_PATH] = {};
  const std::string path =
      std::string(GetInstallDir(install)) + (male ? kMaleThumbnailArchive : kFemaleThumbnailArchive);
  auto* archive = new BigFile;
  // A missing or damaged archive loads nothing: no member is found.
  archive->Load(path.c_str());
  const int y = Scaled(originY + 320);
  // Items past the sixth are not shown, yet the clearing below drops them from the list too.
  for (int i = 0; i < n && i < kMostThumbnails; ++i) {
    // The item's number is its member name, so 412 is looked up as "412.dds". Places are 70 units
    // apart for pictures 64 wide, which leaves a gap of 6 at scale 1.
    const std::string name = Platform::FillPlaceholders("%d.dds", {careerPlayer->GetAssetJustUnlocked(i)});
    // A picture the archive lacks leaves no gap: the next takes its place.
    AddAssetThumbnail(name.c_str(), Scaled(originX + 10) + thumbnailCount * Scaled(70), y, archive);
  }
  delete archive;
  careerPlayer->ClearAssetsJustUnlocked();
}

void WTEndGameShell::AddAssetThumbnail(const char* name, int x, int y, BigFile* archive) {
  if (thumbnailCount >= kMostThumbnails) return;
  auto* texture = new CachableTextureC;
  DWORD size = 0;
  const char* bytes = archive->GetFile(name, size, false);
  // Made at the screen's scale, so that it is drawn at its own size.
  if (!bytes || FAILED(texture->LoadBytes(std::string_view(bytes, size), name, static_cast<float>(scale)))) {
    delete texture;
    return;
  }
  // Only a loaded picture reaches this point, so the count covers just the filled slots, and both
  // arrays share one index.
  thumbnailTextures[thumbnailCount] = texture;
  const CRect source(0, 0, kThumbnailSize, kThumbnailSize);
  auto* picture = new ShowAnimate(new PassedSurfaceFrame(texture, CPoint(x, y), 1.0f, &source), kEndGameLayer, 1, 0);
  // The destructor deletes the picture, so it must not delete itself as well.
  picture->AutoDelete(false);
  StartAnimation(picture);
  thumbnails[thumbnailCount++] = picture;
}

// ---------------------------------------------------------------------------
// A world-tour scenario

ScenariosEndGameShell::ScenariosEndGameShell(CAppShell* owner) : WTEndGameShell(owner) {}

ScenariosEndGameShell::~ScenariosEndGameShell() {
  for (AnimatedText* text : texts) delete text;
  for (Animate* picture : pictures) delete picture;
  delete medal;
}

void ScenariosEndGameShell::Start() {
  WTEndGameShell::Start();
  // Leaves the labels, row pictures and medal null. FillResults tests for that, and the destructor
  // can delete the nulls.
  if (ClosedAtStart() || (InSuddenDeath() && tieForLead)) return;
  for (int i = 0; i < 2; ++i) {
    // The two rows start at 139 and 139 + 145 = 284, just above the headings at 147 and 290.
    pictures[i] = MadeAtScale(NewPicture(kRowPicture, Scaled(originX + 12), Scaled(originY + 139) + i * Scaled(145),
                                         kEndGameLayer, static_cast<float>(scale)));
    StartAnimation(pictures[i]);
  }
  for (int i = 0; i < kFields; ++i) {
    const Layout& at = kScenarioLayout[i];
    texts[i] = AddLabel(at.left, at.top, at.right, at.bottom, at.textId, at.alignment, kWhite);
  }
  if (IsShippedOrCreatedPro()) texts[kCoinsLabel]->SetText("");
  for (AnimatedText* text : texts) StartAnimation(text);
  if (scoreCardButton) scoreCardButton->SetLabelText(LoadText(kTextScoreCard));
  FillResults();
}

void ScenariosEndGameShell::FillResults() {
  // The loop in Start makes either all the texts or none, so testing one of them stands for the
  // whole array.
  if (!careerPlayer || !texts[kWinningsValue] || !worldTour.IsValidWorldTour()) return;
  ShowMedal(worldTour.CalculateResults());
  FillRoundFigures(texts[kWinningsValue], texts[kTrophyBallValue], texts[kTotalValue], texts[kCoinsValue],
                   texts[kAssetsHeading]);
}

void ScenariosEndGameShell::ShowMedal(WT_PRIZETYPES finish) {
  // Finishes 0 to 2 pick their own row and anything else, negative values included, picks the
  // last: 1 shows bitmap 1466, 5 shows 1468.
  const int index = finish >= 0 && finish <= 2 ? static_cast<int>(finish) : 3;
  const Medal& shown = kMedals[index];
  // A repeated call replaces the medal. It leaves the running animations before it is deleted, so
  // that they hold no dangling pointer.
  if (medal) {
    RemoveAnimation(medal);
    delete medal;
  }
  // Only the size is divided by 1.4, the position is not: at scale 1.4 the bitmap is drawn at 1.0.
  medal = MadeAtScale(new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(shown.bitmap), CPoint(Scaled(originX + 189), Scaled(originY + 151)),
                       static_cast<float>(scale / 1.4), GetBmpInstance(), nullptr),
      kEndGameLayer, ShowAnimate::kStill, 0));
  medal->AutoDelete(false);
  StartAnimation(medal);
  medalBitmap = shown.bitmap;
  if (texts[kMedalText]) texts[kMedalText]->SetText(LoadText(shown.textId));
}
