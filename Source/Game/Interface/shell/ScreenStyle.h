#pragma once
// What the screens share of their look: the palette, the text formats and the
// layer of the end-of-round boards. A value only one screen uses stays with
// that screen. Colours are COLORREF values, 0x00BBGGRR.
#include "Win32/DrawTextFlags.h"
#include "Win32/WinTypes.h"

// The palette.
inline constexpr DWORD kWhite = 0xFFFFFF;
inline constexpr DWORD kBlack = 0x000000;
// A selected or highlighted entry, and a value off its ideal.
inline constexpr DWORD kSelectedRed = 0x0A0ADC;
// The pale bar behind a list's chosen row: the red of the chosen name reads on it (4.6:1), where on
// the dark panels alone it would not.
inline constexpr DWORD kSelectionBar = 0xDCF2FA;
// A value at its ideal; a panel that is off.
inline constexpr DWORD kIdealGreen = 0x64B964;
// Dark labels on light cards.
inline constexpr DWORD kDarkGrey = 0x373737;
// A lit title, the hole clock.
inline constexpr DWORD kYellow = 0x00FFFF;
// No colour: a colour slot left unset.
inline constexpr DWORD kNoColour = 0xFFFFFFFF;

// Text formats: one line, centred on its height.
inline constexpr unsigned kSingleLine = DT_SINGLELINE;
inline constexpr unsigned kLeftLine = DT_SINGLELINE | DT_VCENTER;
inline constexpr unsigned kCentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
inline constexpr unsigned kRightLine = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;

// The end-of-round boards draw on this layer of the front-end animation.
inline constexpr int kEndGameLayer = 12;

// The heads-up display's texts: plain, and graded values at their ideal and off it.
inline constexpr DWORD HUD_TEXT_WHITE = kWhite;
inline constexpr DWORD HUD_TEXT_IDEAL = kIdealGreen;
inline constexpr DWORD HUD_TEXT_OFF_IDEAL = kSelectedRed;

// The face of every HUD text: the font the program ships. The frame library
// maps every face request to that font; this is the only place that names it.
inline constexpr const char* HUD_FONT_FACE = "DejaVu Sans";
