/*
 * Implements length-prefixed BSTR strings, VARIANT ownership and conversion between UTF-8 and
 * UTF-16. A BSTR points just past its byte count, so its length and its release both go through
 * Header. Variants own their string or interface reference, which VariantClear gives up and
 * VariantCopy duplicates. The conversions work code point by code point and turn malformed input
 * into U+FFFD instead of failing.
 */
#include "Com/Automation.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kPrefix = sizeof(DWORD);
constexpr char32_t kReplacement = 0xFFFD;

// Valid only for a non-null pointer made by SysAllocStringLen; any other pointer has no prefix in
// front of it.
DWORD* Header(BSTR text) { return reinterpret_cast<DWORD*>(reinterpret_cast<char*>(text) - kPrefix); }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point at text[i] and how many bytes it takes; a bad sequence
// counts as one byte of U+FFFD.
char32_t DecodeUtf8(const unsigned char* text, std::size_t length, std::size_t i, std::size_t& used) {
  // Set before any check, so the early returns consume one byte and the caller's loop moves on.
  used = 1;
  const unsigned char lead = text[i];
  if (lead < 0x80) return lead;
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t lowest = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, lowest = 0x10000;
  } else {
    return kReplacement;
  }
  // The last continuation byte sits at i + extra and must lie inside the text, which need not end
  // in a zero.
  if (i + extra >= length) return kReplacement;
  for (std::size_t k = 1; k <= extra; ++k) {
    const unsigned char next = text[i + k];
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (next & 0x3F);
  }
  // Refuses values written longer than needed (C0 80 gives 0, below 0x80), values past the Unicode
  // range and lone surrogates. E2 82 AC passes: it gives 0x20AC, above its lowest 0x800.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  used = extra + 1;
  return c;
}

}  // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  const std::size_t bytes = std::size_t{len} * sizeof(OLECHAR);
  // Keeps the whole block within a DWORD, so the prefix can hold the byte count. Three characters
  // take 4 + 6 + 2 = 12 bytes with two-byte characters.
  if (bytes > std::numeric_limits<DWORD>::max() - kPrefix - sizeof(OLECHAR)) return nullptr;
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  const DWORD byteLength = static_cast<DWORD>(bytes);
  std::memcpy(block, &byteLength, kPrefix);
  BSTR result = reinterpret_cast<BSTR>(block + kPrefix);
  // Null text asks for a zero-filled string of len characters, for the caller to fill.
  if (text)
    std::memcpy(result, text, bytes);
  else
    std::memset(result, 0, bytes);
  // The terminator is not counted in the prefix.
  result[len] = 0;
  return result;
}

// Null stays null, while empty text gives an allocated string of length 0.
BSTR SysAllocString(LPCOLESTR text) {
  if (!text) return nullptr;
  UINT len = 0;
  while (text[len]) ++len;
  return SysAllocStringLen(text, len);
}

void SysFreeString(BSTR text) {
  if (text) std::free(Header(text));
}

UINT SysStringByteLen(BSTR text) { return text ? *Header(text) : 0; }

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

void VariantInit(VARIANTARG* value) {
  std::memset(value, 0, sizeof(*value));
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* value) {
  if (!value) return E_INVALIDARG;
  if (value->vt == VT_BSTR) SysFreeString(value->bstrVal);
  if (value->vt == VT_DISPATCH && value->pdispVal) value->pdispVal->Release();
  // Resetting the type drops the stale pointer, so clearing twice does not free twice.
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* destination, const VARIANTARG* source) {
  if (!destination || !source) return E_INVALIDARG;
  // Without this, clearing the destination would free the very value about to be copied.
  if (destination == source) return S_OK;
  VariantClear(destination);
  *destination = *source;
  if (source->vt == VT_BSTR && source->bstrVal) {
    // The plain assignment left both variants with one string, so the destination gets its own;
    // the prefix length carries embedded zeros along.
    destination->bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
    if (!destination->bstrVal) {
      // Leaves an empty variant instead of one typed as a string that holds nothing.
      VariantInit(destination);
      return E_OUTOFMEMORY;
    }
  }
  if (source->vt == VT_DISPATCH && source->pdispVal) source->pdispVal->AddRef();
  return S_OK;
}

namespace Platform {

std::string AnsiFromUtf16(const OLECHAR* text, std::size_t length) {
  std::string out;
  if (!text) return out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    // Joins a high and a low surrogate: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    // A surrogate without its partner becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string Utf16FromAnsi(const char* text, std::size_t length) {
  std::u16string out;
  if (!text) return out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < length;) {
    std::size_t used = 1;
    const char32_t c = DecodeUtf8(bytes, length, i, used);
    i += used;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string AnsiFromBstr(BSTR text) { return AnsiFromUtf16(text, SysStringLen(text)); }

// Null text gives an allocated empty string, not null; the caller frees the result with
// SysFreeString.
BSTR BstrFromAnsi(const char* text) {
  const std::u16string wide = Utf16FromAnsi(text, text ? std::strlen(text) : 0);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

}  // namespace Platform
