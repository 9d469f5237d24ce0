/*
 * Builds the pictures, texts, lists, check boxes and money fields that setup pages share, so that
 * they look and behave alike. Each builder hands back a new object. Money travels through text: an
 * amount is formatted into a field, read back out of it as a number, and lowered to a cap when
 * needed, so the field itself holds the current value between calls.
 */
#include "setup/SetupPageParts.h"

#include <algorithm>

#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace SetupPage {
namespace {

constexpr int kFontSize = 10;

// Both text builders end here. With automatic deletion off, the page that asked for the text must
// delete it. The sort order is one above that of the pictures, 12 against 11, so that a text and a
// picture in the same place do not share a layer.
AnimatedText* Element(TextInfo* info) {
  info->SetFont(kFontSize, HUD_FONT_FACE, false, true, -1);
  info->SetTextColorOn(kWhite, kWhite);
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(kPictureSortOrder + 1);
  return text;
}

}  // namespace

ShowAnimate* NewPicture(int bitmapId, int x, int y) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetBmpInstance(), nullptr),
                      kPictureSortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

AnimatedText* NewText(const char* text, const RECT& rect, unsigned format) {
  return Element(new TextInfo(text, CRect(rect), kFontSize, format, kWhite, CLR_NONE, true));
}

AnimatedText* NewText(int textId, const RECT& rect, unsigned format) {
  return Element(new TextInfo(static_cast<DWORD>(textId), CRect(rect), kFontSize, format, kWhite, CLR_NONE, true));
}

ListBoxInfo* NewChoiceList(const RECT& rect, int fontSize) {
  auto* info = new ListBoxInfo("", CRect(rect), fontSize, 0, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, kSelectedRed);
  return info;
}

CheckBoxShell* NewCheckBox(CAnimatedDisplayShell* owner, int id, const RECT& rect, bool checked, int helpTextId,
                           bool labelled) {
  const CRect box(rect);
  // The id does double duty: it is the command of the box and, when labelled, the text id of its
  // caption. An unlabelled box still gets a caption object, with empty text.
  auto* caption = labelled ? new TextInfo(static_cast<DWORD>(id), box, kFontSize, kLeftLine, kWhite, CLR_NONE, true)
                           : new TextInfo("", box, kFontSize, kLeftLine, kWhite, CLR_NONE, true);
  caption->SetFont(kFontSize, HUD_FONT_FACE, false, true, -1);
  auto* check = new CheckBoxShell(owner, id, &box, checked ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL, nullptr,
                                  caption, 1033, 1032, 1.0f);
  check->SetHelpTextId(helpTextId);
  return check;
}

CEditTextShell* NewMoneyField(CAnimatedDisplayShell* owner, const char* text, const RECT& rect, int maxLength,
                              int command, int helpTextId) {
  auto* info = new TextInfo(text, CRect(rect), kFontSize, kLeftLine, kWhite, CLR_NONE, true);
  info->SetFont(kFontSize, HUD_FONT_FACE, false, true, -1);
  info->SetMaxLength(maxLength);
  info->NumbersOnly(true);
  info->FileNamesOnly(false);
  info->SetTextColorOn(0, kWhite);
  info->SetTextColorOff(kWhite, CLR_NONE);
  auto* field = new CEditTextShell(owner, info, command);
  field->SetHelpTextId(helpTextId);
  return field;
}

CString MoneyText(int amount) {
  CString text;
  // Negative amounts become 0 before the cast; otherwise -5 would turn into an unsigned number
  // above four billion.
  PrintAmericanMoney(text, static_cast<unsigned>(std::max(amount, 0)), false);
  return text;
}

CString MoneyLine(int textId, int amount) {
  CString line;
  line.Format(static_cast<UINT>(textId), MoneyText(amount).GetString());
  return line;
}

int ReadMoneyField(const CEditTextShell* field) {
  CString text;
  field->GetTextInfo()->GetText(text);
  return ConvertMoneyToInt(text);
}

int CapMoneyField(CEditTextShell* field, int cap) {
  // With a cap of 500, a typed 700 is shown again and returned as 500, while 300 keeps its value
  // and is only reformatted.
  const int amount = std::min(ReadMoneyField(field), cap);
  field->SetText(MoneyText(amount).GetString());
  return amount;
}

}  // namespace SetupPage
