#pragma once
// The course and conditions screen, the last setup screen before a round: the
// course of the installed catalogue with its picture, logo, description and
// music, and the seven conditions. Accept writes them into the game's
// settings, saves the defaults and tells the root the course settings are done.
#include <array>

#include "model/device/CachableTexture.h"
#include "model/settings/GameSettings.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CHighlightBtnShell;
class ComboBoxShell;
class CourseInfoC;
class CCourseManager;
class ShowAnimate;

class CourseSettingsShell : public CFwdBkScreen {
 public:
  // Commands and the extra row of a composite course, standing for its own setting.
  static constexpr int kDescriptionCommand = 29723;
  static constexpr int kCourseCommand = 29731;
  static constexpr int COURSE_OWN_CONDITION = 29732;
  static constexpr const char* kFallbackPicture = "data\\images\\intro\\brandLogo.dds";

  // The combos, in the order of their command ids on screen.
  enum Combo : int { kGreen, kRough, kWind, kTimeOfDay, kCourse, kTee, kWeather, kPins, kComboCount };

  explicit CourseSettingsShell(CShell* parent);
  ~CourseSettingsShell() override;

  void Start() override;
  bool Process() override;
  // Writes the course and conditions and goes on; false, staying, without a
  // playable course.
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;

  void SelectCourse(CourseInfoC* course);
  void ShowCourseDescription();

  CourseInfoC* GetCurrentCourse() const { return mCurrentCourse; }
  ComboBoxShell* GetCombo(Combo combo) const { return mCombos[combo]; }
  ShowAnimate* GetPictureAnimation() const { return mPictureAnim; }
  ShowAnimate* GetLogoAnimation() const { return mLogoAnim; }
  CHighlightBtnShell* GetDescriptionButton() const { return mDescriptionButton; }
  bool IsMenuMusicPlaying() const { return mMenuMusic; }

 private:
  void BuildConditionCombos();
  void BuildLabels();
  // One fill serves the seven condition combos: the table of the combo gives its rows.
  void FillConditionCombo(Combo combo, bool composite);
  void FillGreenCombo(bool composite) { FillConditionCombo(kGreen, composite); }
  void FillWindCombo(bool composite) { FillConditionCombo(kWind, composite); }
  void FillRoughCombo(bool composite) { FillConditionCombo(kRough, composite); }
  void FillTimeOfDayCombo(bool composite) { FillConditionCombo(kTimeOfDay, composite); }
  void FillWeatherCombo(bool composite) { FillConditionCombo(kWeather, composite); }
  void FillTeeCombo(bool composite);
  void FillPinCombo(bool composite);
  void FillCourseList();
  bool MayPlayComposite(const CourseInfoC& course) const;
  void ApplyStockCourseConditions(const GUID& guid);
  void PlayCourseMusic();
  void ShowCoursePicture(const char* path);
  void ShowCourseLogo(const char* path, int y);
  // Selects the row carrying the value; none when no row does.
  void SelectItemData(Combo combo, int value);
  // Takes an animation off the animator and deletes it with its frame.
  void DropAnimation(ShowAnimate*& animation);
  CCourseManager* Catalogue() const;

  CourseInfoC* mCurrentCourse;
  CachableTextureC mPicture;
  CachableTextureC mLogo;
  CGameSettings* mSettings;
  ShowAnimate* mPictureAnim;
  ShowAnimate* mLogoAnim;
  Animate* mPanels[2];
  CHighlightBtnShell* mDescriptionButton;
  bool mDescriptionAdded;
  std::array<AnimatedText*, 8> mLabels;
  std::array<ComboBoxShell*, kComboCount> mCombos;
  bool mCourseMusic;
  bool mMenuMusic;
};
