#pragma once
// The course notes page, the caddie book's one tab: a page per hole of the
// course (1 to 18, wrapping) with its picture, number, par, handicap and the
// yardage from the four tee sets, the player's own note for the hole, kept
// per course in the user folder's notes file, and on the page of the hole
// being played the overhead view with its measuring panel and, with dynamic
// cameras, a fly-over of the hole.
#include <string>
#include <vector>

#include "Mfc/CRect.h"
#include "model/Commands/CameraCommand.h"
#include "model/course/CourseNotesFile.h"
#include "shell/TabShell.h"

class Animate;
class AnimatedText;
class CAnimatedControlShell;
class CaddieBookShell;
class CEditTextShell;
class CHighlightBtnShell;
class NotesOverheadViewShell;
class ShowAnimate;

class CourseNotesShell : public TabShell {
 public:
  // Commands of its controls, and its own fly-over wait.
  static constexpr int kCloseCommand = 25170;
  static constexpr int kSaveCommand = 25171;
  static constexpr int kFlyOverCommand = 25182;
  static constexpr int kNoteEditedCommand = 25184;
  static constexpr int kNextHoleCommand = 12324;
  static constexpr int kPreviousHoleCommand = 12326;
  static constexpr int kFlyOverWaitCommand = 100;
  // The page picture of hole n is kFirstPagePicture + n.
  static constexpr int kFirstPagePicture = 12330;
  static constexpr int kSortOrder = 12;
  static constexpr int kDesignWidth = 1024;
  static constexpr int kMeasureCells = 10;
  // Texts shown when a save fails.
  static constexpr DWORD kSaveFailedText = 25191;
  static constexpr DWORD kSaveFailedCaption = 24000;

  // The page fills the rectangle of the book's screen.
  CourseNotesShell(CaddieBookShell* book, const RECT& rect);
  ~CourseNotesShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;
  int QueryAtPoint(POINT point, int) override { return CGolfShell::QueryAtPoint(point, 0); }

  void SetGameId(int gameId);
  // Shows the HUD again and leaves the book.
  virtual void CloseBook();

  void ShowHole(int hole);
  void NextHole();
  void PreviousHole();
  // The editor's text becomes the shown hole's note.
  void StoreCurrentNote();
  // False, 18 empty notes, without a readable notes file.
  bool LoadNotes();
  // False when the file could not be written; the notes stay modified.
  bool SaveNotes();
  // The notes file of the game's course; false when the course file name
  // gives none (see CourseNotesFile::PathFor).
  bool GetNotesPath(std::string& path) const;

  // The measuring panel: the ground under the world point measured from the
  // ball in turn and to the pin; a point off the course changes nothing.
  void MeasurePoint(const APosition& point);
  void ClearMeasurement();

  // The label text of a tee set (0 to 3), filled with its yardage.
  static int TeeLabelTextId(int teeSet);

  bool IsModified() const { return mModified; }
  int GetShownHole() const { return mShownHole; }
  int GetRoundHole() const { return mRoundHole; }
  const std::string& GetNote(int hole) const { return mNotes[static_cast<std::size_t>(hole - 1)]; }
  CEditTextShell* GetEditor() const { return mEditor; }
  CHighlightBtnShell* GetButton(int command) const;
  NotesOverheadViewShell* GetOverheadView() const { return mOverheadView; }
  // Hole, par, handicap, then the yardages of tee sets 0 to 3.
  AnimatedText* GetHoleText(int line) const;
  // The panel's value cells: ball distance, pin distance, ball height, pin
  // height, lie.
  AnimatedText* GetMeasureValue(int cell) const { return mMeasure[5 + cell]; }
  ShowAnimate* GetPagePicture() const { return mPagePicture; }

 private:
  CPoint Book(int x, int y) const;
  CRect BookRect(int left, int top, int right, int bottom) const;
  AnimatedText* NewText(const char* text, const CRect& rect, int height, unsigned format);
  CHighlightBtnShell* NewButton(int command, int x, int y, int width, int height, WORD normal, WORD selected,
                                bool labelled);
  void SetTextOf(AnimatedText* text, const CString& value);
  void BuildMeasuringPanel();
  void StartFlyOver();
  void WaitForFlyOver();
  CaddieBookShell* Book() const;
  // The page picture and every text, in no particular order.
  std::vector<Animate*> Pictures() const;
  // The editor and the buttons there are.
  std::vector<CAnimatedControlShell*> Controls() const;

  ShowAnimate* mPagePicture;
  CEditTextShell* mEditor;
  AnimatedText* mCourseName;
  AnimatedText* mHoleText;
  AnimatedText* mParText;
  AnimatedText* mHandicapText;
  AnimatedText* mTitle;
  AnimatedText* mYardage[4];
  // Labels 25189, 25188, 25185, 25186, 25187, then the five value cells.
  AnimatedText* mMeasure[kMeasureCells];
  CHighlightBtnShell* mCloseButton;
  CHighlightBtnShell* mSaveButton;
  CHighlightBtnShell* mFlyOverButton;
  CHighlightBtnShell* mPreviousArrow;
  CHighlightBtnShell* mNextArrow;
  int mShownHole;
  int mRoundHole;
  int mGameId;
  bool mModified;
  NotesOverheadViewShell* mOverheadView;
  CPoint mOrigin;
  float mScale;
  CourseNotesFile::Notes mNotes;
  CCameraCommand mCamera;
  std::string mCourseFile;
  // The camera before a fly-over: where it stood, and its angles.
  ObjectType mSavedAttachType;
  ObjectType mSavedTargetType;
  APosition mSavedPosition;  // measured from the attach object
  float mSavedPan;
  float mSavedPitch;
};
