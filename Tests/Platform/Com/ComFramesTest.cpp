/*
 * Checks the byte format of the COM channel's frames apart from sockets and live objects:
 * encoding, decoding one body, and cutting a stream into bodies. An encoded frame begins with a
 * four-byte length that the decoder must not be given, while the reader takes the stream with the
 * lengths in it. Bad bodies and bad lengths are tested apart, because the first spoil one frame
 * and the second the whole stream.
 */
#include <gtest/gtest.h>

#include "Com/Automation.h"
#include "Com/ComFrames.h"

namespace {

using Platform::ComFrame;
using Platform::ComFrameError;
using Platform::ComFrameKind;
using Platform::ComValue;

ComValue Number(std::int32_t n) {
  ComValue v;
  v.type = VT_I4;
  v.number = n;
  return v;
}

ComFrame Decode(const std::string& framed, ComFrameError& error) {
  ComFrame out;
  // Steps over the length in front of the body, so the input must hold at least those four bytes.
  error = Platform::DecodeComFrame(reinterpret_cast<const unsigned char*>(framed.data()) + 4, framed.size() - 4, out);
  return out;
}

TEST(ComFrames, EachKindEncodesAndDecodesBackToTheSameBytes) {
  ComFrame call;
  call.callId = 9;
  call.object = 1;
  call.flags = DISPATCH_METHOD;
  call.byName = true;
  call.name = "SetTypeOfPlay";
  ComValue text;
  text.type = VT_BSTR;
  text.text = u"Caf\u00e9";
  ComValue object;
  object.type = VT_DISPATCH;
  // The sender flag shares one number with the id, so both have to survive the trip.
  object.object = 3 | Platform::kComSenderObject;
  ComValue nullText;
  nullText.type = VT_BSTR;
  nullText.nullText = true;
  call.args = {Number(-7), text, object, nullText, ComValue{}};
  ComFrame result;
  result.kind = ComFrameKind::Result;
  result.callId = 9;
  result.hr = static_cast<std::int32_t>(DISP_E_TYPEMISMATCH);
  result.args = {Number(4)};
  ComFrame release;
  release.kind = ComFrameKind::Release;
  release.object = 3;
  release.count = 2;
  ComFrame byId = call;
  byId.byName = false;
  byId.name.clear();
  byId.dispId = 0x60020007;
  // Encoding the decoded frame again compares everything that goes onto the wire without listing
  // fields. It would miss a field that both directions drop, so several are read back by hand
  // below.
  for (const ComFrame& frame : {call, result, release, byId}) {
    const std::string bytes = Platform::EncodeComFrame(frame);
    ASSERT_GT(bytes.size(), 4u);
    ComFrameError error;
    const ComFrame back = Decode(bytes, error);
    ASSERT_EQ(error, ComFrameError::None);
    EXPECT_EQ(Platform::EncodeComFrame(back), bytes);
  }
  ComFrameError error;
  const ComFrame back = Decode(Platform::EncodeComFrame(call), error);
  EXPECT_EQ(back.name, "SetTypeOfPlay");
  ASSERT_EQ(back.args.size(), 5u);
  EXPECT_EQ(back.args[0].number, -7);
  EXPECT_EQ(back.args[1].text, u"Caf\u00e9");
  EXPECT_EQ(back.args[2].object, 3 | Platform::kComSenderObject);
  EXPECT_TRUE(back.args[3].nullText);
}

struct Malformed {
  const char* what;
  std::string body;
  ComFrameError error;
};

TEST(ComFrames, MalformedBodiesAreRefusedWhole) {
  const std::string call = std::string("\x01\x05\0\0\0\x01\0\0\0\x01\0\0", 12);  // call 5 on object 1, by DISPID
  // Limits are checked before the data they cover: a count of 17 arguments (0x11) and a text
  // length of 16385 (0x4001) give TooMany, not Truncated, though nothing follows them. The text
  // cut short claims two units and brings one; the short name claims 9 bytes and brings 4.
  const Malformed cases[] = {
      {"empty", "", ComFrameError::Truncated},
      {"unknown kind", "\x07", ComFrameError::BadKind},
      {"no call id", "\x01\x05", ComFrameError::Truncated},
      {"unknown form", std::string("\x01\x05\0\0\0\x01\0\0\0\x01\0\x02", 12), ComFrameError::BadForm},
      {"no DISPID", call, ComFrameError::Truncated},
      {"too many arguments", call + std::string("\0\0\x02\x60\x11", 5), ComFrameError::TooMany},
      {"an argument missing", call + std::string("\0\0\x02\x60\x01", 5), ComFrameError::Truncated},
      {"an unknown value type", call + std::string("\0\0\x02\x60\x01\x0c", 6), ComFrameError::BadType},
      {"a bad null flag", call + std::string("\0\0\x02\x60\x01\x08\x02", 7), ComFrameError::BadType},
      {"a text over its cap", call + std::string("\0\0\x02\x60\x01\x08\0\x01\x40\0\0", 11), ComFrameError::TooMany},
      {"a text cut short", call + std::string("\0\0\x02\x60\x01\x08\0\x02\0\0\0a\0", 13), ComFrameError::Truncated},
      {"a name cut short", std::string("\x01\x05\0\0\0\x01\0\0\0\x01\0\x01\x09Play", 17), ComFrameError::Truncated},
      {"bytes left over", std::string("\x03\x02\0\0\0\x01\0\0\0\xff", 10), ComFrameError::Trailing},
      {"a result without its value", std::string("\x02\x05\0\0\0\0\0\0\0", 9), ComFrameError::Truncated},
  };
  for (const Malformed& c : cases) {
    ComFrame out;
    // A leftover value shows that the decoder clears its output even when it fails.
    out.name = "stale";
    EXPECT_EQ(Platform::DecodeComFrame(reinterpret_cast<const unsigned char*>(c.body.data()), c.body.size(), out),
              c.error)
        << c.what;
    EXPECT_TRUE(out.args.empty()) << c.what;
    EXPECT_TRUE(out.name.empty()) << c.what;
  }
  // The call's id survives an error, so the refusal can answer it.
  ComFrame out;
  const std::string bad = call + std::string("\0\0\x02\x60\x01\x0c", 6);
  Platform::DecodeComFrame(reinterpret_cast<const unsigned char*>(bad.data()), bad.size(), out);
  EXPECT_EQ(out.kind, ComFrameKind::Call);
  EXPECT_EQ(out.callId, 5u);
}

TEST(ComFrames, TheReaderCutsFramesAcrossPiecesAndBreaksOnBadLengths) {
  ComFrame release;
  release.kind = ComFrameKind::Release;
  release.object = 2;
  release.count = 1;
  const std::string one = Platform::EncodeComFrame(release);
  const std::string stream = one + one;
  Platform::ComFrameReader reader;
  std::string body;
  // Fed one byte at a time, so that lengths and bodies both arrive in pieces.
  for (char c : stream) reader.Feed(reinterpret_cast<const unsigned char*>(&c), 1);
  ASSERT_TRUE(reader.Next(body));
  EXPECT_EQ(body, one.substr(4));
  ASSERT_TRUE(reader.Next(body));
  EXPECT_FALSE(reader.Next(body));

  // Lengths of 0 and of 65537 (0x00010001) both break the reader. After that even a good frame is
  // turned away, since it is no longer known where a frame begins.
  for (const std::string& length : {std::string("\0\0\0\0", 4), std::string("\x01\0\x01\0", 4)}) {
    Platform::ComFrameReader broken;
    broken.Feed(reinterpret_cast<const unsigned char*>(length.data()), length.size());
    EXPECT_FALSE(broken.Next(body));
    EXPECT_TRUE(broken.Broken());
    EXPECT_FALSE(broken.Feed(reinterpret_cast<const unsigned char*>(one.data()), one.size()));
  }
}

}  // namespace
