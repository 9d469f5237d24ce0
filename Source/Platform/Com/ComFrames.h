#pragma once
// The frames of the automation channel, in bytes. Each frame on the stream is
//
//   u32 length (little-endian, 1 .. kMaxComFrame), then that many bytes:
//   u8 kind, then by kind
//     1 call:    u32 call id, u32 object id, u16 dispatch flags,
//                u8 form (0: by DISPID, then i32 DISPID;
//                         1: by name, then u8 length and that many UTF-8 bytes),
//                u8 argument count (<= kMaxComArgs), the arguments in
//                declaration order (first argument first), each a value
//     2 result:  u32 call id, i32 HRESULT, one value (the out-value or empty)
//     3 release: u32 object id, u32 count
//
//   value: u8 type, then
//     VT_EMPTY (0):    nothing
//     VT_I4 (3), VT_INT (22): i32
//     VT_BSTR (8):     u8 null flag (1: a null string, nothing follows),
//                      else u32 count of UTF-16 units (<= kMaxComText), then the
//                      units, little-endian
//     VT_DISPATCH (9): u32 object reference: 0 a null object; otherwise the
//                      low 31 bits an object id and the top bit set when the
//                      object lives on the sending side (exported by it),
//                      clear when it is one the receiver exported.
//
// A call with dispatch flags 0 by name only looks the name up: its result
// carries the DISPID as VT_I4. Object id 1 is the object each side exports
// when the connection is made (its root), if any.
//
// Decoding is strict: a body with bytes missing or left over, an unknown
// kind, form or type, or a count above its cap is refused, and nothing of it
// is used. Encoding a decoded frame gives back the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"

namespace Platform {

constexpr std::size_t kMaxComFrame = 64 * 1024;
constexpr std::size_t kMaxComArgs = 16;
constexpr std::size_t kMaxComName = 255;
constexpr std::size_t kMaxComText = 16 * 1024;
constexpr std::uint32_t kComRootObject = 1;
constexpr std::uint32_t kComSenderObject = 0x80000000u;

enum class ComFrameKind : std::uint8_t { Call = 1, Result = 2, Release = 3 };

struct ComValue {
  std::uint16_t type = 0;  // a VARENUM value
  std::int32_t number = 0;
  bool nullText = false;
  std::u16string text;
  std::uint32_t object = 0;  // reference as sent (see above)
};

struct ComFrame {
  ComFrameKind kind = ComFrameKind::Call;
  std::uint32_t callId = 0;
  std::uint32_t object = 0;
  std::uint16_t flags = 0;
  bool byName = false;
  std::int32_t dispId = 0;
  std::string name;
  std::vector<ComValue> args;  // a call's arguments; a result's value is args[0]
  std::int32_t hr = 0;
  std::uint32_t count = 0;  // a release's count
};

enum class ComFrameError {
  None,
  Truncated,  // bytes missing
  Trailing,   // bytes left over
  BadKind,
  BadForm,
  BadType,
  TooMany,  // more arguments, name bytes or text units than the caps
};

// Decodes one frame body (without its length). On an error out holds what
// was read before it (a call's id among them), nothing more.
ComFrameError DecodeComFrame(const unsigned char* data, std::size_t size, ComFrame& out);
// The frame with its length in front; empty when it breaks a cap.
std::string EncodeComFrame(const ComFrame& frame);

// Cuts a received stream into frame bodies.
class ComFrameReader {
 public:
  // False once the stream can no longer be framed (a length of 0 or above kMaxComFrame).
  bool Feed(const unsigned char* data, std::size_t size);
  // The next whole body; false when none is complete.
  bool Next(std::string& body);
  bool Broken() const { return mBroken; }

 private:
  std::string mBuffer;
  std::size_t mStart = 0;
  bool mBroken = false;
};

}  // namespace Platform
