#pragma once
// The lessons shop: a career golfer buys the lesson of a special shot and
// plays it as a one-golfer lesson game on the lesson's course.
#include <array>

#include "Mfc/CRect.h"
#include "shell/FwdBkScreen.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CIconListBoxShell;

class LessonsShell : public CFwdBkScreen {
 public:
  static constexpr int kLessonCount = 18;
  // The list's command (a click on a line) and the lesson details' refresh.
  static constexpr int kListCommand = 1187;
  static constexpr int kShowDetailsCommand = 31486;
  // Icons: the lesson is not yet within reach; the golfer has learned it.
  static constexpr int kLockedIcon = 1472;
  static constexpr int kLearnedIcon = 1473;
  // The guide's free lessons, by swing control method.
  static constexpr int kGuideTempoLesson = 1;
  static constexpr int kGuideOtherLesson = 11;

  explicit LessonsShell(CShell* parent);
  ~LessonsShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;

  void RefreshLessonList();
  void FillLessonList();
  void ShowLessonDetails(int line);
  void ShowLearnedMark(bool learned);
  void OnLessonSelected();
  bool CanStartLesson();
  // Green speed, rough and a calm, clear morning, from the seeded random source.
  void SetLessonConditions();

  // The price and description text of a lesson (0 and the fallback text for
  // one the shop does not sell).
  static int LessonPrice(int lesson);
  static int LessonDescription(int lesson);

  CareerPlayer* GetGolfer() const { return player; }
  CIconListBoxShell* GetLessonList() const { return lessonList; }
  int GetLessonOfLine(int line) const { return lessonOfLine[static_cast<std::size_t>(line)]; }
  int GetPrice() const { return price; }
  bool IsAlreadyLearned() const { return alreadyLearned; }
  AnimatedText* GetPurseText() const { return purseText; }
  AnimatedText* GetPriceText() const { return priceText; }
  AnimatedText* GetDescriptionText() const { return descriptionText; }
  Animate* GetLearnedMark() const { return learnedMark; }

 private:
  // A white text over the pictures.
  AnimatedText* NewText(const char* text, const CRect& rect, int size, unsigned format);
  // The lesson a Next would start.
  int SelectedLesson() const;
  // The lesson game's course into the settings; false (with the message
  // given) when it is not installed.
  bool SetLessonCourse();

  CareerPlayer* player;
  AnimatedText* headingText;
  AnimatedText* purseText;
  AnimatedText* priceText;
  AnimatedText* descriptionText;
  Animate* learnedMark;
  Animate* leftPicture;
  Animate* rightPicture;
  CIconListBoxShell* lessonList;
  std::array<int, kLessonCount> lessonOfLine;
  int price;
  bool alreadyLearned;
};
