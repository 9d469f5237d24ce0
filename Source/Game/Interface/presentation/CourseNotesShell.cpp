/*
 * Runs the notes pages of the caddie book, one page per hole, with the player's note, the hole's
 * figures, an overhead view and a measuring panel. Layout is given in book coordinates, which Book
 * and BookRect turn into screen places by mOrigin and mScale. Buttons carry commands that Process
 * acts on, and a page change goes through ShowHole, which saves the editor's text into mNotes
 * before it loads the next note. mNotes reaches the disk only in SaveNotes. A fly-over hides the
 * page, polls the camera through a queued command and then brings page and view back.
 */
#include "presentation/CourseNotesShell.h"

#include <iterator>
#include <optional>

#include "Engine/Ground.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/EditTextShell.h"
#include "controls/HighlightBtnShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/OverheadInfoShell.h"
#include "hud/RunningHud.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseInfoC.h"
#include "model/course/Hole.h"
#include "model/math/SaturateCast.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CaddieBookShell.h"
#include "presentation/NotesOverheadViewShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

// Long texts break at words.
constexpr unsigned kWordBreak = 16;
constexpr int kTextHeight = 12;
constexpr int kTitleHeight = 20;
constexpr int kMeasureHeight = 8;
constexpr WORD kButtonNormal = 1430;
constexpr WORD kButtonSelected = 1429;
constexpr int kHoles = CourseNotesFile::kHoles;
// How much slower than the camera's own pace the fly-over goes.
constexpr float kFlyOverPace = 2.0f;
// The overhead view's share of the book's scale (it draws at 1.5 times that).
constexpr float kOverheadShare = 0.8f;

// The measuring panel: the labels, then the value cells, in book coordinates.
struct Cell {
  DWORD textId;
  int x, y, width;
};
constexpr int kCellWidth = 53;
constexpr int kCellHeight = 17;
// The first five cells carry label texts and the rest start blank with text id 0. MeasurePoint
// fills the blanks by position, 5 plus a ValueCell, so the order here must match that enum: index
// 6 is 5 + kPinDistance, the cell at 342, 368.
constexpr Cell kCells[CourseNotesShell::kMeasureCells] = {
    {25189, 288, 351, kCellWidth}, {25188, 342, 351, kCellWidth},
    {25185, 234, 368, kCellWidth}, {25186, 234, 386, kCellWidth},
    {25187, 234, 403, kCellWidth}, {0, 288, 368, kCellWidth},
    {0, 342, 368, kCellWidth},     {0, 288, 386, kCellWidth},
    {0, 342, 386, kCellWidth},     {0, 291, 403, 106},
};
enum ValueCell { kBallDistance, kPinDistance, kBallHeight, kPinHeight, kLie };
// The camera stands at a world place, attached to no object.
constexpr ObjectType kNoObject = static_cast<ObjectType>(0);

}  // namespace

int CourseNotesShell::TeeLabelTextId(int teeSet) {
  // Tee set 3 has 25177, not 25178.
  static constexpr int kLabels[4] = {25181, 25180, 25179, 25177};
  return teeSet >= 0 && teeSet < 4 ? kLabels[teeSet] : 0;
}

CourseNotesShell::CourseNotesShell(CaddieBookShell* book, const RECT& rect)
    : TabShell(book, rect),
      mPagePicture(nullptr),
      mEditor(nullptr),
      mYardage{},
      mMeasure{},
      mFlyOverButton(nullptr),
      mShownHole(1),
      mRoundHole(1),
      mGameId(0),
      mModified(false),
      mScale(static_cast<float>(rect.right - rect.left) / kDesignWidth),
      mSavedAttachType(kNoObject),
      mSavedTargetType(kNoObject),
      mSavedPan(0.0f),
      mSavedPitch(0.0f) {
  // At a scale of 2 the origin is (274, 262), and Book(65, 80) adds (130, 160) to give (404, 422).
  mOrigin = CPoint(TruncateToInt(137 * mScale), TruncateToInt(131 * mScale));
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  const CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
  mCourseFile = course && course->GetFileName() ? course->GetFileName() : "";

  // Below the last tee line (the design's 211 laid the picture over the two lowest) and above the
  // measuring panel.
  const CPoint page = Book(220, 234);
  // Each page's picture is made at the book's scale, as it is swapped to the next hole's.
  auto* pageFrame =
      new SurfaceFrame(static_cast<WORD>(kFirstPagePicture + mShownHole), page, mScale, GetBmpInstance(), nullptr);
  if (mScale != 1.0f) pageFrame->MakePicturesAtScale();
  mPagePicture = new ShowAnimate(pageFrame, kSortOrder, ShowAnimate::kStill, 0);
  mPagePicture->AutoDelete(false);
  mTitle = NewText("", BookRect(426, 10, 721, 26), kTitleHeight, kRightLine);
  // The command number serves here as a text id too, as it does for the captions in NewButton.
  mTitle->SetText(static_cast<DWORD>(kNoteEditedCommand));

  auto* note = new TextInfo("", BookRect(431, 85, 431 + 257, 85 + 327), TruncateToInt(kTextHeight * mScale), 0, kWhite,
                            CLR_NONE, true);
  note->SetFormat(kWordBreak);
  note->SetFont(TruncateToInt(kTextHeight * mScale), HUD_FONT_FACE, false, true, -1);
  note->SetTextColorOn(0, kWhite);
  note->SetTextColorOff(kWhite, CLR_NONE);
  mEditor = new CEditTextShell(book, note, kNoteEditedCommand);
  mEditor->SetSortOrder(kSortOrder);

  mCloseButton = NewButton(kCloseCommand, 559, 468, 118, 25, kButtonNormal, kButtonSelected, true);
  // 8 left of the design's 445, whose right edge lay 4 over the close button.
  mSaveButton = NewButton(kSaveCommand, 437, 468, 118, 25, kButtonNormal, kButtonSelected, true);
  // Without dynamic cameras the button stays null, so code that uses it must test it first, as
  // Controls and ShowHole do.
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  if (render && render->DynamicCameras())
    mFlyOverButton = NewButton(kFlyOverCommand, 65, 468, 118, 25, kButtonNormal, kButtonSelected, true);
  mNextArrow = NewButton(kNextHoleCommand, 683, 470, 32, 32, 12325, 12324, false);
  mPreviousArrow = NewButton(kPreviousHoleCommand, 17, 470, 32, 32, 12327, 12326, false);

  // The four tee lines below start at 165 and step by 17, so the lowest begins at 216 and ends at
  // 230, just above the page picture at 234.
  mCourseName = NewText("", BookRect(66, 66, 400, 84), kTextHeight, kRightLine);
  mHoleText = NewText("", BookRect(206, 90, 400, 104), kTextHeight, kRightLine);
  mParText = NewText("", BookRect(206, 108, 400, 122), kTextHeight, kRightLine);
  mHandicapText = NewText("", BookRect(206, 126, 400, 140), kTextHeight, kRightLine);
  // Tee set 3 stands highest.
  for (int tee = 3, y = 165; tee >= 0; --tee, y += 17)
    mYardage[tee] = NewText("", BookRect(206, y, 400, y + 14), kTextHeight, kRightLine);
  BuildMeasuringPanel();

  const CPoint view = Book(65, 80);
  mOverheadView = new NotesOverheadViewShell(this, view, kOverheadShare * mScale);
}

// The controls are the screen's children, ended and deleted with it.
CourseNotesShell::~CourseNotesShell() {
  for (Animate* picture : Pictures()) delete picture;
}

// The single list behind showing, hiding, removing and deleting the page's pictures. A new one has
// to be added here, or it is neither drawn nor freed.
std::vector<Animate*> CourseNotesShell::Pictures() const {
  std::vector<Animate*> pictures{mPagePicture, mCourseName, mHoleText, mParText, mHandicapText, mTitle};
  pictures.insert(pictures.end(), std::begin(mYardage), std::end(mYardage));
  pictures.insert(pictures.end(), std::begin(mMeasure), std::end(mMeasure));
  return pictures;
}

// A button that was not made is left out, so callers can use each entry without a null test.
std::vector<CAnimatedControlShell*> CourseNotesShell::Controls() const {
  std::vector<CAnimatedControlShell*> controls{mEditor};
  for (CHighlightBtnShell* button : {mCloseButton, mSaveButton, mFlyOverButton, mNextArrow, mPreviousArrow})
    if (button) controls.push_back(button);
  return controls;
}

CPoint CourseNotesShell::Book(int x, int y) const {
  return CPoint(mOrigin.x + TruncateToInt(static_cast<float>(x) * mScale),
                mOrigin.y + TruncateToInt(static_cast<float>(y) * mScale));
}

// Both corners are converted on their own, so two rectangles that share a book edge share the same
// pixel edge at every scale; a width can therefore differ by a pixel from the scaled width.
CRect CourseNotesShell::BookRect(int left, int top, int right, int bottom) const {
  const CPoint topLeft = Book(left, top);
  const CPoint bottomRight = Book(right, bottom);
  return CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

// The element is made not to delete itself, so whoever calls this must keep it where Pictures
// finds it.
AnimatedText* CourseNotesShell::NewText(const char* text, const CRect& rect, int height, unsigned format) {
  const int size = TruncateToInt(static_cast<float>(height) * mScale);
  auto* info = new TextInfo(text, rect, size, format, kWhite, CLR_NONE, true);
  info->SetFont(size, HUD_FONT_FACE, false, true, -1);
  auto* element = new AnimatedText(info);
  element->AutoDelete(false);
  element->SetSortOrder(kSortOrder);
  return element;
}

// Places the button by its book rectangle, while the caption's rectangle starts at 0, 0 and so is
// relative to the button. A labelled button takes its caption from the text whose id equals the
// command; the arrows stay without one.
CHighlightBtnShell* CourseNotesShell::NewButton(int command, int x, int y, int width, int height, WORD normal,
                                                WORD selected, bool labelled) {
  const CRect at = BookRect(x, y, x + width, y + height);
  const CRect size(0, 0, at.Width(), at.Height());
  const int points = TruncateToInt(kTextHeight * mScale);
  auto* caption = labelled
                      ? new TextInfo(static_cast<DWORD>(command), size, points, kCentredLine, kWhite, CLR_NONE, true)
                      : new TextInfo("", size, points, kCentredLine, kWhite, CLR_NONE, true);
  caption->SetFont(points, HUD_FONT_FACE, false, true, -1);
  auto* info =
      new ButtonInfo(GetBmpInstance(), command, CPoint(at.left, at.top), size, normal, selected, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(mOwner, info, nullptr, caption, true, mScale, 0);
  MakePicturesAtScale(*button, mScale);
  button->SetSortOrder(kSortOrder);
  return button;
}

void CourseNotesShell::BuildMeasuringPanel() {
  for (int i = 0; i < kMeasureCells; ++i) {
    const Cell& cell = kCells[i];
    mMeasure[i] =
        NewText("", BookRect(cell.x, cell.y, cell.x + cell.width, cell.y + kCellHeight), kMeasureHeight, kCentredLine);
    if (cell.textId) mMeasure[i]->SetText(cell.textId);
  }
}

CaddieBookShell* CourseNotesShell::Book() const { return static_cast<CaddieBookShell*>(mOwner); }

CHighlightBtnShell* CourseNotesShell::GetButton(int command) const {
  switch (command) {
    case kCloseCommand: return mCloseButton;
    case kSaveCommand: return mSaveButton;
    case kFlyOverCommand: return mFlyOverButton;
    case kNextHoleCommand: return mNextArrow;
    case kPreviousHoleCommand: return mPreviousArrow;
    default: return nullptr;
  }
}

AnimatedText* CourseNotesShell::GetHoleText(int line) const {
  switch (line) {
    case 0: return mHoleText;
    case 1: return mParText;
    case 2: return mHandicapText;
    default: return line >= 3 && line < 7 ? mYardage[line - 3] : nullptr;
  }
}

// ---------------------------------------------------------------------------
// Shell

void CourseNotesShell::Start() {
  TabShell::Start();
  AddChild(mOverheadView);
  CGameCommand game(mGameId);
  // mRoundHole keeps the game's number even when the next test moves the page to 1. With a game
  // number of 0 no page matches it, so the markers stay off and the fly-over button is disabled on
  // all pages.
  mShownHole = mRoundHole = game.GetHoleNumber();
  // Between holes the round has no hole yet: the book opens on the first.
  if (mShownHole < 1 || mShownHole > kHoles) mShownHole = 1;
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  const CourseInfoC* course = settings ? settings->GetCourseInfo() : nullptr;
  mCourseName->SetText(TranslateCourseString(course ? course->GetName() : nullptr));
  // This must come before ShowHole, which first copies the editor's text into the current note:
  // with the editor still empty, the loaded note would be wiped. It also needs mShownHole in
  // range, as that picks the note.
  LoadNotes();
  ShowHole(mShownHole);
  mOverheadView->DisableMarkers();
  // The controls live on the screen, hidden until the page shows them.
  for (CAnimatedControlShell* control : Controls()) HoldControl(control);
}

int CourseNotesShell::End() {
  for (Animate* picture : Pictures()) mOwner->RemoveAnimation(picture);
  return TabShell::End();
}

// Start reads the hole from this game, so the id has to be set before it; otherwise game 0 is
// asked.
void CourseNotesShell::SetGameId(int gameId) {
  mGameId = gameId;
  mOverheadView->SetGameId(gameId);
}

bool CourseNotesShell::Process() {
  switch (GetState()) {
    case kCloseCommand: CloseBook(); break;
    case kSaveCommand:
      if (!SaveNotes()) CErrorCommand().Show(kSaveFailedText, kSaveFailedCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
    case kNextHoleCommand: NextHole(); break;
    case kPreviousHoleCommand: PreviousHole(); break;
    case kNoteEditedCommand: mModified = true; break;
    case kFlyOverCommand: StartFlyOver(); break;
    case kFlyOverWaitCommand: WaitForFlyOver(); break;
    default: break;
  }
  return TabShell::Process();
}

bool CourseNotesShell::Show() {
  if (!TabShell::Show()) return false;
  for (Animate* picture : Pictures()) ShowAnimation(picture);
  for (CAnimatedControlShell* control : Controls()) AddControl(control);
  // The view belongs to the round's own hole.
  if (mShownHole == mRoundHole) mOverheadView->EnableMarkers();
  return true;
}

bool CourseNotesShell::Hide() {
  if (!TabShell::Hide()) return false;
  for (Animate* picture : Pictures()) HideAnimation(picture);
  for (CAnimatedControlShell* control : Controls()) HideControl(control);
  mOverheadView->DisableMarkers();
  return true;
}

void CourseNotesShell::CloseBook() {
  // If the book refuses to close, the HUD is left as it is; it is shown only after the book has
  // been left.
  if (!Book()->LeaveBook()) return;
  if (InterfaceControlShell* hud = RunningHud()) hud->ShowHud(0);
}

// ---------------------------------------------------------------------------
// Pages

void CourseNotesShell::SetTextOf(AnimatedText* text, const CString& value) { text->SetText(value.GetString()); }

void CourseNotesShell::ShowHole(int hole) {
  // This has to run while mShownHole still names the old page, or the old text would land in the
  // new hole's note.
  StoreCurrentNote();
  mShownHole = hole;
  mEditor->SetText(mNotes[static_cast<std::size_t>(hole - 1)].c_str());
  mPagePicture->SwapAnim(static_cast<WORD>(kFirstPagePicture + hole));
  const bool roundHole = hole == mRoundHole;
  if (roundHole && IsShown())
    mOverheadView->EnableMarkers();
  else
    mOverheadView->DisableMarkers();
  // The fly-over can be started only from the page of the round's own hole, as FlyOverHole is
  // given no hole number.
  if (mFlyOverButton) {
    if (roundHole)
      mFlyOverButton->EnableInState(BUTTONSTATE_NORMAL);
    else
      mFlyOverButton->DisableInState(BUTTONSTATE_NORMAL);
  }

  CString line;
  line.Format(25174u, hole);
  SetTextOf(mHoleText, line);
  // A course of fewer holes has pages past its last: their number only.
  const CCourse* course = Engine::LoadedCourse();
  const CourseData::HoleRecord* record = course ? course->GetHoleInfo(hole - 1) : nullptr;
  // page keeps the CHole alive for the rest of the method, since info points into it; with no
  // record info is null and the par, handicap and yardage lines are blanked.
  const std::optional<CHole> page =
      record ? std::optional<CHole>(std::in_place, static_cast<UINT>(hole), *record, course) : std::nullopt;
  const CHole* info = page ? &*page : nullptr;
  line.Empty();
  if (info) line.Format(25175u, info->Par());
  SetTextOf(mParText, line);
  line.Empty();
  if (info) line.Format(25176u, info->Handicaps());
  SetTextOf(mHandicapText, line);
  for (int tee = 3; tee >= 0; --tee) {
    line.Empty();
    if (info) {
      // The yards become inches before the conversion: 400 yards are passed as 14400.
      const float yards = info->TotalYards(static_cast<TeeType>(tee));
      line.Format(static_cast<UINT>(TeeLabelTextId(tee)),
                  static_cast<int>(StandardizeDistance(yards * 36.0f, InMetric())));
    }
    SetTextOf(mYardage[tee], line);
  }
}

// The remainder wraps the last page to the first: 5 gives 6, and kHoles gives 0 + 1 = 1.
void CourseNotesShell::NextHole() { ShowHole(mShownHole % kHoles + 1); }

void CourseNotesShell::PreviousHole() { ShowHole(mShownHole == 1 ? kHoles : mShownHole - 1); }

void CourseNotesShell::StoreCurrentNote() {
  CString text;
  mEditor->GetTextInfo()->GetText(text);
  mNotes[static_cast<std::size_t>(mShownHole - 1)] = text.GetString();
}

// ---------------------------------------------------------------------------
// The notes file

bool CourseNotesShell::GetNotesPath(std::string& path) const {
  return CourseNotesFile::PathFor(mCourseFile.c_str(), path);
}

bool CourseNotesShell::LoadNotes() {
  std::string path;
  const bool loaded = GetNotesPath(path) && CourseNotesFile::Load(path.c_str(), mNotes);
  // A failed load empties all notes, so nothing left from an earlier or partial read shows up as
  // this course's.
  if (!loaded)
    for (std::string& note : mNotes) note.clear();
  mEditor->SetText(mNotes[static_cast<std::size_t>(mShownHole - 1)].c_str());
  return loaded;
}

bool CourseNotesShell::SaveNotes() {
  // The text on the page lives only in the editor until it is stored, so it must be stored before
  // the file is written. mModified is cleared only once the file is saved.
  StoreCurrentNote();
  std::string path;
  if (!GetNotesPath(path) || !CourseNotesFile::Save(path.c_str(), mNotes)) return false;
  mModified = false;
  return true;
}

// ---------------------------------------------------------------------------
// Measuring

void CourseNotesShell::MeasurePoint(const APosition& point) {
  CGameCommand game(mGameId);
  CourseMeasurement measured;
  // When the point cannot be measured the panel keeps its former values.
  if (!OverheadInfoShell::Measure(game, point, measured)) return;
  mMeasure[5 + kBallDistance]->SetText(measured.fromDistance.GetString());
  mMeasure[5 + kBallHeight]->SetText(measured.fromHeight.GetString());
  mMeasure[5 + kPinDistance]->SetText(measured.pinDistance.GetString());
  mMeasure[5 + kPinHeight]->SetText(measured.pinHeight.GetString());
  mMeasure[5 + kLie]->SetText(measured.lie.GetString());
}

void CourseNotesShell::ClearMeasurement() {
  // Cells 0 to 4 are labels and keep their texts.
  for (int cell = 5; cell < kMeasureCells; ++cell) mMeasure[cell]->SetText("");
}

// ---------------------------------------------------------------------------
// The fly-over

void CourseNotesShell::StartFlyOver() {
  Hide();
  Book()->ShowBookFrame(false);
  // The command comes back through Process, where WaitForFlyOver posts it anew until the camera
  // has finished.
  PostCommand(kFlyOverWaitCommand);
  mCamera.Select(0);
  CameraData now;
  // The view is recorded before FlyOverHole starts to move the camera, since WaitForFlyOver goes
  // back to it.
  if (mCamera.GetLastCameraData(now)) {
    mSavedAttachType = static_cast<ObjectType>(now.attachObject);
    mSavedTargetType = static_cast<ObjectType>(now.targetObject);
    mSavedPosition = now.attachOffset;
    mSavedPan = now.pan;
    mSavedPitch = now.pitch;
  }
  mCamera.FlyOverHole(kFlyOverPace);
}

void CourseNotesShell::WaitForFlyOver() {
  mCamera.Select(0);
  // One look per command instead of a loop here lets the shell go on processing while the camera
  // moves.
  if (mCamera.IsTransition()) {
    PostCommand(kFlyOverWaitCommand);
    return;
  }
  // Back by what it followed (the golfer's ball, wherever it lies now), looking
  // as it looked.
  mCamera.Attach(mSavedAttachType, 0.0f, mSavedPosition, 0, 0, 0);
  // A view that had no target is set by pan and pitch alone.
  if (mSavedTargetType != kNoObject) mCamera.Target(mSavedTargetType, 0.0f, 0, 0);
  mCamera.Pan(mSavedPan, 0, 0);
  mCamera.Pitch(mSavedPitch, 0, 0);
  Book()->ShowBookFrame(true);
  Show();
}
