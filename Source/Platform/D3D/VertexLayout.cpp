/*
 * Turns a vertex format code or a declaration into a VertexLayout, then uses that layout to decode
 * vertices of mixed storage types into floats. Both layout builders clear the result first and
 * record each part through Place, which also grows the byte extent of its stream. ReadVertex
 * follows the recorded stream, offset and type to ReadElement, which expands an element to four
 * floats. Reading does no bounds checks, so the caller must first have a successful layout and
 * streams that cover its extents.
 */
#include "D3D/VertexLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::D3D {
namespace {

// Every bit some vertex format code uses.
constexpr DWORD kFvfBits = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                           D3DFVF_TEXCOUNT_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR | 0xFFFF0000u;

// The declaration type of a texture set's size code.
constexpr BYTE kTexCoordTypes[4] = {D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3, D3DDECLTYPE_FLOAT4, D3DDECLTYPE_FLOAT1};

// The extent is the furthest end of the parts placed so far: FLOAT3 at offset 12 ends at 24, and a
// later part at a lower offset doesn't shrink it.
void Place(VertexLayout& layout, VertexPart& part, UINT stream, UINT offset, BYTE type) {
  part = VertexPart{true, stream, offset, type};
  layout.extent[stream] = std::max(layout.extent[stream], offset + DeclTypeSize(type));
}

// The copy through memcpy lets a value be read at an unaligned address; index counts in elements
// of T, not in bytes.
template <class T>
T Load(const BYTE* bytes, int index) {
  T value;
  std::memcpy(&value, bytes + index * sizeof(T), sizeof(T));
  return value;
}

// Rebuilds the value from sign, 5-bit exponent and 10-bit mantissa. Exponent 0 holds zero and
// subnormals, with no implied leading bit; normal values add it as 0x400. For 0x3C00 the exponent
// is 15 and the mantissa 0, so 1024 * 2^(15 - 25) gives 1.0.
float HalfToFloat(std::uint16_t half) {
  const int exponent = (half >> 10) & 0x1F;
  const int mantissa = half & 0x3FF;
  float value;
  if (exponent == 0)
    value = std::ldexp(static_cast<float>(mantissa), -24);
  else if (exponent == 31)
    value = mantissa == 0 ? INFINITY : NAN;
  else
    value = std::ldexp(static_cast<float>(mantissa | 0x400), exponent - 25);
  return (half & 0x8000) ? -value : value;
}

BYTE ColorByte(float value) {
  if (!(value > 0.0f)) return 0;  // NaN too
  if (value >= 1.0f) return 255;
  return static_cast<BYTE>(std::lround(value * 255.0f));
}

}  // namespace

UINT DeclTypeSize(BYTE type) {
  switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_D3DCOLOR:
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_UBYTE4N:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N:
    case D3DDECLTYPE_FLOAT16_2: return 4;
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT4N:
    case D3DDECLTYPE_USHORT4N:
    case D3DDECLTYPE_FLOAT16_4: return 8;
    case D3DDECLTYPE_FLOAT3: return 12;
    case D3DDECLTYPE_FLOAT4: return 16;
    default: return 0;
  }
}

bool LayoutFromFvf(DWORD fvf, VertexLayout& layout) {
  layout = VertexLayout{};
  if ((fvf & ~kFvfBits) != 0) return false;
  UINT offset = 0;
  const DWORD position = fvf & D3DFVF_POSITION_MASK;
  if (position == D3DFVF_XYZRHW || position == D3DFVF_XYZW) {
    Place(layout, layout.position, 0, 0, D3DDECLTYPE_FLOAT4);
    layout.pretransformed = position == D3DFVF_XYZRHW;
    offset = 16;
  } else if (position == D3DFVF_XYZ || (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5)) {
    Place(layout, layout.position, 0, 0, D3DDECLTYPE_FLOAT3);
    // The blend weights (one to five) follow the position; nothing here blends.
    const UINT weights = position == D3DFVF_XYZ ? 0 : (position - D3DFVF_XYZRHW) / 2;
    // The codes D3DFVF_XYZB1 to D3DFVF_XYZB5 go up in steps of 2 from just above D3DFVF_XYZRHW, so
    // XYZB3 gives (10 - 4) / 2 = 3 weights and the next part begins at 12 + 12 = 24.
    offset = 12 + 4 * weights;
  } else {
    return false;
  }
  if (fvf & D3DFVF_NORMAL) {
    Place(layout, layout.normal, 0, offset, D3DDECLTYPE_FLOAT3);
    offset += 12;
  }
  // Point size is not read, but its four bytes still push back what follows; the same holds for
  // specular below.
  if (fvf & D3DFVF_PSIZE) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    Place(layout, layout.color, 0, offset, D3DDECLTYPE_D3DCOLOR);
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) offset += 4;
  const DWORD sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  if (sets > 8) return false;
  for (DWORD set = 0; set < sets; ++set) {
    // Each set has a two-bit size code from bit 16 up, where 0 means two floats. Sets after the
    // first are only measured. For XYZ, NORMAL and one set with code 0, the normal lies at 12, the
    // coordinates at 24 and the vertex ends at 32.
    const BYTE type = kTexCoordTypes[(fvf >> (16 + 2 * set)) & 3];
    if (set == 0) Place(layout, layout.uv, 0, offset, type);
    offset += DeclTypeSize(type);
  }
  // Widened to the whole vertex, so that trailing parts which were skipped count too.
  layout.extent[0] = offset;
  return true;
}

bool LayoutFromDeclaration(const D3DVERTEXELEMENT9* elements, UINT count, VertexLayout& layout) {
  layout = VertexLayout{};
  bool positionT = false;
  for (UINT i = 0; i < count; ++i) {
    const D3DVERTEXELEMENT9& e = elements[i];
    // Elements the layout can't use, such as a second texture set, are passed over rather than
    // making the declaration fail.
    if (e.UsageIndex != 0 || e.Stream >= kD3DMaxStreams || DeclTypeSize(e.Type) == 0) continue;
    switch (e.Usage) {
      case D3DDECLUSAGE_POSITION:
        // A transformed position wins: the fixed pipeline draws it as it stands.
        if (!positionT) Place(layout, layout.position, e.Stream, e.Offset, e.Type);
        break;
      case D3DDECLUSAGE_POSITIONT:
        Place(layout, layout.position, e.Stream, e.Offset, e.Type);
        positionT = true;
        break;
      case D3DDECLUSAGE_NORMAL: Place(layout, layout.normal, e.Stream, e.Offset, e.Type); break;
      case D3DDECLUSAGE_COLOR: Place(layout, layout.color, e.Stream, e.Offset, e.Type); break;
      case D3DDECLUSAGE_TEXCOORD: Place(layout, layout.uv, e.Stream, e.Offset, e.Type); break;
      default: break;
    }
  }
  layout.pretransformed = positionT;
  return layout.position.present;
}

// The defaults are set first, so a type with fewer components overwrites only its own: FLOAT2
// leaves 0 and 1 in the last two. An unknown type leaves all four defaults.
void ReadElement(const BYTE* bytes, BYTE type, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  switch (type) {
    case D3DDECLTYPE_FLOAT1:
    case D3DDECLTYPE_FLOAT2:
    case D3DDECLTYPE_FLOAT3:
    case D3DDECLTYPE_FLOAT4: std::memcpy(out, bytes, DeclTypeSize(type)); break;
    case D3DDECLTYPE_D3DCOLOR: {
      const DWORD argb = Load<DWORD>(bytes, 0);
      out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
      out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
      out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
      out[3] = static_cast<float>(argb >> 24) / 255.0f;
      break;
    }
    case D3DDECLTYPE_UBYTE4:
    case D3DDECLTYPE_UBYTE4N:
      for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(bytes[i]) / (type == D3DDECLTYPE_UBYTE4N ? 255.0f : 1.0f);
      break;
    case D3DDECLTYPE_SHORT2:
    case D3DDECLTYPE_SHORT4:
    case D3DDECLTYPE_SHORT2N:
    case D3DDECLTYPE_SHORT4N: {
      const int n = (type == D3DDECLTYPE_SHORT2 || type == D3DDECLTYPE_SHORT2N) ? 2 : 4;
      const bool normalized = type == D3DDECLTYPE_SHORT2N || type == D3DDECLTYPE_SHORT4N;
      for (int i = 0; i < n; ++i) {
        const float value = static_cast<float>(Load<std::int16_t>(bytes, i));
        // -32768 / 32767 falls just below -1, so the clamp makes the two lowest values both -1.
        out[i] = normalized ? std::max(value / 32767.0f, -1.0f) : value;
      }
      break;
    }
    case D3DDECLTYPE_USHORT2N:
    case D3DDECLTYPE_USHORT4N: {
      const int n = type == D3DDECLTYPE_USHORT2N ? 2 : 4;
      for (int i = 0; i < n; ++i) out[i] = static_cast<float>(Load<std::uint16_t>(bytes, i)) / 65535.0f;
      break;
    }
    case D3DDECLTYPE_UDEC3:
    case D3DDECLTYPE_DEC3N: {
      const DWORD packed = Load<DWORD>(bytes, 0);
      for (int i = 0; i < 3; ++i) {
        const int field = static_cast<int>((packed >> (10 * i)) & 0x3FF);
        // DEC3N fields are 10-bit two's complement: 1023 becomes -1 and gives -1/511, while 512
        // becomes -512 and is clamped to -1.
        out[i] = type == D3DDECLTYPE_UDEC3
                     ? static_cast<float>(field)
                     : std::max(static_cast<float>(field >= 512 ? field - 1024 : field) / 511.0f, -1.0f);
      }
      break;
    }
    case D3DDECLTYPE_FLOAT16_2:
    case D3DDECLTYPE_FLOAT16_4: {
      const int n = type == D3DDECLTYPE_FLOAT16_2 ? 2 : 4;
      for (int i = 0; i < n; ++i) out[i] = HalfToFloat(Load<std::uint16_t>(bytes, i));
      break;
    }
    default: break;
  }
}

Vertex3D ReadVertex(const VertexLayout& layout, const BYTE* const* streams, std::uint32_t defaultColor) {
  Vertex3D vertex;
  float value[4];
  const auto read = [&](const VertexPart& part) { ReadElement(streams[part.stream] + part.offset, part.type, value); };
  read(layout.position);
  vertex.x = value[0];
  vertex.y = value[1];
  vertex.z = value[2];
  if (layout.normal.present) {
    read(layout.normal);
    vertex.nx = value[0];
    vertex.ny = value[1];
    vertex.nz = value[2];
  }
  vertex.color = defaultColor;
  if (layout.color.present) {
    read(layout.color);
    // Packs back to ARGB from the red, green, blue, alpha order of ReadElement. The rounding in
    // ColorByte restores a D3DCOLOR byte exactly after its division by 255.
    vertex.color = static_cast<std::uint32_t>(ColorByte(value[3])) << 24 |
                   static_cast<std::uint32_t>(ColorByte(value[0])) << 16 |
                   static_cast<std::uint32_t>(ColorByte(value[1])) << 8 | ColorByte(value[2]);
  }
  if (layout.uv.present) {
    read(layout.uv);
    vertex.u = value[0];
    vertex.v = value[1];
  }
  return vertex;
}

}  // namespace Platform::D3D
