/*
 * Shows a tree of named nodes as the lines of a list box, with open/closed icons, marks and an
 * optional column of numbers beside it. Nodes are linked by parent, first child and next sibling;
 * Rebuild walks the visible ones into list lines and mLineNodes, and RefreshIcons then places
 * pictures and numbers for the rows in view. AddPath and the open and close calls change only the
 * nodes, so Rebuild and then RefreshIcons must follow before the change shows. mCurrent marks the
 * sibling chain that the calls taking a bare name work on.
 */
#include "controls/ExpandListBoxShell.h"

#include <algorithm>

#include "Image/Image.h"
#include "Win32/Messages.h"
#include "controls/ExpandListOwner.h"
#include "model/math/SaturateCast.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr SortOrder kPictureOrder = 11;
constexpr int kListGap = 20;
// The column's numbers: 12 pixels, centred, black.
constexpr int kColumnFontSize = 12;
constexpr unsigned kColumnFormat = 1;

int Scaled(int size, float scale) { return TruncateToInt(static_cast<double>(size) * scale); }

// Goes down only into open nodes; otherwise it climbs until some ancestor has a next sibling, and
// null ends the walk. With A holding B and followed by C, an open A gives A, B, C and a closed one
// A, C.
ExpandListNode* NextInPreOrder(ExpandListNode* node) {
  if (node->state == ExpandListNode::kOpen && node->firstChild) return node->firstChild;
  for (; node; node = node->parent)
    if (node->nextSibling) return node->nextSibling;
  return nullptr;
}

}  // namespace

// Top-level nodes have depth 1. The constructor does not hook the node into its parent or chain;
// the caller has to do that.
ExpandListNode::ExpandListNode(const char* nodeName, ExpandListNode* parentNode, ExpandListNode* next)
    : name(nodeName),
      state(kLeaf),
      mark(0),
      depth(parentNode ? parentNode->depth + 1 : 1),
      parent(parentNode),
      nextSibling(next),
      firstChild(nullptr) {}

// The column of numbers. Once shown it is also a child of the owner, which
// may delete it before the tree: it then tells the tree.
class CExpandListBoxShell::ColumnList : public CListBoxShell {
 public:
  ColumnList(CExpandListBoxShell* tree, ListBoxInfo* info)
      : CListBoxShell(tree->mOwner, info, 0, 0, nullptr, 1.0f, kListGap), mTree(tree) {}
  ~ColumnList() override {
    // Clearing the pointer keeps the tree's destructor from deleting the column a second time. The
    // tree must still exist at this moment, which holds when its own destructor body does the
    // deleting.
    if (mTree->mColumnList == this) mTree->mColumnList = nullptr;
  }

 private:
  CExpandListBoxShell* mTree;
};

CExpandListBoxShell::CExpandListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId,
                                         int trackBitmapId, CListBoxShell** selectionGroup, float scale)
    : CListBoxShell(owner, info, commandId, trackBitmapId, selectionGroup, scale, kListGap),
      mIconX(0),
      mFirstRowTop(0),
      mCurrent(nullptr),
      mRoot(nullptr),
      mLastAppended(nullptr),
      mMark2Picture(kMark2Picture),
      mMark1Picture(kMark1Picture),
      mOpenPicture(kOpenPicture),
      mClosedPicture(kClosedPicture),
      mPictureScale(TruncateToInt(static_cast<double>(scale))),
      mVisibleRows(0),
      mRowGap(Scaled(2, scale)),
      mIndent(0),
      mIconWidth(Scaled(10, scale)),
      mIconHeight(Scaled(14, scale)),
      mColumnList(nullptr) {
  mTreeRect = info->GetRect();
  mIconX = mTreeRect.left;
  mFirstRowTop = mTreeRect.top + mRowGap;
  // Three tab stops per indentation level: past the icon, past the mark, and
  // the gap that makes up one indent.
  mIndent = 3 * mRowGap + 2 * mIconWidth;
  // At scale 1 the gap is 2 and the icon 10 wide, so one indent is 3 * 2 + 2 * 10 = 26, the sum of
  // the stops 12, 12 and 2. A tree 260 wide gets ten levels, or 30 stops.
  const int levels = mIndent > 0 ? mTreeRect.Width() / mIndent : 0;
  for (int level = 0; level < levels; ++level) {
    info->AddTabStop(static_cast<unsigned>(mIconWidth + mRowGap));
    info->AddTabStop(static_cast<unsigned>(mIconWidth + mRowGap));
    info->AddTabStop(static_cast<unsigned>(mRowGap));
  }
  // At scale 1 a line is 14 + 2 = 16 high, so a rectangle 200 high has 12 whole rows. The picture
  // and rectangle arrays get one slot for each of these rows.
  const int lineHeight = mIconHeight + mRowGap;
  mVisibleRows = lineHeight > 0 ? std::max(0, mTreeRect.Height() / lineHeight) : 0;
  info->SetLineOffset(lineHeight);
  const auto rows = static_cast<std::size_t>(mVisibleRows);
  mIconPictures.assign(rows, nullptr);
  mMarkPictures.assign(rows, nullptr);
  mIconRects.assign(rows, CRect());
}

CExpandListBoxShell::~CExpandListBoxShell() {
  FreeTree(mRoot);
  DeletePictures();
  // The local copy is needed because deleting the column sets mColumnList to null. The owner lets
  // go of it first so that it keeps no pointer to a deleted control.
  if (CListBoxShell* column = mColumnList) {
    if (mOwner) mOwner->RemoveControl(column, false);
    delete column;
  }
}

// ---------------------------------------------------------------------------
// The tree

CExpandListBoxShell::Path CExpandListBoxShell::SplitPath(const char* path) {
  // Starting with one empty name means the result is never empty, which FindPathNode relies on
  // when it takes the last name. "A/B\C" gives A, B and C, and "A//B" gives an empty name in the
  // middle.
  Path names(1);
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '/' || *c == '\\')
      names.emplace_back();
    else
      names.back() += *c;
  }
  return names;
}

CExpandListBoxShell::Path CExpandListBoxShell::PathOf(const ExpandListNode* node) {
  Path names;
  for (; node; node = node->parent) names.emplace_back(node->name.GetString());
  std::reverse(names.begin(), names.end());
  return names;
}

ExpandListNode* CExpandListBoxShell::FindSiblingByName(const std::string& name, ExpandListNode* first) {
  for (ExpandListNode* node = first; node; node = node->nextSibling)
    if (name == node->name.GetString()) return node;
  return nullptr;
}

int CExpandListBoxShell::CountChildren(const ExpandListNode* node) {
  int count = 0;
  for (const ExpandListNode* child = node->firstChild; child; child = child->nextSibling) ++count;
  return count;
}

bool CExpandListBoxShell::AddPath(const char* path, bool marked, int value) {
  if (!path) return false;
  return AddPath(SplitPath(path), marked, value);
}

bool CExpandListBoxShell::AddPath(const Path& names, bool marked, int value) {
  if (names.empty()) return false;
  // The number is stored before the walk, so repeating the path of a chain's last node updates its
  // number although the call returns false. A value of 0 leaves a stored number alone.
  if (value != 0) mPathValues[names] = value;
  ExpandListNode* level = mRoot;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    ExpandListNode* node = FindSiblingByName(names[i], level);
    if (!node) return false;
    if (!node->HasChildren()) {
      // The segments in between are not created: the last one goes under this node.
      auto* child = new ExpandListNode(names.back().c_str(), node, nullptr);
      if (marked) child->mark = 2;
      node->firstChild = child;
      node->state = ExpandListNode::kClosed;
      mCurrent = child;
      mLastAppended = child;
      return true;
    }
    level = node->firstChild;
  }
  // Any node of the chain serves as the starting point. In an empty tree level is null and a path
  // of one name becomes the root, while "A/B" has already failed above because there is no A.
  mCurrent = level;
  return InsertAtCurrent(names.back().c_str(), marked);
}

bool CExpandListBoxShell::InsertAtCurrent(const char* name, bool marked) {
  if (!mCurrent) {
    mRoot = new ExpandListNode(name, nullptr, nullptr);
    if (marked) mRoot->mark = 2;
    mCurrent = mRoot;
    mLastAppended = mRoot;
    return true;
  }
  // The chain's last node; the one added last is a short cut when it is of the same chain.
  ExpandListNode* last = mLastAppended && mLastAppended->parent == mCurrent->parent ? mLastAppended : mCurrent;
  while (last->nextSibling) last = last->nextSibling;
  // Only the last of the chain is compared.
  if (last->name.CompareNoCase(name) == 0) return false;
  auto* node = new ExpandListNode(name, last->parent, nullptr);
  if (marked) node->mark = 2;
  last->nextSibling = node;
  mCurrent = last;
  mLastAppended = node;
  // A parent that gains its first child stops being a leaf, so it gets an icon and can be opened.
  if (node->parent && node->parent->state == ExpandListNode::kLeaf) node->parent->state = ExpandListNode::kClosed;
  return true;
}

// Frees the node, everything below it and all its later siblings, so a caller that wants a single
// branch must cut nextSibling first. Null frees nothing.
void CExpandListBoxShell::FreeTree(ExpandListNode* node) {
  // Every node first (parents before children, so each path can still be
  // read), then their values, then the nodes: no recursion, however long
  // the chains.
  std::vector<ExpandListNode*> nodes;
  std::vector<ExpandListNode*> pending;
  if (node) pending.push_back(node);
  while (!pending.empty()) {
    ExpandListNode* next = pending.back();
    pending.pop_back();
    nodes.push_back(next);
    if (next->nextSibling) pending.push_back(next->nextSibling);
    if (next->firstChild) pending.push_back(next->firstChild);
  }
  if (!mPathValues.empty())
    for (const ExpandListNode* freed : nodes) mPathValues.erase(PathOf(freed));
  for (ExpandListNode* freed : nodes) {
    if (freed == mCurrent) mCurrent = nullptr;
    if (freed == mRoot) mRoot = nullptr;
    if (freed == mLastAppended) mLastAppended = nullptr;
    delete freed;
  }
}

void CExpandListBoxShell::OpenNode(ExpandListNode* node) {
  if (node->HasChildren()) node->state = ExpandListNode::kOpen;
}

// ---------------------------------------------------------------------------
// Lines

CString CExpandListBoxShell::BuildTreeLineText(int depth, bool marked, const char* name) {
  // Each level takes the three tab stops set in the constructor, one more tab passes the icon, and
  // another passes a mark. An unmarked node at depth 1 gets 1 tab; a marked one at depth 2 gets 1
  // + 3 + 1 = 5.
  const int tabs = 1 + 3 * (depth - 1) + (marked ? 1 : 0);
  CString text('\t', std::max(0, tabs));
  // A name is only text: a tab or a line break in it must not move it.
  for (const char* c = name ? name : ""; *c != '\0'; ++c) text += static_cast<unsigned char>(*c) < ' ' ? ' ' : *c;
  return text;
}

ExpandListNode* CExpandListBoxShell::GetLineNode(int line) const {
  if (line < 0 || static_cast<std::size_t>(line) >= mLineNodes.size()) return nullptr;
  return mLineNodes[static_cast<std::size_t>(line)];
}

// Returns at most mVisibleRows nodes, so a position in the result is also a valid index into the
// picture arrays.
std::vector<ExpandListNode*> CExpandListBoxShell::NodesInView() const {
  std::vector<ExpandListNode*> nodes;
  const int top = GetTopLine();
  for (int row = 0; row < mVisibleRows; ++row) {
    ExpandListNode* node = GetLineNode(top + row);
    if (!node) break;
    nodes.push_back(node);
  }
  return nodes;
}

void CExpandListBoxShell::Rebuild() {
  mLineNodes.clear();
  // The scroll position is read before the lines go. The base Clear is called by name because this
  // class's own Clear would free the tree as well.
  const int top = GetTopLine();
  CListBoxShell::Clear("");
  for (ExpandListNode* node = mRoot; node; node = NextInPreOrder(node)) {
    mLineNodes.push_back(node);
    AnimatedText::AddString(BuildTreeLineText(node->depth, node->mark != 0, node->name).GetString());
    // A remembered name opens every node of that name, at whatever depth. This happens before the
    // loop steps on, so the children of a node opened here get their lines in the same pass.
    for (int i = 0; i < mOpenNames.GetSize(); ++i) {
      if (mOpenNames[i] == node->name) {
        OpenNode(node);
        break;
      }
    }
  }
  // The list may have become shorter: a top line of 8 with 6 lines left becomes 5.
  TopLine(std::min(top, GetNumLines() - 1));
}

// Lines come only from the tree, so that they stay in step with mLineNodes; Rebuild calls the
// AnimatedText version instead.
int CExpandListBoxShell::AddString(const char*) { return 0; }

int CExpandListBoxShell::GetSelection(int index) {
  const int line = AnimatedList::GetSelection(index);
  auto* lobby = dynamic_cast<CExpandListOwner*>(mOwner);
  if (line < 0 || !lobby) return line;
  return line >= lobby->GetNumberOfGames() ? line - 1 : line;
}

const char* CExpandListBoxShell::GetSelectedText(CString& out, int index) {
  AnimatedList::GetSelectedText(out, index);
  // Removing every tab leaves the bare name, because BuildTreeLineText turned any tab inside a
  // name into a space.
  out.Replace("\t", "");
  return out.GetString();
}

void CExpandListBoxShell::Clear(const char* text) {
  // Only an empty string clears the tree; null or any other text does nothing.
  if (!text || *text != '\0') return;
  DeletePictures();
  CListBoxShell::Clear(text);
  FreeTree(mRoot);
  // The lines named the freed nodes.
  mLineNodes.clear();
  if (mColumnList) mColumnList->Clear("");
}

// Must run before Clear, which frees the nodes but keeps mOpenNames; a tree filled again then
// reopens by name at the next Rebuild. Open nodes scrolled out of view are not remembered.
void CExpandListBoxShell::RememberOpenNodes() {
  if (!mRoot) return;
  for (const ExpandListNode* node : NodesInView())
    if (node->HasChildren() && node->state != ExpandListNode::kClosed) mOpenNames.Add(node->name);
}

void CExpandListBoxShell::OpenOnly(const char* name) {
  if (!mRoot) return;
  mOpenNames.RemoveAll();
  const char* wanted = name ? name : "";
  // Only top-level nodes among the rows in view are touched, and the comparison ignores case. The
  // new states reach the lines at the next Rebuild.
  for (ExpandListNode* node : NodesInView()) {
    if (node->depth != 1) continue;
    if (node->name.CompareNoCase(wanted) != 0) {
      if (node->state == ExpandListNode::kOpen) node->state = ExpandListNode::kClosed;
    } else {
      OpenNode(node);
      mCurrent = node;
      mOpenNames.Add(node->name);
    }
  }
}

// ---------------------------------------------------------------------------
// Pictures and the column

ExpandListNode* CExpandListBoxShell::FindPathNode(const char* path) const {
  if (!path) return nullptr;
  const Path names = SplitPath(path);
  ExpandListNode* level = mRoot;
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    ExpandListNode* node = FindSiblingByName(names[i], level);
    if (!node) return nullptr;
    level = node->firstChild;
  }
  return FindSiblingByName(names.back(), level);
}

void CExpandListBoxShell::RemoveNode(ExpandListNode* node) {
  // The reference stands for whichever pointer starts the chain, so one assignment unlinks a first
  // node under a parent or at the root.
  ExpandListNode*& head = node->parent ? node->parent->firstChild : mRoot;
  ExpandListNode* before = nullptr;
  if (head == node) {
    head = node->nextSibling;
  } else {
    for (before = head; before->nextSibling != node;) before = before->nextSibling;
    before->nextSibling = node->nextSibling;
  }
  if (mLastAppended == node) mLastAppended = before;
  if (node->parent && !node->parent->firstChild) node->parent->state = ExpandListNode::kLeaf;
  // Without this cut FreeTree would also free the siblings that stay. Rebuild has to follow,
  // because mLineNodes still points at the freed nodes.
  node->nextSibling = nullptr;
  FreeTree(node);
  Rebuild();
}

bool CExpandListBoxShell::RemovePath(const char* path) {
  ExpandListNode* node = FindPathNode(path);
  if (!node) return false;
  RemoveNode(node);
  return true;
}

bool CExpandListBoxShell::RemoveChild(const char* name) {
  // The search covers mCurrent and the siblings after it, not the nodes below it.
  ExpandListNode* node = name ? FindSiblingByName(name, mCurrent) : nullptr;
  if (!node) return false;
  RemoveNode(node);
  return true;
}

// Answers whether the node exists, not whether its state changed. Closing affects only an open
// node, so a leaf stays a leaf.
bool CExpandListBoxShell::SetNodeOpen(ExpandListNode* node, bool open) {
  if (!node) return false;
  if (open)
    OpenNode(node);
  else if (node->state == ExpandListNode::kOpen)
    node->state = ExpandListNode::kClosed;
  return true;
}

bool CExpandListBoxShell::ExpandPath(const char* path) { return SetNodeOpen(FindPathNode(path), true); }
bool CExpandListBoxShell::CollapsePath(const char* path) { return SetNodeOpen(FindPathNode(path), false); }

bool CExpandListBoxShell::OpenChild(const char* name) {
  return name && SetNodeOpen(FindSiblingByName(name, mCurrent), true);
}
bool CExpandListBoxShell::CloseChild(const char* name) {
  return name && SetNodeOpen(FindSiblingByName(name, mCurrent), false);
}

bool CExpandListBoxShell::OpenChildAndRebuild(const char* name) {
  const bool found = OpenChild(name);
  Rebuild();
  return found;
}

bool CExpandListBoxShell::CloseChildAndRebuild(const char* name) {
  const bool found = CloseChild(name);
  Rebuild();
  return found;
}

bool CExpandListBoxShell::SetCurrentPath(const char* path) {
  ExpandListNode* node = FindPathNode(path);
  if (node) mCurrent = node;
  return node != nullptr;
}

// Each match adds its full path and a line break: B under both A and C gives "A/B", "C/B" and the
// result 2. A null name finds nothing.
int CExpandListBoxShell::FindAllPaths(const char* name, CString& out) const {
  out.Empty();
  int found = 0;
  // Every node, open or not, without recursion.
  for (ExpandListNode* node = name ? mRoot : nullptr; node;) {
    if (node->name == name) {
      std::string joined;
      for (const std::string& part : PathOf(node)) joined += (joined.empty() ? "" : "/") + part;
      out += (joined + "\n").c_str();
      ++found;
    }
    if (node->firstChild) {
      node = node->firstChild;
      continue;
    }
    while (node && !node->nextSibling) node = node->parent;
    if (node) node = node->nextSibling;
  }
  return found;
}

void CExpandListBoxShell::SetOpenCloseIcons(int openPicture, int closedPicture, int iconWidth, int iconHeight) {
  mOpenPicture = openPicture;
  mClosedPicture = closedPicture;
  // Icons and marks share one size, so the later of the two setter calls decides it.
  mIconWidth = iconWidth;
  mIconHeight = iconHeight;
}

void CExpandListBoxShell::SetMarkIcons(int mark2Picture, int mark1Picture, int iconWidth, int iconHeight) {
  mMark2Picture = mark2Picture;
  mMark1Picture = mark1Picture;
  mIconWidth = iconWidth;
  mIconHeight = iconHeight;
}

ShowAnimate* CExpandListBoxShell::NewPicture(int bitmapId, CPoint at) const {
  auto* picture = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(bitmapId), at, static_cast<float>(mPictureScale), GetBmpInstance(), nullptr),
      kPictureOrder, ShowAnimate::kStill, 0);
  // The tree keeps ownership, and DeletePictures frees the picture. The owner must not be null
  // here; RefreshIcons checks that before it calls.
  picture->AutoDelete(false);
  mOwner->StartAnimationAt(picture, 0);
  picture->Show();
  return picture;
}

void CExpandListBoxShell::DeletePictures() {
  for (auto* pictures : {&mIconPictures, &mMarkPictures}) {
    for (ShowAnimate*& picture : *pictures) {
      if (!picture) continue;
      // The picture leaves the animator before it is deleted, and the emptied slot makes a
      // repeated call harmless.
      if (mOwner) mOwner->RemoveAnimation(picture);
      delete picture;
      picture = nullptr;
    }
  }
}

void CExpandListBoxShell::RefreshIcons() {
  if (mColumnList) mColumnList->Clear("");
  DeletePictures();
  if (!mRoot) return;
  // Rebuild has had its use of these names. Kept longer, they would reopen a node at the very
  // press that closes it.
  mOpenNames.RemoveAll();
  // A hidden tree shows no pictures.
  const bool pictures = mShown && mOwner;
  int rowTop = mFirstRowTop;
  const std::vector<ExpandListNode*> nodes = NodesInView();
  for (std::size_t row = 0; row < nodes.size(); ++row) {
    const ExpandListNode* node = nodes[row];
    // With icons starting at 100 and an indent of 26, depth 3 stands at 100 + 2 * 26 = 152. A mark
    // goes to the right of the icon, or takes its place on a leaf.
    const int x = mIconX + (node->depth - 1) * mIndent;
    CRect rect(x, rowTop, x + mIconWidth, rowTop + mIconHeight);
    if (pictures && node->state != ExpandListNode::kLeaf) {
      mIconRects[row] = rect;
      mIconPictures[row] =
          NewPicture(node->state == ExpandListNode::kOpen ? mOpenPicture : mClosedPicture, rect.TopLeft());
      rect.OffsetRect(mIconWidth + mRowGap, 0);
    }
    if (pictures && node->mark != 0)
      mMarkPictures[row] = NewPicture(node->mark == 2 ? mMark2Picture : mMark1Picture, rect.TopLeft());
    if (mColumnList) {
      const auto stored = mPathValues.find(PathOf(node));
      // A stored number wins over the count of direct children. Zero still adds a blank line, so
      // that the column's rows stay level with the tree's.
      const int value = stored != mPathValues.end() ? stored->second : CountChildren(node);
      CString line(" ");
      if (value != 0) line.Format("%d", value);
      mColumnList->AnimatedText::AddString(line.GetString());
    }
    rowTop += GetLineOffSet();
  }
}

void CExpandListBoxShell::CreateColumnList(int xOffset) {
  if (mColumnList) return;
  // The early return above lets this shift happen only once. The icons do not move with it, since
  // mIconX was taken in the constructor.
  mTreeRect.left += xOffset;
  auto* info = new ListBoxInfo("", mTreeRect, kColumnFontSize, kColumnFormat, kWhite, CLR_NONE, false);
  // The column reads in the tree's own colours: black figures would not read on the dark list
  // panels the tree stands on.
  const DWORD colour = GetListInfo() ? GetListInfo()->GetColorOff() : kWhite;
  info->SetTextColorOn(colour, CLR_NONE);
  info->SetTextColorOff(colour, CLR_NONE);
  info->SetLineOffset(GetLineOffSet());
  mColumnList = new ColumnList(this, info);
  if (mShown && mOwner) mOwner->InsertControl(mColumnList, true);
}

// ---------------------------------------------------------------------------
// Showing and input

void CExpandListBoxShell::Show() {
  // The base call comes first because RefreshIcons makes pictures only while mShown is set.
  CListBoxShell::Show();
  RefreshIcons();
  if (mColumnList && mOwner) mOwner->InsertControl(mColumnList, true);
}

void CExpandListBoxShell::Hide() {
  CListBoxShell::Hide();
  DeletePictures();
  // The column leaves the owner but is not deleted, so Show can insert it again.
  if (mColumnList && mOwner) mOwner->RemoveControl(mColumnList, false);
}

int CExpandListBoxShell::IconRowAt(POINT point) const {
  for (int row = 0; row < mVisibleRows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    // The picture is tested first because a row without one may still hold the rectangle of an
    // earlier refresh.
    if (mIconPictures[at] && mIconRects[at].PtInRect(point)) return row;
  }
  return -1;
}

bool CExpandListBoxShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  if (event.message == WM_LBUTTONDOWN) {
    if (const int row = IconRowAt(event.point); row >= 0) {
      if (ExpandListNode* node = GetLineNode(GetTopLine() + row)) {
        node->state = node->state == ExpandListNode::kOpen ? ExpandListNode::kClosed : ExpandListNode::kOpen;
        // Rebuild must come before RefreshIcons, which reads the rows in view from the new
        // mLineNodes.
        Rebuild();
        RefreshIcons();
        return true;
      }
    }
  }
  return CListBoxShell::OnMouse(event);
}
