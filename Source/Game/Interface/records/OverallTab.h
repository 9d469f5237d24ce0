#pragma once
// The record book's overall statistics page of the career golfer.
#include <string>

#include "shell/TabShell.h"

// Least form: an empty page that keeps the golfer's name; lacks the
// statistics it shows.
class OverallTab : public TabShell {
 public:
  OverallTab(CAnimatedDisplayShell* owner, const RECT& rect, const char* name)
      : TabShell(owner, rect), mName(name ? name : "") {}

  const std::string& GetGolferName() const { return mName; }

 private:
  std::string mName;
};
