/*
 * Holds the state of the keys and translates between keys, scan codes, characters and names. There
 * are two key tables: ApplyToDevice changes the one that AsyncKeyState reads, and ApplyToThread
 * the one that ThreadKeyState reads, so the two can differ until SyncThreadToDevice copies the
 * first over the second. Both changes go through Apply, which keeps a left or right key in step
 * with its generic key. The free functions below use constant tables and no state; KeyFromName and
 * KeyForCharacter find the key for a script's word or character, CharacterOf the character for a
 * key.
 */
#include "Host/InputState.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "Win32/Input.h"

namespace Platform::Host {

// Every key starts up and untoggled, so CapsLock and NumLock are off.
void InputState::Reset(POINT startCursor) {
  mDevice.fill(0);
  mThread.fill(0);
  mPressedSinceAsked.fill(false);
  mLastKeyTypesOwnText = false;
  cursor = startCursor;
  messagePoint = startCursor;
  messageTime = 0;
}

// Sets the side's bit and the generic key's (down while either side is down);
// a press toggles both.
bool InputState::Apply(std::array<BYTE, 256>& keys, const KeyChange& change) {
  BYTE& generic = keys[Index(change.vk)];
  // Read before anything changes. It is the return value and lets a caller tell a repeated press
  // from a first one.
  const bool wasDown = (generic & kDown) != 0;
  auto set = [&](BYTE& key) {
    const bool keyWasDown = (key & kDown) != 0;
    if (change.down) {
      // Flips only on the way from up to down. CapsLock held with three repeated presses and then
      // released flips once.
      if (!keyWasDown) key ^= kToggled;
      key |= kDown;
    } else {
      key &= static_cast<BYTE>(~kDown);
    }
  };
  // A key without sides has only its own entry to change.
  if (change.side == 0) {
    set(generic);
    return wasDown;
  }
  set(keys[Index(change.side)]);
  // The opposite key of the pair decides whether the generic key stays down. With both Shifts
  // held, releasing the left finds VK_RSHIFT down and VK_SHIFT stays down; releasing the right
  // then clears it.
  int other = 0;
  switch (change.side) {
    case VK_LSHIFT: other = VK_RSHIFT; break;
    case VK_RSHIFT: other = VK_LSHIFT; break;
    case VK_LCONTROL: other = VK_RCONTROL; break;
    case VK_RCONTROL: other = VK_LCONTROL; break;
    case VK_LMENU: other = VK_RMENU; break;
    case VK_RMENU: other = VK_LMENU; break;
    // With a side outside these pairs other stays 0, and the generic key follows this side alone.
    default: break;
  }
  const bool anyDown = change.down || (other != 0 && (keys[Index(other)] & kDown) != 0);
  // Pressing the second key of a pair while the first is held does not toggle the generic key
  // again.
  if (anyDown && !wasDown) generic ^= kToggled;
  generic = static_cast<BYTE>(anyDown ? (generic | kDown) : (generic & ~kDown));
  return wasDown;
}

bool InputState::ApplyToDevice(const KeyChange& change) {
  const bool wasDown = Apply(mDevice, change);
  if (change.down) {
    // Marked under the generic and the side's code alike, so a press is found by whichever of them
    // is asked for. A release leaves the mark, so a short tap between two questions is not missed.
    mPressedSinceAsked[Index(change.vk)] = true;
    if (change.side) mPressedSinceAsked[Index(change.side)] = true;
  }
  return wasDown;
}

void InputState::ApplyToThread(const KeyChange& change) {
  Apply(mThread, change);
  // Overwritten by releases as well as presses: it tells of the last change, not of the last key
  // pressed.
  mLastKeyTypesOwnText = change.typesOwnText;
}

// Takes over the toggles along with the down bits, and replaces whatever the thread's table held.
void InputState::SyncThreadToDevice() { mThread = mDevice; }

SHORT InputState::ThreadKeyState(int vk) const {
  const BYTE key = mThread[Index(vk)];
  // The top bit makes the SHORT negative while the key is down, so callers can test for less than
  // 0. Down and toggled together give 0x8001.
  return static_cast<SHORT>(((key & kDown) ? 0x8000 : 0) | ((key & kToggled) ? 1 : 0));
}

SHORT InputState::AsyncKeyState(int vk) {
  const std::size_t i = Index(vk);
  const bool pressed = mPressedSinceAsked[i];
  // Asking uses up the mark: a second call without a new press has the low bit clear. Only this
  // code's mark goes; asking for VK_SHIFT leaves that of VK_LSHIFT.
  mPressedSinceAsked[i] = false;
  return static_cast<SHORT>(((mDevice[i] & kDown) ? 0x8000 : 0) | (pressed ? 1 : 0));
}

namespace {

// Scan codes of set 1; E marks the extended keys (the second Ctrl and Alt,
// the cursor block, the numeric keypad's Enter and slash).
struct KeyScan {
  int vk;
  BYTE code;
  bool extended;
};
// Shift, Ctrl and Alt stand here by side only, so their generic codes find nothing. A code can
// occur twice, told apart by the extended flag: 0x47 is Numpad7 without it and Home with it.
constexpr KeyScan kScanCodes[] = {
    {VK_ESCAPE, 0x01, false},   {'1', 0x02, false},         {'2', 0x03, false},          {'3', 0x04, false},
    {'4', 0x05, false},         {'5', 0x06, false},         {'6', 0x07, false},          {'7', 0x08, false},
    {'8', 0x09, false},         {'9', 0x0A, false},         {'0', 0x0B, false},          {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false},     {VK_TAB, 0x0F, false},       {'Q', 0x10, false},
    {'W', 0x11, false},         {'E', 0x12, false},         {'R', 0x13, false},          {'T', 0x14, false},
    {'Y', 0x15, false},         {'U', 0x16, false},         {'I', 0x17, false},          {'O', 0x18, false},
    {'P', 0x19, false},         {VK_OEM_4, 0x1A, false},    {VK_OEM_6, 0x1B, false},     {VK_RETURN, 0x1C, false},
    {VK_LCONTROL, 0x1D, false}, {'A', 0x1E, false},         {'S', 0x1F, false},          {'D', 0x20, false},
    {'F', 0x21, false},         {'G', 0x22, false},         {'H', 0x23, false},          {'J', 0x24, false},
    {'K', 0x25, false},         {'L', 0x26, false},         {VK_OEM_1, 0x27, false},     {VK_OEM_7, 0x28, false},
    {VK_OEM_3, 0x29, false},    {VK_LSHIFT, 0x2A, false},   {VK_OEM_5, 0x2B, false},     {'Z', 0x2C, false},
    {'X', 0x2D, false},         {'C', 0x2E, false},         {'V', 0x2F, false},          {'B', 0x30, false},
    {'N', 0x31, false},         {'M', 0x32, false},         {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false},
    {VK_OEM_2, 0x35, false},    {VK_RSHIFT, 0x36, false},   {VK_MULTIPLY, 0x37, false},  {VK_LMENU, 0x38, false},
    {VK_SPACE, 0x39, false},    {VK_CAPITAL, 0x3A, false},  {VK_F1, 0x3B, false},        {VK_F2, 0x3C, false},
    {VK_F3, 0x3D, false},       {VK_F4, 0x3E, false},       {VK_F5, 0x3F, false},        {VK_F6, 0x40, false},
    {VK_F7, 0x41, false},       {VK_F8, 0x42, false},       {VK_F9, 0x43, false},        {VK_F10, 0x44, false},
    {VK_NUMLOCK, 0x45, false},  {VK_SCROLL, 0x46, false},   {VK_NUMPAD7, 0x47, false},   {VK_NUMPAD8, 0x48, false},
    {VK_NUMPAD9, 0x49, false},  {VK_SUBTRACT, 0x4A, false}, {VK_NUMPAD4, 0x4B, false},   {VK_NUMPAD5, 0x4C, false},
    {VK_NUMPAD6, 0x4D, false},  {VK_ADD, 0x4E, false},      {VK_NUMPAD1, 0x4F, false},   {VK_NUMPAD2, 0x50, false},
    {VK_NUMPAD3, 0x51, false},  {VK_NUMPAD0, 0x52, false},  {VK_DECIMAL, 0x53, false},   {VK_F11, 0x57, false},
    {VK_F12, 0x58, false},      {VK_RCONTROL, 0x1D, true},  {VK_RMENU, 0x38, true},      {VK_DIVIDE, 0x35, true},
    {VK_HOME, 0x47, true},      {VK_UP, 0x48, true},        {VK_PRIOR, 0x49, true},      {VK_LEFT, 0x4B, true},
    {VK_RIGHT, 0x4D, true},     {VK_END, 0x4F, true},       {VK_DOWN, 0x50, true},       {VK_NEXT, 0x51, true},
    {VK_INSERT, 0x52, true},    {VK_DELETE, 0x53, true},    {VK_LWIN, 0x5B, true},       {VK_RWIN, 0x5C, true},
    {VK_APPS, 0x5D, true},
};

// The characters of the US layout's symbol keys, unshifted and shifted.
struct KeyChars {
  int vk;
  char plain;
  char shifted;
};
// Read both ways: CharacterOf searches by key, KeyForCharacter by character. Each character must
// therefore belong to one key, or the first entry would win.
constexpr KeyChars kSymbolKeys[] = {
    {'1', '1', '!'},          {'2', '2', '@'},          {'3', '3', '#'},           {'4', '4', '$'},
    {'5', '5', '%'},          {'6', '6', '^'},          {'7', '7', '&'},           {'8', '8', '*'},
    {'9', '9', '('},          {'0', '0', ')'},          {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'},    {VK_SPACE, ' ', ' '},
};

// Keys that type the same character whatever the modifiers.
struct FixedChar {
  int vk;
  char c;
};
// Used only from key to character. Typing '*' goes through kSymbolKeys and gives Shift+8, not
// VK_MULTIPLY.
constexpr FixedChar kFixedKeys[] = {
    {VK_BACK, 8},  {VK_TAB, 9},        {VK_RETURN, 13},   {VK_ESCAPE, 27},  {VK_MULTIPLY, '*'},
    {VK_ADD, '+'}, {VK_SUBTRACT, '-'}, {VK_DECIMAL, '.'}, {VK_DIVIDE, '/'},
};

struct KeyName {
  const char* name;
  int vk;
  int side;
};
// Names must be in lower case, since KeyFromName lowers the word before comparing. A side of 0
// marks a key that has no left and right.
constexpr KeyName kKeyNames[] = {
    {"backspace", VK_BACK, 0},
    {"tab", VK_TAB, 0},
    {"enter", VK_RETURN, 0},
    {"return", VK_RETURN, 0},
    {"shift", VK_SHIFT, VK_LSHIFT},
    {"lshift", VK_SHIFT, VK_LSHIFT},
    {"rshift", VK_SHIFT, VK_RSHIFT},
    {"ctrl", VK_CONTROL, VK_LCONTROL},
    {"control", VK_CONTROL, VK_LCONTROL},
    {"lctrl", VK_CONTROL, VK_LCONTROL},
    {"rctrl", VK_CONTROL, VK_RCONTROL},
    {"alt", VK_MENU, VK_LMENU},
    {"lalt", VK_MENU, VK_LMENU},
    {"ralt", VK_MENU, VK_RMENU},
    {"pause", VK_PAUSE, 0},
    {"capslock", VK_CAPITAL, 0},
    {"escape", VK_ESCAPE, 0},
    {"esc", VK_ESCAPE, 0},
    {"space", VK_SPACE, 0},
    {"pageup", VK_PRIOR, 0},
    {"pagedown", VK_NEXT, 0},
    {"end", VK_END, 0},
    {"home", VK_HOME, 0},
    {"left", VK_LEFT, 0},
    {"up", VK_UP, 0},
    {"right", VK_RIGHT, 0},
    {"down", VK_DOWN, 0},
    {"insert", VK_INSERT, 0},
    {"delete", VK_DELETE, 0},
    {"del", VK_DELETE, 0},
    {"numlock", VK_NUMLOCK, 0},
    {"scrolllock", VK_SCROLL, 0},
    {"multiply", VK_MULTIPLY, 0},
    {"add", VK_ADD, 0},
    {"subtract", VK_SUBTRACT, 0},
    {"decimal", VK_DECIMAL, 0},
    {"divide", VK_DIVIDE, 0},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 can be;
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool ParseNumber(const std::string& text, int& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  // Base 0 reads the prefix: "27" and "0x1B" both give 27, while a leading zero means octal, so
  // "010" gives 8.
  const long v = std::strtol(text.c_str(), &end, 0);
  // The limit is the largest index of the key tables. An overflowing number comes back as the
  // largest long and is refused by the same test.
  if (*end != '\0' || v < 0 || v > 0xFF) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

ScanCode ScanCodeOf(int vk, int side) {
  // The side wins when there is one: VK_SHIFT with VK_RSHIFT is looked up as VK_RSHIFT.
  const int key = side ? side : vk;
  for (const KeyScan& k : kScanCodes)
    if (k.vk == key) return {k.code, k.extended};
  // A key not in the table, such as VK_PAUSE, gets a default ScanCode.
  return {};
}

// Returns 0 for a key that types nothing. CapsLock matters for letters only, and Ctrl is looked at
// before Shift.
int CharacterOf(int vk, bool shift, bool capsLock, bool control) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives its place in the alphabet, so Ctrl+C is 3.
    if (control) return vk - 'A' + 1;
    // Shift and CapsLock cancel each other: with both, 'A' comes out as 'a'.
    return (shift != capsLock) ? vk : vk - 'A' + 'a';
  }
  if (control) {
    if (vk == VK_RETURN) return 10;
    if (vk == VK_BACK) return 127;
    if (vk == VK_OEM_4) return 27;
    if (vk == VK_OEM_5) return 28;
    if (vk == VK_OEM_6) return 29;
    if (vk == VK_ESCAPE) return 27;
    if (vk == VK_SPACE) return ' ';
    // With Ctrl held, digits and the remaining symbols type nothing; this return keeps them from
    // the tables below.
    return 0;
  }
  for (const FixedChar& k : kFixedKeys)
    if (k.vk == vk) return k.c;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
  for (const KeyChars& k : kSymbolKeys)
    if (k.vk == vk) return shift ? k.shifted : k.plain;
  return 0;
}

// The reverse of CharacterOf with CapsLock off and no Ctrl. On failure vk and shift are left as
// they were.
bool KeyForCharacter(char c, int& vk, bool& shift) {
  if (c >= 'a' && c <= 'z') {
    vk = c - 'a' + 'A';
    shift = false;
    return true;
  }
  if (c >= 'A' && c <= 'Z') {
    vk = c;
    shift = true;
    return true;
  }
  for (const KeyChars& k : kSymbolKeys) {
    // The plain character is tested first, which is why a space, the same in both columns, needs
    // no Shift.
    if (k.plain == c) {
      vk = k.vk;
      shift = false;
      return true;
    }
    if (k.shifted == c) {
      vk = k.vk;
      // '!' is found as the shifted character of the key '1', so the caller must hold Shift around
      // it.
      shift = true;
      return true;
    }
  }
  if (c == '\t') {
    vk = VK_TAB;
    shift = false;
    return true;
  }
  // Line ends come here too; a script presses Enter by its name instead.
  return false;
}

bool KeyFromName(std::string_view name, KeyChange& key) {
  const std::string lower = Lower(name);
  // Cleared first, so after a failure key is empty and not what the caller passed in.
  key = {};
  if (lower.size() == 1) {
    const char c = lower[0];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      // The virtual-key codes of letters are their capitals; toupper leaves digits alone.
      key.vk = static_cast<BYTE>(std::toupper(static_cast<unsigned char>(c)));
      return true;
    }
    // Single symbols are not names; such a key can be given by number, as vk<number>.
    return false;
  }
  for (const KeyName& k : kKeyNames) {
    if (lower == k.name) {
      key.vk = static_cast<BYTE>(k.vk);
      key.side = static_cast<BYTE>(k.side);
      return true;
    }
  }
  // No name in the table starts with f, so from here on such a word is F1 to F12 or unknown.
  if (lower[0] == 'f') {
    int n = 0;
    // The test for '0' is needed because ParseNumber takes prefixes: without it "f010" would be
    // read as octal and give F8.
    if (ParseNumber(lower.substr(1), n) && lower[1] != '0' && n >= 1 && n <= 12) {
      key.vk = static_cast<BYTE>(VK_F1 + n - 1);
      return true;
    }
    return false;
  }
  // Length 7 is "numpad" and one digit, so "numpad12" is refused.
  if (lower.rfind("numpad", 0) == 0 && lower.size() == 7 && std::isdigit(static_cast<unsigned char>(lower[6]))) {
    key.vk = static_cast<BYTE>(VK_NUMPAD0 + (lower[6] - '0'));
    return true;
  }
  if (lower.rfind("vk", 0) == 0) {
    int n = 0;
    // 0 is refused, as it is no virtual-key code; the upper limit of 255 comes from ParseNumber.
    if (!ParseNumber(lower.substr(2), n) || n == 0) return false;
    key.vk = static_cast<BYTE>(n);
    return true;
  }
  return false;
}

}  // namespace Platform::Host
