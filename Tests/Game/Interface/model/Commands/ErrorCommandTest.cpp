/*
 * Raises message boxes through the command classes and the text library, then checks what reached
 * the receiving end and which button code came back. While a kernel is booted, its recording sink
 * keeps each box and returns the answer queued before the call. With no booted kernel, boxes fall
 * back to the text library, which has its own answer queue and its own list of raised boxes. That
 * library state is global, so the tests that use it reset it at both ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Language/Language.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/ErrorCommand.h"

namespace {

using Support::RaisedBox;

// One way of raising a box and the record it must leave. A part passed as text leaves its id at 0,
// and a part passed as an id leaves its text empty, so mixed-up overloads show as a mismatch.
struct FormCase {
  const char* name;
  std::function<int(CErrorCommand&)> raise;
  RaisedBox::Form form;
  const char* text;
  DWORD textId;
  const char* caption;
  DWORD captionId;
};

// The ids carry a u suffix so that they pick the numeric overloads rather than the text ones. A
// row added here is picked up by the loop and by the final count without further changes.
const FormCase kForms[] = {
    {"Show texts", [](CErrorCommand& c) { return c.Show("Lost", "Oops", MB_OK); }, RaisedBox::kShow, "Lost", 0, "Oops",
     0},
    {"Show caption id", [](CErrorCommand& c) { return c.Show("Lost", 29004u, MB_OK); }, RaisedBox::kShow, "Lost", 0, "",
     29004},
    {"Show text id", [](CErrorCommand& c) { return c.Show(25296u, "Oops", MB_OK); }, RaisedBox::kShow, "", 25296,
     "Oops", 0},
    {"Show ids", [](CErrorCommand& c) { return c.Show(25296u, 29004u, MB_OK); }, RaisedBox::kShow, "", 25296, "",
     29004},
    {"ShowBig texts", [](CErrorCommand& c) { return c.ShowBig("Lost", "Oops", MB_OK); }, RaisedBox::kShowBig, "Lost", 0,
     "Oops", 0},
    {"ShowBig caption id", [](CErrorCommand& c) { return c.ShowBig("Lost", 29004u, MB_OK); }, RaisedBox::kShowBig,
     "Lost", 0, "", 29004},
    {"ShowBig text id", [](CErrorCommand& c) { return c.ShowBig(25296u, "Oops", MB_OK); }, RaisedBox::kShowBig, "",
     25296, "Oops", 0},
    {"ShowBig ids", [](CErrorCommand& c) { return c.ShowBig(25296u, 29004u, MB_OK); }, RaisedBox::kShowBig, "", 25296,
     "", 29004},
    {"ShowBlocked caption id", [](CErrorCommand& c) { return c.ShowBlocked("Lost", 29004u, MB_OK); },
     RaisedBox::kShowBlocked, "Lost", 0, "", 29004},
    {"ShowBlocked ids", [](CErrorCommand& c) { return c.ShowBlocked(25296u, 29004u, MB_OK); }, RaisedBox::kShowBlocked,
     "", 25296, "", 29004},
    {"ShowBlocked texts", [](CErrorCommand& c) { return c.ShowBlocked("Lost", "Oops", MB_OK); },
     RaisedBox::kShowBlocked, "Lost", 0, "Oops", 0},
};

TEST(ErrorCommandTest, EveryFormReachesTheSinkWithItsArgumentsAndAnswersItsResult) {
  Support::BootedKernel booted;
  int answer = 100;
  for (const FormCase& c : kForms) {
    // The answer must be queued before the box is raised. Counting up from 101 gives each form a
    // different result that is no ordinary button code, so a stale or default answer cannot pass.
    booted.sink.QueueAnswer(++answer);
    CErrorCommand command;
    EXPECT_EQ(c.raise(command), answer) << c.name;
    // The check comes before back(), which must not be called on an empty list.
    ASSERT_FALSE(booted.sink.Boxes().empty());
    const RaisedBox& box = booted.sink.Boxes().back();
    EXPECT_EQ(box.form, c.form) << c.name;
    EXPECT_EQ(box.text, c.text) << c.name;
    EXPECT_EQ(box.textId, c.textId) << c.name;
    EXPECT_EQ(box.caption, c.caption) << c.name;
    EXPECT_EQ(box.captionId, c.captionId) << c.name;
  }
  // One box per row: a form that raised its box twice would pass the checks on the last box but
  // fail here.
  EXPECT_EQ(booted.sink.Boxes().size(), std::size(kForms));
}

TEST(ErrorCommandTest, ABoxBeforeAnySinkGoesToStandardErrorAndAnswersItsDefault) {
  Language::Reset();
  // No kernel at all, then a kernel that is not booted yet.
  for (int step = 0; step < 2; ++step) {
    // Step 0 runs with no kernel, and step 1 with one that was constructed but never given to
    // BootStrap. Both must take the same fallback.
    CGolfKernel* kernel = step == 1 ? new CGolfKernel : nullptr;
    CErrorCommand command;
    testing::internal::CaptureStderr();
    // With nothing queued, the answer is the affirmative button of the box: IDYES for a yes/no
    // box, IDOK for an OK/Cancel box.
    const int yes = command.Show("Overwrite the saved game?", "Save", MB_YESNO);
    const int ok = command.ShowBlocked(25296u, 29004u, MB_OKCANCEL);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(yes, IDYES) << step;
    EXPECT_EQ(ok, IDOK) << step;
    EXPECT_NE(shown.find("Save: Overwrite the saved game?"), std::string::npos) << shown;
    // After the reset the id has no text to show, so the number itself must appear in the output.
    EXPECT_NE(shown.find("25296"), std::string::npos) << shown;
    delete kernel;
  }
  // Such boxes are the text library's: tests can answer and read them.
  Language::PushMessageBoxAnswer(IDNO);
  EXPECT_EQ(CErrorCommand().ShowBig("Replace the course?", "Courses", MB_YESNO), IDNO);
  const auto raised = Language::RaisedMessageBoxes();
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised.back().text, "Replace the course?");
  EXPECT_EQ(raised.back().caption, "Courses");
  Language::Reset();
}

TEST(ErrorCommandTest, TheLibrarysBoxesGoToTheKernelsSinkWhileItIsBooted) {
  Language::Reset();
  {
    // The inner scope ends the kernel's life before the next box is raised, which is what moves
    // the later box back to the library's own queue.
    Support::BootedKernel booted;
    booted.sink.QueueAnswer(IDNO);
    EXPECT_EQ(MB("Low memory. Go on?", 24000u, MB_YESNO), IDNO);
    ASSERT_EQ(booted.sink.Boxes().size(), 1u);
    EXPECT_EQ(booted.sink.Boxes()[0].text, "Low memory. Go on?");
    EXPECT_EQ(booted.sink.Boxes()[0].flags, static_cast<DWORD>(MB_YESNO));
  }
  // The kernel is gone: its sink no longer takes boxes.
  Language::PushMessageBoxAnswer(IDOK);
  EXPECT_EQ(MB("After the kernel", 24000u, MB_YESNO), IDOK);

  // A kernel booted with the screenless base sink answers from the queue, not in a loop.
  CMessageManager screenless;
  // Declared after the sink it is booted with, so it is destroyed first and never outlives that
  // sink.
  CGolfKernel kernel;
  ASSERT_NE(kernel.BootStrap(&screenless), 0);
  // Two answers for two boxes: the first is taken by the library's MB, the second by the command.
  // Both routes must end at the same queue.
  Language::PushMessageBoxAnswer(IDRETRY);
  Language::PushMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(MB("Retry?", 24000u, MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(CErrorCommand().Show("Again?", "Retry", MB_RETRYCANCEL), IDRETRY);
  Language::Reset();
}

TEST(ErrorCommandTest, ReallyQuitAsksYesOrNoAndSaysWhatQuittingCosts) {
  Support::BootedKernel booted;
  // Answers are taken in the order queued, so the first question gets Yes and the second No.
  booted.sink.QueueAnswer(IDYES);
  booted.sink.QueueAnswer(IDNO);
  EXPECT_TRUE(CErrorCommand().ReallyQuit(false, true, false));
  EXPECT_FALSE(CErrorCommand().ReallyQuit(true, false, true));

  ASSERT_EQ(booted.sink.Boxes().size(), 2u);
  const RaisedBox& leave = booted.sink.Boxes()[0];
  const RaisedBox& end = booted.sink.Boxes()[1];
  // MB_TYPEMASK strips icon and default-button flags, leaving only the button set to compare.
  EXPECT_EQ(leave.flags & MB_TYPEMASK, MB_YESNO);
  EXPECT_EQ(leave.caption, "Quit");
  EXPECT_NE(leave.text.find("quit the game"), std::string::npos);
  // The first call passes true only for its second argument, the second call for the other two.
  // The handicap and other-players warnings must therefore be missing from the first text and
  // present in the second.
  EXPECT_EQ(leave.text.find("handicap"), std::string::npos);
  EXPECT_EQ(leave.text.find("other players"), std::string::npos);
  EXPECT_NE(end.text.find("end this round"), std::string::npos);
  EXPECT_NE(end.text.find("handicap"), std::string::npos);
  EXPECT_NE(end.text.find("other players"), std::string::npos);

  // Any answer but Yes keeps the game.
  booted.sink.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(CErrorCommand().ReallyQuit(false, false, false));
}

TEST(ErrorCommandTest, AnAudioMessageIsRaisedTheSameWay) {
  Support::BootedKernel booted;
  CAudioMessage message;
  // No answer is queued here, so IDOK is the recording sink's own reply to an MB_OK box.
  EXPECT_EQ(message.Show("No sound device", "Sound", MB_OK), IDOK);
  ASSERT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(booted.sink.Boxes()[0].text, "No sound device");
}

}  // namespace

TEST(ErrorCommandTest, ReallyDoAsksYesOrNoAndSaveErrorNamesTheFileAsText) {
  Support::BootedKernel booted;
  booted.sink.QueueAnswer(IDYES);
  booted.sink.QueueAnswer(IDNO);
  EXPECT_TRUE(CErrorCommand().ReallyDo(29462, "ERROR"));
  // The same question is asked twice so that only the queued answer can account for the different
  // results.
  EXPECT_FALSE(CErrorCommand().ReallyDo(29462, "ERROR"));
  ASSERT_EQ(booted.sink.Boxes().size(), 2u);
  const RaisedBox& asked = booted.sink.Boxes()[0];
  EXPECT_EQ(asked.textId, 29462u);
  EXPECT_EQ(asked.caption, "ERROR");
  EXPECT_EQ(asked.flags & MB_YESNO, static_cast<DWORD>(MB_YESNO));

  // A name with placeholders is shown as it stands.
  CErrorCommand().SaveError("C:\\Save\\%s%d.tsg");
  // A null name must still raise the box, with an empty pair of quotes where the name would stand.
  CErrorCommand().SaveError(nullptr);
  // Two questions and two save errors share the sink, so the save errors sit at indexes 2 and 3.
  ASSERT_EQ(booted.sink.Boxes().size(), 4u);
  EXPECT_NE(booted.sink.Boxes()[2].text.find("\"C:\\Save\\%s%d.tsg\""), std::string::npos);
  EXPECT_NE(booted.sink.Boxes()[3].text.find("\"\""), std::string::npos);
  EXPECT_EQ(booted.sink.Boxes()[3].caption, "Save Game");
}
