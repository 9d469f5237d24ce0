/*
 * Draws the score card as a set of separately owned pictures and texts that Pieces() lists with
 * their offsets, so opening, closing, fading, moving and deleting are all loops over that one
 * list. Start collects the golfers of the watched pairing into rows, which every later row writer
 * reads, and slides the card out of view when IsAutoOpen holds; SlideIn and SlideOut then shift it
 * by one box height. The free functions turn one golfer into tab-separated cell text, and
 * RefreshStats uses statMode to pick one of them or a match or side-bet writer that steps on when
 * its mode does not apply. UpdateDistance only stores a text and sets distancePending; Process or
 * SlideIn brings the line up, and Process times it out with distanceClock.
 */
#include "scores/MiniScoreShell.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Messages.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/players/Player.h"
#include "model/players/Stats.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kPanelBitmap = 12002;
constexpr int kStripBitmap = 12036;
constexpr WORD kPreviousBitmap = 1791;
constexpr WORD kPreviousLitBitmap = 1790;
constexpr WORD kNextBitmap = 1793;
constexpr WORD kNextLitBitmap = 1792;
constexpr SortOrder kMugOrder = 12;
constexpr DWORD kRowColour = HUD_TEXT_WHITE;
constexpr DWORD kHighlightColour = MiniScoreShell::kTurnColour;
constexpr int kPracticeGame = 2;
constexpr int kFirstPracticePlace = 19;
constexpr int kLastPracticePlace = 21;
// The longest mug-shot name taken from a golfer record.
constexpr std::size_t kMaxMugShotName = 64;

constexpr DWORD kTextNoValue = 24037;
constexpr DWORD kTextHoled = 24049;
constexpr DWORD kTextPar = 24047;
constexpr DWORD kTextHole = 24048;
constexpr DWORD kTextToPin = 24107;
constexpr DWORD kTextDistance = 24108;
constexpr DWORD kTextMatchLeads = 24250;
constexpr DWORD kTextMatchTrails = 24251;
constexpr DWORD kTextAllSquare = 24252;
constexpr DWORD kTextFirstPracticePlace = 29630;
constexpr DWORD kTextConnectionLost = 27478;
constexpr DWORD kTextQuit = 25312;
constexpr DWORD kTextScoreTitle = 25302;
constexpr DWORD kTextSkillsTitle = 25313;

CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }
// With no settings object the type of play reads as 0, so callers can compare it without a null
// test of their own.
int TypeOfPlay() { return Settings() ? static_cast<int>(Settings()->TypeOfPlay()) : 0; }

// The row texts are not lit: the colour is set for both states.
void Colour(AnimatedText* text, DWORD colour) {
  TextInfo* info = text->GetTextInfo();
  info->SetTextColorOn(colour, kNoColour);
  info->SetTextColor(colour);
  text->TouchAnim();
}

// The trailing tab ends the first column; the value texts get a tab stop at 40 in the constructor
// for what follows it.
std::string Cell(const std::string& value) { return value + "\t"; }

std::string LongDistance(float inches) {
  CString text;
  PrintLongDistance(text, inches, false);
  return text.GetString();
}

// A hole's statistics; a hole the kernel keeps none for (past 18) counts nothing.
const PlayerStats* HoleStatsOf(const CPlayer* player, int hole) { return player->GetHoleStats(hole); }

// Uses the round's own total when it can. After a conceded hole, or on a course whose statistics
// are shared, it adds up the holes of this game one by one instead, leaving out conceded holes and
// holes with no statistics. The count argument is a pointer to the PlayerStats getter, so one loop
// serves birdies, pars and both bogey counts.
int CountedOverHoles(CPlayer* player, int (PlayerStats::*count)() const) {
  const CGameSettings* settings = Settings();
  CCourse* course = player->CurrentCourse(nullptr);
  if (!player->ConcededHoleInRound() && !(course && course->IsStatShared())) {
    const PlayerStats* round = player->GetRoundStats();
    return round ? (round->*count)() : 0;
  }
  int total = 0;
  for (int hole = settings->FirstHoleNumber(); hole <= settings->LastHoleNumber(); ++hole) {
    if (player->WasHoleConceded(hole)) continue;
    if (const PlayerStats* stats = HoleStatsOf(player, hole)) total += (stats->*count)();
  }
  return total;
}

CString CountCell(int count) { return Cell(std::to_string(std::max(0, count))).c_str(); }

CString DriveCell(int yards) {
  // Statistics hold drives in yards while LongDistance takes inches, hence the factor 36: 250
  // yards goes in as 9000. Zero or less is written as a bare "0" and never reaches the distance
  // formatter.
  yards = std::max(0, yards);
  return Cell(yards == 0 ? "0" : LongDistance(static_cast<float>(yards) * 36.0f)).c_str();
}

CString LongestDrive(CPlayer* player) {
  int longest = 0;
  const CHole* current = player->GetCurrentHole();
  // The search stops at the hole being played, so later holes are not asked for. Without a current
  // hole object the player's own hole number sets the end.
  const int last = current ? static_cast<int>(current->GetHoleNumber()) : player->CurrentHoleNumber();
  for (int hole = Settings()->FirstHoleNumber(); hole <= last; ++hole) {
    const PlayerStats* stats = HoleStatsOf(player, hole);
    // A conceded hole with a single stroke does not count, but one conceded after, say, three
    // strokes still offers its drive.
    if (!stats || (player->WasHoleConceded(hole) && stats->NumStrokes() == 1)) continue;
    longest = std::max(longest, stats->NumYards());
  }
  return DriveCell(longest);
}

CString DriveThisHole(CPlayer* player) {
  const int hole = player->RunningHoleNumber(-1);
  const PlayerStats* stats = HoleStatsOf(player, hole);
  if (!stats || (player->WasCurrentHoleConceded() && stats->NumStrokes() == 1)) return DriveCell(0);
  return DriveCell(stats->NumYards());
}

CString Birdies(CPlayer* player) { return CountCell(CountedOverHoles(player, &PlayerStats::NumBirdies)); }
CString Pars(CPlayer* player) { return CountCell(CountedOverHoles(player, &PlayerStats::NumPars)); }
CString Bogeys(CPlayer* player) { return CountCell(CountedOverHoles(player, &PlayerStats::NumberBogeys)); }
CString DoubleBogeys(CPlayer* player) { return CountCell(CountedOverHoles(player, &PlayerStats::NumberDoubleBogeys)); }

CString Money(CPlayer* player) {
  const PlayerStats* round = player->GetRoundStats();
  // Adds skins and skills winnings of the round to the player's own winnings. The sum is held at
  // zero before the cast below, because a negative amount such as -50 would turn into more than
  // four billion as an unsigned number.
  const int amount = player->GetWinnings() + (round ? round->SkinsWinnings() + round->SkillsWinnings() : 0);
  CString money;
  PrintAmericanMoney(money, static_cast<unsigned>(std::max(0, amount)), false);
  return Cell(money.GetString()).c_str();
}

CString FormatScoreCell(CPlayer* player) {
  const CGameSettings* settings = Settings();
  if (TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    // The sign of the best distance carries the state: below zero there is nothing to show yet,
    // exactly zero means holed, and a positive value is a length in inches. The lookup is made for
    // the golfer's team, so partners show the same figure.
    const float d = CGameCommand(settings->WatchGroup()).GetBestSkillsShotDistance(player->GetTeam());
    CString text = d < 0.0f ? LoadText(kTextNoValue) : d == 0.0f ? LoadText(kTextHoled) : CString();
    if (d > 0.0f) text = LongDistance(d).c_str();
    return Cell(text.GetString()).c_str();
  }
  CString score;
  settings->GetScoreText(score, player->TotalScore(), TypeOfPlay() != TYPEOFPLAY_SKINS);
  // Two columns: the strokes on this hole, then after the tab the score text built from the total.
  // The last argument of GetScoreText is false only in a skins game.
  return (std::to_string(player->GetStrokesThisHole()) + "\t" + score.GetString()).c_str();
}

CString ScoreCell(CPlayer* player) {
  // A golfer who quit shows a reason instead of figures. The connection text needs both
  // conditions, remote and gone from the game; any other quitter gets the plain quit text. The
  // blank after the tab fills the second column.
  if (!player->IsQuitter()) return FormatScoreCell(player);
  const bool lost = player->IsRemote() && player->GoneFromGame();
  return (std::string(LoadText(lost ? kTextConnectionLost : kTextQuit).GetString()) + "\t ").c_str();
}

// The statistic shown by each mode that writes one value per row, and its title.
struct RowStat {
  CString (*value)(CPlayer*);
  DWORD title;
};
// Indexed directly by statMode, so the order must follow MiniScoreStatMode from MINISCORE_SCORE
// (0) to MINISCORE_MONEY (7). A new per-row mode needs its entry at the matching index.
constexpr RowStat kRowStats[] = {
    {ScoreCell, kTextScoreTitle},
    {LongestDrive, 25303},
    {DriveThisHole, 25304},
    {Birdies, 25305},
    {Pars, 25306},
    {Bogeys, 25307},
    {DoubleBogeys, 25308},
    {Money, 25309},
};

}  // namespace

MiniScoreShell::MiniScoreShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_MINI_SCORE) {
  SetSuppressed(false);
  mPosition = topLeft;
  const float s = mScaleX;
  const auto scaled = [s](int v) { return Scale(static_cast<float>(v), s); };
  previousArrowRect = CRect(0, 0, scaled(15), scaled(15));
  nextArrowRect = previousArrowRect;
  background = NewPicture(kPanelBitmap, 0);
  distanceStrip = NewPicture(kStripBitmap, 0);
  previousArrow = NewPicture(kPreviousBitmap, 1);
  nextArrow = NewPicture(kNextBitmap, 1);
  // The shell keeps ownership of its pieces: they are taken off the display and put back on many
  // times, and only the destructor or a change of mug shot deletes them.
  for (Animate* picture : {background, distanceStrip, previousArrow, nextArrow}) picture->AutoDelete(false);
  for (int i = 0; i < kRows; ++i) {
    nameText[static_cast<std::size_t>(i)] =
        MakeText("", scaled(303), scaled(23), scaled(8), kRowColour, kNoColour, false, scaled(8), kLeftLine);
    valueText[static_cast<std::size_t>(i)] =
        MakeText("", scaled(303), scaled(23), scaled(8), kRowColour, kNoColour, false, scaled(8), kLeftLine);
    valueText[static_cast<std::size_t>(i)]->GetTextInfo()->AddTabStop(40);
  }
  titleText =
      MakeText("TITLE", scaled(295), scaled(27), scaled(14), kRowColour, kNoColour, true, scaled(11), kLeftLine);
  holeText = MakeText("HOLE", scaled(74), scaled(19), scaled(14), kRowColour, kNoColour, true, scaled(11), kLeftLine);
  parText = MakeText("PAR", scaled(170), scaled(19), scaled(14), kRowColour, kNoColour, true, scaled(11), kLeftLine);
  distanceText =
      MakeText("", scaled(205), scaled(22), scaled(14), kHighlightColour, kNoColour, true, scaled(11), kCentredLine);
  char install[MAX_PATH];
  // The layout is still all zeros at this point, so the first picture is made at the box's corner;
  // SetRect, called from Start, moves it to its real place.
  SetMugShot((std::string(GetInstallDir(install)) + kFallbackMugShot).c_str());
  SetBoxSize(scaled(420), scaled(124));
  ComputeLayout();
}

MiniScoreShell::~MiniScoreShell() {
  // Pieces() includes the mug shot only when there is one. The picture draws from mugTexture, a
  // member, which outlives this body, so the picture goes first.
  for (const Piece& piece : Pieces()) delete piece.animate;
}

int MiniScoreShell::End() {
  if (mOwner)
    for (const Piece& piece : Pieces()) mOwner->RemoveAnimation(piece.animate);
  return IndicatorShell::End();
}

AnimatedText* MiniScoreShell::MakeText(const char* text, int width, int height, int size, DWORD colour, DWORD colour2,
                                       bool flag, int fontHeight, unsigned format) {
  auto* info = new TextInfo(text, CRect(0, 0, width, height), size, format, colour, colour2, flag);
  info->SetTextColor(colour);
  info->SetFont(fontHeight, HUD_FONT_FACE, false, true, -1);
  auto* element = new AnimatedText(info);
  element->SetSortOrder(kPartOrder);
  element->AutoDelete(false);
  return element;
}

void MiniScoreShell::ComputeLayout() {
  const float s = mScaleX;
  // The values follow the order of the Layout enum one for one, and a new enumerator needs its
  // number at the same index. They are sizes at scale 1: with a scale of 2 the row pitch of 16
  // becomes 32.
  const int design[kLayoutSize] = {0, 0, 25, 13, 140, 10, 210, 10, 140, 276, 26, 16, 160, 97, 125, 145, 104, 181, 131};
  for (int i = 0; i < kLayoutSize; ++i) layout[static_cast<std::size_t>(i)] = Scale(static_cast<float>(design[i]), s);
}

std::vector<MiniScoreShell::Piece> MiniScoreShell::Pieces() const {
  const auto at = [this](Layout x, Layout y) { return POINT{layout[x], layout[y]}; };
  // The distance text sits 5 right and 4 down inside its strip. Process and SlideIn build the same
  // pair by hand with the same offsets, so a change here must be made there too.
  std::vector<Piece> pieces = {
      {background, at(kBackgroundX, kBackgroundY)},
      {distanceStrip, at(kStripX, kStripY)},
      {distanceText, POINT{layout[kStripX] + 5, layout[kStripY] + 4}},
      {titleText, at(kTitleX, kTitleY)},
      {parText, at(kParX, kParY)},
      {holeText, at(kHoleX, kHoleY)},
      {previousArrow, at(kPreviousX, kArrowY)},
      {nextArrow, at(kNextX, kArrowY)},
  };
  if (mugShot) pieces.push_back({mugShot, at(kMugX, kMugY)});
  for (int i = 0; i < kRows; ++i) {
    // Rows are evenly spaced: at scale 1 the four lie at 26, 42, 58 and 74 below the top of the
    // box.
    const int y = layout[kRowY] + i * layout[kRowPitch];
    pieces.push_back({nameText[static_cast<std::size_t>(i)], POINT{layout[kNameX], y}});
    pieces.push_back({valueText[static_cast<std::size_t>(i)], POINT{layout[kValueX], y}});
  }
  return pieces;
}

POINT MiniScoreShell::OpenPlace(const Piece& piece) const {
  return POINT{mPosition.x + piece.offset.x, mPosition.y + piece.offset.y};
}

// Each piece is first put at its open place plus fromShift, then sent to its open place plus
// toShift over ms. A shift of minus the box height is the hidden position above, and zeros
// throughout simply set the pieces in place.
void MiniScoreShell::MovePieces(DWORD ms, int fromShift, int toShift, const std::vector<Piece>& pieces) {
  for (const Piece& piece : pieces) {
    const POINT open = OpenPlace(piece);
    piece.animate->MoveAnim(APosition(static_cast<float>(open.x), static_cast<float>(open.y + fromShift), 0.0f));
    piece.animate->MoveAnim(open.x, open.y + toShift, 0, ms, CPoint(0, 0));
  }
}

bool MiniScoreShell::IsAutoOpen() {
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  return (machine && machine->ShowMiniScore()) || TypeOfPlay() == TYPEOFPLAY_SKILLS;
}

void MiniScoreShell::Start() {
  IndicatorShell::Start();
  rows.clear();
  const CGameSettings* settings = Settings();
  if (const PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr)
    for (int i = 0; i < selected->GetSize(); ++i)
      if (CPlayer* player = selected->GetAt(i) ? selected->GetAt(i)->GetPlayer() : nullptr)
        if (player->Pairing(-1) == settings->WatchGroup()) rows.push_back(player);
  // This is the full number of golfers found and may exceed kRows, which is why the row loops
  // elsewhere take the smaller of the two.
  rowCount = static_cast<int>(rows.size());
  for (int i = 0; i < kRows; ++i) {
    const bool used = i < rowCount;
    nameText[static_cast<std::size_t>(i)]->SetText(used ? rows[static_cast<std::size_t>(i)]->GetAlias() : "");
    valueText[static_cast<std::size_t>(i)]->SetText(used ? Cell(LoadText(kTextNoValue).GetString()).c_str() : "");
  }
  // The order matters: the pieces are added to the display, SetRect puts them at their open
  // places, and SlideOut then hides them. slidIn starts out true so that this first SlideOut is
  // not turned away by its own guard.
  if (IsAutoOpen()) Open();
  MiniScoreShell::SetRect(RECT{mPosition.x, mPosition.y, mPosition.x, mPosition.y}, SIZE{});
  distanceText->FadeOut(0);
  SlideOut(0);
  distanceStrip->FadeOut(0);
  RefreshStats();
}

bool MiniScoreShell::Process() {
  // The distance line runs through three steps counted by stamps: one stamp while it shows, two
  // while it fades, none when idle. It shows for 7000 ms, fades for 600 ms, and only then is its
  // text emptied, so the words do not vanish in mid-fade. A new pending distance clears the stamps
  // and starts the time again.
  if (distancePending && slidIn) {
    // SlideOut leaves the strip and its text a box height up, and SlideIn does not bring them back
    // unless a distance is pending, so they are set at their open place before fading in.
    MovePieces(0, 0, 0,
               {{distanceText, POINT{layout[kStripX] + 5, layout[kStripY] + 4}},
                {distanceStrip, POINT{layout[kStripX], layout[kStripY]}}});
    distanceText->FadeIn(kFadeMs);
    distanceStrip->FadeIn(kFadeMs);
    distanceClock.ClearStamps(0);
    distanceClock.Stamp(0);
    distancePending = false;
  } else if (distanceClock.NumStamps(0) == 1 && distanceClock.LastStamp(0) > kDistanceShownMs) {
    distanceText->FadeOut(kFadeMs);
    distanceStrip->FadeOut(kFadeMs);
    distanceClock.Stamp(0);
  } else if (distanceClock.NumStamps(0) == 2 && distanceClock.LastStamp(0) > kFadeMs) {
    distanceText->SetText("");
    distanceClock.ClearStamps(0);
  }
  return CShell::Process();
}

bool MiniScoreShell::OnShellMessage(const ShellMessage& message) {
  // Brings the box in line with the machine setting after it changed; when the two already agree
  // nothing happens.
  if (message.id == kReopenMessage) {
    if (IsOpen() && !IsAutoOpen())
      Close();
    else if (!IsOpen() && IsAutoOpen())
      Open();
  }
  if (message.id == GM_REFRESHDISPLAYS) RefreshStats();
  return CShell::OnShellMessage(message);
}

void MiniScoreShell::SetRect(const RECT& origin, const SIZE&) {
  // The size passed in is ignored: the card keeps the box size worked out in the constructor.
  IndicatorShell::SetRect(origin, SIZE{mBoxWidth, mBoxHeight});
  mPosition = POINT{origin.left, origin.top};
  // The arrow rectangles are in the same coordinates as the mouse point, not relative to the box,
  // so they have to be rebuilt at each move or clicks would land at the old place.
  previousArrowRect = CRect(CPoint(mPosition.x + layout[kPreviousX], mPosition.y + layout[kArrowY]),
                            CSize(previousArrowRect.Width(), previousArrowRect.Height()));
  nextArrowRect = CRect(CPoint(mPosition.x + layout[kNextX], mPosition.y + layout[kArrowY]),
                        CSize(nextArrowRect.Width(), nextArrowRect.Height()));
  MovePieces(0, 0, 0, Pieces());
}

bool MiniScoreShell::HitTest(POINT point) { return IsOpen() && CShell::HitTest(point); }

bool MiniScoreShell::Open() {
  // Without an owner there is no display to put the pieces on, and the box still counts as opened.
  if (!IndicatorShell::Open() || !IsAutoOpen()) return false;
  if (!mOwner) return true;
  for (const Piece& piece : Pieces()) {
    if (piece.animate == background || piece.animate == distanceStrip)
      mOwner->AddAnimation(piece.animate);
    else
      mOwner->StartAnimationAt(piece.animate, 0);
  }
  return true;
}

bool MiniScoreShell::Close() {
  if (!IndicatorShell::Close()) return false;
  if (mOwner)
    for (const Piece& piece : Pieces()) mOwner->RemoveAnimation(piece.animate);
  return true;
}

void MiniScoreShell::SetFade(float level) {
  for (const Piece& piece : Pieces()) piece.animate->Fade(level);
}

void MiniScoreShell::SetPlayer(CPlayer* player) {
  shownPlayer = player;
  // Null is remembered as the shown player, but the card keeps the picture, highlight, hole and
  // par it had.
  if (!player) return;
  const char* mugName = player->GetMugShot();
  SetMugShot(MugShotPath(mugName).c_str());
  HighlightPlayer(player->GetAlias());
  SetHoleText(player->CurrentHoleNumber());
  // No hole before the first starts: no par to show.
  const CHole* hole = player->GetCurrentHole();
  SetParText(hole ? hole->Par() : 0, player->CurrentHoleNumber());
}

std::string MiniScoreShell::MugShotPath(const char* name) {
  char install[MAX_PATH];
  const std::string folder = GetInstallDir(install);
  const std::size_t length = name ? std::strlen(name) : 0;
  // A remote golfer's record names it too: only a plain file name is taken.
  bool plain = length > 0 && length <= kMaxMugShotName && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
  for (std::size_t i = 0; plain && i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    plain = c >= 0x20 && c != '\\' && c != '/' && c != ':';
  }
  return folder + (plain ? std::string("\\data\\players\\") + name : std::string(kFallbackMugShot));
}

void MiniScoreShell::SetMugShot(const char* path) {
  const std::string wanted = path ? path : "";
  // The same path is not loaded twice. hasMugPath tells "no path given" apart from an empty one,
  // since both leave mugPath empty.
  if (hasMugPath && wanted == mugPath) return;
  // The old picture draws from mugTexture, so it leaves the display and is deleted before the
  // texture is freed below.
  if (mugShot) {
    if (mOwner) mOwner->RemoveAnimation(mugShot);
    delete mugShot;
    mugShot = nullptr;
  }
  hasMugPath = path != nullptr;
  // Stored before loading, so a path that fails is not tried again until a different one is asked
  // for.
  mugPath = wanted;
  if (!path) return;
  mugTexture.Free();
  ++mugLoads;
  char install[MAX_PATH];
  const std::string fallback = std::string(GetInstallDir(install)) + kFallbackMugShot;
  // The mug shot is made at the size the card shows it at (three quarters, at the screen's scale) and
  // drawn at its own.
  const float mugScale = 0.75f * mScaleX;
  // The golfer's picture is tried first, then the generic one. If both fail, mugShot stays null
  // and Pieces() leaves it out.
  if (FAILED(mugTexture.LoadFileAtScale(path, mugScale)) &&
      FAILED(mugTexture.LoadFileAtScale(fallback.c_str(), mugScale)))
    return;
  mugShot =
      new ShowAnimate(new PassedSurfaceFrame(
                          &mugTexture, CPoint(mPosition.x + layout[kMugX], mPosition.y + layout[kMugY]), 1.0f, nullptr),
                      kMugOrder, ShowAnimate::kStill, 0);
  mugShot->AutoDelete(false);
  // On a closed card the picture is only kept; Open adds it with the other pieces.
  if (mOwner && IsOpen()) mOwner->StartAnimationAt(mugShot, 0);
}

void MiniScoreShell::HighlightPlayer(const char* alias) {
  for (int i = 0; i < std::min(rowCount, kRows); ++i) {
    // The old highlight is cleared only once a matching row is found, so an alias that is not on
    // the card leaves the colours as they are. The first match ends the search, keeping a single
    // row lit.
    if (rows[static_cast<std::size_t>(i)]->GetAlias() != alias) continue;
    ClearHighlight();
    Colour(nameText[static_cast<std::size_t>(i)], kHighlightColour);
    Colour(valueText[static_cast<std::size_t>(i)], kHighlightColour);
    return;
  }
}

void MiniScoreShell::ClearHighlight() {
  for (int i = 0; i < kRows; ++i) {
    Colour(nameText[static_cast<std::size_t>(i)], kRowColour);
    Colour(valueText[static_cast<std::size_t>(i)], kRowColour);
  }
}

void MiniScoreShell::SetHoleText(int holeNumber) {
  const std::string label = LoadText(kTextHole).GetString();
  // Numbers from 19 up are practice places rather than holes and show as "--"; SetParText gives
  // the name of the place.
  holeText->SetText((label + " " + (holeNumber < kFirstPracticePlace ? std::to_string(holeNumber) : "--")).c_str());
}

void MiniScoreShell::SetParText(int par, int holeNumber) {
  if (holeNumber >= kFirstPracticePlace && holeNumber <= kLastPracticePlace) {
    // The names have consecutive text numbers: place 19 reads 29630, 20 reads 29631 and 21 reads
    // 29632.
    parText->SetText(LoadText(kTextFirstPracticePlace + static_cast<DWORD>(holeNumber - kFirstPracticePlace)));
    return;
  }
  // A par below 3, such as the 0 SetPlayer passes when there is no hole, shows a dash, and so does
  // the skills competition.
  if (par >= 3 && TypeOfPlay() != TYPEOFPLAY_SKILLS)
    parText->SetText((std::string(LoadText(kTextPar).GetString()) + " " + std::to_string(par)).c_str());
  else
    parText->SetText("-");
}

void MiniScoreShell::UpdateDistance(CPlayer* player) {
  ++refreshes;
  if (!player) return;
  const CGameSettings* settings = Settings();
  CGameCommand game(settings->WatchGroup());
  const Position* ball = player->GetBallPosition();
  float distance = 0.0f;
  DWORD textId = kTextDistance;
  bool holed = false;
  const CHole* hole = player->GetCurrentHole();
  if (TypeOfPlay() == TYPEOFPLAY_SKILLS) {
    // Measured from the pin, the event's target.
    distance = hole ? ball->DistanceFrom(hole->PinPosition()) : 0.0f;
    holed = ball->IsThis(LIE_IN_THE_HOLE);
    textId = game.GetSkillType() == 0 ? kTextDistance : kTextToPin;
  } else if (TypeOfPlay() == TYPEOFPLAY_SHOOTOUT && game.IsChipOffInProgress()) {
    distance = hole ? ball->DistanceFrom(hole->PinPosition()) : 0.0f;
    textId = kTextToPin;
  } else {
    // Outside skills and chip-offs the length is taken from the golfer's position to the ball, not
    // from the ball to the pin.
    distance = player->GetPosition()->DistanceFrom(*ball);
  }
  // With nothing to report the old text and the pending flag stay untouched. A holed ball in
  // skills has to get past this test, since its distance to the pin may be zero.
  if (distance == 0.0f && !holed) return;
  distanceText->SetText(holed ? LoadText(kTextHoled).GetString() : FillText(textId, {LongDistance(distance)}).c_str());
  distancePending = true;
}

void MiniScoreShell::SlideIn(DWORD ms) {
  // slidIn guards against a second call, which would throw a card already in view back up to the
  // top and slide it again.
  if (!IsAutoOpen() || slidIn) return;
  const int h = mBoxHeight;
  // A waiting distance comes down with the card and starts its time here. Without one, the strip
  // and its text are left out of the slide so that an empty strip does not appear.
  if (distancePending) {
    MovePieces(ms, -h, 0,
               {{distanceText, POINT{layout[kStripX] + 5, layout[kStripY] + 4}},
                {distanceStrip, POINT{layout[kStripX], layout[kStripY]}}});
    distanceText->FadeIn(ms);
    distanceStrip->FadeIn(ms);
    distanceClock.ClearStamps(0);
    distanceClock.Stamp(0);
    distancePending = false;
  }
  std::vector<Piece> pieces;
  for (const Piece& piece : Pieces())
    if (piece.animate != distanceText && piece.animate != distanceStrip) pieces.push_back(piece);
  MovePieces(ms, -h, 0, pieces);
  for (const Piece& piece : pieces) piece.animate->FadeIn(ms);
  slidIn = true;
}

void MiniScoreShell::SlideOut(DWORD ms) {
  if (!IsAutoOpen() || !slidIn) return;
  const std::vector<Piece> pieces = Pieces();
  for (const Piece& piece : pieces) piece.animate->FadeOut(ms);
  MovePieces(ms, 0, -mBoxHeight, pieces);
  slidIn = false;
  distanceText->SetText("");
  // Ends a distance line that was still being timed, so Process does not go on fading a line that
  // left with the card.
  distanceClock.ClearStamps(0);
}

void MiniScoreShell::NextStatMode() {
  if (Settings() && Settings()->GameType() == kPracticeGame) return;
  lastStepForward = true;
  const bool skills = TypeOfPlay() == TYPEOFPLAY_SKILLS;
  // The table is indexed by the current mode and walks 0 to 7, then 9, 8 and back to 0, so side
  // bets come before the match standing. In skills, score and money just swap, and a mode outside
  // the table returns to 0.
  static constexpr int kNext[] = {1, 2, 3, 4, 5, 6, 7, 9, 0, 8};
  if (skills && (statMode == MINISCORE_SCORE || statMode == MINISCORE_MONEY))
    statMode = statMode == MINISCORE_SCORE ? MINISCORE_MONEY : MINISCORE_SCORE;
  else
    statMode = statMode >= 0 && statMode <= 9 ? kNext[statMode] : 0;
  RefreshStats();
}

void MiniScoreShell::PreviousStatMode() {
  if (Settings() && Settings()->GameType() == kPracticeGame) return;
  lastStepForward = false;
  const bool skills = TypeOfPlay() == TYPEOFPLAY_SKILLS;
  // The exact reverse of the order in NextStatMode: 0, 8, 9, 7 and down to 1. The two tables must
  // be changed together.
  static constexpr int kPrevious[] = {8, 0, 1, 2, 3, 4, 5, 6, 9, 7};
  if (skills && (statMode == MINISCORE_SCORE || statMode == MINISCORE_MONEY))
    statMode = statMode == MINISCORE_SCORE ? MINISCORE_MONEY : MINISCORE_SCORE;
  else
    statMode = statMode >= 0 && statMode <= 9 ? kPrevious[statMode] : 0;
  RefreshStats();
}

void MiniScoreShell::RefreshStats() {
  ++refreshes;
  // A mode outside 0 to 9, which SetStatMode accepts, writes nothing and leaves the card's last
  // texts standing.
  if (statMode >= MINISCORE_SCORE && statMode <= MINISCORE_MONEY) {
    const RowStat& stat = kRowStats[statMode];
    const DWORD title =
        statMode == MINISCORE_SCORE && TypeOfPlay() == TYPEOFPLAY_SKILLS ? kTextSkillsTitle : stat.title;
    ShowPerRow(title, stat.value);
  } else if (statMode == MINISCORE_MATCH) {
    ShowMatchStanding();
  } else if (statMode == MINISCORE_SIDE_BETS) {
    ShowSideBets();
  }
}

void MiniScoreShell::ShowPerRow(DWORD title, CString (*value)(CPlayer*)) {
  for (int i = 0; i < std::min(rowCount, kRows); ++i)
    valueText[static_cast<std::size_t>(i)]->SetText(value(rows[static_cast<std::size_t>(i)]));
  titleText->SetText(LoadText(title));
}

// Moves past a mode that does not apply, in the direction of the last arrow used. The step calls
// RefreshStats again, so several modes can be passed in one click: from money with side bets off
// and no match, forward goes 7, 9, 8, 0. It ends because modes 0 to 7 show in any type of play.
void MiniScoreShell::SkipMode() {
  if (lastStepForward)
    NextStatMode();
  else
    PreviousStatMode();
}

void MiniScoreShell::ShowMatchStanding() {
  if (TypeOfPlay() != TYPEOFPLAY_MATCH) return SkipMode();
  CGameCommand game(Settings()->WatchGroup());
  const int score = game.GetMatchWinnerScore();
  const std::string winner = game.GetMatchWinnerName();
  // Standings are written by the game's player index while the names beside them come from rows,
  // so both lists need the same order. The count is held to the shorter list and to the four rows.
  const int count = std::min({game.GetNumPlayers(), kRows, rowCount});
  for (int i = 0; i < count; ++i) {
    const CPlayer* player = game.GetPlayer(i);
    std::string cell;
    // With a score of 2 the winner's row reads "2" and the leading text and the others "2" and the
    // trailing text; at 0 all rows say all square.
    if (score == 0)
      cell = Cell(LoadText(kTextAllSquare).GetString());
    else
      cell = Cell(std::to_string(score) + " " +
                  LoadText(player && winner == player->GetAlias() ? kTextMatchLeads : kTextMatchTrails).GetString());
    valueText[static_cast<std::size_t>(i)]->SetText(cell.c_str());
  }
  titleText->SetText(LoadText(25310));
}

void MiniScoreShell::ShowSideBets() {
  if (!Settings()->AllowSideBets()) return SkipMode();
  for (int i = 0; i < std::min(rowCount, kRows); ++i) {
    // The side's winnings: those of its members.
    CPlayer* player = rows[static_cast<std::size_t>(i)];
    int winnings = 0;
    if (const CTeam* team = player->GetTeam())
      for (CPlayer* const* member = team->GetPlayers(); *member; ++member) winnings += (*member)->GetWinnings();
    else
      winnings = player->GetWinnings();
    valueText[static_cast<std::size_t>(i)]->SetText(Cell(std::to_string(winnings)).c_str());
  }
  titleText->SetText(LoadText(25311));
}

void MiniScoreShell::EndDrag() { CMoveShell::EndDrag(); }

bool MiniScoreShell::OnMouse(const ShellMouseEvent& event) {
  if (IsDisabled()) return false;
  const CGameSettings* settings = Settings();
  CPlayer* viewed = mPlayer.GetPlayer();
  // During a replay or while the viewed golfer's ball is in flight the arrows neither light up nor
  // step; the base class gets the event instead.
  if ((settings && (settings->IsLoadedReplay() || settings->IsReplayRunning())) ||
      (viewed && viewed->GetGolfBall() && mPlayer.IsBallInFlight()))
    return IndicatorShell::OnMouse(event);
  const CPoint point(event.point);
  switch (event.message) {
    case WM_MOUSEMOVE:
      previousArrow->SwapAnim(previousArrowRect.PtInRect(point) ? kPreviousLitBitmap : kPreviousBitmap);
      nextArrow->SwapAnim(nextArrowRect.PtInRect(point) ? kNextLitBitmap : kNextBitmap);
      return IndicatorShell::OnMouse(event);
    case WM_LBUTTONDOWN:
    // Windows sends a double-click message in place of the second press of a quick pair, so
    // without this case fast clicking would lose steps.
    case WM_LBUTTONDBLCLK:
      if (previousArrowRect.PtInRect(point))
        PreviousStatMode();
      else if (nextArrowRect.PtInRect(point))
        NextStatMode();
      // A left press is taken even when it misses both arrows, and the release below likewise, so
      // the base class sees neither.
      return true;
    case WM_LBUTTONUP: return true;
    default: return IndicatorShell::OnMouse(event);
  }
}
