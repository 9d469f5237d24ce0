#pragma once
// An interface picture, loaded by bitmap id into a texture holder of its own. The frames that
// load their pictures themselves keep them in one. A copy loads the same picture into a holder
// of its own, so a copy and its source never let go of one holder twice.
#include <memory>

#include "Mfc/CRect.h"

class CachableTextureC;

namespace DXWrap {

// The kind of picture the program's interface pictures are.
constexpr int kInterfacePictures = 7;
// A 16-bit bitmap id with every bit set stands for no picture, as 0 does (a button drawn by
// others, such as the round's aiming button, is given it).
constexpr int kNoPicture = 0xFFFF;

class HeldPicture {
 public:
  HeldPicture();
  explicit HeldPicture(int bitmapId);
  HeldPicture(const HeldPicture& other);
  HeldPicture& operator=(const HeldPicture& other);
  ~HeldPicture();

  // Lets go of the present picture and loads the picture of the id (0 or kNoPicture: none, not
  // looked up); false when the picture is not there (the holder is then empty).
  bool Load(int bitmapId);
  // The same picture made again at its size times `scale` (each side truncated, at least 1), for
  // a place that draws it at that scale; a scale of 1 is Load.
  bool LoadScaled(int bitmapId, float scale);
  // The same picture made again at that size, for a place of its own size (one id that the
  // layouts draw at two sizes); no size, or its own, is Load.
  bool LoadSized(int bitmapId, CSize size);
  void Free();

  int GetId() const { return mId; }
  bool IsNull() const;
  // Never null: an empty holder answers its no-texture results.
  CachableTextureC* GetTexture() const { return mTexture.get(); }
  // The picture's size; 0 by 0 without one.
  CSize GetSize() const;

 private:
  void LoadAsHeld(const HeldPicture& other);
  // The picture held made again at this size.
  void MakeAt(CSize size);

  std::unique_ptr<CachableTextureC> mTexture;
  int mId = 0;
  float mScale = 1.0f;
  // The size the picture was made at; 0 by 0 when it is made at a scale (or not at all).
  CSize mSize;
};

}  // namespace DXWrap
