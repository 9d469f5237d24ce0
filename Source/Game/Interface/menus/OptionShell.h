#pragma once
// The options screen with its video, graphics detail, game and sound pages,
// in its front-end variant (a menu screen) or its in-round variant (a modal
// dialog over the hidden HUD). The pages change this machine's settings in
// place; OK applies and saves them, Cancel takes them back.
#include <memory>

#include "Mfc/CRect.h"
#include "scene/frames/ButtonInfo.h"
#include "shell/FwdBkScreen.h"

class CMachineSettings;
class CRadioButtonShell;
class CRenderSettings;
class CourseOptions;
class GameOptions;
class PropertyTab;
class SoundOptions;
class VideoOptions;

enum OptionPage : int {
  OPTIONPAGE_VIDEO = 0,
  OPTIONPAGE_GRAPHICS = 1,
  OPTIONPAGE_GAME = 2,
  OPTIONPAGE_SOUND = 4,
};

class OptionShell : public CFwdBkScreen {
 public:
  static constexpr int kVideoCommand = 29540;
  static constexpr int kGraphicsCommand = 29500;
  static constexpr int kGameCommand = 29511;
  static constexpr int kSoundCommand = 29530;
  static constexpr int kDefaultsCommand = 2108;
  static constexpr int kRoundOkCommand = 29495;
  static constexpr int kRoundCancelCommand = 29496;

  explicit OptionShell(bool frontEnd);
  ~OptionShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  int QueryAtPoint(POINT, int) override { return 0; }
  // Applies and saves, then closes forward.
  bool OnNext() override;
  // Applies and saves; stays open.
  bool OnBack() override;
  // Takes the changes back and closes (no exit code of its own).
  bool OnCancel() override;
  CHighlightBtnShell* CreateNextButton(int) override;
  CHighlightBtnShell* CreateBackButton(int) override;
  void AnimateStrips() override;

  void SwitchPage(int index);

  // The video page of the open options screen, null when none is open.
  static VideoOptions* OpenVideoPage() { return sVideoPage; }

  bool IsFrontEndVariant() const { return mFrontEnd; }
  int GetCurrentPageIndex() const { return mCurrentPageIndex; }
  PropertyTab* GetCurrentPage() const { return mCurrentPage; }
  VideoOptions* GetVideoPage() const { return mVideoPage; }
  CourseOptions* GetGraphicsPage() const { return mGraphicsPage; }
  GameOptions* GetGamePage() const { return mGamePage; }
  SoundOptions* GetSoundPage() const { return mSoundPage; }
  CRadioButtonShell* GetRadio(int index) const;
  CHighlightBtnShell* GetDefaultsButton() const { return mDefaultsButton; }

 private:
  void BuildPages();
  CRadioButtonShell* NewRadio(int command, int x, int y, ButtonState state, int helpTextId);
  CHighlightBtnShell* NewButton(int command, int normal, int highlight, const CRect& rect);
  PropertyTab* PageOf(int index) const;
  void ApplyAndSave();
  static void ShowRunningHud();

  float mScale;
  CMachineSettings* mMachineSettings;
  CRenderSettings* mRenderSettings;
  // The render settings as they were when the screen opened: Cancel puts
  // them back whole, whatever page changed them.
  std::unique_ptr<CRenderSettings> mRenderAtOpen;
  Animate* mFramePicture;
  CRadioButtonShell* mVideoRadio;
  CRadioButtonShell* mGraphicsRadio;
  CRadioButtonShell* mGameRadio;
  CRadioButtonShell* mSoundRadio;
  VideoOptions* mVideoPage;
  CourseOptions* mGraphicsPage;
  GameOptions* mGamePage;
  SoundOptions* mSoundPage;
  PropertyTab* mCurrentPage;
  int mCurrentPageIndex;
  CHighlightBtnShell* mDefaultsButton;
  CButtonShell* mRadioGroup;
  bool mFrontEnd;

  static VideoOptions* sVideoPage;
};
