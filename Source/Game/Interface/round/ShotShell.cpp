/*
 * Lets a side that plays one ball pick the member whose ball counts, and keeps the other machines
 * on a waiting variant of the same panel. BuildPanel remembers the side by the player index of one
 * member, fills the list and posts the preview command; Process then turns posted commands into
 * Preview or Confirm. The list line is the shared currency: MemberOfLine turns it into a player
 * index, which Confirm sends as a packet. ShotWaitShell takes its answer from such a packet or
 * from the side's own proposal, and End removes the ball marks that FillList set.
 */
#include "round/ShotShell.h"

#include "AppShell.h"
#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/MadeAtScale.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/course/Hole.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "round/InRoundPackets.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/BackgroundFrame.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
constexpr int kFontSize = 12;
constexpr int kTitleFontSize = 14;
// Left-aligned (DT_WORDBREAK), the title centred and the caption centred on one line.
constexpr unsigned kHeadingFormat = 4;
constexpr unsigned kTitleFormat = 6;
constexpr unsigned kCaptionFormat = kCentredLine;
constexpr int kLineOffset = 18;
// Golfer, distance with its unit, lie: one column each.
constexpr const char* kLineFormat = "%s\t%s %s\t%s";
// The widths of the golfer and distance columns.
constexpr unsigned kTabStops[] = {172, 139};
constexpr int kScrollBarGap = 20;
constexpr int kNoTrack = 0;
// The chosen line stands out in red.
constexpr DWORD kSelectedText = HUD_TEXT_OFF_IDEAL;
// Preview camera: the render camera, behind the golfer.
constexpr int kRenderCamera = 0;
const APosition kBehindGolfer(0.0f, 50.0f, -280.0f);
constexpr std::uint16_t kPickChannel = 0;

// The headings' left and right edges from the panel's left.
constexpr int kHeadingLeft[] = {22, 194, 333};
constexpr int kHeadingRight[] = {175, 325, 440};

}  // namespace

// Walks the null-terminated member array. One local golfer still in the game settles it as false
// at once, while remote ones only raise the flag. A side whose members have all quit or gone never
// raises it and gives false as well, so SelfPick may then choose for that side here.
bool PlaysElsewhere(const CTeam& team) {
  bool elsewhere = false;
  for (CPlayer* const* member = team.GetPlayers(); *member; ++member) {
    if ((*member)->IsQuitter() || (*member)->GoneFromGame()) continue;
    if (!(*member)->IsRemote()) return false;
    elsewhere = true;
  }
  return elsewhere;
}

// The layout is drawn for a width of 1024, and the width alone sets the scale for both directions.
// At 1280 the scale is 1.25, so Scaled(kPanelX) is 345 and Scaled(kPanelY) is 167, the fraction of
// 167.5 being dropped.
ShotShell::ShotShell(int gameIndex)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      mGameId(gameIndex),
      mScale(static_cast<float>(FullScreenRect().right) / 1024.0f),
      mStandardPlay(true) {
  CGameCommand game(gameIndex);
  const CGameSettings* settings = game.GetSettings();
  // A game without settings counts as standard play. The flag does no more than pick between the
  // "shot" and the "ball" titles.
  mStandardPlay = !settings || settings->TypeOfPlay() != TYPEOFPLAY_ALTERNATE_SHOT;
}

// End deletes the same elements and nulls the pointers, so these deletes do nothing after it and
// matter when the screen goes without End. The list and the button were handed to AddControl and
// are left alone here.
ShotShell::~ShotShell() {
  delete mPanel;
  delete mTitle;
  for (AnimatedText*& heading : mHeadings) delete heading;
}

void ShotShell::Start() {
  Init(true, 0);
  BuildPanel();
  BuildTitle(mStandardPlay ? kChooseShotTitle : kChooseBallTitle, 10, 24);

  const int ox = kPanelX;
  const int oy = kPanelY;
  // The button takes its position from okRect but its size from captionRect, which starts at 0,0
  // because the caption is placed relative to the button. In the 1024 layout that is 171 by 32 at
  // 558,339.
  const CRect okRect(Scaled(ox + 282), Scaled(oy + 205), Scaled(ox + 453), Scaled(oy + 237));
  const CRect captionRect(0, 0, okRect.Width(), okRect.Height());
  auto* caption = new TextInfo(kOkText, captionRect, kFontSize, kCaptionFormat, HUD_TEXT_WHITE, HUD_TEXT_WHITE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kConfirmCommand, okRect.TopLeft(), captionRect, kOkBitmap, kOkLitBitmap,
                              0, BUTTONSTATE_NORMAL);
  mOk = new CHighlightBtnShell(this, info, nullptr, caption, true, mScale, 0);
  MadeAtScale(mOk);
  mOk->SetSortOrder(kSortOrder);
  AddControl(mOk);

  // ShowCursor returns the new display count, and the cursor is visible from 0 up. The condition
  // does all the work: from -3 the calls return -2, -1 and 0, and the loop ends.
  while (ShowCursor(TRUE) < 0) {
  }
  PlayAnimations();
  // An open score card or leaderboard would hide the choice.
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_CLOSESCOREBOARDS, 0, 0});
}

// The top and bottom are layout units below the panel's top edge, not screen positions. The
// choosing screen passes 10 and 24, which is 144 to 158 in the 1024 layout; the wait screen passes
// 0 and 33, which is 134 to 167.
void ShotShell::BuildTitle(DWORD text, int top, int bottom) {
  auto* title = new TextInfo(
      text, CRect(Scaled(kPanelX + 10), Scaled(kPanelY + top), Scaled(kPanelX + 466), Scaled(kPanelY + bottom)),
      Scaled(kTitleFontSize), kTitleFormat, HUD_TEXT_WHITE, CLR_NONE, true);
  TallEnoughForItsLine(*title);
  mTitle = NewTextElement(title, kSortOrder);
  StartAnimation(mTitle);
}

void ShotShell::BuildPanel() {
  CGameCommand game(mGameId);
  // The first entry of the member array is null for an empty team. An index is stored rather than
  // the team pointer, so that Team() looks the side up afresh on each call.
  if (const CTeam* team = game.GetTeamWithHonors(); team && team->GetPlayers()[0])
    mTeamMember = game.GetPlayerId(team->GetPlayers()[0]);

  const int ox = kPanelX;
  const int oy = kPanelY;
  mPanel = NewPictureMadeAtScale(kPanelBitmap, Scaled(ox), Scaled(oy), kSortOrder, mScale);
  StartAnimation(mPanel);
  for (int i = 0; i < 3; ++i) {
    auto* heading = new TextInfo(
        kHeadings[i],
        CRect(Scaled(ox + kHeadingLeft[i]), Scaled(oy + 55), Scaled(ox + kHeadingRight[i]), Scaled(oy + 68)),
        Scaled(kFontSize), kHeadingFormat, HUD_TEXT_WHITE, CLR_NONE, true);
    TallEnoughForItsLine(*heading);
    mHeadings[i] = NewTextElement(heading, kSortOrder);
    StartAnimation(mHeadings[i]);
  }

  auto* lines = new ListBoxInfo("", CRect(Scaled(ox + 22), Scaled(oy + 75), Scaled(ox + 444), Scaled(oy + 159)),
                                Scaled(kFontSize), 0, HUD_TEXT_WHITE, CLR_NONE, true);
  // The chosen line in red, the others white. The red would hardly show on the dark panel: it
  // stands on the pale selection bar.
  lines->SetTextColorOn(HUD_TEXT_WHITE, kSelectedText);
  lines->SetSelectionBar(kSelectionBar);
  // The columns stand under the headings at any scale.
  for (unsigned stop : kTabStops) lines->AddTabStop(static_cast<unsigned>(Scaled(static_cast<int>(stop))));
  lines->SetLineOffset(Scaled(kLineOffset));
  mList = new CListBoxShell(this, lines, kPreviewCommand, kNoTrack, nullptr, mScale, kScrollBarGap);
  mList->SetSortOrder(kSortOrder);
  // The order matters: FillList writes into mList, and the proposed line can be selected only once
  // the lines are there.
  FillList();
  if (const CTeam* team = Team()) mList->SetSelection(team->ProposeShotSelection(), true);
  AddControl(mList);
  PostCommand(kPreviewCommand);
}

CTeam* ShotShell::Team() {
  const CPlayer* member = CGameCommand(mGameId).GetPlayer(mTeamMember);
  return member ? member->GetTeam() : nullptr;
}

// Leaves the list empty when the side is gone. The lines follow the team's member order while
// MemberOfLine counts in game order, so the two orders must agree for a line to name the right
// golfer.
void ShotShell::FillList() {
  const CTeam* team = Team();
  if (!team) return;
  const bool metric = InMetric();
  for (CPlayer* const* each = team->GetPlayers(); *each; ++each) {
    CPlayer& member = **each;
    // MemberOfLine applies the same test. If one of them changed alone, every line after a skipped
    // member would point at the wrong golfer.
    if (!CTeam::IsOnShotLine(member)) continue;
    // The mark stays until End, which clears it for the whole side, listed or not.
    member.GetGolfBall()->MarkBall(true);
    const CHole* hole = member.GetCurrentHole();
    // A member without a current hole is still listed, with a distance of 0, so that the line
    // count stays right.
    const float distance = hole ? member.GetBallPosition()->DistanceFrom(hole->PinPosition()) : 0.0f;
    CString number;
    ConvertDistance(number, distance, metric, false);
    const CString lie = member.GetBallPosition()->GetLieText();
    // The two tabs in the format make the three columns; the plain space keeps the unit in the
    // distance column.
    const std::string line =
        Platform::FillPlaceholders(kLineFormat, {member.GetAlias(), static_cast<const char*>(number),
                                                 GetLongUnits(distance, metric), static_cast<const char*>(lie)});
    mList->AddString(line.c_str());
  }
}

int ShotShell::SelectedLine() { return mList ? mList->GetSelection(0) : 0; }

int ShotShell::MemberOfLine(int line) {
  CGameCommand game(mGameId);
  const CTeam* team = Team();
  const int players = game.GetNumPlayers();
  if (!team || players <= 0) return -1;
  int left = line < 0 ? 0 : (line > players ? players - 1 : line);
  // Only listed members count, so the line shown is the member chosen.
  for (int i = 0; i < players; ++i) {
    const CPlayer* player = game.GetPlayer(i);
    if (!player || player->GetTeam() != team || !CTeam::IsOnShotLine(*player)) continue;
    if (left-- == 0) return i;
  }
  return -1;
}

// Picks up the balls of the whole side first, the chosen one included, and then puts that one
// back. This clears whatever an earlier preview left on the course. If the camera cannot be
// selected, the balls have changed all the same.
void ShotShell::Preview(int line) {
  const int chosen = MemberOfLine(line);
  const CTeam* team = Team();
  if (chosen < 0 || !team) return;
  CGameCommand game(mGameId);
  for (CPlayer* const* member = team->GetPlayers(); *member; ++member)
    if (CGolfBall* ball = (*member)->GetGolfBall()) ball->PickupBall();
  if (CGolfBall* ball = game.GetPlayer(chosen)->GetGolfBall()) ball->PlaceBall();

  CCameraCommand camera;
  if (!camera.Select(kRenderCamera)) return;
  camera.SelectGame(mGameId);
  camera.SelectPlayer(chosen);
  camera.Attach(OBJECTTYPE_PLAYER, 0.0f, kBehindGolfer, 0, 0, 1);
  camera.Target(OBJECTTYPE_PIN, 0.0f, 0, 0);
  camera.Pitch(kPreviewPitch, 0, 0);
}

// A line that reaches no member sends nothing, yet the screen still closes.
void ShotShell::Confirm(int line) {
  const int chosen = MemberOfLine(line);
  if (chosen >= 0) {
    if (auto* root = dynamic_cast<CAppShell*>(GetRootShell()))
      root->SendToSession(GM_SENDPACKET, BuildTeamShotPacket(chosen, mGameId));
  }
  // The call names the base class on purpose. The virtual OnNext would come straight back into
  // Confirm here, and in ShotWaitShell it returns false without closing anything.
  CGameScreen::OnNext();
}

bool ShotShell::Process() {
  CCameraCommand camera;
  camera.LetterBox(0.0f, 0.0f, TRANSITION_START_NOW);
  switch (GetState()) {
    case kConfirmCommand: Confirm(SelectedLine()); break;
    case kPreviewCommand: Preview(SelectedLine()); break;
    default: break;
  }
  return CGameScreen::Process();
}

bool ShotShell::OnNext() {
  Confirm(SelectedLine());
  return true;
}

// Takes the proposed line and ignores the highlighted one. Without a team it passes 0, for which
// MemberOfLine gives -1, so the screen closes and no packet goes out.
bool ShotShell::OnCancel() {
  const CTeam* team = Team();
  Confirm(team ? team->ProposeShotSelection() : 0);
  return true;
}

int ShotShell::QueryAtPoint(POINT, int) { return 0; }

// The pointers are nulled because the destructor deletes them again.
int ShotShell::End() {
  if (const CTeam* team = Team())
    for (CPlayer* const* member = team->GetPlayers(); *member; ++member)
      if (CGolfBall* ball = (*member)->GetGolfBall()) ball->MarkBall(false);
  delete mPanel;
  mPanel = nullptr;
  delete mTitle;
  mTitle = nullptr;
  for (AnimatedText*& heading : mHeadings) {
    delete heading;
    heading = nullptr;
  }
  return CGameScreen::End();
}

// ---------------------------------------------------------------------------
// The wait screen

ShotWaitShell::ShotWaitShell(int gameIndex) : ShotShell(gameIndex) {}

void ShotWaitShell::Start() {
  // The in-round background is made for the screen it fills.
  if (mBackground && mScale != 1.0f) mBackground->MakePictureAtScale(mScale);
  Init(true, -1);
  BuildPanel();
  BuildTitle(mStandardPlay ? kWaitShotTitle : kWaitBallTitle, 0, 33);
  // Read once on opening, so SelfPick keeps watching the golfer who was choosing then, even if the
  // team names another later.
  if (const CTeam* team = Team()) mChooser = CGameCommand(mGameId).GetPlayerId(team->GetChooser());
  PlayAnimations();
}

// The confirm command means something else than in ShotShell: the choice is already known and is
// merely being shown. While neither command is pending, each pass asks SelfPick whether this
// machine has to choose.
bool ShotWaitShell::Process() {
  switch (GetState()) {
    case kConfirmCommand: Linger(); break;
    case kPreviewCommand: Preview(SelectedLine()); break;
    default: SelfPick(); break;
  }
  return CGameScreen::Process();
}

void ShotWaitShell::SelfPick() {
  if (mPicked) return;
  const CTeam* team = Team();
  if (!team) {
    // The game is gone: nothing is left to wait for.
    PostCommand(SHELL_CLOSE);
    return;
  }
  const CPlayer* chooser = mChooser >= 0 ? CGameCommand(mGameId).GetPlayer(mChooser) : nullptr;
  const bool chooserLeft = chooser && (chooser->IsQuitter() || chooser->GoneFromGame());
  // A side choosing by itself does so on the machine its golfers play on.
  const bool ownChoice = team->ChoosesByItself() && !PlaysElsewhere(*team);
  // A chooser who has left is replaced without asking PlaysElsewhere; that test applies only to a
  // side that chooses by itself.
  if (!ownChoice && !chooserLeft) return;
  // Set before Confirm sends the packet, so that ShowPick ignores the choice when it comes back to
  // this machine.
  mPicked = true;
  Confirm(team->ProposeShotSelection());
}

void ShotWaitShell::ShowPick(const NetworkPacket& packet) {
  if (packet.GetSubType() != SUBTYPE_TEAM_SHOT_SELECTION || static_cast<int>(packet.GetGameID()) != mGameId) return;
  const CTeam* team = Team();
  if (!team || mPicked) return;
  // The choice names the member; its line is the one the side now plays.
  const CPlayer* chosen = CGameCommand(mGameId).GetPlayer(static_cast<int>(packet.GetPlayerID()));
  // A negative shot line means the golfer is not among those listed. Such a choice is dropped and
  // the wait goes on.
  if (!chosen || chosen->GetTeam() != team || team->GetShotLine(chosen) < 0) return;
  if (mList) mList->SetSelection(team->GetShotLine(chosen), true);
  mPicked = true;
  // Linger measures from this stamp, so it has to be set before the command that leads there is
  // posted.
  mClock.Stamp(kPickChannel);
  PostCommand(kConfirmCommand);
}

// Posts its own command again on each pass until the time is up: at 1999 ms it waits once more, at
// 2000 ms it closes.
void ShotWaitShell::Linger() {
  if (mClock.LastStamp(kPickChannel) < kLingerMs)
    PostCommand(kConfirmCommand);
  else
    PostCommand(SHELL_CLOSE);
}

// The parameter carries the packet's address, so zero is ruled out before the cast. The base class
// gets the message in either case.
bool ShotWaitShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == PACKET_PLAYER_ACTION && message.param)
    ShowPick(*reinterpret_cast<const NetworkPacket*>(message.param));
  else if (message.id == GM_CONNECTIONLOST)
    PostCommand(SHELL_CLOSE);
  return CGameScreen::OnShellMessage(message);
}
