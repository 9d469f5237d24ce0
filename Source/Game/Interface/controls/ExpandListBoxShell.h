#pragma once
// A list box that shows a tree. The owner adds nodes by paths (segments
// separated by a slash or a backslash, or given as a list of names); every
// line is one node in pre-order over the open nodes, indented by its depth
// through the descriptor's tab stops, with a plus or minus picture in front of
// a node that has children and an optional mark picture. A press on the plus
// or minus opens or closes the node. An optional column list further right
// shows one number per row: the value stored for the node or its number of
// children.
#include <map>
#include <string>
#include <vector>

#include "Mfc/CArray.h"
#include "Mfc/CString.h"
#include "controls/ListBoxShell.h"

class ShowAnimate;

// One node of the tree.
struct ExpandListNode {
  static constexpr int kLeaf = 0;
  static constexpr int kClosed = 1;
  static constexpr int kOpen = 2;

  ExpandListNode(const char* nodeName, ExpandListNode* parentNode, ExpandListNode* next);

  bool HasChildren() const { return firstChild != nullptr; }

  CString name;
  int state;  // kLeaf, kClosed or kOpen
  int mark;   // 0 none, 2 marked (1 has a picture of its own)
  int depth;  // 1 at the top level
  ExpandListNode* parent;
  ExpandListNode* nextSibling;
  ExpandListNode* firstChild;
};

class CExpandListBoxShell : public CListBoxShell {
 public:
  // The names of a node's path, from the top level down.
  using Path = std::vector<std::string>;

  static constexpr int kOpenPicture = 2767;
  static constexpr int kClosedPicture = 2768;
  static constexpr int kMark2Picture = 2769;
  static constexpr int kMark1Picture = 2770;

  CExpandListBoxShell(CAnimatedDisplayShell* owner, ListBoxInfo* info, int commandId, int trackBitmapId,
                      CListBoxShell** selectionGroup, float scale);
  ~CExpandListBoxShell() override;

  // A press on a plus or minus opens or closes its node without selecting.
  bool OnMouse(const ShellMouseEvent& event) override;
  // "" also frees the tree and empties the column.
  void Clear(const char* text) override;
  // The pictures and the column list come and go with the tree.
  void Show() override;
  void Hide() override;
  // Lines come only from the tree: a line added from outside is refused (0).
  using CListBoxShell::AddString;
  int AddString(const char* text) override;
  // The selected line as the lobby counts it: from the number of games on,
  // one less.
  int GetSelection(int index) override;

  // Adds the node of the path's last segment; the lines change at the next
  // rebuild. A non-zero value is stored for the path whatever the outcome.
  // False for a null path, a missing segment between the first and the one
  // before the last under a node that has children, and a name equal to the
  // last one of its chain.
  bool AddPath(const char* path, bool marked, int value);
  // The same with the names given one by one: a name is never split, so
  // names from outside may hold separators.
  bool AddPath(const Path& names, bool marked, int value);
  // Refills the lines from the tree, keeping the top line.
  void Rebuild();
  // Rebuilds the pictures and the column lines for the rows in view.
  void RefreshIcons();
  // Remembers the names of the open nodes in view, to open them again at the
  // next rebuild.
  void RememberOpenNodes();
  // Opens the top-level node of that name in view and closes the other open
  // top-level nodes in view; the lines change at the next rebuild.
  void OpenOnly(const char* name);
  // Offered for owners that edit the tree; no screen of ours calls them yet.
  // Removes the node of the path with its subtree and rebuilds; false when
  // there is none. A parent left without children becomes a leaf.
  bool RemovePath(const char* path);
  // The same for the node of that name in the chain from the current node on.
  bool RemoveChild(const char* name);
  // Opens or closes the node of the path; the current node stays.
  bool ExpandPath(const char* path);
  bool CollapsePath(const char* path);
  // Open or close the node of that name in the chain from the current node
  // on; the lines change at the next rebuild, or at once with ...AndRebuild.
  bool OpenChild(const char* name);
  bool CloseChild(const char* name);
  bool OpenChildAndRebuild(const char* name);
  bool CloseChildAndRebuild(const char* name);
  // The node of the path becomes the current one; false (nothing moves) when there is none.
  bool SetCurrentPath(const char* path);
  // Every path whose last node is named name (exactly), its names joined by
  // "/", each followed by a line feed; answers how many.
  int FindAllPaths(const char* name, CString& out) const;
  // The pictures of the plus and minus and of the marks, and the icons' size;
  // they show from the next icon refresh.
  void SetOpenCloseIcons(int openPicture, int closedPicture, int iconWidth, int iconHeight);
  void SetMarkIcons(int mark2Picture, int mark1Picture, int iconWidth, int iconHeight);
  // The index-th selected line without its indentation; answers out's text.
  const char* GetSelectedText(CString& out, int index);
  // Once: the column list, its left edge moved right by the offset.
  void CreateColumnList(int xOffset);

  // The node on a line; null past the last line.
  ExpandListNode* GetLineNode(int line) const;
  ExpandListNode* GetRoot() const { return mRoot; }
  CListBoxShell* GetColumnList() const { return mColumnList; }
  int GetVisibleRows() const { return mVisibleRows; }
  int GetIndent() const { return mIndent; }
  ShowAnimate* GetIconPicture(int row) const { return mIconPictures[static_cast<std::size_t>(row)]; }
  ShowAnimate* GetMarkPicture(int row) const { return mMarkPictures[static_cast<std::size_t>(row)]; }
  const CRect& GetIconRect(int row) const { return mIconRects[static_cast<std::size_t>(row)]; }

  // The line of a node: its name after one tab per indentation column (one
  // more when marked). Control characters of the name show as spaces.
  static CString BuildTreeLineText(int depth, bool marked, const char* name);
  // The number of direct children.
  static int CountChildren(const ExpandListNode* node);

 protected:
  void OnViewMoved() override { RefreshIcons(); }

 private:
  class ColumnList;
  friend class ColumnList;

  static Path SplitPath(const char* path);
  static Path PathOf(const ExpandListNode* node);
  static ExpandListNode* FindSiblingByName(const std::string& name, ExpandListNode* first);
  // The node a path names: each name but the last in the chain reached, then down to its children.
  ExpandListNode* FindPathNode(const char* path) const;
  // Takes the node out of its chain and frees it with its subtree.
  void RemoveNode(ExpandListNode* node);
  static bool SetNodeOpen(ExpandListNode* node, bool open);
  bool InsertAtCurrent(const char* name, bool marked);
  // Frees the node, its subtree and its following siblings, without
  // recursion, and drops their values.
  void FreeTree(ExpandListNode* node);
  // The nodes of the rows in view, from the top line.
  std::vector<ExpandListNode*> NodesInView() const;
  // Takes every row picture off the animator and deletes it.
  void DeletePictures();
  ShowAnimate* NewPicture(int bitmapId, CPoint at) const;
  // The row whose plus or minus holds the point, or -1.
  int IconRowAt(POINT point) const;
  // A node opens only when it has something to show.
  static void OpenNode(ExpandListNode* node);

  CStringArray mOpenNames;
  std::map<Path, int> mPathValues;
  int mIconX;
  int mFirstRowTop;
  ExpandListNode* mCurrent;
  ExpandListNode* mRoot;
  // The node added last: appending to its chain starts there, not at the chain's head.
  ExpandListNode* mLastAppended;
  int mMark2Picture;
  int mMark1Picture;
  int mOpenPicture;
  int mClosedPicture;
  std::vector<ShowAnimate*> mIconPictures;
  std::vector<ShowAnimate*> mMarkPictures;
  std::vector<CRect> mIconRects;
  CRect mTreeRect;  // the descriptor's rectangle as built (the column list's base)
  std::vector<ExpandListNode*> mLineNodes;
  int mPictureScale;
  int mVisibleRows;
  int mRowGap;
  int mIndent;
  int mIconWidth;
  int mIconHeight;
  CListBoxShell* mColumnList;
};
