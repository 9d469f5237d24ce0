// The buffers and declarations the device makes in memory, and the reading of vertices from them.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "D3D/MemoryBuffers.h"
#include "D3D/VertexLayout.h"

using namespace Platform::D3D;

namespace {

// Releases the creator's reference at the end of the test.
template <class Interface>
struct Made {
  Interface* object = nullptr;
  ~Made() {
    if (object != nullptr) object->Release();
  }
};

TEST(MemoryBuffersTest, WhatIsWrittenUnderALockIsReadBackAndDescribed) {
  Made<IDirect3DVertexBuffer9> buffer;
  ASSERT_EQ(
      MemoryVertexBuffer::Create(64, D3DUSAGE_WRITEONLY, D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPOOL_MANAGED, &buffer.object),
      D3D_OK);
  void* data = nullptr;
  ASSERT_EQ(buffer.object->Lock(16, 8, &data, 0), D3D_OK);
  std::memcpy(data, "fairway!", 8);
  // Locks nest; each unlock ends one.
  void* whole = nullptr;
  ASSERT_EQ(buffer.object->Lock(0, 0, &whole, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(std::memcmp(static_cast<BYTE*>(whole) + 16, "fairway!", 8), 0);
  EXPECT_EQ(static_cast<BYTE*>(whole)[0], 0);  // a new buffer is zeroed
  EXPECT_EQ(buffer.object->Unlock(), D3D_OK);
  EXPECT_EQ(buffer.object->Unlock(), D3D_OK);
  EXPECT_EQ(buffer.object->Unlock(), D3DERR_INVALIDCALL);

  D3DVERTEXBUFFER_DESC desc{};
  ASSERT_EQ(buffer.object->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_VERTEXDATA);
  EXPECT_EQ(desc.Type, D3DRTYPE_VERTEXBUFFER);
  EXPECT_EQ(desc.Usage, D3DUSAGE_WRITEONLY);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Size, 64u);
  EXPECT_EQ(desc.FVF, D3DFVF_XYZ | D3DFVF_DIFFUSE);
  EXPECT_EQ(buffer.object->GetType(), D3DRTYPE_VERTEXBUFFER);
  EXPECT_EQ(buffer.object->GetDesc(nullptr), D3DERR_INVALIDCALL);

  // Private data is kept per tag, as the textures keep it.
  const GUID tag{7, 8, 9, {1, 2, 3, 4, 5, 6, 7, 8}};
  const DWORD stored = 0xC0FFEE;
  DWORD read = 0;
  DWORD size = sizeof read;
  ASSERT_EQ(buffer.object->SetPrivateData(tag, &stored, sizeof stored, 0), D3D_OK);
  ASSERT_EQ(buffer.object->GetPrivateData(tag, &read, &size), D3D_OK);
  EXPECT_EQ(read, stored);
  EXPECT_EQ(buffer.object->FreePrivateData(tag), D3D_OK);
  EXPECT_EQ(buffer.object->GetPrivateData(tag, &read, &size), D3DERR_NOTFOUND);
}

TEST(MemoryBuffersTest, ALockStaysWithinItsBuffer) {
  Made<IDirect3DIndexBuffer9> buffer;
  ASSERT_EQ(MemoryIndexBuffer::Create(32, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &buffer.object), D3D_OK);
  struct Case {
    UINT offset;
    UINT size;
    HRESULT result;
  };
  const Case cases[] = {
      {0, 32, D3D_OK},
      {31, 1, D3D_OK},
      {32, 0, D3D_OK},  // from the end to the end: nothing
      {31, 2, D3DERR_INVALIDCALL},
      {33, 0, D3DERR_INVALIDCALL},
      {0xFFFFFFF0u, 0x20, D3DERR_INVALIDCALL},  // wraps past 32 bits
      {8, 0xFFFFFFFFu, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    void* data = nullptr;
    EXPECT_EQ(buffer.object->Lock(c.offset, c.size, &data, 0), c.result) << c.offset << " " << c.size;
    if (c.result == D3D_OK) {
      EXPECT_EQ(buffer.object->Unlock(), D3D_OK);
    }
  }
  EXPECT_EQ(buffer.object->Lock(0, 4, nullptr, 0), D3DERR_INVALIDCALL);
  D3DINDEXBUFFER_DESC desc{};
  ASSERT_EQ(buffer.object->GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Format, D3DFMT_INDEX16);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(desc.Size, 32u);
}

TEST(MemoryBuffersTest, BuffersThatCannotBeMadeAreRefusedAndNothingIsHandedOut) {
  struct Case {
    const char* name;
    UINT length;
    D3DPOOL pool;
    D3DFORMAT format;
    HRESULT result;
  };
  const Case cases[] = {
      {"empty", 0, D3DPOOL_MANAGED, D3DFMT_INDEX16, D3DERR_INVALIDCALL},
      {"scratch pool", 16, D3DPOOL_SCRATCH, D3DFMT_INDEX16, D3DERR_INVALIDCALL},
      {"unknown pool", 16, static_cast<D3DPOOL>(9), D3DFMT_INDEX16, D3DERR_INVALIDCALL},
      {"too large", kMostBufferBytes + 1, D3DPOOL_MANAGED, D3DFMT_INDEX32, D3DERR_OUTOFVIDEOMEMORY},
      {"not an index format", 16, D3DPOOL_MANAGED, D3DFMT_A8R8G8B8, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirect3DIndexBuffer9* indices = nullptr;
    EXPECT_EQ(MemoryIndexBuffer::Create(c.length, 0, c.format, c.pool, &indices), c.result);
    EXPECT_EQ(indices, nullptr);
    if (c.format != D3DFMT_INDEX16 && c.format != D3DFMT_INDEX32) continue;
    IDirect3DVertexBuffer9* vertices = nullptr;
    EXPECT_EQ(MemoryVertexBuffer::Create(c.length, 0, 0, c.pool, &vertices), c.result);
    EXPECT_EQ(vertices, nullptr);
  }
  EXPECT_EQ(MemoryVertexBuffer::Create(16, 0, 0, D3DPOOL_MANAGED, nullptr), D3DERR_INVALIDCALL);
}

TEST(MemoryBuffersTest, ADeclarationKeepsItsElementsAndRefusesWhatNoDeviceCouldRead) {
  const D3DVERTEXELEMENT9 elements[] = {
      {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
      {1, 0, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
      D3DDECL_END(),
  };
  Made<IDirect3DVertexDeclaration9> declaration;
  ASSERT_EQ(MemoryVertexDeclaration::Create(elements, &declaration.object), D3D_OK);
  UINT count = 0;
  ASSERT_EQ(declaration.object->GetDeclaration(nullptr, &count), D3D_OK);
  EXPECT_EQ(count, 3u);
  D3DVERTEXELEMENT9 back[3];
  UINT room = 2;
  EXPECT_EQ(declaration.object->GetDeclaration(back, &room), D3DERR_INVALIDCALL);  // no room for the end
  room = 3;
  ASSERT_EQ(declaration.object->GetDeclaration(back, &room), D3D_OK);
  EXPECT_EQ(std::memcmp(back, elements, sizeof elements), 0);

  const D3DVERTEXELEMENT9 position{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0};
  struct Case {
    const char* name;
    D3DVERTEXELEMENT9 second;
  };
  const Case cases[] = {
      {"a usage twice", position},
      {"stream 16", {16, 0, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0}},
      {"unused type before the end", {0, 12, D3DDECLTYPE_UNUSED, 0, D3DDECLUSAGE_TEXCOORD, 0}},
      {"unknown method", {0, 12, D3DDECLTYPE_FLOAT2, 7, D3DDECLUSAGE_TEXCOORD, 0}},
      {"unknown usage", {0, 12, D3DDECLTYPE_FLOAT2, 0, 14, 0}},
  };
  for (const Case& c : cases) {
    const D3DVERTEXELEMENT9 bad[] = {position, c.second, D3DDECL_END()};
    IDirect3DVertexDeclaration9* made = nullptr;
    EXPECT_EQ(MemoryVertexDeclaration::Create(bad, &made), D3DERR_INVALIDCALL) << c.name;
    EXPECT_EQ(made, nullptr);
  }
  // No end within the longest declaration there is: nothing past it is read.
  D3DVERTEXELEMENT9 endless[MAXD3DDECLLENGTH];
  for (UINT i = 0; i < MAXD3DDECLLENGTH; ++i)
    endless[i] = D3DVERTEXELEMENT9{0, static_cast<WORD>(4 * i), D3DDECLTYPE_FLOAT1,
                                   0, D3DDECLUSAGE_TEXCOORD,    static_cast<BYTE>(i)};
  IDirect3DVertexDeclaration9* made = nullptr;
  EXPECT_EQ(MemoryVertexDeclaration::Create(endless, &made), D3DERR_INVALIDCALL);
  const D3DVERTEXELEMENT9 empty[] = {D3DDECL_END()};
  EXPECT_EQ(MemoryVertexDeclaration::Create(empty, &made), D3DERR_INVALIDCALL);
}

TEST(VertexLayoutTest, AFormatCodePlacesEachPartAfterThoseBeforeIt) {
  struct Case {
    const char* name;
    DWORD fvf;
    bool pretransformed;
    int normal, color, uv;  // offsets; -1 for none
    BYTE uvType;
    UINT extent;
  };
  const Case cases[] = {
      {"lit and textured", D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX1, false, 12, 24, 28,
       D3DDECLTYPE_FLOAT2, 36},
      {"two blend weights, size and specular", D3DFVF_XYZB2 | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, false,
       -1, 24, -1, D3DDECLTYPE_UNUSED, 32},
      {"on the screen, three-part texture set", D3DFVF_XYZRHW | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(0), true, -1, -1, 16,
       D3DDECLTYPE_FLOAT3, 36},
      {"one-part second set", D3DFVF_XYZ | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE1(1), false, -1, -1, 12, D3DDECLTYPE_FLOAT2,
       24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VertexLayout layout;
    ASSERT_TRUE(LayoutFromFvf(c.fvf, layout));
    EXPECT_EQ(layout.pretransformed, c.pretransformed);
    EXPECT_EQ(layout.normal.present ? static_cast<int>(layout.normal.offset) : -1, c.normal);
    EXPECT_EQ(layout.color.present ? static_cast<int>(layout.color.offset) : -1, c.color);
    EXPECT_EQ(layout.uv.present ? static_cast<int>(layout.uv.offset) : -1, c.uv);
    if (layout.uv.present) {
      EXPECT_EQ(layout.uv.type, c.uvType);
    }
    EXPECT_EQ(layout.extent[0], c.extent);
  }
  VertexLayout layout;
  EXPECT_FALSE(LayoutFromFvf(0, layout));                            // no position
  EXPECT_FALSE(LayoutFromFvf(D3DFVF_DIFFUSE, layout));               // no position
  EXPECT_FALSE(LayoutFromFvf(D3DFVF_XYZ | 0x900, layout));           // nine texture sets
  EXPECT_FALSE(LayoutFromFvf(D3DFVF_XYZ | 0x001, layout));           // a bit no format has
  EXPECT_FALSE(LayoutFromFvf(D3DFVF_XYZRHW | D3DFVF_XYZW, layout));  // no such position
}

TEST(VertexLayoutTest, ADeclarationReadsEachPartFromItsOwnStream) {
  const D3DVERTEXELEMENT9 elements[] = {
      {2, 4, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
      {0, 0, D3DDECLTYPE_SHORT2N, 0, D3DDECLUSAGE_TEXCOORD, 0},
      {0, 4, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 1},  // a second set: not read
      {1, 8, D3DDECLTYPE_UBYTE4N, 0, D3DDECLUSAGE_COLOR, 0},
  };
  VertexLayout layout;
  ASSERT_TRUE(LayoutFromDeclaration(elements, 4, layout));
  EXPECT_FALSE(layout.pretransformed);
  EXPECT_EQ(layout.extent[0], 4u);
  EXPECT_EQ(layout.extent[1], 12u);
  EXPECT_EQ(layout.extent[2], 16u);

  const std::int16_t uv[2] = {32767, -32767};
  BYTE color[12] = {};
  color[8] = 255;  // red
  color[11] = 128;
  const float position[4] = {0, 1.5f, -2.0f, 40.0f};  // starts after one float
  const BYTE* streams[kD3DMaxStreams] = {reinterpret_cast<const BYTE*>(uv), color,
                                         reinterpret_cast<const BYTE*>(position)};
  const Vertex3D v = ReadVertex(layout, streams, 0xFF000000u);
  EXPECT_EQ(v.x, 1.5f);
  EXPECT_EQ(v.y, -2.0f);
  EXPECT_EQ(v.z, 40.0f);
  EXPECT_EQ(v.u, 1.0f);
  EXPECT_EQ(v.v, -1.0f);
  EXPECT_EQ(v.color, 0x80FF0000u);

  const D3DVERTEXELEMENT9 noPosition[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0}};
  EXPECT_FALSE(LayoutFromDeclaration(noPosition, 1, layout));
}

TEST(VertexLayoutTest, EachElementTypeReadsAsTheRuntimeExpandsIt) {
  struct Case {
    const char* name;
    BYTE type;
    BYTE bytes[8];
    float expected[4];
  };
  const Case cases[] = {
      {"colour", D3DDECLTYPE_D3DCOLOR, {0x40, 0x80, 0xFF, 0x00}, {1.0f, 128 / 255.0f, 64 / 255.0f, 0.0f}},
      {"bytes", D3DDECLTYPE_UBYTE4, {1, 2, 3, 250}, {1, 2, 3, 250}},
      {"normalized bytes", D3DDECLTYPE_UBYTE4N, {0, 255, 0, 255}, {0, 1, 0, 1}},
      {"shorts", D3DDECLTYPE_SHORT2, {0xFF, 0xFF, 0x10, 0x00}, {-1, 16, 0, 1}},
      {"normalized shorts, the lowest clamped",
       D3DDECLTYPE_SHORT4N,
       {0x00, 0x80, 0xFF, 0x7F, 0, 0, 0, 0},
       {-1, 1, 0, 0}},
      {"unsigned normalized shorts", D3DDECLTYPE_USHORT2N, {0xFF, 0xFF, 0x00, 0x00}, {1, 0, 0, 1}},
      {"halves", D3DDECLTYPE_FLOAT16_2, {0x00, 0x3C, 0x00, 0xC0}, {1.0f, -2.0f, 0, 1}},
      {"ten-bit fields", D3DDECLTYPE_UDEC3, {0x05, 0x0C, 0x00, 0x00}, {5, 3, 0, 1}},
      {"signed ten-bit fields", D3DDECLTYPE_DEC3N, {0xFF, 0x01, 0x00, 0x00}, {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float out[4];
    ReadElement(c.bytes, c.type, out);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], c.expected[i]) << i;
  }
}

}  // namespace
