#pragma once
// How the heads-up display writes: its text colours (COLORREF, 0x00BBGGRR)
// and the one face every HUD text asks for.
#include "Win32/WinTypes.h"

// Plain texts.
constexpr DWORD HUD_TEXT_WHITE = 0xFFFFFF;
// Graded values: at their ideal, and off it.
constexpr DWORD HUD_TEXT_IDEAL = 0x64B964;
constexpr DWORD HUD_TEXT_OFF_IDEAL = 0x0A0ADC;

// The face of every HUD text: the font the program ships. The frame library
// maps every face request to that font; this is the only place that names it.
constexpr const char* HUD_FONT_FACE = "DejaVu Sans";
