#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../SceneFixture.h"
#include "Animator/FontMetric.h"
#include "Win32/Messages.h"
#include "scene/frames/AnimatedList.h"
#include "scene/frames/ComboBoxInfo.h"
#include "scene/frames/GraphicListBoxInfo.h"
#include "scene/frames/ListBoxInfo.h"

namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kRed = 0x0A0ADC;

// Rows 15 high from y 100: four rows in view.
ListBoxInfo* NewList(int lines) {
  auto* list = new ListBoxInfo("", CRect(0, 100, 200, 160), 10, 0, kWhite, CLR_NONE, false);
  list->SetLineOffset(15);
  for (int i = 0; i < lines; ++i) list->AddString(("line " + std::to_string(i)).c_str(), false);
  return list;
}

std::vector<int> Selection(const ListBoxInfo& list) {
  std::vector<int> lines;
  for (int i = 0; list.GetSelectedLine(i) >= 0; ++i) lines.push_back(list.GetSelectedLine(i));
  return lines;
}

using ListBoxInfoTest = Support::SceneTest;

}  // namespace

TEST_F(ListBoxInfoTest, LinesComeFromAddStringAndFromTheText) {
  std::unique_ptr<ListBoxInfo> list(NewList(0));
  EXPECT_EQ(list->GetNumLines(), 0);
  EXPECT_EQ(list->AddString("first", false), 0);
  EXPECT_EQ(list->AddString("second", true), 1);
  EXPECT_EQ(Selection(*list), std::vector<int>{1});
  EXPECT_STREQ(list->GetLine(1).GetString(), "second");
  EXPECT_TRUE(list->GetLine(2).IsEmpty());

  list->SetText("a\r\nb\nc");
  EXPECT_EQ(list->GetNumLines(), 3);
  EXPECT_STREQ(list->GetLine(1).GetString(), "b");
  EXPECT_TRUE(Selection(*list).empty());
  list->SetText("");
  EXPECT_EQ(list->GetNumLines(), 0);
  // Without a line offset of its own a row is a line of the font.
  ListBoxInfo plain("", CRect(0, 0, 100, 100), 10, 0, kWhite, CLR_NONE, false);
  EXPECT_EQ(plain.GetLineOffset(), Anim::LineHeight(Anim::FontDesc{10, Anim::FontFace::Sans}));
  EXPECT_EQ(plain.GetLineOffset(), 12);
}

TEST_F(ListBoxInfoTest, APointHitsTheLineOfItsRow) {
  std::unique_ptr<ListBoxInfo> list(NewList(6));
  struct Case {
    int top;
    int y;
    int line;
  };
  const Case cases[] = {
      {0, 99, -1}, {0, 100, 0}, {0, 114, 0}, {0, 115, 1}, {0, 159, 3}, {0, 160, -1},  // below the last row in view
      {2, 100, 2}, {2, 145, 5}, {1, 145, 4},
  };
  for (const Case& c : cases) {
    list->TopLine(c.top);
    EXPECT_EQ(list->LineAt(c.y), c.line) << "top " << c.top << " y " << c.y;
  }
  // Past the last line nothing is hit: a short list leaves empty rows.
  std::unique_ptr<ListBoxInfo> shortList(NewList(2));
  EXPECT_EQ(shortList->LineAt(130), -1);
  EXPECT_FALSE(shortList->Select(130, 0));
  EXPECT_TRUE(Selection(*shortList).empty());
}

TEST_F(ListBoxInfoTest, ClicksSelectOneLineOrSeveralInAMultiSelectList) {
  std::unique_ptr<ListBoxInfo> list(NewList(6));
  EXPECT_TRUE(list->Select(116, 0));
  EXPECT_EQ(Selection(*list), std::vector<int>{1});
  EXPECT_TRUE(list->Select(146, MK_CONTROL));  // single-select: the key changes nothing
  EXPECT_EQ(Selection(*list), std::vector<int>{3});

  list->MultiSelect(true);
  list->Select(101, 0);
  list->Select(131, MK_CONTROL);
  list->Select(116, MK_CONTROL);
  EXPECT_EQ(Selection(*list), (std::vector<int>{0, 1, 2}));
  list->Select(116, MK_CONTROL);  // a second control-click unselects
  EXPECT_EQ(Selection(*list), (std::vector<int>{0, 2}));
  list->Select(101, 0);
  list->Select(146, MK_SHIFT);  // a range from the last plain click
  EXPECT_EQ(Selection(*list), (std::vector<int>{0, 1, 2, 3}));

  list->SetSelection(5, false);
  EXPECT_EQ(Selection(*list), (std::vector<int>{0, 1, 2, 3, 5}));
  list->SetSelection(4, true);
  EXPECT_EQ(Selection(*list), std::vector<int>{4});
  list->SetSelection(9, true);  // no such line
  EXPECT_EQ(Selection(*list), std::vector<int>{4});
  list->SetSelection(-1, true);
  EXPECT_TRUE(Selection(*list).empty());

  list->SetSelection(2, true);
  list->SetSelection(3, false);
  list->MultiSelect(false);  // back to one line: the first stays
  EXPECT_EQ(Selection(*list), std::vector<int>{2});
  CString text;
  EXPECT_STREQ(list->GetSelectedText(text, 0), "line 2");
  EXPECT_STREQ(list->GetSelectedText(text, 1), "");
}

TEST_F(ListBoxInfoTest, TheScrollPositionMapsTheTopLine) {
  std::unique_ptr<ListBoxInfo> list(NewList(10));  // six top lines: 0 to 6
  EXPECT_EQ(list->VisibleRows(), 4);
  EXPECT_FLOAT_EQ(list->ScrollPos(), 0.0f);
  list->Scroll(3);
  EXPECT_EQ(list->GetTopLine(), 3);
  EXPECT_FLOAT_EQ(list->ScrollPos(), 0.5f);
  EXPECT_EQ(list->GetLastLine(), 7);
  list->Scroll(10);
  EXPECT_EQ(list->GetTopLine(), 6);
  EXPECT_FLOAT_EQ(list->ScrollPos(), 1.0f);
  EXPECT_EQ(list->GetLastLine(), 10);
  list->Scroll(-100);
  EXPECT_EQ(list->GetTopLine(), 0);

  struct Case {
    float position;
    int top;
  };
  for (const Case& c : {Case{0.5f, 3}, Case{0.58f, 3}, Case{0.59f, 4}, Case{1.0f, 6}, Case{7.0f, 6}, Case{-1.0f, 0}}) {
    list->SetScrollPos(c.position);
    EXPECT_EQ(list->GetTopLine(), c.top) << c.position;
  }

  EXPECT_EQ(list->TopLine(8), 6);
  EXPECT_EQ(list->TopLine(-1), 6);  // no line: nothing changes
  EXPECT_EQ(list->TopLine(2), 2);
  EXPECT_EQ(list->LastLine(9), 6);
  EXPECT_EQ(list->LastLine(4), 1);
  EXPECT_EQ(list->LastLine(0), 0);

  // Lines that fit have nothing to scroll.
  std::unique_ptr<ListBoxInfo> fits(NewList(4));
  EXPECT_FLOAT_EQ(fits->ScrollPos(), -1.0f);
  fits->Scroll(2);
  EXPECT_EQ(fits->GetTopLine(), 0);
}

TEST_F(ListBoxInfoTest, DrawingShowsTheRowsInViewAndMarksItsFirstDraw) {
  std::unique_ptr<ListBoxInfo> list(NewList(6));
  list->SetTextColorOn(kWhite, kRed);
  list->TopLine(1);
  list->SetSelection(2, true);
  list->Highlight(4);
  EXPECT_FALSE(list->HasDrawn());
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  list->DrawTextA();
  gpRenderer->EndScene();
  EXPECT_TRUE(list->HasDrawn());
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 4"}));
  const auto& draws = LastDraws();
  EXPECT_EQ(draws[0].area.top, 100);
  EXPECT_EQ(draws[1].area.top, 115);
  EXPECT_EQ(draws[0].color & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(draws[1].color & 0xFFFFFFu, 0xDC0A0Au);  // selected
  EXPECT_EQ(draws[3].color & 0xFFFFFFu, 0xDC0A0Au);  // under the pointer
}

TEST_F(ListBoxInfoTest, ARowInTheHighlightColourStandsOnTheBarWhetherChosenOrUnderThePointer) {
  // A bar as light as the round's lists have it: red on it reads, red on their dark panel does not.
  constexpr DWORD kBar = 0xDCF2FA;
  struct Case {
    const char* state;
    bool chosen;
    bool hovered;
    bool lit;
  };
  const Case cases[] = {
      {"normal", false, false, false},
      {"hovered", false, true, true},
      {"chosen", true, false, true},
      {"hovered and chosen", true, true, true},
  };
  for (const DWORD bar : {kBar, static_cast<DWORD>(CLR_NONE)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.state) + (bar == CLR_NONE ? ", no bar" : ", on a bar"));
      std::unique_ptr<ListBoxInfo> list(NewList(3));
      list->SetTextColorOn(kWhite, kRed);
      list->SetSelectionBar(bar);
      if (c.chosen) list->SetSelection(1, true);
      if (c.hovered) list->Highlight(1);
      ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
      list->DrawTextA();
      gpRenderer->EndScene();
      // Row 1's text and what was filled under it before it.
      const DrawRecord* text = nullptr;
      const DrawRecord* fill = nullptr;
      for (const DrawRecord& draw : LastDraws()) {
        if (draw.kind == DrawKind::Text && draw.text == "line 1") text = &draw;
        if (draw.kind == DrawKind::Clear && text == nullptr && draw.area.top == 115 && draw.area.bottom == 130)
          fill = &draw;
      }
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->color & 0xFFFFFFu, c.lit ? 0xDC0A0Au : 0xFFFFFFu);
      const bool barDrawn = fill != nullptr;
      EXPECT_EQ(barDrawn, c.lit && bar != CLR_NONE);
      if (barDrawn) EXPECT_EQ(fill->color & 0xFFFFFFu, 0xFAF2DCu);
      // The other rows are left as they are.
      int filled = 0;
      for (const DrawRecord& draw : LastDraws())
        if (draw.kind == DrawKind::Clear && draw.area.top != 115) ++filled;
      EXPECT_EQ(filled, 0);
    }
  }
}

TEST_F(ListBoxInfoTest, ListsThatNeverHeldALineAreDestroyedQuietly) {
  delete new ListBoxInfo("", CRect(0, 0, 10, 10), 9, 0, kWhite, CLR_NONE, false);
  delete new ComboBoxInfo("", CRect(0, 0, 10, 10), CRect(0, 0, 10, 50), 9, 0, kWhite, CLR_NONE);
  TextInfo* asText = new ComboBoxInfo("", CRect(), CRect(), 9, 0, kWhite, CLR_NONE);
  delete asText;
}

TEST_F(ListBoxInfoTest, AComboShowsItsChoiceClosedAndItsLinesExpanded) {
  ComboBoxInfo combo("", CRect(10, 10, 110, 25), CRect(10, 10, 130, 85), 10, 0, kWhite, CLR_NONE);
  combo.SetLineOffset(15);
  for (const char* name : {"Easy", "Medium", "Hard", "Expert", "Legend", "Pro"}) combo.AddString(name, false);
  EXPECT_FALSE(combo.Expanded());
  EXPECT_FLOAT_EQ(combo.ScrollPos(), -1.0f);

  // The toolkit narrows the expanded rectangle while the combo is closed.
  CRect expanded = combo.GetExpandedRect();
  expanded.right -= 10;
  combo.SetExpandedRect(&expanded);
  EXPECT_EQ(combo.GetRect(), CRect(10, 10, 110, 25));

  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  combo.DrawTextA();
  gpRenderer->EndScene();
  EXPECT_TRUE(DrawnTexts().empty());  // nothing chosen yet
  combo.SetSelection(2, true);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  combo.DrawTextA();
  gpRenderer->EndScene();
  EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Hard"});

  combo.Expand(true);
  EXPECT_TRUE(combo.Expanded());
  EXPECT_EQ(combo.GetRect(), CRect(10, 10, 120, 85));
  EXPECT_EQ(combo.VisibleRows(), 5);
  EXPECT_FLOAT_EQ(combo.ScrollPos(), 0.0f);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  combo.DrawTextA();
  gpRenderer->EndScene();
  EXPECT_EQ(DrawnTexts().size(), 5u);
  // The lines stand inside the open list, clear of its left edge, where the frame of the picture
  // behind them runs.
  for (const DrawRecord& draw : LastDraws())
    if (draw.kind == DrawKind::Text) {
      EXPECT_GT(draw.box.left, 10) << draw.text;
      EXPECT_LE(draw.box.right, 120) << draw.text;
    }

  // A rectangle moved while expanded is kept for the next expansion.
  combo.Move(20, 20);
  combo.Expand(false);
  EXPECT_EQ(combo.GetRect(), CRect(10, 10, 110, 25));
  EXPECT_EQ(combo.GetExpandedRect(), CRect(20, 20, 130, 95));
}

// The graphic offset places each line's picture in its row (an item list's thumbnails stand at
// 220, right of their names); the text keeps the row's left, and the selector its own offset.
TEST_F(ListBoxInfoTest, AGraphicListPutsItsPicturesAtTheOffsetAndMarksTheSelection) {
  GraphicListBoxInfo list(CRect(0, 0, 200, 60), 10, 0, kWhite, CLR_NONE);
  list.SetLineOffset(20);
  list.SetGraphicOffset(124, 2);
  list.SetSelectorGraphic(12016, 1, 1);  // 16 by 12
  list.AddLine("one", 18016, 0);         // 16 by 18
  list.AddLine("two", 18016, 0);
  list.SetSelection(1, true);
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  list.DrawTextA();
  gpRenderer->EndScene();
  const auto& draws = LastDraws();
  const struct {
    DrawKind kind;
    CRect area;  // a text's top-left only
  } expected[] = {{DrawKind::Blt, CRect(124, 2, 140, 20)},
                  {DrawKind::Text, CRect(0, 0, 0, 0)},
                  {DrawKind::Blt, CRect(1, 21, 17, 33)},
                  {DrawKind::Blt, CRect(124, 22, 140, 40)},
                  {DrawKind::Text, CRect(0, 20, 0, 20)}};
  ASSERT_EQ(draws.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(draws[i].kind, expected[i].kind) << i;
    if (expected[i].kind == DrawKind::Text)
      EXPECT_EQ(CRect(draws[i].area).TopLeft(), expected[i].area.TopLeft()) << i;
    else
      EXPECT_EQ(CRect(draws[i].area), expected[i].area) << i;
  }

  GraphicListBoxInfo copy(list);
  EXPECT_EQ(copy.GetSelectorGraphic(), 12016);
  EXPECT_EQ(copy.GetNumLines(), 2);
}

// A line's picture frames its thumbnail at the graphic offset; one larger than the row (a
// whole-screen picture under the same id) is left out rather than laid over the screen.
TEST_F(ListBoxInfoTest, AGraphicLinesPictureIsDrawnOnlyWhereItFitsItsRow) {
  const struct {
    int picture;  // sized pictures: id = height * 1000 + width
    bool drawn;
  } rows[] = {{18016, true}, {20200, true}, {21016, false}, {18201, false}, {600800, false}};
  for (const auto& row : rows) {
    GraphicListBoxInfo list(CRect(0, 0, 200, 60), 10, 0, kWhite, CLR_NONE);
    list.SetLineOffset(20);
    list.SetGraphicOffset(24, 2);
    list.AddLine("one", row.picture, 0);
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    list.DrawTextA();
    gpRenderer->EndScene();
    std::vector<CRect> blts;
    for (const auto& draw : LastDraws())
      if (draw.kind == DrawKind::Blt) blts.push_back(CRect(draw.area));
    if (row.drawn) {
      ASSERT_EQ(blts.size(), 1u) << row.picture;
      EXPECT_EQ(blts[0], CRect(24, 2, 24 + row.picture % 1000, 2 + row.picture / 1000)) << row.picture;
    } else {
      EXPECT_TRUE(blts.empty()) << row.picture;
    }
  }
}

TEST_F(ListBoxInfoTest, TheListElementChangesItsDescriptorAndAsksForARedraw) {
  AnimatedList element(NewList(10));
  Animator animator(800, 600);
  animator.AddAnimation(&element);
  RunFrame(animator);
  EXPECT_FALSE(element.IsTouched());
  EXPECT_EQ(element.AddString("line 10"), 10);
  EXPECT_TRUE(element.IsTouched());
  EXPECT_EQ(element.GetNumLines(), 11);
  EXPECT_EQ(element.GetLineOffSet(), 15);

  element.SetScrollPos(1.0f);
  EXPECT_EQ(element.GetTopLine(), 7);
  EXPECT_EQ(element.GetLastLine(), 11);
  EXPECT_TRUE(element.Select(101, 0));
  EXPECT_EQ(element.GetSelection(0), 7);
  EXPECT_EQ(element.GetSelection(1), -1);
  EXPECT_EQ(element.TopLine(element.GetSelection(0)), 7);
  element.Scroll(-2);
  EXPECT_FLOAT_EQ(element.ScrollPos(), 5.0f / 7.0f);
  element.SetText("");
  EXPECT_EQ(element.GetNumLines(), 0);
  EXPECT_EQ(element.GetSelection(0), -1);
}
