/*
 * Turns ComFrame values into length-prefixed little-endian bytes and back. EncodeComFrame builds a
 * body and puts its size in front; on the receiving side ComFrameReader collects stream bytes,
 * cuts out whole bodies, and DecodeComFrame parses each one. Reading and writing mirror each other
 * field by field, so a change to one needs the same change in the other. Limits on text, arguments
 * and frame size are checked in both directions.
 */
#include "Com/ComFrames.h"

#include "Host/ByteOrder.h"

namespace Platform {

namespace {

// The same numbers as the VT_ values in Automation.h. The channel copies a variant's vt into
// ComValue::type unchanged, so the two sets must stay equal.
constexpr std::uint16_t kEmpty = 0;
constexpr std::uint16_t kI4 = 3;
constexpr std::uint16_t kBstr = 8;
constexpr std::uint16_t kDispatch = 9;
constexpr std::uint16_t kInt = 22;

// A bounds-checked cursor over bytes it does not own. mAt stays at or below mSize, and a failed
// read moves nothing.
class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : mData(data), mSize(size) {}
  // Subtracting cannot wrap, as mAt is at most mSize, whereas mAt + n could overflow for a large
  // n.
  bool Has(std::size_t n) const { return mSize - mAt >= n; }
  template <typename T>
  bool Read(T& value) {
    if (!Has(sizeof(T))) return false;
    // The width comes from the field's type, so fields read here must be as wide as the types
    // EncodeComFrame names.
    value = LoadLE<T>(mData + mAt);
    mAt += sizeof(T);
    return true;
  }
  // The pointer is into the caller's data and lasts only as long as it does. Taking 0 bytes
  // succeeds, so an empty name or text is not mistaken for a truncated one.
  const unsigned char* Take(std::size_t n) {
    if (!Has(n)) return nullptr;
    const unsigned char* at = mData + mAt;
    mAt += n;
    return at;
  }
  bool AtEnd() const { return mAt == mSize; }

 private:
  const unsigned char* mData;
  std::size_t mSize;
  std::size_t mAt = 0;
};

template <typename T>
void Put(std::string& out, T value) {
  unsigned char bytes[sizeof(T)];
  StoreLE<T>(bytes, value);
  out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Reads a type byte and the payload it calls for. On an error value may be half filled;
// DecodeComFrame discards it.
ComFrameError ReadValue(Reader& in, ComValue& value) {
  std::uint8_t type = 0;
  if (!in.Read(type)) return ComFrameError::Truncated;
  value.type = type;
  switch (type) {
    case kEmpty: return ComFrameError::None;
    case kI4:
    case kInt: return in.Read(value.number) ? ComFrameError::None : ComFrameError::Truncated;
    case kDispatch: return in.Read(value.object) ? ComFrameError::None : ComFrameError::Truncated;
    case kBstr: {
      std::uint8_t isNull = 0;
      if (!in.Read(isNull)) return ComFrameError::Truncated;
      if (isNull > 1) return ComFrameError::BadType;
      // The null flag keeps a null string apart from an empty one, which has flag 0 and length 0.
      value.nullText = isNull == 1;
      if (value.nullText) return ComFrameError::None;
      std::uint32_t units = 0;
      if (!in.Read(units)) return ComFrameError::Truncated;
      // The limit and the bytes present are both checked before resize, so a false length cannot
      // cause a large allocation.
      if (units > kMaxComText) return ComFrameError::TooMany;
      const unsigned char* bytes = in.Take(std::size_t{units} * 2);
      if (!bytes) return ComFrameError::Truncated;
      value.text.resize(units);
      for (std::uint32_t i = 0; i < units; ++i)
        value.text[i] = static_cast<char16_t>(LoadLE<std::uint16_t>(bytes + 2 * i));
      return ComFrameError::None;
    }
    default: return ComFrameError::BadType;
  }
}

// Two characters of text take 10 bytes: type, null flag, four of length and two per unit. On
// false, out already has part of the value and the caller must drop it.
bool PutValue(std::string& out, const ComValue& value) {
  Put<std::uint8_t>(out, static_cast<std::uint8_t>(value.type));
  switch (value.type) {
    case kEmpty: return true;
    case kI4:
    case kInt: Put<std::int32_t>(out, value.number); return true;
    case kDispatch: Put<std::uint32_t>(out, value.object); return true;
    case kBstr:
      Put<std::uint8_t>(out, value.nullText ? 1 : 0);
      if (value.nullText) return true;
      if (value.text.size() > kMaxComText) return false;
      Put<std::uint32_t>(out, static_cast<std::uint32_t>(value.text.size()));
      for (char16_t unit : value.text) Put<std::uint16_t>(out, unit);
      return true;
    default: return false;
  }
}

// Reads a call body after its id: object, flags, form, then a name or a DISPID, then the
// arguments. The name's length is a single byte.
ComFrameError ReadCall(Reader& in, ComFrame& out) {
  std::uint8_t form = 0;
  if (!in.Read(out.object) || !in.Read(out.flags) || !in.Read(form)) return ComFrameError::Truncated;
  if (form > 1) return ComFrameError::BadForm;
  out.byName = form == 1;
  if (out.byName) {
    std::uint8_t length = 0;
    if (!in.Read(length)) return ComFrameError::Truncated;
    const unsigned char* bytes = in.Take(length);
    if (!bytes) return ComFrameError::Truncated;
    out.name.assign(reinterpret_cast<const char*>(bytes), length);
  } else if (!in.Read(out.dispId)) {
    return ComFrameError::Truncated;
  }
  std::uint8_t argCount = 0;
  if (!in.Read(argCount)) return ComFrameError::Truncated;
  if (argCount > kMaxComArgs) return ComFrameError::TooMany;
  out.args.resize(argCount);
  for (ComValue& arg : out.args) {
    const ComFrameError error = ReadValue(in, arg);
    if (error != ComFrameError::None) return error;
  }
  return ComFrameError::None;
}

}  // namespace

// Accepts a body only if it is used up exactly; leftover bytes are an error like missing ones.
ComFrameError DecodeComFrame(const unsigned char* data, std::size_t size, ComFrame& out) {
  out = ComFrame{};
  Reader in(data, size);
  std::uint8_t kind = 0;
  if (!in.Read(kind)) return ComFrameError::Truncated;
  ComFrameError error = ComFrameError::None;
  switch (kind) {
    case static_cast<std::uint8_t>(ComFrameKind::Call):
      out.kind = ComFrameKind::Call;
      error = in.Read(out.callId) ? ReadCall(in, out) : ComFrameError::Truncated;
      break;
    case static_cast<std::uint8_t>(ComFrameKind::Result):
      out.kind = ComFrameKind::Result;
      out.args.resize(1);
      error = in.Read(out.callId) && in.Read(out.hr) ? ReadValue(in, out.args[0]) : ComFrameError::Truncated;
      break;
    case static_cast<std::uint8_t>(ComFrameKind::Release):
      out.kind = ComFrameKind::Release;
      error = in.Read(out.object) && in.Read(out.count) ? ComFrameError::None : ComFrameError::Truncated;
      break;
    default: return ComFrameError::BadKind;
  }
  if (error == ComFrameError::None && !in.AtEnd()) error = ComFrameError::Trailing;
  if (error != ComFrameError::None) {
    // Nothing but the call's id is of use after an error.
    const std::uint32_t callId = out.callId;
    const ComFrameKind frameKind = out.kind;
    out = ComFrame{};
    out.kind = frameKind;
    out.callId = callId;
  }
  return error;
}

// Gives the whole frame or, if a limit is passed or a value cannot be written, an empty string.
// The prefix does not count itself: a release has a body of 1 + 4 + 4 = 9 bytes, so the prefix
// says 9 and the frame is 13 bytes long.
std::string EncodeComFrame(const ComFrame& frame) {
  std::string body;
  Put<std::uint8_t>(body, static_cast<std::uint8_t>(frame.kind));
  switch (frame.kind) {
    case ComFrameKind::Call:
      // The name limit also matters for the one-byte length written below.
      if (frame.args.size() > kMaxComArgs || frame.name.size() > kMaxComName) return {};
      Put<std::uint32_t>(body, frame.callId);
      Put<std::uint32_t>(body, frame.object);
      Put<std::uint16_t>(body, frame.flags);
      Put<std::uint8_t>(body, frame.byName ? 1 : 0);
      if (frame.byName) {
        Put<std::uint8_t>(body, static_cast<std::uint8_t>(frame.name.size()));
        body += frame.name;
      } else {
        Put<std::int32_t>(body, frame.dispId);
      }
      Put<std::uint8_t>(body, static_cast<std::uint8_t>(frame.args.size()));
      for (const ComValue& arg : frame.args)
        if (!PutValue(body, arg)) return {};
      break;
    case ComFrameKind::Result:
      Put<std::uint32_t>(body, frame.callId);
      Put<std::int32_t>(body, frame.hr);
      if (!PutValue(body, frame.args.empty() ? ComValue{} : frame.args[0])) return {};
      break;
    case ComFrameKind::Release:
      Put<std::uint32_t>(body, frame.object);
      Put<std::uint32_t>(body, frame.count);
      break;
  }
  if (body.size() > kMaxComFrame) return {};
  std::string out;
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

// Appends stream bytes, which may end in the middle of a frame. Once the stream is broken they are
// ignored.
bool ComFrameReader::Feed(const unsigned char* data, std::size_t size) {
  if (mBroken) return false;
  if (mStart > 0 && mStart == mBuffer.size()) {
    mBuffer.clear();
    mStart = 0;
  }
  mBuffer.append(reinterpret_cast<const char*>(data), size);
  return true;
}

// Hands out the next whole body as a copy, so later feeding does not disturb it. False means
// either that more bytes are needed or that the stream is broken; Broken tells which.
bool ComFrameReader::Next(std::string& body) {
  if (mBroken) return false;
  const std::size_t buffered = mBuffer.size() - mStart;
  if (buffered < 4) return false;
  const std::uint32_t length = LoadLE<std::uint32_t>(reinterpret_cast<const unsigned char*>(mBuffer.data()) + mStart);
  // With a bad length there is no telling where the next frame starts, so the reader stays broken
  // for good.
  if (length == 0 || length > kMaxComFrame) {
    mBroken = true;
    return false;
  }
  // Nothing is consumed: with 10 bytes buffered and a prefix of 9, only 6 body bytes are there,
  // and the same prefix is read again after the next Feed.
  if (buffered - 4 < length) return false;
  body.assign(mBuffer, mStart + 4, length);
  mStart += 4 + length;
  // Used bytes are cut off only once they exceed a maximum frame, which bounds the waste without
  // moving the buffer for every small frame.
  if (mStart > kMaxComFrame) {
    mBuffer.erase(0, mStart);
    mStart = 0;
  }
  return true;
}

}  // namespace Platform
