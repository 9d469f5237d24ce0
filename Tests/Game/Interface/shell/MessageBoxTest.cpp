#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Animator/TextLayout.h"
#include "Image/Image.h"
#include "ScreenFixture.h"
#include "Support/BoxAnswers.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "scene/frames/AnimatedText.h"
#include "shell/MessageBox.h"

namespace ScreenTests {
namespace {

using ::testing::ElementsAre;

// The kernel shows its boxes through the game's own sink; a probe child of
// the root runs on every tick the box's loop gives the tree, moving the clock
// on by 100 ms and acting at the ticks the test names.
class MessageBoxTest : public ScreenTest {
 protected:
  MessageBoxTest() {
    booted.kernel.BootStrap(&messageShell);
    Language::LoadTextTableFromText("29001\tCancel\n29004\tOK\n29007\tYes\n29008\tNo\n29013\tRetry\n", "boxes");
    probe = new ShellTests::ProbeShell(probeLog, "game", 200);
    probe->onProcess = [this] {
      ++ticks;
      clock->Advance(100);
      if (onTick) onTick(ticks);
    };
    root.AddChild(probe);
  }
  ~MessageBoxTest() override {
    root.RemoveAllChildren();
    booted.kernel.BootStrap(&booted.sink);
  }

  // A standard box's left edge, centred on an 800x600 root.
  static constexpr int kBoxLeft = (800 - CMessageBox::kWidth) / 2;
  // The centre of a standard box's button at the place (0 left, 1 middle, 2 right), on an 800x600 root.
  static POINT ButtonCentre(int place) { return POINT{kBoxLeft + 152 + 93 * place + 45, 175 + 223 + 10}; }

  CMessageShell messageShell;
  ShellTests::Log probeLog;
  ShellTests::ProbeShell* probe = nullptr;
  int ticks = 0;
  std::function<void(int)> onTick;
};

TEST_F(MessageBoxTest, EachButtonSetHasItsButtonsResultsAndHotKeys) {
  struct Button {
    int result;
    const char* caption;
    int hotKey;
  };
  constexpr Button none{0, nullptr, 0};
  constexpr Button ok{IDOK, "OK", VK_RETURN};
  constexpr Button cancel{IDCANCEL, "Cancel", VK_ESCAPE};
  struct Case {
    DWORD flags;
    Button buttons[3];
    int escape;
  };
  const Case cases[] = {
      {0, {none, none, ok}, IDOK},
      {1, {none, ok, cancel}, IDCANCEL},
      {2, {none, none, ok}, IDOK},
      {3, {{IDYES, "Yes", VK_RETURN}, {IDNO, "No", 0}, cancel}, IDCANCEL},
      {4, {none, {IDYES, "Yes", VK_RETURN}, {IDNO, "No", VK_ESCAPE}}, IDNO},
      {0x24, {none, {IDYES, "Yes", VK_RETURN}, {IDNO, "No", VK_ESCAPE}}, IDNO},
      {5, {none, {IDRETRY, "Retry", VK_RETURN}, cancel}, IDCANCEL},
      {6, {none, none, cancel}, IDCANCEL},
      {7, {none, none, ok}, IDOK},
      {8, {none, none, ok}, IDOK},
      {9, {{IDYES, "Yes", VK_RETURN}, {IDRETRY, "Retry", 0}, cancel}, IDCANCEL},
      {10, {none, none, ok}, IDOK},
      {15, {none, none, ok}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    CMessageBox box(CMessageBox::kWidth, CMessageBox::kHeight);
    box.Build("Body", "Caption", c.flags);
    EXPECT_EQ(CMessageBox::EscapeResult(c.flags), c.escape);
    for (int i = 0; i < 3; ++i) {
      CHighlightBtnShell* button = box.GetButton(i);
      if (c.buttons[i].result == 0) {
        EXPECT_EQ(button, nullptr) << "place " << i;
        continue;
      }
      ASSERT_NE(button, nullptr) << "place " << i;
      EXPECT_EQ(button->GetId(), c.buttons[i].result);
      EXPECT_STREQ(button->GetLabel()->Text().GetString(), c.buttons[i].caption);
      EXPECT_EQ(button->GetHotKey(), c.buttons[i].hotKey);
      EXPECT_EQ(CRect(*button->GetRect()), CRect(kBoxLeft + 152 + 93 * i, 398, kBoxLeft + 243 + 93 * i, 419));
    }
  }
}

TEST_F(MessageBoxTest, APressCountsOnlyAfterHalfASecondAndTheGameKeepsRunning) {
  onTick = [this](int tick) {
    const POINT ok = ButtonCentre(2);
    if (tick == 3 || tick == 6) Mouse(WM_LBUTTONDOWN, ok.x, ok.y);  // at 300 ms, then at 600 ms
  };
  EXPECT_EQ(CErrorCommand().Show("Saved.", "Done", MB_OK), IDOK);
  EXPECT_EQ(ticks, 6);
  EXPECT_THAT(root.heard, ElementsAre(Heard{GM_MODALOPENED, 0}, Heard{GM_MODALCLOSED, 0}));
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_EQ(root.GetChildCount(), 2);  // the box is gone from the tree
}

TEST_F(MessageBoxTest, HotKeysAnswerAndResultsThreeAndFiveAreNeverTaken) {
  onTick = [this](int tick) {
    if (tick == 6) {
      Key(WM_KEYDOWN, VK_RETURN);
      Key(WM_KEYUP, VK_RETURN);
    }
  };
  EXPECT_EQ(CErrorCommand().Show(29007, 29008, MB_YESNO), IDYES);

  ticks = 0;
  onTick = [this](int tick) {
    if (tick == 6) {
      CMessageBox::GetCurrent()->ExecuteCommand(3);
      CMessageBox::GetCurrent()->ExecuteCommand(5);
    }
    if (tick == 7) {
      Key(WM_KEYDOWN, VK_ESCAPE);
      Key(WM_KEYUP, VK_ESCAPE);
    }
  };
  EXPECT_EQ(messageShell.ShowBig("A longer story.", 29008, MB_YESNO), IDNO);
  EXPECT_EQ(ticks, 7);
}

// The big box is centred on the root whatever its size (the front end's 800x600, a round's
// 1024x768), its buttons lower, and its caption and body keep the body's left margin on their right:
// the right-aligned caption ends and a long body wraps short of the box's edge, not on its frame.
TEST_F(MessageBoxTest, TheBigBoxPlacesItsButtonsLowerAndKeepsItsTextsOffItsRightEdge) {
  std::string longBody;
  for (int i = 0; i < 12; ++i) longBody += "Every word of this long story wraps within the box's margins. ";
  for (const SIZE rootSize : {SIZE{800, 600}, SIZE{1024, 768}}) {
    SCOPED_TRACE(rootSize.cx);
    root.SetRect(RECT{0, 0, 0, 0}, rootSize);
    BigMessageBox box;
    box.Build(longBody.c_str(), "Caption", MB_YESNOCANCEL);
    const POINT origin = box.GetDrawOrigin();
    EXPECT_EQ(origin.x, (rootSize.cx - BigMessageBox::kWidth) / 2);
    EXPECT_EQ(origin.y, (rootSize.cy - BigMessageBox::kHeight) / 2);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(box.GetButton(i)->GetRect()->left, origin.x + 299 + 93 * i);
      EXPECT_EQ(box.GetButton(i)->GetRect()->top, origin.y + 326);
    }
    const int innerRight = origin.x + BigMessageBox::kWidth - 15;
    EXPECT_EQ(box.GetBody()->GetTextInfo()->GetRect(), CRect(origin.x + 15, origin.y + 55, innerRight, origin.y + 314));
    EXPECT_EQ(box.GetCaption()->GetTextInfo()->GetRect().right, innerRight);
    // Every line as it is drawn fits between the margins.
    const std::vector<TextInfo::Line> lines = box.GetBody()->GetTextInfo()->LayoutLines();
    EXPECT_GT(lines.size(), 5u);
    for (const TextInfo::Line& line : lines) {
      EXPECT_LE(line.rect.right, innerRight) << line.text;
      EXPECT_LE(Anim::LineWidth(Anim::FontDesc{10}, line.text, {}), innerRight - (origin.x + 15)) << line.text;
    }
  }
}

// Each box is as big as its frame picture and every button of every button set stands inside it,
// at the front end's and a round's sizes, clear of the frame's two outer lines (its gold line and
// bevel): a button past them hangs over the screen behind or hides the frame's edge.
TEST_F(MessageBoxTest, EveryButtonStandsInsideItsBoxsFramePicture) {
  constexpr int kFrameLines = 2;
  ASSERT_TRUE(Image::LoadBitmapTable(QUILLON_SOURCE_DIR "/Data/Data/Image/Bitmaps.txt").ok());
  for (const SIZE rootSize : {SIZE{800, 600}, SIZE{1024, 768}}) {
    root.SetRect(RECT{0, 0, 0, 0}, rootSize);
    for (const bool big : {false, true}) {
      for (DWORD flags = 0; flags < 16; ++flags) {
        SCOPED_TRACE(::testing::Message() << rootSize.cx << (big ? " big" : " standard") << " box, flags " << flags);
        std::unique_ptr<CMessageBox> box =
            big ? std::make_unique<BigMessageBox>()
                : std::make_unique<CMessageBox>(CMessageBox::kWidth, CMessageBox::kHeight);
        box->Build("Body", "Caption", flags);
        Image::BitmapInfo frame;
        ASSERT_TRUE(Image::FindBitmap(static_cast<UINT>(box->GetBackgroundId()), frame));
        EXPECT_EQ(CRect(*box->GetRect()).Size(), CSize(frame.width, frame.height));
        const POINT o = box->GetDrawOrigin();
        const CRect framed(o.x + kFrameLines, o.y + kFrameLines, o.x + frame.width - kFrameLines,
                           o.y + frame.height - kFrameLines);
        for (int i = 0; i < 3; ++i) {
          if (!box->GetButton(i)) continue;
          const CRect button(*box->GetButton(i)->GetRect());
          CRect inside;
          inside.IntersectRect(&button, &framed);
          EXPECT_EQ(inside, button) << "place " << i << " (" << button.left << ", " << button.top << ")-("
                                    << button.right << ", " << button.bottom << ") outside (" << framed.left << ", "
                                    << framed.top << ")-(" << framed.right << ", " << framed.bottom << ")";
        }
      }
    }
  }
  Image::Reset();
}

TEST_F(MessageBoxTest, ABlockingBoxTicksNoShellAndAnswersAScriptedClick) {
  const POINT ok = ButtonCentre(2);
  ASSERT_FALSE(
      Platform::QueueInputScript("at 600 mouse click left " + std::to_string(ok.x) + " " + std::to_string(ok.y)));
  EXPECT_EQ(CErrorCommand().ShowBlocked("Wait for it.", 29004, MB_OK), IDOK);
  EXPECT_EQ(ticks, 0);
}

TEST_F(MessageBoxTest, AScriptedClickAnswersABoxRaisedOverAScreen) {
  const POINT no = ButtonCentre(2);
  ASSERT_FALSE(
      Platform::QueueInputScript("at 700 mouse click left " + std::to_string(no.x) + " " + std::to_string(no.y)));
  EXPECT_FALSE(CErrorCommand().ReallyQuit(false, true, false));
  EXPECT_GE(ticks, 7);
  EXPECT_EQ(screen->GetParent(), &root);  // the screen behind stays
}

TEST_F(MessageBoxTest, ThePlayerAtTheBoxesClicksEachQueuedAnswerAndFailsLoudlyWithoutOne) {
  Support::BoxAnswers answers(10);
  answers.Queue(IDNO);
  answers.Queue(IDOK);
  EXPECT_EQ(CErrorCommand().Show("Quit?", "Quit", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(CErrorCommand().Show("Saved.", "Done", MB_OK), IDOK);
  // No answer left, or none the box offers: the test fails and Escape closes the box.
  int answer = 0;
  EXPECT_NONFATAL_FAILURE(answer = CErrorCommand().Show("Again?", "Box", MB_OKCANCEL), "no answer left");
  EXPECT_EQ(answer, IDCANCEL);
  answers.Queue(IDRETRY);
  EXPECT_NONFATAL_FAILURE(answer = CErrorCommand().Show("Stop?", "Box", MB_YESNO), "has no button 4");
  EXPECT_EQ(answer, IDNO);
  EXPECT_EQ(answers.Seen(), (std::vector<std::string>{"Quit?", "Saved.", "Again?", "Stop?"}));
}

TEST_F(MessageBoxTest, AQuitWhileABoxIsUpAnswersEscapeAndReachesTheMainLoop) {
  onTick = [](int tick) {
    if (tick == 2) PostQuitMessage(4);
  };
  EXPECT_EQ(CErrorCommand().Show("Quit?", "Quit", MB_YESNO), IDNO);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 4u);
}

// A box whose question went away (the asker left) is closed by its number, answering Escape;
// another number, or a box no longer up, closes nothing.
TEST_F(MessageBoxTest, ABoxDismissedByItsNumberClosesWithItsEscapeResult) {
  const unsigned number = CMessageBox::GetShownCount() + 1;
  onTick = [&](int tick) {
    if (tick == 2) EXPECT_FALSE(CMessageBox::Dismiss(number + 1));
    if (tick == 3) EXPECT_TRUE(CMessageBox::Dismiss(number));
  };
  EXPECT_EQ(CErrorCommand().Show("Let this player join?", "Join", MB_YESNO), IDNO);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(GetTopModalShell(), nullptr);
  EXPECT_FALSE(CMessageBox::Dismiss(number)) << "no longer up";
}

TEST_F(MessageBoxTest, TheRootEndingWhileABoxIsUpDetachesTheBoxWithoutDeletingIt) {
  onTick = [this](int tick) {
    if (tick == 2) root.RemoveAllChildren();
  };
  EXPECT_EQ(CErrorCommand().Show("Still here?", "Box", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(root.GetChildCount(), 0);
  EXPECT_EQ(GetTopModalShell(), nullptr);
}

TEST_F(MessageBoxTest, WithoutARootShellTheBoxGoesTheBaseSinksWay) {
  root.RemoveAllChildren();
  SetRootShell(nullptr);
  Language::PushMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(messageShell.Show("No screen", "Box", MB_RETRYCANCEL), IDRETRY);
  SetRootShell(&root);
}

}  // namespace
}  // namespace ScreenTests
