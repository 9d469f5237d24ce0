#pragma once
// A message sink for tests: it records every box the kernel is asked to show
// and answers it from a queue of answers, then with the box's default button
// (Language::DefaultMessageBoxAnswer).
#include <deque>
#include <string>
#include <vector>

#include "model/kernel/GolfKernel.h"
#include "model/kernel/MessageManager.h"

namespace Support {

struct RaisedBox {
  enum Form { kShow, kShowBig, kShowBlocked };
  Form form;
  // A text given by id has its id here and an empty string; a text given as
  // a string has id 0.
  std::string text;
  DWORD textId;
  std::string caption;
  DWORD captionId;
  DWORD flags;
  int answer;
};

class RecordingMessageSink : public CMessageManager {
 public:
  void QueueAnswer(int result) { mAnswers.push_back(result); }
  const std::vector<RaisedBox>& Boxes() const { return mBoxes; }
  // Forgets the boxes raised and the answers not yet given.
  void Clear() {
    mAnswers.clear();
    mBoxes.clear();
  }

  int Show(const char* text, const char* caption, DWORD flags) override;
  int Show(const char* text, DWORD captionId, DWORD flags) override;
  int Show(DWORD textId, const char* caption, DWORD flags) override;
  int Show(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBig(const char* text, const char* caption, DWORD flags) override;
  int ShowBig(const char* text, DWORD captionId, DWORD flags) override;
  int ShowBig(DWORD textId, const char* caption, DWORD flags) override;
  int ShowBig(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBlocked(const char* text, DWORD captionId, DWORD flags) override;
  int ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBlocked(const char* text, const char* caption, DWORD flags) override;

 private:
  int Record(RaisedBox::Form form, std::string text, DWORD textId, std::string caption, DWORD captionId, DWORD flags);

  std::deque<int> mAnswers;
  std::vector<RaisedBox> mBoxes;
};

// The one kernel, booted with a recording sink; the sink outlives the kernel.
struct BootedKernel {
  BootedKernel() { kernel.BootStrap(&sink); }
  RecordingMessageSink sink;
  CGolfKernel kernel;
};

}  // namespace Support
