#pragma once
// What a name may hold, whoever gives it: a golfer, a profile, a game, a player in a room or the
// online front end. One rule for every place a name is admitted: no character that shows nothing
// or turns the text around.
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
// Whether a name holds no hidden character, read as above.
bool ShowsEveryCharacter(std::string_view name);

}  // namespace Engine
