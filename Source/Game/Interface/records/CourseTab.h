#pragma once
// The record book's course statistics page: the installed courses on the
// left (a composite course only when the career golfer unlocked or made it)
// and, on the right, thirteen rows of the chosen course's statistics file.
// Each course line's item data is the course's index among every installed
// course.
#include "Mfc/CList.h"
#include "model/course/Course.h"
#include "model/players/Stats.h"
#include "shell/TabShell.h"

class AnimatedText;
class CListBoxShell;
class CourseInfoC;
class ShowAnimate;

class CourseTab : public TabShell {
 public:
  static constexpr int kCourseListCommand = 26531;
  static constexpr int kRows = 13;
  // The label text of each statistics row, top to bottom.
  static const int kRowLabels[kRows];

  CourseTab(CAnimatedDisplayShell* owner, const RECT& rect);
  // Takes its lists back from the book and deletes them, shown or not.
  ~CourseTab() override;

  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // The course list, built once.
  void FillCourseList();
  // The course's statistics file, or the cleared record when there is no
  // course of that index or its file does not read.
  void LoadCourseStats(int courseIndex);
  void ShowCourseStats(int courseIndex);

  CListBoxShell* GetCourseList() const { return mCourseList; }
  CListBoxShell* GetLabelList() const { return mLabelList; }
  CListBoxShell* GetValueList() const { return mValueList; }
  AnimatedText* GetHeader(int list) const { return mHeaders[list]; }
  ShowAnimate* GetBackground(int side) const { return mBackgrounds[side]; }
  const CourseStats& GetStats() const { return mStats; }

 private:
  AnimatedText* mHeaders[3];
  CListBoxShell* mCourseList;
  CListBoxShell* mLabelList;
  CListBoxShell* mValueList;
  ShowAnimate* mBackgrounds[2];
  CTypedPtrList<CPtrList, CourseInfoC*>* mCourses;
  CourseStatsData mData;
  CourseStats mStats;
};
