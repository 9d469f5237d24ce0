/*
 * Checks how MB arrives at its answer: from the sink if one is set, else from the next queued
 * answer, else from the default button that the flags name. The tests raise boxes by text id or by
 * literal string, then look at the return value and at the recorded requests. The state sits
 * behind the Language functions and not in the fixture, so Reset runs before and after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Language/Language.h"

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Language::Reset();
    ASSERT_TRUE(Language::LoadTextTableFromText("24000\tThe Game\n24955\tLow memory. Go on?\n", "test").ok());
  }
  void TearDown() override { Language::Reset(); }
};

TEST_F(MessageBoxTest, AnswersFromTheQueueAndRecordsEachBox) {
  Language::PushMessageBoxAnswer(IDNO);
  Language::PushMessageBoxAnswer(IDRETRY);
  // The owner is compared by address only, so an empty struct will do. It is static because
  // SetMBWindow has been given its address, which must stay valid after the test body ends.
  static HWND__ window{};
  SetMBWindow(&window);
  EXPECT_EQ(MB(24955, 24000, MB_YESNO), IDNO);
  EXPECT_EQ(MB("Severe Error.", 24000, MB_RETRYCANCEL), IDRETRY);
  const auto boxes = Language::RaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Low memory. Go on?");
  EXPECT_EQ(boxes[0].caption, "The Game");
  EXPECT_EQ(boxes[0].flags, MB_YESNO);
  EXPECT_EQ(boxes[0].owner, &window);
  EXPECT_EQ(boxes[1].text, "Severe Error.");
  EXPECT_EQ(boxes[1].flags, MB_RETRYCANCEL);
}

TEST_F(MessageBoxTest, WithoutAQueueTheDefaultButtonAnswers) {
  struct Case {
    UINT flags;
    int answer;
  };
  // The default-button bits count from the first button of the set: MB_YESNO with MB_DEFBUTTON2
  // answers IDNO, and MB_YESNOCANCEL with MB_DEFBUTTON3 reaches the third, IDCANCEL.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_ICONQUESTION, IDYES},  // icon bits do not change the set
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // beyond the set: the first button
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {6, IDCANCEL},
      {9 | MB_DEFBUTTON2, IDRETRY},
      {7, IDCANCEL},  // a set without buttons
      {MB_ABORTRETRYIGNORE, IDCANCEL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Language::DefaultMessageBoxAnswer(c.flags), c.answer) << c.flags;
    // Nothing is queued and no sink is set, so MB must agree with the plain lookup above.
    EXPECT_EQ(MB(24955, 24000, c.flags), c.answer) << c.flags;
  }
}

TEST_F(MessageBoxTest, TheSinkTakesEveryBoxOnceSet) {
  Language::PushMessageBoxAnswer(IDNO);
  std::string shown;
  // The lambda holds shown by reference, so the sink must be taken out again before shown goes out
  // of scope.
  Language::SetMessageBoxSink([&](const Language::MessageBoxRequest& box) {
    shown = box.caption + ": " + box.text;
    return IDYES;
  });
  EXPECT_EQ(MB(24955, 24000, MB_YESNO), IDYES);
  EXPECT_EQ(shown, "The Game: Low memory. Go on?");
  Language::SetMessageBoxSink(nullptr);
  EXPECT_EQ(MB(24955, 24000, MB_YESNO), IDNO);  // the queue was left for after the sink
}

TEST_F(MessageBoxTest, AMissingTextShowsItsId) {
  Language::PushMessageBoxAnswer(IDOK);
  // Neither id is in the table that SetUp loads. The box is still raised and recorded, with the id
  // standing in for each text.
  MB(31337, 4242, MB_OK);
  const auto boxes = Language::RaisedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "(text 31337)");
  EXPECT_EQ(boxes[0].caption, "(text 4242)");
}

}  // namespace
