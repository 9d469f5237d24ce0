#pragma once
// The pictures and texts the creator's pages place: still pictures of the bitmap module and
// single-line texts in the creator's white face, each owned by whoever makes it.
#include "Mfc/CRect.h"
#include "Win32/WinTypes.h"
#include "shell/ScreenStyle.h"

class Animate;
class AnimatedText;
class TextInfo;

namespace CreatorPage {

// Texts, controls and bars stand over the pages' panels and frames (10 and 11).
constexpr int kOverPanels = 12;

Animate* NewPicture(int bitmapId, int x, int y, int sortOrder);
// A text in the creator's face at that size, lit and unlit alike.
TextInfo* NewTextInfo(const char* text, const CRect& rect, int size, unsigned format, DWORD color = kWhite);
TextInfo* NewTextInfo(DWORD textId, const CRect& rect, int size, unsigned format, DWORD color = kWhite);
// Over the panels.
AnimatedText* NewText(TextInfo* info);

}  // namespace CreatorPage
