#pragma once
// The pop-up that introduces an event of the skills competition.
#include <utility>

#include "Mfc/CString.h"
#include "shell/LeastFormScreen.h"

// Least form: an empty screen that keeps its texts and stays open until
// closed; lacks showing the texts and closing after 5000 ms.
class CSkillsDetailShell : public LeastFormScreen {
 public:
  CSkillsDetailShell(CString title, CString text)
      : LeastFormScreen(nullptr), mTitle(std::move(title)), mText(std::move(text)) {}

  const CString& GetTitle() const { return mTitle; }
  const CString& GetText() const { return mText; }

 private:
  CString mTitle;
  CString mText;
};
