/*
 * Turns each message box call into an entry in memory and an immediate return value. The overloads
 * differ in form and in whether text and caption come as strings or as ids; each fills the half it
 * was not given with "" or 0 and hands over to Record. Queued answers are shared by all forms and
 * used up in call order, so a test queues them before the boxes are raised.
 */
#include "Support/RecordingMessageSink.h"

#include "Language/Language.h"

namespace Support {

namespace {

// Building a std::string from a null pointer is undefined, so null is recorded as "", the same as
// an empty text.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

int RecordingMessageSink::Record(RaisedBox::Form form, std::string text, DWORD textId, std::string caption,
                                 DWORD captionId, DWORD flags) {
  int answer = Language::DefaultMessageBoxAnswer(flags);
  // A queued answer is not checked against the buttons in flags. With 6 and 7 queued, three boxes
  // get 6, 7 and then the default for the third one's flags.
  if (!mAnswers.empty()) {
    answer = mAnswers.front();
    mAnswers.pop_front();
  }
  // May reallocate, so a reference to an earlier element of Boxes() does not survive another box.
  mBoxes.push_back(RaisedBox{form, std::move(text), textId, std::move(caption), captionId, flags, answer});
  return answer;
}

int RecordingMessageSink::Show(const char* text, const char* caption, DWORD flags) {
  return Record(RaisedBox::kShow, Text(text), 0, Text(caption), 0, flags);
}
int RecordingMessageSink::Show(const char* text, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShow, Text(text), 0, "", captionId, flags);
}
// The id is kept as given, not looked up, so a test compares ids rather than wording.
int RecordingMessageSink::Show(DWORD textId, const char* caption, DWORD flags) {
  return Record(RaisedBox::kShow, "", textId, Text(caption), 0, flags);
}
int RecordingMessageSink::Show(DWORD textId, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShow, "", textId, "", captionId, flags);
}
int RecordingMessageSink::ShowBig(const char* text, const char* caption, DWORD flags) {
  return Record(RaisedBox::kShowBig, Text(text), 0, Text(caption), 0, flags);
}
int RecordingMessageSink::ShowBig(const char* text, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShowBig, Text(text), 0, "", captionId, flags);
}
int RecordingMessageSink::ShowBig(DWORD textId, const char* caption, DWORD flags) {
  return Record(RaisedBox::kShowBig, "", textId, Text(caption), 0, flags);
}
int RecordingMessageSink::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShowBig, "", textId, "", captionId, flags);
}
// Returns at once like the other forms; only the recorded form tells them apart.
int RecordingMessageSink::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShowBlocked, Text(text), 0, "", captionId, flags);
}
int RecordingMessageSink::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
  return Record(RaisedBox::kShowBlocked, "", textId, "", captionId, flags);
}
int RecordingMessageSink::ShowBlocked(const char* text, const char* caption, DWORD flags) {
  return Record(RaisedBox::kShowBlocked, Text(text), 0, Text(caption), 0, flags);
}

}  // namespace Support
