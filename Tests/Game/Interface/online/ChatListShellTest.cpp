// The lobby's chat list: its 300-line limit with the highlight flags kept
// with their lines, a view that follows new lines only from the bottom, the
// drawing of highlighted lines and the text of a selected line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/ControlFixture.h"
#include "controls/ScrollBarShell.h"
#include "online/ChatListShell.h"

namespace ControlTests {
namespace {

constexpr DWORD kWhite = 0xFFFFFF;
// The lobby's chat list: 130 pixels high, nine lines.
const CRect kChatRect(20, 332, 778, 462);

ChatTextInfo* NewChatInfo(unsigned format = 0x8000, const CRect& rect = kChatRect) {
  auto* info = new ChatTextInfo("ignored", rect, 10, format, kWhite, CLR_NONE);
  info->SetTextColorOn(kWhite, CLR_NONE);
  return info;
}

std::string Line(int i) { return "line " + std::to_string(i); }

// The drawn runs of one draw of the description.
std::vector<DrawRecord> Draw(TextInfo& info) {
  EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
  info.DrawTextA();
  gpRenderer->EndScene();
  std::vector<DrawRecord> texts;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
    if (draw.kind == DrawKind::Text) texts.push_back(draw);
  return texts;
}

// A record holds the colour as 0xRRGGBB; COLORREF 255 is red.
constexpr D3DCOLOR kRed = 0xFF0000;

class ChatListTest : public ControlTest {
 protected:
  CChatListShell* AddChatList() {
    auto* list = new CChatListShell(screen, NewChatInfo(), 2746);
    screen->AddControl(list);
    return list;
  }
  static std::vector<bool> Flags(const ChatTextInfo& info) {
    std::vector<bool> flags;
    for (int i = 0; i < info.GetLineCount(); ++i) flags.push_back(info.IsLineHighlighted(i));
    return flags;
  }
};

}  // namespace

TEST_F(ChatListTest, TheListShowsNineLinesAndStartsEmptyWhateverItsText) {
  CChatListShell* list = AddChatList();
  ChatTextInfo* info = list->GetChatInfo();
  EXPECT_EQ(info->VisibleRows(), CChatListShell::kVisibleLines);
  EXPECT_EQ(info->GetLineCount(), 0);
  EXPECT_TRUE(info->Text().IsEmpty());
}

TEST_F(ChatListTest, TheThreeHundredAndFirstLineDropsTheFirstWithItsFlag) {
  CChatListShell* list = AddChatList();
  ChatTextInfo* info = list->GetChatInfo();
  // Every third line highlighted, the first among them.
  std::vector<bool> expected;
  for (int i = 0; i < CChatListShell::kMaxLines; ++i) list->AddLine(Line(i).c_str(), i % 3 == 0);
  EXPECT_EQ(info->GetLineCount(), 300);
  list->AddLine(Line(300).c_str(), false);
  ASSERT_EQ(info->GetLineCount(), 300);
  EXPECT_STREQ(info->GetLine(0).GetString(), "line 1");
  EXPECT_STREQ(info->GetLine(299).GetString(), "line 300");
  for (int i = 1; i <= 300; ++i) expected.push_back(i % 3 == 0 && i < 300);
  EXPECT_EQ(Flags(*info), expected);
  // Still at the bottom: the newest line is the last one in view.
  EXPECT_EQ(list->GetTopLine(), 300 - 9);
}

TEST_F(ChatListTest, DroppingLinesKeepsEachFlagAndSelectionWithItsLineAndNothingBelowOne) {
  CChatListShell* list = AddChatList();
  ChatTextInfo* info = list->GetChatInfo();
  for (int i = 0; i < 6; ++i) list->AddLine(Line(i).c_str(), i == 1 || i == 4);
  info->SetSelection(4, true);
  for (int count : {0, -3}) {
    list->DropOldestLines(count);
    EXPECT_EQ(info->GetLineCount(), 6);
  }
  list->DropOldestLines(2);
  EXPECT_EQ(Flags(*info), (std::vector<bool>{false, false, true, false}));
  EXPECT_STREQ(info->GetLine(0).GetString(), "line 2");
  EXPECT_EQ(info->GetSelectedLine(0), 2);
  // More than there are empties the list.
  list->DropOldestLines(50);
  EXPECT_EQ(info->GetLineCount(), 0);
  EXPECT_TRUE(Flags(*info).empty());

  list->AddLine("again", true);
  list->ClearLines();
  EXPECT_EQ(info->GetLineCount(), 0);
  list->AddLine("after", false);
  EXPECT_EQ(Flags(*info), std::vector<bool>{false});
}

TEST_F(ChatListTest, TheViewFollowsNewLinesOnlyFromTheBottom) {
  CChatListShell* list = AddChatList();
  for (int i = 0; i < 30; ++i) list->AddLine(Line(i).c_str(), false);
  EXPECT_EQ(list->GetTopLine(), 21);
  // The bar shows the bottom once the list has drawn.
  Draw(*list->GetChatInfo());
  list->AddLine(Line(30).c_str(), false);
  EXPECT_EQ(list->GetTopLine(), 22);
  EXPECT_FLOAT_EQ(list->GetScrollBar()->GetPosition(), 1.0f);

  // Scrolled up more than nine lines: a new line leaves the view where it is.
  list->TopLine(10);
  list->AddLine(Line(31).c_str(), false);
  EXPECT_EQ(list->GetTopLine(), 10);
  // Back at the bottom, it follows again.
  list->TopLine(23);
  list->AddLine(Line(32).c_str(), false);
  EXPECT_EQ(list->GetTopLine(), 24);

  // A scrolled-up view at the limit stays on the lines it showed.
  for (int i = 33; i < 300; ++i) list->AddLine(Line(i).c_str(), false);
  list->TopLine(100);
  list->AddLine(Line(300).c_str(), false);
  EXPECT_EQ(list->GetTopLine(), 99);
  EXPECT_STREQ(list->GetChatInfo()->GetLine(99).GetString(), "line 100");
}

TEST_F(ChatListTest, HighlightedLinesDrawInRedAndOthersInTheListsColour) {
  std::unique_ptr<ChatTextInfo> info(NewChatInfo());
  info->SetLineOffset(14);
  info->AddLine("Hosty:  plain", false);
  info->AddLine("Hosty:  loud", true);
  info->AddLine("Hosty:  style two", false);
  const std::vector<DrawRecord> draws = Draw(*info);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].color & 0xFFFFFFu, kWhite);
  EXPECT_EQ(draws[1].color & 0xFFFFFFu, kRed);
  EXPECT_EQ(draws[2].color & 0xFFFFFFu, kWhite);
  // Left-aligned lines start five pixels in.
  EXPECT_EQ(draws[0].area.left, kChatRect.left + 5);
}

TEST_F(ChatListTest, ColumnsStartAtTheirTabWidthsAndAlignedEdgesKeepTheirGap) {
  struct Case {
    const char* name;
    unsigned format;
    std::vector<int> widths;
    std::vector<LONG> lefts;  // of "a" and "b"
  };
  const Case cases[] = {
      {"no widths: every column at the left edge", 0x8000, {}, {25, 25}},
      {"with the ellipsis flag", 0x8000, {100}, {25, 125}},
      {"without it the widths still move the columns", 0, {100}, {25, 125}},
  };
  const CRect rect(20, 0, 400, 14);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ChatTextInfo> info(NewChatInfo(c.format, rect));
    info->SetLineOffset(14);
    info->SetTabWidths(c.widths);
    info->AddLine("a\tb", false);
    const std::vector<DrawRecord> draws = Draw(*info);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].text, "a");
    EXPECT_EQ(draws[1].text, "b");
    EXPECT_EQ(draws[0].area.left, c.lefts[0]);
    EXPECT_EQ(draws[1].area.left, c.lefts[1]);
  }
  // Right-aligned: the right edge moves in by five.
  std::unique_ptr<ChatTextInfo> right(NewChatInfo(DT_RIGHT, rect));
  right->SetLineOffset(14);
  right->AddLine("end", false);
  const std::vector<DrawRecord> draws = Draw(*right);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].area.right, rect.right - 5);
}

// The longest line a player sends is wider than the list: it is cut to the list's width, with an
// ellipsis where the list's flags ask for one.
TEST_F(ChatListTest, ALineWiderThanTheListIsCutInsideIt) {
  const std::string line = "Hosty:  " + std::string(192, 'w');
  for (const unsigned format : {0x8000u, 0u}) {
    SCOPED_TRACE(format);
    std::unique_ptr<ChatTextInfo> info(NewChatInfo(format));
    info->SetLineOffset(14);
    info->AddLine(line.c_str(), false);
    info->AddLine("Hosty:  short", false);
    const std::vector<DrawRecord> draws = Draw(*info);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_LE(draws[0].area.right, kChatRect.right);
    const std::string dots = format ? "..." : "";
    ASSERT_GT(draws[0].text.size(), dots.size() + 8);
    EXPECT_EQ(draws[0].text, line.substr(0, draws[0].text.size() - dots.size()) + dots);
    EXPECT_EQ(draws[1].text, "Hosty:  short");
  }
}

TEST_F(ChatListTest, TheSelectedTextLeavesOutTheSender) {
  const std::pair<const char*, const char*> cases[] = {
      {"Hosty:  hello there", "hello there"}, {"Hosty:    spaced", "spaced"}, {"  no sender", "no sender"},
      {"time: 12:00", "time: 12:00"},         {"a:  b:  c", "b:  c"},         {"", ""},
  };
  std::unique_ptr<ChatTextInfo> info(NewChatInfo());
  for (const auto& [line, expected] : cases) info->AddLine(line, false);
  for (int i = 0; i < info->GetLineCount(); ++i) {
    info->SetSelection(i, true);
    CString out;
    EXPECT_STREQ(info->GetSelectedText(out, 0), cases[i].second) << cases[i].first;
    EXPECT_STREQ(out.GetString(), cases[i].second);
  }
}

}  // namespace ControlTests
