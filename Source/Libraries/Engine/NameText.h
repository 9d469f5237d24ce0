#pragma once
// What a name may hold. Two rules on the text, one for a name typed here or first admitted here
// (a golfer, a profile, a game, the online front end's names) and a wider one for a name another
// machine sends, which may be a golfer stored before the typing rule; a name used in a path
// passes Engine::IsFileNameText (PlayerFile.h) besides.
#include <string>
#include <string_view>

namespace Engine {

// Unicode's format characters (general category Cf, Unicode 15): the soft hyphen, the byte-order
// mark, the zero-width and direction marks and the rest, by a table of code points.
bool IsFormatCharacter(char32_t point);
// A control character (C0, DEL, C1) or a format character.
bool IsHiddenCharacter(char32_t point);

// The code points of well-formed UTF-8 (no overlong form, surrogate or point past U+10FFFF);
// false for anything else.
bool DecodeUtf8(std::string_view text, std::u32string& out);
// The characters of a text as the program holds it: UTF-8 where it is well-formed UTF-8 (as the
// network and the online front end hand names over), else the program's code page byte by byte
// (as the screens type them).
std::u32string CharactersOfText(std::string_view text);
// The typing rule: no control, format or direction character, and none of the code page's
// undefined bytes (they read as C1 controls). For a name typed on a screen and wherever the
// program admits a new name.
bool IsTypedNameText(std::string_view name);
// What a name from another machine may hold: no control character, direction mark or zero-width
// character, but the soft hyphen and the code page's five undefined bytes, which a name typed
// before the typing rule may hold, are taken, so such a golfer still plays a network round.
bool IsReceivedNameText(std::string_view name);

}  // namespace Engine
