#pragma once
// The career golfer's LarchProof courses: the list with a picture of the
// selected one, making (CreateLPCourseShell) and deleting courses, the
// introduction movie again, and Next to shape and play the course in the
// course viewer. Back and Escape lead to the main menu.
#include <vector>

#include "Win32/WinTypes.h"
#include "model/device/CachableTexture.h"
#include "shell/FwdBkScreen.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CHighlightBtnShell;
class CListBoxShell;
class CourseInfoC;
class PassedSurfaceFrame;
class ShowAnimate;

class LarchProofShell : public CFwdBkScreen {
 public:
  static constexpr int kRefillCommand = 101;
  static constexpr int kMovieCommand = 32203;
  static constexpr int kListCommand = 32210;
  static constexpr int kCreateCommand = 32211;
  static constexpr int kDeleteCommand = 32212;
  static constexpr DWORD kCaption = 24000;
  static constexpr DWORD kScreenCaption = 32210;
  static constexpr DWORD kDeleteQuestion = 32217;
  static constexpr DWORD kNothingSelectedText = 32218;
  static constexpr DWORD kIntroCaption = 32206;
  static constexpr DWORD kIntroText = 32207;
  static constexpr DWORD kNoCareerGolferText = 31541;
  static constexpr DWORD kWaitText = 32170;
  // Shown for a course without a picture of its own, from the install folder.
  static constexpr const char* kFallbackPicture = "data\\images\\intro\\brandLogo.dds";

  explicit LarchProofShell(CShell* parent);
  ~LarchProofShell() override;

  void Start() override;
  bool Process() override;
  // GM_REFRESHDISPLAYS refills the list; every message is answered false.
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Opens the selected course in the course viewer.
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;
  CHighlightBtnShell* CreateBackButton(int) override;

  void FillCourseList();
  void ShowSelectedPreview();
  void LoadPreview(const char* path);
  void DeleteSelectedCourse();

  CListBoxShell* GetCourseList() const { return courseList; }
  CHighlightBtnShell* GetDeleteButton() const { return deleteButton; }
  CHighlightBtnShell* GetCreateButton() const { return createButton; }
  ShowAnimate* GetPreviewPicture() const { return previewPicture; }
  // The file the preview last showed.
  const std::string& GetPreviewFile() const { return previewFile; }
  CareerPlayer* GetGolfer() const { return golfer; }

 private:
  // The course of the selected line (SelectedCatalogueCourse).
  CourseInfoC* SelectedCourse();

  Animate* headingBackdrop;
  Animate* listBackdrop;
  AnimatedText* headingText;
  CListBoxShell* courseList;
  CachableTextureC previewTexture;
  ShowAnimate* previewPicture;
  PassedSurfaceFrame* previewFrame;
  CHighlightBtnShell* deleteButton;
  CHighlightBtnShell* createButton;
  CHighlightBtnShell* movieButton;
  CareerPlayer* golfer;
  // The GUID of each line's course, by line.
  std::vector<GUID> lineGuids;
  std::string previewFile;
};
