/*
 * Checks a list box that shows a tree of named nodes, with plus and minus pictures, marks and an
 * optional column of numbers. AddPath changes only the nodes; Rebuild turns the open part of the
 * tree into lines, and RefreshIcons then sets the pictures for the rows in view. Mouse presses,
 * scrolling and direct calls then work on those lines, and the tests compare lines, pictures,
 * selection and sent commands. Clear frees the nodes, so several tests check that lines, column
 * and remembered names hold nothing stale afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "Win32/Input.h"
#include "controls/ExpandListBoxShell.h"
#include "controls/ExpandListOwner.h"
#include "controls/ScrollBarShell.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"

namespace ControlTests {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ten rows of 16 pixels at scale 1 (icon 10 × 14, gap 2, indent 26).
const CRect kTreeRect(100, 100, 400, 260);
constexpr int kRowHeight = 16;
constexpr int kCommand = 700;
constexpr int kTrack = 1040;

// The middle of a row counted from the top of the view, not from the first line: row 2 gives 100 +
// 32 + 8 = 140.
LONG RowY(int row) { return kTreeRect.top + kRowHeight * row + kRowHeight / 2; }
// The middle of a top-level node's plus or minus.
constexpr LONG kIconX = 105;

// A lobby screen: it knows how many games it lists.
class LobbyScreen : public CommandScreen, public CExpandListOwner {
 public:
  int GetNumberOfGames() override { return games; }
  int games = 0;
};

// The tree as text: names, children in brackets, siblings after commas.
std::string Shape(const ExpandListNode* node) {
  // Siblings are walked in a loop and only children recurse. A child with an empty name still puts
  // brackets after its parent, so A with such a child reads A().
  std::string out;
  for (; node; node = node->nextSibling) {
    if (!out.empty()) out += ",";
    out += node->name.GetString();
    if (node->firstChild) out += "(" + Shape(node->firstChild) + ")";
  }
  return out;
}

class ExpandListBoxShellTest : public ControlTest {
 protected:
  // Without an owner the tree goes on the fixture's screen. The same display is passed to the
  // constructor and takes the control.
  CExpandListBoxShell* AddTree(CAnimatedDisplayShell* owner = nullptr) {
    if (!owner) owner = screen;
    auto* info = new ListBoxInfo("", kTreeRect, 10, 0, 0xFFFFFF, CLR_NONE, false);
    auto* tree = new CExpandListBoxShell(owner, info, kCommand, kTrack, nullptr, 1.0f);
    owner->AddControl(tree);
    return tree;
  }
  // The lines as the element holds them.
  static std::vector<std::string> Lines(const CExpandListBoxShell& tree) {
    std::vector<std::string> lines;
    for (int line = 0; line < tree.GetNumLines(); ++line)
      lines.emplace_back(tree.GetListInfo()->GetLine(line).GetString());
    return lines;
  }
  // Per row in view: the picture of its plus or minus (0: none).
  static std::vector<int> Icons(const CExpandListBoxShell& tree) {
    std::vector<int> icons;
    // Stops at the first row without a node, so the result has one entry per filled row and not
    // always ten.
    for (int row = 0; row < tree.GetVisibleRows() && tree.GetLineNode(tree.GetTopLine() + row); ++row) {
      ShowAnimate* icon = tree.GetIconPicture(row);
      icons.push_back(icon && icon->InUse() ? icon->GetFrame()->CFrame() : 0);
    }
    return icons;
  }
  // The order matters: the pictures follow the nodes behind the lines, and Rebuild is what sets
  // those.
  static void Refresh(CExpandListBoxShell& tree) {
    tree.Rebuild();
    tree.RefreshIcons();
  }
  static Animator& TheAnimator() { return *CAnimationCommand().GetAnimator(); }
  static std::size_t AnimationCount() { return TheAnimator().GetAnimations().size(); }
  // The left edge at which the last frame drew a text.
  static LONG DrawnLeft(const std::string& text) {
    // The first draw with this text counts, so the names looked up must be unique in the frame.
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Text && draw.text == text) return draw.area.left;
    // Marks the test as failed but lets it run on, so a value still has to be returned.
    ADD_FAILURE() << "not drawn: " << text;
    return -1;
  }
};

TEST_F(ExpandListBoxShellTest, AddPathBuildsTheTreeAsItsRulesSay) {
  struct Case {
    const char* name;
    std::vector<const char*> paths;
    std::vector<bool> added;
    const char* shape;
  };
  // Under a childless A, the path A/B/C leaves out the missing B and puts C right below A. Once A
  // has a child, a missing middle is refused. A new name is compared with the last sibling only,
  // so A, B, A adds a second A while A, a does not. A trailing separator adds a child with an
  // empty name.
  const Case cases[] = {
      {"children", {"A", "A/x", "A/y"}, {true, true, true}, "A(x,y)"},
      {"backslash", {"A", "A\\x"}, {true, true}, "A(x)"},
      {"no parent yet", {"A/x"}, {false}, ""},
      {"missing middle under a childless node", {"A", "A/B/C"}, {true, true}, "A(C)"},
      {"missing middle under a node with children", {"A", "A/x", "A/q/z"}, {true, true, false}, "A(x)"},
      {"deeper", {"A", "A/x", "A/x/y"}, {true, true, true}, "A(x(y))"},
      {"twice in a row", {"A", "A"}, {true, false}, "A"},
      {"case ignored for the last sibling", {"A", "a"}, {true, false}, "A"},
      {"only the last sibling compared", {"A", "B", "A"}, {true, true, true}, "A,B,A"},
      {"trailing separator", {"A", "A/"}, {true, true}, "A()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExpandListBoxShell* tree = AddTree();
    std::vector<bool> added;
    // The results are kept in the order of the paths, so a refusal is tied to the very path that
    // caused it.
    for (const char* path : c.paths) added.push_back(tree->AddPath(path, false, 0));
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(Shape(tree->GetRoot()), c.shape);
    screen->RemoveControl(tree, true);
  }
}

TEST_F(ExpandListBoxShellTest, ANameGivenWholeIsNeverSplitAndANullPathAddsNothing) {
  CExpandListBoxShell* tree = AddTree();
  // The cast picks the overload that takes a plain string, so that the null pointer reaches that
  // one and the empty Path below tests the other.
  EXPECT_FALSE(tree->AddPath(static_cast<const char*>(nullptr), false, 0));
  EXPECT_FALSE(tree->AddPath(CExpandListBoxShell::Path{}, false, 0));
  // Each element of a Path is one whole name. Given as a plain string, Game/1 would mean a node 1
  // below a node Game.
  EXPECT_TRUE(tree->AddPath(CExpandListBoxShell::Path{"Game/1"}, false, 0));
  EXPECT_TRUE(tree->AddPath(CExpandListBoxShell::Path{"Game/1", "Evil\\Host"}, false, 0));
  EXPECT_EQ(Shape(tree->GetRoot()), "Game/1(Evil\\Host)");
  // Depth starts at 1 for top-level nodes, so their children have 2.
  EXPECT_EQ(tree->GetRoot()->firstChild->depth, 2);
}

TEST_F(ExpandListBoxShellTest, AClosedNodeShowsAPlusAndAPressOnItOpensItWithoutSelecting) {
  CExpandListBoxShell* tree = AddTree();
  for (const char* path : {"A", "A/x", "A/y"}) tree->AddPath(path, false, 0);
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA"));
  EXPECT_THAT(Icons(*tree), ElementsAre(CExpandListBoxShell::kClosedPicture));
  // The picture is 10 wide and 14 high and stands below a gap of 2, so it spans 102 to 116 of a
  // row that starts at 100.
  EXPECT_EQ(tree->GetIconRect(0), CRect(100, 102, 110, 116));

  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kIconX, RowY(0)));
  // The press rebuilds the lines and pictures by itself; no Refresh is called in between.
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\t\t\t\tx", "\t\t\t\ty"));
  EXPECT_THAT(Icons(*tree), ElementsAre(CExpandListBoxShell::kOpenPicture, 0, 0));
  EXPECT_EQ(tree->GetSelection(0), -1);
  EXPECT_THAT(screen->commands, IsEmpty());

  // The children stand one indent further right.
  RunFrame(TheAnimator());
  EXPECT_EQ(tree->GetIndent(), 26);
  EXPECT_EQ(DrawnLeft("x") - DrawnLeft("A"), 26);
  // The text starts behind the picture and its gap: 10 + 2 = 12 pixels from the left edge.
  EXPECT_EQ(DrawnLeft("A"), kTreeRect.left + 12);

  // A press on a line's text selects it and notifies.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, 200, RowY(2)));
  EXPECT_EQ(tree->GetSelection(0), 2);
  EXPECT_THAT(screen->commands, ElementsAre(kCommand));
  CString text;
  EXPECT_STREQ(tree->GetSelectedText(text, 0), "y");

  // The minus closes it again.
  EXPECT_TRUE(Mouse(WM_LBUTTONDOWN, kIconX, RowY(0)));
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA"));
  // Still the one command from selecting y, so closing a node sends none, just as opening it did
  // not.
  EXPECT_THAT(screen->commands, ElementsAre(kCommand));
}

TEST_F(ExpandListBoxShellTest, LineTextsCarryOneTabPerColumnAndNamesStayText) {
  struct Case {
    int depth;
    bool marked;
    const char* name;
    const char* line;
  };
  // Each depth adds three tabs to the single one of the top level, which gives 1, 4 and 7 for
  // depths 1 to 3, and a mark adds one more. A tab or line break within a name becomes a space, as
  // a tab kept there would count as another column.
  for (const Case c :
       {Case{1, false, "Game", "\tGame"}, Case{2, false, "Ann", "\t\t\t\tAnn"}, Case{2, true, "Ann", "\t\t\t\t\tAnn"},
        Case{3, false, "z", "\t\t\t\t\t\t\tz"}, Case{1, false, "a\tb\nc", "\ta b c"}}) {
    EXPECT_STREQ(CExpandListBoxShell::BuildTreeLineText(c.depth, c.marked, c.name).GetString(), c.line) << c.name;
  }
}

TEST_F(ExpandListBoxShellTest, MarkedNodesShowTheirMarkBesideTheirPlus) {
  CExpandListBoxShell* tree = AddTree();
  tree->AddPath("A", true, 0);
  tree->AddPath("A/x", true, 0);
  tree->Rebuild();
  tree->OpenOnly("A");
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\t\tA", "\t\t\t\t\tx"));
  // A's mark stands right of its minus; x has no minus, so its mark takes that place.
  ASSERT_NE(tree->GetMarkPicture(0), nullptr);
  // The minus takes 10 pixels and the gap 2, so the mark of A starts at 100 + 12 = 112. The mark
  // of x stands at 100 plus one indent of 26, which is 126, and one row further down.
  EXPECT_EQ(tree->GetMarkPicture(0)->CPos().x, 112.0f);
  EXPECT_EQ(tree->GetMarkPicture(0)->GetFrame()->CFrame(), CExpandListBoxShell::kMark2Picture);
  ASSERT_NE(tree->GetMarkPicture(1), nullptr);
  EXPECT_EQ(tree->GetMarkPicture(1)->CPos().x, 126.0f);
  EXPECT_EQ(tree->GetMarkPicture(1)->CPos().y, 102.0f + kRowHeight);
}

TEST_F(ExpandListBoxShellTest, TheRebuildWalksOnlyIntoOpenNodes) {
  CExpandListBoxShell* tree = AddTree();
  for (const char* path : {"A", "A/x", "A/y", "B", "B/z", "C"}) tree->AddPath(path, false, 0);
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\tC"));

  // The name is matched without regard to case, so b opens B.
  tree->OpenOnly("b");
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\t\t\t\tz", "\tC"));
  EXPECT_THAT(Icons(*tree), ElementsAre(CExpandListBoxShell::kClosedPicture, CExpandListBoxShell::kOpenPicture, 0, 0));

  // Opening A also closes B, so the z below B leaves the list.
  tree->OpenOnly("A");
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\t\t\t\tx", "\t\t\t\ty", "\tB", "\tC"));
  // A leaf of that name has nothing to open.
  tree->OpenOnly("C");
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\tC"));
  EXPECT_EQ(tree->GetRoot()->nextSibling->nextSibling->state, ExpandListNode::kLeaf);
}

TEST_F(ExpandListBoxShellTest, RememberedOpenNodesOpenAgainAfterTheLobbyRefills) {
  CExpandListBoxShell* tree = AddTree();
  const auto fill = [&] {
    for (const char* path : {"A", "A/x", "B", "B/y", "C", "C/z"}) tree->AddPath(path, false, 0);
  };
  fill();
  Refresh(*tree);
  Mouse(WM_LBUTTONDOWN, kIconX, RowY(0));  // A
  // With A open the lines are A, x, B and C, which puts C in row 3.
  Mouse(WM_LBUTTONDOWN, kIconX, RowY(3));  // C, below A's child and B
  ASSERT_THAT(Lines(*tree), ElementsAre("\tA", "\t\t\t\tx", "\tB", "\tC", "\t\t\t\tz"));

  // Has to come before Clear, since the open nodes are read from the tree that Clear frees.
  tree->RememberOpenNodes();
  tree->Clear("");
  EXPECT_EQ(tree->GetNumLines(), 0);
  EXPECT_EQ(tree->GetRoot(), nullptr);
  fill();
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\t\t\t\tx", "\tB", "\tC", "\t\t\t\tz"));

  // The refresh used the names up: the next refill opens nothing.
  tree->Clear("");
  fill();
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\tC"));
}

TEST_F(ExpandListBoxShellTest, TheColumnShowsStoredValuesByPathOrCountsOfChildren) {
  CExpandListBoxShell* tree = AddTree();
  tree->CreateColumnList(200);
  CListBoxShell* column = tree->GetColumnList();
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(column->IsShown());
  // The column is 200 wide and keeps to the right side of the tree: 400 - 200 = 300.
  EXPECT_EQ(CRect(*column->GetRect()).left, 300);
  // A second call keeps the first column and its width, so the pointer taken above stays valid.
  tree->CreateColumnList(50);  // once only
  EXPECT_EQ(tree->GetColumnList(), column);
  // Its figures read in the tree's own colour, on whatever panel the tree stands.
  EXPECT_EQ(column->GetListInfo()->GetColorOff(), tree->GetListInfo()->GetColorOff());
  EXPECT_EQ(column->GetListInfo()->GetColorOn(), tree->GetListInfo()->GetColorOff());

  // Two games with a player of the same name: only the first stored a value.
  tree->AddPath("G1", false, 0);
  tree->AddPath("G1/Ann", false, 7);
  tree->AddPath("G1/Bob", false, 0);
  EXPECT_FALSE(tree->AddPath("G1/Bob", false, 3));  // refused, but the value is kept
  tree->AddPath("G2", false, 0);
  tree->AddPath("G2/Ann", false, 0);
  tree->Rebuild();
  tree->OpenOnly("G2");
  // OpenOnly leaves just G2 open, so G1 is opened by hand to have both players named Ann in view.
  tree->GetRoot()->state = ExpandListNode::kOpen;
  Refresh(*tree);
  ASSERT_THAT(Lines(*tree), ElementsAre("\tG1", "\t\t\t\tAnn", "\t\t\t\tBob", "\tG2", "\t\t\t\tAnn"));
  std::vector<std::string> numbers;
  for (int line = 0; line < column->GetNumLines(); ++line)
    numbers.emplace_back(column->GetListInfo()->GetLine(line).GetString());
  // G1 and G2 show how many children they have, 2 and 1. Ann in G1 shows her stored 7 and Bob the
  // 3 from the refused call. Ann in G2 was given 0, which shows as a blank. The values are kept by
  // path, so the 7 of the other Ann does not appear there.
  EXPECT_THAT(numbers, ElementsAre("2", "7", "3", "1", " "));

  // Clearing the tree drops the values of its nodes and empties the column.
  tree->Clear("");
  EXPECT_EQ(column->GetNumLines(), 0);
  for (const char* path : {"G1", "G1/Ann"}) tree->AddPath(path, false, 0);
  tree->GetRoot()->state = ExpandListNode::kOpen;
  Refresh(*tree);
  // The same path as before the clear, added with 0: a 7 here would be a value left over from the
  // old tree.
  EXPECT_STREQ(column->GetListInfo()->GetLine(1).GetString(), " ");
}

TEST_F(ExpandListBoxShellTest, LinesComeOnlyFromTheTree) {
  CExpandListBoxShell* tree = AddTree();
  // Lines and nodes belong together by index, so a line put in directly would have no node behind
  // it. The call has to leave the list as it is both before and after a rebuild.
  EXPECT_EQ(tree->AddString("Injected"), 0);
  EXPECT_EQ(tree->GetNumLines(), 0);
  tree->AddPath("A", false, 0);
  tree->Rebuild();
  EXPECT_EQ(tree->AddString("Injected"), 0);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA"));
}

TEST_F(ExpandListBoxShellTest, TheLobbyCountsTheSelectedLineFromItsNumberOfGames) {
  // The tree asks its owner for the number of games. The second tree stands on the plain fixture
  // screen and shows what is answered without such an owner.
  auto* lobby = new LobbyScreen;
  root.AddChild(lobby);
  lobby->games = 5;
  CExpandListBoxShell* tree = AddTree(lobby);
  CExpandListBoxShell* plain = AddTree(screen);
  for (CExpandListBoxShell* list : {tree, plain}) {
    for (int game = 0; game < 10; ++game) list->AddPath(("G" + std::to_string(game)).c_str(), false, 0);
    list->Rebuild();
    // Each line holds 100 plus its own index, so the data returned tells which line was really
    // read.
    for (int line = 0; line < 10; ++line) list->SetItemData(line, 100 + line);
  }
  struct Case {
    int line;
    int lobbyAnswer;
    int plainAnswer;
  };
  for (const Case c : {Case{7, 6, 7}, Case{3, 3, 3}, Case{5, 4, 5}, Case{4, 4, 4}}) {
    // The qualified call sets the line through the base class, past anything the tree itself might
    // do to it.
    tree->AnimatedList::SetSelection(c.line, true);
    plain->AnimatedList::SetSelection(c.line, true);
    EXPECT_EQ(tree->GetSelection(0), c.lobbyAnswer) << c.line;
    EXPECT_EQ(tree->GetSelectedItemData(), 100 + c.lobbyAnswer) << c.line;
    EXPECT_EQ(plain->GetSelection(0), c.plainAnswer) << c.line;
  }
  tree->AnimatedList::SetSelection(-1, true);
  // No selection stays -1 and is not counted down to -2.
  EXPECT_EQ(tree->GetSelection(0), -1);
}

TEST_F(ExpandListBoxShellTest, AHundredThousandSiblingsAreAddedAndFreedWithoutADeepStack) {
  CExpandListBoxShell* tree = AddTree();
  tree->AddPath("Lobby", false, 0);
  // The siblings form a linked chain, so code that recursed once per sibling would go 100,000
  // calls deep and overflow the stack. Odd players also store a value, which gives Clear many of
  // those to drop as well.
  for (int player = 0; player < 100000; ++player)
    ASSERT_TRUE(tree->AddPath(CExpandListBoxShell::Path{"Lobby", "P" + std::to_string(player)}, false, player % 2));
  for (int game = 0; game < 100000; ++game) tree->AddPath(("G" + std::to_string(game)).c_str(), false, 0);
  // Only the children of Lobby count. The 100,000 games are its siblings and are not included.
  EXPECT_EQ(CExpandListBoxShell::CountChildren(tree->GetRoot()), 100000);
  tree->Clear("");
  EXPECT_EQ(tree->GetRoot(), nullptr);
  // And once more for the destructor.
  for (int game = 0; game < 100000; ++game) tree->AddPath(("G" + std::to_string(game)).c_str(), false, 0);
  screen->RemoveControl(tree, true);
}

TEST_F(ExpandListBoxShellTest, ExactlyAHundredLinesScrolledToTheEndRefreshTheirIcons) {
  CExpandListBoxShell* tree = AddTree();
  for (int game = 0; game < 99; ++game) tree->AddPath(("G" + std::to_string(game)).c_str(), false, 0);
  tree->AddPath("G98/Ann", false, 0);
  tree->Rebuild();
  ExpandListNode* last = tree->GetLineNode(98);
  ASSERT_NE(last, nullptr);
  last->state = ExpandListNode::kOpen;
  Refresh(*tree);
  ASSERT_EQ(tree->GetNumLines(), 100);
  // The valid lines are 0 to 99, so the index just past the end has to give null.
  EXPECT_EQ(tree->GetLineNode(100), nullptr);

  tree->GetScrollBar()->SetPosition(1.0f);
  // Setting the position only moves the bar. This command makes the list take it over, as when a
  // user lets go of the thumb. With 10 of 100 lines in view, the last possible top line is 90.
  tree->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  EXPECT_EQ(tree->GetTopLine(), 90);
  EXPECT_THAT(Icons(*tree), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, CExpandListBoxShell::kOpenPicture, 0));
  Mouse(WM_MOUSEMOVE, 200, 150);
  Key(WM_KEYDOWN, VK_DOWN);
  // The list is at its end already, so Down must not scroll past it.
  EXPECT_EQ(tree->GetTopLine(), 90);
  Key(WM_KEYDOWN, VK_UP);
  // Up moves the top line to 89, which puts G98 one row lower, in row 9.
  EXPECT_THAT(Icons(*tree), ElementsAre(0, 0, 0, 0, 0, 0, 0, 0, 0, CExpandListBoxShell::kOpenPicture));
}

TEST_F(ExpandListBoxShellTest, AfterAClearNothingReachesTheFreedNodesBeforeTheNextRebuild) {
  CExpandListBoxShell* tree = AddTree();
  tree->CreateColumnList(200);
  for (const char* path : {"A", "A/x", "B"}) tree->AddPath(path, false, 0);
  Refresh(*tree);
  tree->Clear("");
  // The node C now exists but has no line until Rebuild. Each call from here to that rebuild has
  // to cope with a list that is empty beside a tree that is not.
  tree->AddPath("C", false, 0);
  tree->RememberOpenNodes();
  tree->OpenOnly("C");
  tree->RefreshIcons();
  EXPECT_EQ(tree->GetLineNode(0), nullptr);
  EXPECT_EQ(tree->GetIconPicture(0), nullptr);
  // Pressed where the plus of A used to be: with no line there it must neither open a node nor
  // send a command.
  Mouse(WM_LBUTTONDOWN, kIconX, RowY(0));
  EXPECT_THAT(screen->commands, IsEmpty());
  tree->Rebuild();
  EXPECT_THAT(Lines(*tree), ElementsAre("\tC"));
}

TEST_F(ExpandListBoxShellTest, HidingTakesThePicturesAndTheColumnAwayAndEndingLeavesNothing) {
  // Both counts are taken before the tree exists, so any picture or column it leaves behind shows
  // up as a difference at the end.
  const std::size_t before = AnimationCount();
  const int childrenBefore = screen->GetChildCount();
  CExpandListBoxShell* tree = AddTree();
  tree->CreateColumnList(200);
  // All nodes are marked, so mark pictures are made as well as plus pictures and both kinds have
  // to go when the tree is hidden.
  for (const char* path : {"A", "A/x", "B", "B/y"}) tree->AddPath(path, true, 0);
  Refresh(*tree);
  ASSERT_NE(tree->GetIconPicture(0), nullptr);
  CListBoxShell* column = tree->GetColumnList();
  EXPECT_TRUE(column->IsChild());

  screen->HideControl(tree);
  EXPECT_EQ(tree->GetIconPicture(0), nullptr);
  EXPECT_EQ(tree->GetMarkPicture(0), nullptr);
  // The column is only taken off the display, not deleted: the same pointer is used again after
  // ShowControl.
  EXPECT_FALSE(column->IsChild());
  // A refresh while hidden puts no picture up.
  tree->RefreshIcons();
  EXPECT_EQ(tree->GetIconPicture(0), nullptr);

  screen->ShowControl(tree);
  EXPECT_THAT(Icons(*tree), ElementsAre(CExpandListBoxShell::kClosedPicture, CExpandListBoxShell::kClosedPicture));
  EXPECT_TRUE(column->IsChild());
  EXPECT_TRUE(column->IsShown());

  screen->RemoveControl(tree, true);
  EXPECT_EQ(AnimationCount(), before);
  EXPECT_EQ(screen->GetChildCount(), childrenBefore);
}

TEST_F(ExpandListBoxShellTest, ADisplayThatDeletesTheColumnFirstLeavesTheTreeNoFreedColumn) {
  CExpandListBoxShell* tree = AddTree();
  tree->CreateColumnList(200);
  tree->AddPath("A", false, 0);
  Refresh(*tree);
  // The column is a control of the display and can be deleted without the tree. The tree then has
  // to forget its pointer, or the next refresh would write to freed memory.
  screen->RemoveControl(tree->GetColumnList(), true);
  EXPECT_EQ(tree->GetColumnList(), nullptr);
  Refresh(*tree);
  // Removes the tree itself, whose own cleanup must not try to remove the column a second time.
  screen->RemoveAllChildrenExcept(nullptr);
  EXPECT_EQ(screen->GetChildCount(), 0);
}

TEST_F(ExpandListBoxShellTest, NodesAreRemovedOpenedAndFoundByPathOrByNameInTheCurrentChain) {
  CExpandListBoxShell* tree = AddTree();
  for (const char* path : {"A", "A/x", "A/y", "B", "B/x", "C"}) tree->AddPath(path, false, 0);
  tree->AddPath("B/x", false, 7);  // a value stored for B/x (the node itself is refused)
  CString found;
  // Gives the number of matches and writes each path with a line break after it. The text is
  // replaced by every call, so the search for q below leaves it empty.
  EXPECT_EQ(tree->FindAllPaths("x", found), 2);
  EXPECT_STREQ(found.GetString(), "A/x\nB/x\n");
  EXPECT_EQ(tree->FindAllPaths("q", found), 0);
  EXPECT_STREQ(found.GetString(), "");

  // Opening by path keeps the current node; the chain operations work from it.
  EXPECT_TRUE(tree->ExpandPath("B"));
  EXPECT_FALSE(tree->ExpandPath("B/q"));
  EXPECT_TRUE(tree->ExpandPath("C"));  // a leaf has nothing to open
  Refresh(*tree);
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\t\t\t\tx", "\tC"));
  EXPECT_TRUE(tree->CollapsePath("B"));
  // The chain operations search only the siblings of the current node. With A current that is A, B
  // and C, so A itself can be opened while its child x is not found.
  EXPECT_TRUE(tree->SetCurrentPath("A"));
  EXPECT_TRUE(tree->OpenChildAndRebuild("A"));
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\t\t\t\tx", "\t\t\t\ty", "\tB", "\tC"));
  EXPECT_FALSE(tree->OpenChild("x"));  // not in A's chain
  EXPECT_TRUE(tree->CloseChildAndRebuild("A"));
  EXPECT_THAT(Lines(*tree), ElementsAre("\tA", "\tB", "\tC"));
  EXPECT_FALSE(tree->SetCurrentPath("Z"));

  // Removing: the node goes with its subtree and its value; a parent left without children is a leaf.
  EXPECT_TRUE(tree->RemovePath("B/x"));
  EXPECT_EQ(Shape(tree->GetRoot()), "A(x,y),B,C");
  EXPECT_EQ(tree->GetRoot()->nextSibling->state, ExpandListNode::kLeaf);
  EXPECT_FALSE(tree->RemovePath("B/x"));
  EXPECT_TRUE(tree->RemovePath("A"));
  EXPECT_EQ(Shape(tree->GetRoot()), "B,C");
  // Removing a node also renews the lines, as no Refresh comes before this check.
  EXPECT_THAT(Lines(*tree), ElementsAre("\tB", "\tC"));
  ASSERT_TRUE(tree->SetCurrentPath("B"));
  EXPECT_FALSE(tree->RemoveChild("A"));
  EXPECT_TRUE(tree->RemoveChild("C"));
  EXPECT_EQ(Shape(tree->GetRoot()), "B");
  // Appending after a removal goes to the chain as it now stands.
  EXPECT_TRUE(tree->AddPath("D", false, 0));
  EXPECT_EQ(Shape(tree->GetRoot()), "B,D");
  EXPECT_TRUE(tree->AddPath("B/z", false, 0));
  EXPECT_EQ(Shape(tree->GetRoot()), "B(z),D");
}

TEST_F(ExpandListBoxShellTest, OtherPicturesForThePlusMinusAndMarksShowFromTheNextRefresh) {
  CExpandListBoxShell* tree = AddTree();
  tree->AddPath("A", false, 0);
  tree->AddPath("A/x", true, 0);
  Refresh(*tree);
  tree->OpenOnly("A");
  Refresh(*tree);
  tree->SetOpenCloseIcons(3001, 3002, 12, 16);
  tree->SetMarkIcons(3003, 3004, 12, 16);
  // Setting other pictures alone changes nothing on the screen: the row keeps its old minus until
  // the refresh below.
  EXPECT_THAT(Icons(*tree), ElementsAre(CExpandListBoxShell::kOpenPicture, 0));
  Refresh(*tree);
  EXPECT_THAT(Icons(*tree), ElementsAre(3001, 0));
  // The pictures bring their own size: 12 wide now, where the standard ones take 10.
  EXPECT_EQ(tree->GetIconRect(0).Width(), 12);
  EXPECT_EQ(tree->GetMarkPicture(1)->GetFrame()->CFrame(), 3003);
}

}  // namespace
}  // namespace ControlTests
