#pragma once
// Where the parts of a vertex lie in the device's streams, from a vertex format code or from a
// declaration, and the reading of one vertex into the GL device's vertex. Only what the shader
// set uses is read: the position, the normal, the diffuse colour and the first texture set.
#include <cstdint>

#include "D3D/D3D9Geometry.h"
#include "D3D/GlDevice.h"

namespace Platform::D3D {

struct VertexPart {
  bool present = false;
  UINT stream = 0;
  UINT offset = 0;  // from the start of the vertex in its stream
  BYTE type = D3DDECLTYPE_UNUSED;
};

struct VertexLayout {
  VertexPart position;
  bool pretransformed = false;  // screen pixels, depth 0..1 and 1/w (D3DFVF_XYZRHW, POSITIONT)
  VertexPart normal;
  VertexPart color;
  VertexPart uv;
  // The bytes each stream must hold past a vertex's start for every part read from it.
  UINT extent[kD3DMaxStreams] = {};
};

// The bytes an element of the type takes; 0 for no such type.
UINT DeclTypeSize(BYTE type);

// False for a code without a position, with more than eight texture sets, or with bits no format
// has.
bool LayoutFromFvf(DWORD fvf, VertexLayout& layout);
// The elements without their end, as a declaration holds them. False without a position.
bool LayoutFromDeclaration(const D3DVERTEXELEMENT9* elements, UINT count, VertexLayout& layout);

// Reads one vertex; `streams[s]` points at its start in stream s, with at least `extent[s]`
// bytes there. A vertex without a colour takes `defaultColor`.
Vertex3D ReadVertex(const VertexLayout& layout, const BYTE* const* streams, std::uint32_t defaultColor);

// The four components of an element (those it lacks as 0, 0, 0, 1); a colour as red, green,
// blue, alpha.
void ReadElement(const BYTE* bytes, BYTE type, float out[4]);

}  // namespace Platform::D3D
