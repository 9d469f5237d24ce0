#pragma once
// The kernel's stored images of its records: a record lists its stored fields
// once, in order, to a visitor (v(name, field), v(name, field, lowest,
// highest), or v(name, vector, most) for a vector of at most that many
// elements); FieldWriter appends them little-endian, FieldReader reads them
// back and refuses anything out of place. Names serve the text forms (the
// render settings ini file, the golfer descriptions); the binary image has no
// names.
//
// In the image: a char array is its bytes and must hold its terminator; a
// vector is a u32 count and its elements; a record with a fixed byte image
// (kSize, ToBytes, FromBytes, such as Position) is that image.
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Host/ByteOrder.h"
#include "Win32/WinTypes.h"
#include "model/settings/FlagHandler.h"

namespace Engine {

// A record stored as its fixed byte image.
template <typename T>
concept ByteImage = requires(const T& value, std::uint8_t* bytes, T& into) {
  { T::kSize } -> std::convertible_to<std::size_t>;
  value.ToBytes(bytes);
  { T::FromBytes(bytes, std::size_t{}, into) } -> std::same_as<bool>;
};

// A NUL-terminated text held in a char array.
template <typename T>
constexpr bool kIsText = std::is_array_v<T>&& std::is_same_v<std::remove_extent_t<T>, char>;

class FieldWriter {
 public:
  template <typename T>
  void operator()(const char*, const T& field) {
    Put(field);
  }
  template <typename T, typename Bound>
  void operator()(const char*, const T& field, Bound, Bound) {
    Put(field);
  }
  template <typename T>
  void operator()(const char*, const std::vector<T>& field, std::size_t) {
    Put(static_cast<DWORD>(field.size()));
    for (const T& element : field) Put(element);
  }

  const std::string& Bytes() const { return mBytes; }

 private:
  template <typename T>
  void Put(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      mBytes.push_back(value ? 1 : 0);
    } else if constexpr (kIsText<T>) {
      mBytes.append(value, sizeof(T));
    } else if constexpr (ByteImage<T>) {
      std::uint8_t bytes[T::kSize];
      value.ToBytes(bytes);
      mBytes.append(reinterpret_cast<const char*>(bytes), T::kSize);
    } else if constexpr (std::is_enum_v<T>) {
      Put(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
      unsigned char bytes[sizeof(T)];
      Platform::StoreLE<T>(bytes, value);
      mBytes.append(reinterpret_cast<const char*>(bytes), sizeof(T));
    } else if constexpr (std::is_same_v<T, FlagHandler>) {
      Put(value.GetMask(0xFFFFFFFFu));
    } else if constexpr (std::is_base_of_v<GUID, T>) {
      Put(value.Data1);
      Put(value.Data2);
      Put(value.Data3);
      for (BYTE b : value.Data4) Put(b);
    } else {
      static_assert(std::is_array_v<T>);
      for (const auto& element : value) Put(element);
    }
  }

  std::string mBytes;
};

// Reads fields in the order they were written. A bool must be 0 or 1, a float
// finite, a bounded field within its bounds; after the first refusal nothing
// more is read, and fields already read stay in the visited record, so callers
// read into a copy and keep it only when Done answers true.
class FieldReader {
 public:
  FieldReader(const void* data, std::size_t size) : mData(static_cast<const unsigned char*>(data)), mSize(size) {}

  template <typename T>
  void operator()(const char*, T& field) {
    Get(field);
  }
  template <typename T, typename Bound>
  void operator()(const char*, T& field, Bound lowest, Bound highest) {
    T value = field;
    if (!Get(value)) return;
    const auto number = static_cast<std::int64_t>(value);
    if (number < static_cast<std::int64_t>(lowest) || number > static_cast<std::int64_t>(highest)) {
      mOk = false;
      return;
    }
    field = value;
  }
  // At most `most` elements; the vector is left as it was when refused.
  template <typename T>
  void operator()(const char*, std::vector<T>& field, std::size_t most) {
    DWORD count = 0;
    if (!Get(count)) return;
    if (count > most) {
      mOk = false;
      return;
    }
    std::vector<T> read;
    for (DWORD i = 0; i < count; ++i) {
      T element{};
      if (!Get(element)) return;
      read.push_back(element);
    }
    field = std::move(read);
  }

  // True when every field was acceptable and every byte was used.
  bool Done() const { return mOk && mAt == mSize; }
  // Whether every field so far was there and acceptable, and how many bytes are left.
  bool Ok() const { return mOk; }
  std::size_t Remaining() const { return mSize - mAt; }

 private:
  bool Take(std::size_t count, const unsigned char*& at) {
    if (!mOk || mSize - mAt < count) return mOk = false;
    at = mData + mAt;
    mAt += count;
    return true;
  }

  template <typename T>
  bool Get(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      BYTE b = 0;
      if (!Get(b)) return false;
      if (b > 1) return mOk = false;
      value = b != 0;
      return true;
    } else if constexpr (kIsText<T>) {
      const unsigned char* at = nullptr;
      if (!Take(sizeof(T), at)) return false;
      // A text without its terminator is not one.
      if (std::memchr(at, 0, sizeof(T)) == nullptr) return mOk = false;
      std::memcpy(value, at, sizeof(T));
      return true;
    } else if constexpr (ByteImage<T>) {
      const unsigned char* at = nullptr;
      if (!Take(T::kSize, at)) return false;
      if (!T::FromBytes(at, T::kSize, value)) return mOk = false;
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!Get(raw)) return false;
      value = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
      const unsigned char* at = nullptr;
      if (!Take(sizeof(T), at)) return false;
      const T read = Platform::LoadLE<T>(at);
      if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(read)) return mOk = false;
      }
      value = read;
      return true;
    } else if constexpr (std::is_same_v<T, FlagHandler>) {
      DWORD word = 0;
      if (!Get(word)) return false;
      value.Set(word);
      return true;
    } else if constexpr (std::is_base_of_v<GUID, T>) {
      bool ok = Get(value.Data1) && Get(value.Data2) && Get(value.Data3);
      for (BYTE& b : value.Data4) ok = ok && Get(b);
      return ok;
    } else {
      static_assert(std::is_array_v<T>);
      for (auto& element : value) {
        if (!Get(element)) return false;
      }
      return true;
    }
  }

  const unsigned char* mData;
  std::size_t mSize;
  std::size_t mAt = 0;
  bool mOk = true;
};

// The record's stored fields, visited by visit(record, visitor).
template <class Record, class VisitFields>
std::string WriteFields(const Record& record, VisitFields visit) {
  FieldWriter writer;
  visit(record, writer);
  return writer.Bytes();
}

// Reads the stored fields into the record; false, with the record as it was,
// unless every field is acceptable and every byte is used.
template <class Record, class VisitFields>
bool ReadFields(const std::string& bytes, Record& record, VisitFields visit) {
  Record read = record;
  FieldReader reader(bytes.data(), bytes.size());
  visit(read, reader);
  if (!reader.Done()) return false;
  record = std::move(read);
  return true;
}

}  // namespace Engine
