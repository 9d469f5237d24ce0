/*
 * Drives edit fields on a test screen with synthetic mouse, key and clipboard input, then checks
 * their text, caret, selection and drawing. A test puts a field on the screen with AddField and
 * starts editing by a click or SetEditing, because an idle field refuses keys. Clicks go in by
 * position through the fixture, while keys go straight to the field's OnKey, whose result tells
 * whether the field consumed them. The end of editing is seen as the field's command in the
 * screen's command list. Tables of cases share one screen, so they either remove a field after its
 * row or give each field its own strip of the screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

#include "Animator/TextInput.h"
#include "ControlFixture.h"
#include "Win32/Clipboard.h"
#include "Win32/Cursor.h"
#include "Win32/DrawTextFlags.h"
#include "Win32/GlobalMemory.h"
#include "Win32/Input.h"
#include "controls/EditTextShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/TextCursor.h"

namespace ControlTests {
namespace {

// Given to the fields that AddField builds, so a test can tell the notice that editing ended from
// other commands on the screen.
constexpr int kCommand = 77;
// The field spans (10, 10)-(210, 30).
constexpr LONG kInsideX = 100;
constexpr LONG kInsideY = 20;

class EditTextShellTest : public ControlTest {
 protected:
  // The field type is a parameter so that password fields are built the same way as plain ones. A
  // maxLength of 0 sets no limit: the password test types three characters with it and keeps all
  // three. The field is handed to the screen, so a test takes it away with RemoveControl and does
  // not delete it.
  template <class Field = CEditTextShell>
  Field* AddField(const char* text, DWORD filters = 0, int maxLength = 0) {
    auto* info = new TextInfo(text, CRect(10, 10, 210, 30), 12, DT_SINGLELINE | DT_VCENTER, 0xFFFFFF, CLR_NONE, true);
    info->SetFilters(filters);
    info->SetMaxLength(maxLength);
    auto* field = new Field(screen, info, kCommand);
    screen->AddControl(field);
    return field;
  }
  void Click(LONG x = kInsideX) { Mouse(WM_LBUTTONDOWN, x, kInsideY); }
  // The cast through unsigned char keeps a character above 127 from being sign-extended: 0xE9
  // stays 0xE9 and does not become 0xFFFFFFE9.
  static bool Type(CEditTextShell* field, char c) {
    return field->OnKey(ShellKeyEvent{WM_CHAR, 0, static_cast<UINT>(static_cast<unsigned char>(c))});
  }
  // The result of each key is dropped, so a character the field refuses does not stop the ones
  // after it.
  static void Type(CEditTextShell* field, const char* text) {
    for (; *text; ++text) Type(field, *text);
  }
  // Only the key-down is sent and no WM_CHAR follows it, so Backspace, Delete and the arrows have
  // to work from the key-down alone.
  static bool Press(CEditTextShell* field, UINT key) { return field->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key}); }
  static CString Text(CEditTextShell* field) { return field->GetTextInfo()->Text(); }
  int Notified() const {
    int count = 0;
    for (int command : screen->commands) count += command == kCommand;
    return count;
  }
  // ASSERT macros return from the function they stand in, so this has to return void. The size
  // counts the terminating zero, which CF_TEXT needs to mark its end. Once SetClipboardData
  // succeeds the system owns the block, so it is not freed here.
  static void PutOnClipboard(const char* text) {
    const size_t size = std::strlen(text) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), text, size);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
    CloseClipboard();
  }
  static CString Clipboard(CEditTextShell* field) {
    // Preset so that an output left untouched cannot be mistaken for an empty text.
    CString out = "<none>";
    field->GetClipboardText(out);
    return out;
  }

  // A null text means that act deleted the field. Only the number of notices is checked then, and
  // the editing and selected values of that row are not read.
  struct Case {
    const char* name;
    const char* start;
    std::function<void(CEditTextShell*)> act;
    const char* text;
    bool editing;
    bool selected;
    int notified;
  };
  // Each case acts on a new field; then the field's text, editing and selection are the case's,
  // and the screen was told the editing ended as many times as it gives.
  void ExpectEach(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // Removing a field that is still being edited sends a notice of its own, so the list is
      // emptied before each row. Without this, a row that ends in editing would add one to the
      // count of the next.
      screen->commands.clear();
      CEditTextShell* field = AddField(c.start);
      c.act(field);
      // Counted before the field is removed below, for the same reason: the removal may add a
      // notice.
      EXPECT_EQ(Notified(), c.notified);
      if (!c.text) continue;  // the field is gone
      EXPECT_STREQ(Text(field).GetString(), c.text);
      EXPECT_EQ(field->IsEditing(), c.editing);
      EXPECT_EQ(field->IsAllSelected(), c.selected);
      // The selection is kept in the field and shown by its TextInfo, and the two must agree.
      EXPECT_EQ(field->GetTextInfo()->IsHighlighted(), c.selected);
      screen->RemoveControl(field, true);
      // Also takes away controls that act itself added, such as the second text in the focus row,
      // so the next row starts on an empty screen.
      screen->RemoveAllChildren();
    }
  }
};

TEST_F(EditTextShellTest, AClickStartsEditingAndOnlyAFieldThatEditsTakesKeys) {
  ExpectEach({
      {"a first click selects all; typing replaces it", "abc",
       [this](CEditTextShell* f) {
         // Index 3 is behind the c. As everything is selected, the x replaces all three letters
         // and does not give abcx.
         Click();
         EXPECT_EQ(f->GetTextInfo()->GetCursorIndex(), 3);
         EXPECT_TRUE(f->GetCaret()->IsOn());
         EXPECT_TRUE(f->GetTextInfo()->IsHighlighted());
         Type(f, 'x');
       },
       "x", true, false, 0},
      {"a click on an empty field edits without selecting", "",
       [this](CEditTextShell* f) {
         Click();
         EXPECT_TRUE(f->GetCaret()->IsOn());
       },
       "", true, false, 0},
      {"a second click places the caret", "abc",
       [this](CEditTextShell* f) {
         // The first click selects all, and the second drops the selection and places the caret. x
         // = 10 is the left edge of the field, so the caret lands at index 0 and the x goes in
         // front.
         Click();
         Click(10);
         EXPECT_EQ(f->GetTextInfo()->GetCursorIndex(), 0);
         Type(f, 'x');
       },
       "xabc", true, false, 0},
      {"a double click selects all", "abc", [this](CEditTextShell*) { Mouse(WM_LBUTTONDBLCLK, kInsideX, kInsideY); },
       "abc", true, true, 0},
      {"every other key is consumed while editing", "ab",
       [this](CEditTextShell* f) {
         Click();
         Click(200);  // caret at the end, nothing selected
         // True keeps the key from going further, even where it changes nothing, as with Tab and
         // the key-up here.
         EXPECT_TRUE(Press(f, VK_TAB));
         EXPECT_TRUE(Type(f, '\t'));
         EXPECT_TRUE(f->OnKey(ShellKeyEvent{WM_KEYUP, 0, 'A'}));
         // The caret goes from 2 to 1, so the x gives axb with the caret at 2. Right moves it to
         // 3, and Backspace then takes the b and leaves ax.
         EXPECT_TRUE(Press(f, VK_LEFT));
         Type(f, 'x');
         EXPECT_TRUE(Press(f, VK_RIGHT));
         EXPECT_TRUE(Press(f, VK_BACK));
       },
       "ax", true, false, 0},
      {"an idle field takes no keys", "abc",
       [](CEditTextShell* f) {
         EXPECT_FALSE(Press(f, VK_TAB));
         EXPECT_FALSE(Type(f, 'x'));
       },
       "abc", false, false, 0},
      {"Delete over a selection empties the text", "abc",
       [this](CEditTextShell* f) {
         // The click selected everything, so Delete removes all three letters and the selection
         // with them, while editing goes on.
         Click();
         Press(f, VK_DELETE);
       },
       "", true, false, 0},
  });
}

TEST_F(EditTextShellTest, EditingStartsOnAClickAndEndsOnceOnEnterEscapeFocusLossOrTheEnd) {
  ExpectEach({
      {"Enter ends and goes on to the screen", "abc",
       [this](CEditTextShell* f) {
         Click();
         EXPECT_FALSE(Press(f, VK_RETURN));
         EXPECT_FALSE(f->GetCaret()->IsOn());
       },
       "abc", false, false, 1},
      {"Escape ends and goes on to the screen", "abc",
       [this](CEditTextShell* f) {
         Click();
         EXPECT_FALSE(Press(f, VK_ESCAPE));
       },
       "abc", false, false, 1},
      {"losing the focus ends", "abc",
       [this](CEditTextShell*) {
         Click();
         // Placed below the field so the two do not overlap. The focus is moved by a direct call,
         // so neither a key nor a click can be what ends the editing.
         auto* other = new CTextShell(screen, new TextInfo("other", CRect(10, 50, 210, 70), 12, 0, 0, CLR_NONE, true));
         screen->AddControl(other);
         screen->SetFocus(other);
       },
       "abc", false, false, 1},
      {"ending an idle field notifies nothing", "abc", [](CEditTextShell* f) { EXPECT_FALSE(f->SetEditing(false)); },
       "abc", false, false, 0},
      {"a field that ends while editing notifies once", "abc",
       [this](CEditTextShell* f) {
         Click();
         // The field is deleted here, so the row gives a null text and nothing may touch f
         // afterwards. The notice has to be sent during the removal.
         screen->RemoveControl(f, true);
         EXPECT_EQ(screen->GetChildCount(), 0);
       },
       nullptr, false, false, 1},
      {"starting a disabled field ends its editing instead and notifies once", "abc",
       [](CEditTextShell* f) {
         f->SetAllSelected(true);
         f->Disable();
         // The true returned here does not mean that the field now edits: the row expects editing
         // off and one notice sent.
         EXPECT_TRUE(f->SetEditing(true));
         EXPECT_FALSE(f->GetCaret()->IsOn());
         // The press is inside the field and goes to it directly, so only its disabled state can
         // make it refuse.
         EXPECT_FALSE(f->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, 0, 0, POINT{kInsideX, kInsideY}}));
       },
       "abc", false, false, 1},
      {"hiding a field ends editing", "abc",
       [this](CEditTextShell* f) {
         Click();
         screen->HideControl(f);
         EXPECT_FALSE(f->GetCaret()->IsOn());
       },
       "abc", false, false, 1},
  });
}

TEST_F(EditTextShellTest, TypingHidesThePointerAndMovingTheMouseShowsItAgain) {
  CEditTextShell* field = AddField("");
  Click();
  Type(field, 'a');
  // The display count works like that of ShowCursor: below zero the pointer is hidden.
  EXPECT_LT(Platform::GetCursorDisplayCount(), 0);
  // The point is well outside the field, so the pointer comes back wherever the mouse moves.
  Mouse(WM_MOUSEMOVE, 300, 300);
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
  Type(field, 'b');
  Press(field, VK_RETURN);  // ending shows it too
  // Exactly zero, not just at least zero: each hide must be matched by one show, or the count
  // would drift as the user types.
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
}

// The clipboard keys arrive as WM_CHAR control characters: 3 copies, 24 cuts and 22 pastes. A
// selection is replaced only when something gets past the filter. With numbers only, pasting 1a2
// over abc gives 12, while pasting ab leaves abc and its selection as they were.
TEST_F(EditTextShellTest, TheClipboardKeysCopyCutAndPasteThroughTheFilters) {
  struct Case {
    const char* name;
    bool selectAll;
    DWORD filters;
    char key;
    const char* clipboardBefore;
    const char* text;
    const char* clipboardAfter;
    bool selected;
  };
  const Case cases[] = {
      {"copy without a selection copies nothing", false, 0, 3, "old", "abc", "old", false},
      {"copy a selection", true, 0, 3, "old", "abc", "abc", true},
      {"cut without a selection cuts nothing", false, 0, 24, "old", "abc", "old", false},
      {"cut a selection", true, 0, 24, "old", "", "abc", false},
      {"paste at the caret", false, 0, 22, "12", "abc12", "12", false},
      {"paste over a selection", true, 0, 22, "12", "12", "12", false},
      {"paste through a numbers-only filter", true, Anim::kFilterNumbers, 22, "1a2", "12", "1a2", false},
      {"a paste the filter refuses whole leaves the text", true, Anim::kFilterNumbers, 22, "ab", "abc", "ab", true},
      {"a typed character the filter refuses leaves the text", true, Anim::kFilterNumbers, 'x', "old", "abc", "old",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The clipboard outlives a row, so each row sets its own starting content.
    PutOnClipboard(c.clipboardBefore);
    CEditTextShell* field = AddField("abc", c.filters);
    field->SetEditing(true);
    // An index past the end is brought back to the end, which is why pasting 12 without a
    // selection gives abc12.
    field->GetTextInfo()->SetCursorIndex(INT_MAX);
    // Set after editing has started and the caret is placed, so the row alone decides whether
    // anything is selected.
    field->SetAllSelected(c.selectAll);
    Type(field, c.key);
    EXPECT_STREQ(Text(field).GetString(), c.text);
    EXPECT_STREQ(Clipboard(field).GetString(), c.clipboardAfter);
    EXPECT_EQ(field->IsAllSelected(), c.selected);
    screen->RemoveControl(field, true);
  }
}

TEST_F(EditTextShellTest, ACutKeepsTheTextWhenTheClipboardCannotTakeIt) {
  CEditTextShell* field = AddField("abc");
  Click();
  // The clipboard stays open while the key is handled, so the field cannot open it. The cut must
  // copy first and delete only once the copy has succeeded. Otherwise abc would be lost.
  ASSERT_TRUE(OpenClipboard(nullptr));  // held by another program
  Type(field, 24);
  CloseClipboard();
  EXPECT_STREQ(Text(field).GetString(), "abc");
  EXPECT_TRUE(field->IsAllSelected());
}

// What the frame shows of a field being edited: the caret, a bar in the text's colour, stands
// right after the last character of the text as drawn (inside the field, also when the text is
// right-aligned) and drawn within its own box, however the field's format places the text,
// and it blinks by the clock's phase (shown in the first half of every second), so a picture taken
// at a given time always shows it the same.
TEST_F(EditTextShellTest, TheCaretStandsAfterTheLastDrawnCharacterAndBlinksByTheClock) {
  struct Case {
    const char* text;
    unsigned format;
  };
  const Case cases[] = {
      {"left", DT_SINGLELINE | DT_VCENTER},
      {"centred", DT_SINGLELINE | DT_VCENTER | DT_CENTER},
      {"right", DT_SINGLELINE | DT_VCENTER | DT_RIGHT},
      {"top", 0},
      {"", DT_SINGLELINE | DT_VCENTER | DT_CENTER},
  };
  Animator& animator = *CAnimationCommand().GetAnimator();
  LONG top = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const CRect rect(10, top, 210, top + 30);
    // Strips of 30 pixels stand 40 apart and the earlier fields stay on the screen, so a draw is
    // matched to its field by its top and bottom alone.
    top += 40;
    auto* field = new CEditTextShell(screen, new TextInfo(c.text, rect, 12, c.format, 0xFFFFFF, CLR_NONE, true), 1);
    screen->AddControl(field);
    ASSERT_TRUE(field->SetEditing(true));
    field->GetTextInfo()->SetCursorIndex(INT_MAX);
    // 10,000 ms: the shown half of the blink. The detailed record has each glyph's own pixels.
    gpRenderer->SetDetailedRecord(true);
    RunFrame(animator);
    gpRenderer->SetDetailedRecord(false);
    const DrawRecord* text = nullptr;
    // A list, since the caret may take more than one draw and each of them has to be in place.
    std::vector<const DrawRecord*> carets;
    for (const DrawRecord& draw : LastDraws()) {
      if (draw.kind != DrawKind::Text || draw.area.top < rect.top || draw.area.bottom > rect.bottom) continue;
      if (draw.text == "|")
        carets.push_back(&draw);
      else if (draw.text == c.text)
        text = &draw;
    }
    // Ends the test here when no caret was drawn, as the loop below would otherwise pass without
    // checking anything.
    ASSERT_FALSE(carets.empty());
    // A text that reaches the right edge has the caret on the field's last pixel.
    const LONG after =
        std::min(text ? text->area.right : CRect(field->GetTextInfo()->GetCursorRect()).left, rect.right - 1);
    // An empty text is not drawn, so the expected place above comes from the field's own cursor
    // rectangle. This ties it to a value worked out apart from the field: the middle of 10 to 210,
    // which is 110.
    if (*c.text == 0) EXPECT_EQ(after, rect.CenterPoint().x);
    for (const DrawRecord* caret : carets) {
      EXPECT_EQ(caret->area.left, after);
      if (text) EXPECT_EQ(caret->area.top, text->area.top);
      EXPECT_GE(caret->area.left, rect.left);
      EXPECT_LE(caret->area.right, rect.right);
      // The bar's pixels stand within the box it was laid out in.
      EXPECT_GE(caret->extent.left, caret->box.left);
      EXPECT_LE(caret->extent.right, caret->box.right);
      EXPECT_GT(caret->extent.bottom, caret->extent.top);
    }
    // The hidden half, then shown again.
    RunFrame(animator, TextCursor::kBlinkInterval);
    // No strip is filtered out here: the earlier fields have ended their editing, so a bar
    // anywhere is wrong.
    for (const DrawRecord& draw : LastDraws()) EXPECT_FALSE(draw.kind == DrawKind::Text && draw.text == "|");
    RunFrame(animator, TextCursor::kBlinkInterval);
    EXPECT_TRUE(std::any_of(LastDraws().begin(), LastDraws().end(),
                            [](const DrawRecord& draw) { return draw.kind == DrawKind::Text && draw.text == "|"; }));
    field->SetEditing(false);
    // Two intervals are a whole blink, so the clock is again in the shown half. The bar is then
    // missing because editing ended and not because of the phase.
    RunFrame(animator, 2 * TextCursor::kBlinkInterval);
    for (const DrawRecord& draw : LastDraws()) EXPECT_FALSE(draw.kind == DrawKind::Text && draw.text == "|");
  }
}

// A text longer than its field slides to keep the caret inside, and only what stands inside is
// drawn: the Create Game screen's name and the lobby's chat line are such fields.
TEST_F(EditTextShellTest, ATextLongerThanTheFieldShowsWhatStandsInsideAroundTheCaret) {
  Animator& animator = *CAnimationCommand().GetAnimator();
  LONG top = 10;
  for (unsigned format : {DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_VCENTER | DT_CENTER, 38u}) {
    SCOPED_TRACE(format);
    const CRect rect(10, top, 210, top + 30);
    top += 40;
    auto* field = new CEditTextShell(screen, new TextInfo("", rect, 12, format, 0xFFFFFF, CLR_NONE, true), 1);
    screen->AddControl(field);
    ASSERT_TRUE(field->SetEditing(true));
    // 48 characters, far wider than the 200 pixels of the field. The two ends differ, so a shown
    // part can be told to be the start or the end, which a row of W alone could not show.
    const std::string typed = "Start" + std::string(40, 'W') + "End";
    Type(field, typed.c_str());
    // The end comes first, so setting the caret to 0 has to slide the text all the way back.
    for (int caret : {static_cast<int>(typed.size()), 0}) {
      field->GetTextInfo()->SetCursorIndex(caret);
      gpRenderer->SetDetailedRecord(true);
      RunFrame(animator);
      gpRenderer->SetDetailedRecord(false);
      std::string shown;
      for (const DrawRecord& draw : LastDraws()) {
        if (draw.kind != DrawKind::Text || draw.text == "|" || draw.area.top < rect.top ||
            draw.area.bottom > rect.bottom)
          continue;
        // The pieces are joined in the order they were drawn, so the comparisons below also need
        // them drawn from left to right.
        shown += draw.text;
        EXPECT_GE(draw.extent.left, rect.left) << draw.text;
        EXPECT_LE(draw.extent.right, rect.right) << draw.text;
      }
      ASSERT_FALSE(shown.empty());
      // Fewer characters than typed proves that the rest was left out. If 12 of the 48 are shown,
      // they must be those from index 36 on for the caret at the end, and the first 12 for the
      // caret at 0.
      EXPECT_LT(shown.size(), typed.size());
      // The part around the caret: the end, or the start.
      if (caret == 0)
        EXPECT_EQ(typed.substr(0, shown.size()), shown);
      else
        EXPECT_EQ(typed.substr(typed.size() - shown.size()), shown);
      const CRect cursor(field->GetTextInfo()->GetCursorRect());
      EXPECT_GE(cursor.left, rect.left);
      // Strictly less, because the right edge is the first pixel outside the field.
      EXPECT_LT(cursor.left, rect.right);
    }
  }
}

TEST_F(EditTextShellTest, TheTimerBlinksTheEditMarkerOnlyWhileEditing) {
  CEditTextShell* field = AddField("abc");
  EXPECT_FALSE(field->OnTimer(1));  // idle: the timer goes
  Click();
  EXPECT_TRUE(field->OnTimer(1));
  EXPECT_FALSE(field->DrawEditMarker());  // all selected: no marker
  // The marker changes on timer ticks and stays off while all is selected. From here the first
  // tick shows it and the second hides it, so the order of these calls matters.
  field->SetAllSelected(false);
  EXPECT_TRUE(field->OnTimer(1));
  EXPECT_TRUE(field->DrawEditMarker());
  EXPECT_TRUE(field->OnTimer(1));
  EXPECT_FALSE(field->DrawEditMarker());
}

TEST_F(EditTextShellTest, APasswordHoldsWhatIsTypedAndShowsOneStarPerCharacter) {
  auto* field = AddField<CEditPasswordShell>("");
  Click();
  Type(field, "a.b");
  // The real text is read through GetPassword, and the TextInfo holds only the stars. Each edit
  // has to change both, or their lengths would part.
  EXPECT_STREQ(field->GetPassword(), "a.b");
  EXPECT_STREQ(Text(field).GetString(), "***");

  Press(field, VK_BACK);
  EXPECT_STREQ(field->GetPassword(), "a.");
  EXPECT_STREQ(Text(field).GetString(), "**");

  // Control characters, the clipboard keys among them, are not typed.
  PutOnClipboard("secret");
  // A backspace character does nothing here, since deleting works from the key-down. The copy and
  // cut keys must leave the clipboard alone, so neither the password nor its stars replace what it
  // held.
  for (char c : {'\t', '\b', char{3}, char{22}, char{24}}) Type(field, c);
  EXPECT_STREQ(field->GetPassword(), "a.");
  EXPECT_STREQ(Text(field).GetString(), "**");
  EXPECT_STREQ(Clipboard(field).GetString(), "secret");

  // The caret keys do nothing; a click between the stars leaves the caret at the end.
  Press(field, VK_LEFT);
  Click(10);
  EXPECT_EQ(field->GetTextInfo()->GetCursorIndex(), 2);
  // With the caret held at the end there is nothing behind it to delete, so Delete takes the last
  // character as Backspace does: a. becomes a.
  Press(field, VK_DELETE);
  EXPECT_STREQ(field->GetPassword(), "a");
  EXPECT_STREQ(Text(field).GetString(), "*");

  field->SetPassword("0123456789");
  EXPECT_STREQ(Text(field).GetString(), "**********");
  field->SetPassword("");
  EXPECT_STREQ(Text(field).GetString(), "");
}

TEST_F(EditTextShellTest, APasswordDropsWhatTheFilterOrTheLengthRefuses) {
  auto* field = AddField<CEditPasswordShell>("", Anim::kFilterNumbers, 3);
  Click();
  // The 1 is taken, the x is refused by the filter, 2 and 3 fill the three places, and 4 and 5 no
  // longer fit.
  Type(field, "1x2345");
  EXPECT_STREQ(field->GetPassword(), "123");
  EXPECT_STREQ(Text(field).GetString(), "***");
  // The stars are not numbers, yet they are shown, so they must reach the TextInfo without the
  // filter being lost.
  EXPECT_EQ(field->GetTextInfo()->GetFilters(), Anim::kFilterNumbers);  // the filter stays

  // A selected password is replaced by the next character it takes.
  field->SetAllSelected(true);
  // The refused x must leave the selection too. The 9 shows that it did: three characters are
  // already the limit, so it fits only by replacing them.
  Type(field, 'x');
  EXPECT_STREQ(field->GetPassword(), "123");
  Type(field, '9');
  EXPECT_STREQ(field->GetPassword(), "9");
  EXPECT_STREQ(Text(field).GetString(), "*");
  field->SetAllSelected(true);
  Press(field, VK_BACK);
  EXPECT_STREQ(field->GetPassword(), "");
  EXPECT_STREQ(Text(field).GetString(), "");
  EXPECT_FALSE(field->IsAllSelected());
}

}  // namespace
}  // namespace ControlTests
