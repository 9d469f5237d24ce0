/*
 * Checks the ownership rules of the thin wrappers around Direct3D interfaces, using index buffers
 * that count their references. A wrapper takes over one reference, gives it up once, and cannot be
 * copied. Calls on a wrapper that holds nothing must return an error or zero instead of going
 * through a null pointer.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "Support/CountedResources.h"
#include "model/device/CachableTexture.h"
#include "model/device/DXBuffers.h"
#include "model/device/Direct3DTexture.h"
#include "model/device/DirectDrawSurface.h"

namespace {

// A copy would release the one interface twice.
static_assert(!std::is_copy_constructible_v<CDirect3DTexture>);
static_assert(!std::is_copy_assignable_v<CDirect3DTexture>);
static_assert(!std::is_copy_constructible_v<CVertexBuffer8>);
static_assert(!std::is_copy_constructible_v<CIndexBuffer8>);
static_assert(!std::is_copy_assignable_v<CIndexBuffer8>);
static_assert(!std::is_copy_constructible_v<CDirectDrawSurface8>);
static_assert(!std::is_copy_constructible_v<CachableTextureC>);

using Support::CountedIndexBuffer;

}  // namespace

TEST(DXWrapperTest, IndexBufferReleaseAnswersTheRuntimeOnceThenZero) {
  // Of the two references, one passes to the wrapper and one stays with the test. The wrapper adds
  // none of its own, so its Release answers 1. It then holds nothing, and a second Release answers
  // 0 without lowering the count again.
  CountedIndexBuffer held(2);
  CIndexBuffer8 buffer(&held);
  EXPECT_TRUE(buffer);
  EXPECT_EQ(buffer.GetType(), D3DRTYPE_INDEXBUFFER);
  D3DINDEXBUFFER_DESC desc{};
  EXPECT_EQ(buffer.GetDesc(&desc), D3D_OK);
  EXPECT_EQ(desc.Size, 64u);
  EXPECT_EQ(buffer.Release(), 1u);
  EXPECT_EQ(buffer.Release(), 0u);
  EXPECT_EQ(held.references, 1u);
  EXPECT_FALSE(buffer);
}

TEST(DXWrapperTest, DestructorReleasesTheHeldInterfaceOnce) {
  CountedIndexBuffer held(1);
  { CIndexBuffer8 buffer(&held); }
  EXPECT_EQ(held.references, 0u);

  CountedIndexBuffer first(1);
  CountedIndexBuffer second(1);
  {
    CIndexBuffer8 buffer(&first);
    // Set releases the old interface at once: its count is 0 while the wrapper is still alive. The
    // new one goes when the scope ends.
    buffer.Set(&second);
    EXPECT_EQ(first.references, 0u);
  }
  EXPECT_EQ(second.references, 0u);
}

TEST(DXWrapperTest, MembersWithoutAnInterfaceGiveTheNoDeviceResults) {
  CDirect3DTexture texture;
  // A marker address that is compared but not dereferenced. It shows that a failed GetDevice
  // leaves the caller's pointer as it was.
  IDirect3DDevice9* const untouched = reinterpret_cast<IDirect3DDevice9*>(0x1234);
  IDirect3DDevice9* device = untouched;
  EXPECT_EQ(texture.GetDevice(&device), D3DERR_INVALIDCALL);
  EXPECT_EQ(device, untouched);

  const GUID tag{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  DWORD size = 4;
  D3DSURFACE_DESC desc{};
  D3DLOCKED_RECT locked{};
  IDirect3DSurface9* surface = nullptr;
  CDirectDrawSurface8 surfaceWrapper;
  void* object = nullptr;
  const HRESULT results[] = {
      texture.SetPrivateData(tag, &size, sizeof(size), 0),
      texture.GetPrivateData(tag, &size, &size),
      texture.FreePrivateData(tag),
      texture.QueryInterface(IID_IUnknown, &object),
      texture.GetLevelDesc(0, desc),
      texture.GetSurfaceLevel(0, &surface),
      texture.GetSurfaceLevel(0, surfaceWrapper),
      texture.LockRect(0, &locked, nullptr, 0),
      texture.UnlockRect(0),
      texture.AddDirtyRect(nullptr),
      CVertexBuffer8().Lock(0, 0, &object, 0),
      CVertexBuffer8().Unlock(),
      CIndexBuffer8().GetDesc(nullptr),
      surfaceWrapper.GetDesc(&desc),
      surfaceWrapper.LockRect(&locked, nullptr, 0),
  };
  // The trace prints the index of the failing call, counted from 0 in the order of the list above.
  for (size_t i = 0; i < std::size(results); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(results[i], D3DERR_INVALIDCALL);
  }
  EXPECT_EQ(texture.AddRef(), 0u);
  EXPECT_EQ(texture.GetLevelCount(), 0u);
  EXPECT_EQ(texture.GetPriority(), 0u);
  EXPECT_EQ(texture.Release(), 0u);
  // Starting from -1 proves that GetSize writes zeros even when it fails, unlike GetDevice, which
  // leaves its output alone.
  int width = -1;
  int height = -1;
  EXPECT_EQ(texture.GetSize(&width, &height), D3DERR_INVALIDCALL);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);

  // An empty cached texture answers the same through its arrow, never a null pointer.
  CachableTextureC empty;
  EXPECT_TRUE(empty.IsNull());
  EXPECT_EQ(empty->GetSize(&width, &height), D3DERR_INVALIDCALL);
}
