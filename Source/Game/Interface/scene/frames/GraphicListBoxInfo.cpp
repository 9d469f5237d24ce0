/*
 * Adds pictures to a text list: a selector behind the selected lines, and for each line an
 * optional picture and thumbnail. The pictures stand in an array parallel to the base class's
 * lines, matched by line index, so whatever replaces the text must also clear the array. Drawing
 * goes from back to front, with the base class's row last.
 */
#include "scene/frames/GraphicListBoxInfo.h"

#include "Animator/DrawDispatch.h"
#include "model/device/CachableTexture.h"
#include "model/files/BigFile.h"

namespace {

constexpr int kInterfacePictures = 7;

}  // namespace

GraphicListBoxInfo::GraphicListBoxInfo(CRect rect, int fontSize, unsigned format, DWORD colorOn, DWORD colorOff)
    : ListBoxInfo("", rect, fontSize, format, colorOn, colorOff, true) {}

// The lines' pictures are shared with the other list, but the selector has a single owner, so the
// copy loads its own from the same id and offset.
GraphicListBoxInfo::GraphicListBoxInfo(const GraphicListBoxInfo& other)
    : ListBoxInfo(other), mGraphicOffset(other.mGraphicOffset), mLinePictures(other.mLinePictures) {
  SetSelectorGraphic(other.mSelectorId, other.mSelectorOffset.x, other.mSelectorOffset.y);
}

GraphicListBoxInfo& GraphicListBoxInfo::operator=(const GraphicListBoxInfo& other) {
  if (this == &other) return *this;
  ListBoxInfo::operator=(other);
  mGraphicOffset = other.mGraphicOffset;
  mLinePictures = other.mLinePictures;
  SetSelectorGraphic(other.mSelectorId, other.mSelectorOffset.x, other.mSelectorOffset.y);
  return *this;
}

GraphicListBoxInfo::~GraphicListBoxInfo() = default;

void GraphicListBoxInfo::SetGraphicOffset(int x, int y) { mGraphicOffset = CPoint(x, y); }

void GraphicListBoxInfo::SetSelectorGraphic(WORD bitmapId, int x, int y) {
  mSelectorId = bitmapId;
  mSelectorOffset = CPoint(x, y);
  // The old selector goes first, so id 0 or a failed load leaves the list without one, and DrawRow
  // skips it.
  mSelector.reset();
  if (bitmapId == 0) return;
  mSelector = std::make_unique<CachableTextureC>();
  if (FAILED(mSelector->Load(kInterfacePictures, bitmapId, true))) mSelector.reset();
}

void GraphicListBoxInfo::SetText(const char* text) {
  ListBoxInfo::SetText(text);
  // The entries belong to the old lines by index; kept, they would show up beside the new ones.
  mLinePictures.clear();
}

void GraphicListBoxInfo::RemoveAllLines() { SetText(""); }

int GraphicListBoxInfo::AddLine(const char* text, int pictureId, int flag) {
  const int line = AddString(text, false);
  if (line < 0) return line;
  mLinePictures.resize(static_cast<std::size_t>(line) + 1);
  LinePicture& entry = mLinePictures[static_cast<std::size_t>(line)];
  entry.pictureId = pictureId;
  entry.flag = flag;
  entry.picture.reset();
  entry.thumbnail.reset();
  // A picture that fails to load leaves the line in the list with its text, id and flag.
  if (pictureId > 0) {
    auto picture = std::make_shared<CachableTextureC>();
    if (SUCCEEDED(picture->Load(kInterfacePictures, pictureId, true))) entry.picture = std::move(picture);
  }
  return line;
}

int GraphicListBoxInfo::AddThumbnailLine(const char* text, const char* fileName, int pictureId, int flag,
                                         BigFile* archive) {
  const int line = AddLine(text, pictureId, flag);
  // The line is already added at this point, so a missing archive, name or file costs only the
  // thumbnail, and the caller still gets the line's index.
  if (line < 0 || !archive || !fileName) return line;
  DWORD size = 0;
  const char* bytes = archive->GetFile(fileName, size, false);
  if (!bytes) return line;
  auto thumbnail = std::make_shared<CachableTextureC>();
  if (SUCCEEDED(thumbnail->LoadBytes(std::string_view(bytes, size), fileName)))
    mLinePictures[static_cast<std::size_t>(line)].thumbnail = std::move(thumbnail);
  return line;
}

const GraphicListBoxInfo::LinePicture* GraphicListBoxInfo::Picture(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= mLinePictures.size()) return nullptr;
  return &mLinePictures[static_cast<std::size_t>(line)];
}

// A line without an entry has flag 0, as GetLineFlag reports for indexes outside the array.
bool GraphicListBoxInfo::IsLineSelectable(int line) const { return GetLineFlag(line) != kLockedLine; }

// The id given to AddLine, even when its picture could not be loaded; 0 for a line without an
// entry.
int GraphicListBoxInfo::GetLinePicture(int line) const {
  const LinePicture* entry = Picture(line);
  return entry ? entry->pictureId : 0;
}

int GraphicListBoxInfo::GetLineFlag(int line) const {
  const LinePicture* entry = Picture(line);
  return entry ? entry->flag : 0;
}

bool GraphicListBoxInfo::HasThumbnail(int line) const {
  const LinePicture* entry = Picture(line);
  return entry && entry->thumbnail;
}

int GraphicListBoxInfo::NumThumbnails() const {
  int count = 0;
  for (const LinePicture& entry : mLinePictures) count += entry.thumbnail ? 1 : 0;
  return count;
}

void GraphicListBoxInfo::DrawRow(int line, const CRect& row) {
  if (mSelector && IsSelected(line)) {
    int width = 0;
    int height = 0;
    (*mSelector)->GetSize(&width, &height);
    const int x = row.left + mSelectorOffset.x;
    const int y = row.top + mSelectorOffset.y;
    Anim::DrawPicture(RECT{x, y, x + width, y + height}, mSelector.get(), 1.0f, Opacity());
  }
  if (const LinePicture* entry = Picture(line)) {
    // The thumbnail comes first so that the picture, drawn at the same offset, lies over it as its
    // frame.
    for (const auto& picture : {entry->thumbnail, entry->picture}) {
      if (!picture) continue;
      int width = 0;
      int height = 0;
      (*picture)->GetSize(&width, &height);
      // A line's picture frames its thumbnail inside the row; a picture larger than the row (the
      // line frame's id is also the message boxes' screen shade) would cover the screen instead.
      if (width > row.Width() || height > row.Height()) continue;
      const int x = row.left + mGraphicOffset.x;
      const int y = row.top + mGraphicOffset.y;
      Anim::DrawPicture(RECT{x, y, x + width, y + height}, picture.get(), 1.0f, Opacity());
    }
  }
  ListBoxInfo::DrawRow(line, row);
}
