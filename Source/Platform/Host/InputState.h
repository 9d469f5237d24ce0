#pragma once
// Backend internals: the state of the keyboard and the mouse, and the key
// tables of a US keyboard. The program reads this state through
// Win32/Input.h; input arrives through Host/InputScript.h.
#include <array>
#include <string_view>

#include "Win32/WinTypes.h"

namespace Platform::Host {

// A change of one key (or mouse button), named by the key the messages carry
// (VK_SHIFT) and the side that moved (VK_LSHIFT); side is 0 for keys without sides.
struct KeyChange {
  BYTE vk = 0;
  BYTE side = 0;
  bool down = false;
  // The device brings this key's printable characters itself (a window's text events), so the
  // key's translation must not make them again; keys from a script have none of their own.
  bool typesOwnText = false;
};

// Two copies of the key state, as Windows keeps them: the device state moves
// when input is delivered (GetAsyncKeyState), the thread state when the
// message that carries the change is retrieved (GetKeyState).
class InputState {
 public:
  void Reset(POINT cursor);

  // Answers whether the key was down before.
  bool ApplyToDevice(const KeyChange& change);
  void ApplyToThread(const KeyChange& change);
  // The thread catches up with the device (the program comes back to the foreground).
  void SyncThreadToDevice();

  bool DeviceDown(int vk) const { return (mDevice[Index(vk)] & kDown) != 0; }
  bool ThreadDown(int vk) const { return (mThread[Index(vk)] & kDown) != 0; }
  // GetKeyState: the sign bit when down, bit 0 when toggled.
  SHORT ThreadKeyState(int vk) const;
  // Whether the key change retrieved last brings its printable characters itself.
  bool LastKeyTypesOwnText() const { return mLastKeyTypesOwnText; }
  // GetAsyncKeyState: the sign bit when down, bit 0 when pressed since the last call.
  SHORT AsyncKeyState(int vk);

  POINT cursor{};
  // Where the cursor was and the time when the message taken from the queue last was made
  // (GetMessagePos, GetMessageTime).
  POINT messagePoint{};
  DWORD messageTime = 0;
  void TookMessage(POINT point, DWORD time) {
    messagePoint = point;
    messageTime = time;
  }

 private:
  static constexpr BYTE kDown = 0x80;
  static constexpr BYTE kToggled = 0x01;
  static std::size_t Index(int vk) { return static_cast<std::size_t>(vk) & 0xFF; }
  static bool Apply(std::array<BYTE, 256>& keys, const KeyChange& change);

  std::array<BYTE, 256> mDevice{};
  std::array<BYTE, 256> mThread{};
  std::array<bool, 256> mPressedSinceAsked{};
  bool mLastKeyTypesOwnText = false;
};

struct ScanCode {
  BYTE code = 0;
  bool extended = false;
};
// The scan code of a key (set 1), 0 for keys without one.
ScanCode ScanCodeOf(int vk, int side = 0);
// The character a key types on a US keyboard with this state; 0 when it types none.
int CharacterOf(int vk, bool shift, bool capsLock, bool control);
// The key that types a character, and whether Shift is needed; false when no key does.
bool KeyForCharacter(char c, int& vk, bool& shift);
// A key by its input-script name (case-insensitive): letters, digits, names
// such as Enter, F1, Left, Shift, RAlt, or vk<number>.
bool KeyFromName(std::string_view name, KeyChange& key);

}  // namespace Platform::Host
