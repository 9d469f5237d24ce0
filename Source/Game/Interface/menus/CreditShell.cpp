/*
 * Plays the credits as a timed run of pages, written into text elements that are created once and
 * then reused. Start builds the elements, shows the first page and starts the clock; after that
 * Process advances the page counter and ShowPage picks either the table-driven credits layout or a
 * legal text. Key presses, clicks and the end of the roll all post DIALOG_BACK, and Process turns
 * that state into the exit to the main menu. The counter only moves forward, and the pages rely on
 * it: a heading or a column alignment set by one page carries over to those after it.
 */
#include "menus/CreditShell.h"

#include <string>

#include "Win32/Windows.h"
#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 1507;
constexpr int kTitleText = 29071;
constexpr int kStripBitmap = 1018;
constexpr int kPictureBitmap = 2051;
constexpr int kSortOrder = 11;
constexpr int kDevelopmentHeading = 30300;
constexpr unsigned kWrapped = DT_CENTER | DT_WORDBREAK;
// Blank lines carry no text.
constexpr const char* kBlank = "";

constexpr const char* kManagementHeading = "Halvane Interactive - Management";
constexpr const char* kCompanyHeading = "Halvane Interactive";
constexpr const char* kBrandLine = "Brackenfall Sports, a brand of Halvane Interactive";

// Roles, names and blanks of one column of a credits page.
struct ColumnCounts {
  int roles;
  int names;
  int blanks;
};
// The heading is settled in the order text, text id, keep. Page 103 has neither, so it still shows
// the heading that page 102 set.
struct CreditsPage {
  int counter;
  const char* heading;  // null: the heading stays
  DWORD headingId;      // used when heading is null and this is not 0
  ColumnCounts left;
  ColumnCounts right;
};

// Indexed by the counter minus kFirstPage, so the entries must stay in page order without gaps.
// The three counts of a column must add up to kRows, as 3 + 8 + 8 = 19 on the left of page 102. A
// smaller sum would leave lines of the previous page standing, and a larger one would run past the
// line arrays.
constexpr CreditsPage kPages[] = {
    {101, kManagementHeading, 0, {3, 3, 13}, {3, 3, 13}},
    {102, nullptr, kDevelopmentHeading, {3, 8, 8}, {3, 7, 9}},
    {103, nullptr, 0, {3, 4, 12}, {1, 12, 6}},
    {104, kCompanyHeading, 0, {5, 5, 9}, {4, 4, 11}},
    {105, nullptr, 0, {1, 13, 5}, {2, 4, 13}},
    {106, nullptr, 0, {1, 18, 0}, {1, 7, 11}},
    {107, nullptr, 0, {4, 5, 10}, {3, 8, 8}},
    {108, nullptr, 0, {2, 6, 11}, {2, 6, 11}},
    {109, nullptr, 0, {3, 5, 11}, {3, 3, 13}},
    {110, nullptr, 0, {4, 6, 9}, {4, 7, 8}},
    {111, nullptr, 0, {2, 3, 14}, {1, 14, 4}},
    {112, nullptr, 0, {5, 4, 10}, {2, 3, 14}},
    {113, nullptr, 0, {4, 9, 6}, {5, 8, 6}},
    {114, nullptr, 0, {3, 11, 5}, {2, 3, 14}},
    {115, nullptr, 0, {4, 11, 4}, {0, 0, 19}},
    {116, nullptr, 0, {2, 13, 4}, {0, 0, 19}},
};

constexpr const char* kRoles[] = {
    "Executive Producer",
    "Producer",
    "Associate Producer",
    "Lead Designer",
    "Course Designer",
    "Lead Programmer",
    "Programmer",
    "Physics",
    "Art Director",
    "Artist",
    "Animation",
    "Audio Director",
    "Sound Design",
    "Quality Lead",
    "Testing",
    "Localisation",
    "Marketing",
    "Public Relations",
    "Operations",
    "Special Thanks",
};
constexpr const char* kFirstNames[] = {"Ada",   "Bram",     "Cleo",  "Dmitri",  "Esme",     "Fergus", "Greta", "Hollis",
                                       "Ines",  "Jory",     "Kasia", "Lennart", "Mireille", "Niall",  "Oona",  "Piet",
                                       "Quinn", "Rosalind", "Sven",  "Tamsin",  "Ulric",    "Vesna",  "Wren"};
constexpr const char* kLastNames[] = {"Ashcombe",  "Birchall",  "Corrow",   "Dunmore",   "Elsted",    "Fairlie",
                                      "Glenholm",  "Harcastle", "Ivesdale", "Kettering", "Larchmont", "Merriweather",
                                      "Northcote", "Oakhurst",  "Pellow",   "Quarrie",   "Rushmere"};
constexpr const char* kCompanies[] = {"Larchfield Audio",        "Tollgate Studios",  "Greywether Testing",
                                      "Sallow Bay Translations", "Copperbeech Media", "Windrow Logistics"};
constexpr const char* kMusicTitles[] = {"\"Morning on the Links\"", "\"Back Nine Blues\"",  "\"Fairway Waltz\"",
                                        "\"Dogleg Shuffle\"",       "\"Clubhouse Lights\"", "\"Sudden Death\""};

// Wraps the index round the pool, so any index that is not negative will do: 308 in the twenty
// roles gives entry 8.
template <class T, std::size_t N>
const char* Pick(const T (&pool)[N], int index) {
  return pool[static_cast<std::size_t>(index) % N];
}

// The roll's people and pieces are made up; each page draws its own from the pools.
std::string RoleLine(int page, int column, int index) {
  // On the last two credits pages the left column heads its groups with music titles. Page 115
  // starts at 230 % 6 = 2, so its four roles take titles 2 to 5; page 116 starts at 232 % 6 = 4.
  if (page >= CCreditShell::kLeftAlignedPage && column == CCreditShell::kLeftColumn)
    return Pick(kMusicTitles, page * 2 + index);
  if (page == 104) return Pick(kCompanies, index + column);
  return Pick(kRoles, page * 3 + column * 5 + index);
}

// The factors 7 and 5 share no divisor with the pool sizes 23 and 17, so neighbouring lines differ
// in both first and last name. For the first left line of page 101 the seed is 3131 + 17 = 3148,
// which picks first name 22036 % 23 = 2 and last name 15841 % 17 = 14.
std::string NameLine(int page, int column, int index) {
  const int seed = page * 31 + column * 17 + index;
  const std::string name = std::string(Pick(kFirstNames, seed * 7)) + " " + Pick(kLastNames, seed * 5 + page);
  if (page >= CCreditShell::kLeftAlignedPage && column == CCreditShell::kLeftColumn)
    return "  written by " + name + ", performed by the " + Pick(kLastNames, seed) + " Ensemble";
  return name;
}

}  // namespace

CCreditShell::CCreditShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}) {
  // ShowCursor only moves a counter, and the cursor is hidden while that counter is below zero, so
  // a single call may not be enough. Start runs the opposite loop to bring the cursor back.
  while (ShowCursor(FALSE) >= 0) {
  }
  mPageClock.Stamp(0);
}

// The screen owns its text elements and its picture. Some may still be null, such as mLegalText
// when the roll ends before the first legal page; delete accepts that.
CCreditShell::~CCreditShell() {
  delete mHeading;
  for (AnimatedText* line : mLeftLines) delete line;
  for (AnimatedText* line : mRightLines) delete line;
  delete mLegalText;
  delete mPicture;
}

CHighlightBtnShell* CCreditShell::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_CANCEL, STDBUTTON_RIGHT);
}

void CCreditShell::Start() {
  while (ShowCursor(TRUE) < 0) {
  }
  Init(1005);
  mPicture = NewPicture(kPictureBitmap, 92, 67, kSortOrder);
  StartAnimation(mPicture);
  for (int row = 0; row < kRows; ++row) {
    for (int column : {kLeftColumn, kRightColumn}) {
      const int left = column == kLeftColumn ? 140 : 400;
      // Rows are 18 pixels high and touch each other; the last one, row 18, spans 493 to 511. The
      // columns span 140 to 400 and 400 to 660.
      auto* info = new TextInfo(kBlank, CRect(left, 169 + 18 * row, left + 260, 187 + 18 * row), 12, kCentredLine,
                                kWhite, kNoColour, true);
      info->SetFont(12, HUD_FONT_FACE, false, true, -1);
      // LineAt returns a reference to the array slot, so this assignment is what keeps the line
      // for the later pages and for the destructor.
      LineAt(row, column) = NewTextElement(info, kSortOrder);
      StartAnimation(LineAt(row, column));
    }
  }
  auto* heading = new TextInfo(kManagementHeading, CRect(0, 130, 800, 160), 16, kCentredLine, kWhite, kNoColour, true);
  heading->SetFont(16, HUD_FONT_FACE, false, true, -1);
  mHeading = NewTextElement(heading, kSortOrder);
  StartAnimation(mHeading);
  // Has to follow the creation of the heading and the lines, because it writes into them without a
  // null check.
  ShowPage(kFirstPage);
  mPageCounter = kFirstPage;
  // Stamped again here so that the time spent on the set-up above is not taken from the first
  // page.
  mPageClock.Stamp(0);
}

// Leaving comes before turning the page. mPageCounter is 0 until Start has run and so fails the
// test against kFirstPage, which keeps pages from turning before their lines exist.
bool CCreditShell::Process() {
  if (GetState() == DIALOG_BACK) {
    SetExitCode(APPSHELL_MAIN_MENU);
    CFwdBkScreen::OnNext();
  } else if (mPageCounter >= kFirstPage && mPageClock.LastStamp(0) > kPageTime) {
    ++mPageCounter;
    mPageClock.Stamp(0);
    // Counter 122 has no legal text (117 to 121 use up all five), so it must end the roll and not
    // reach ShowPage.
    if (mPageCounter >= kEndPage)
      PostCommand(DIALOG_BACK);
    else
      ShowPage(mPageCounter);
  }
  return CFwdBkScreen::Process();
}

bool CCreditShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN) {
    PostCommand(DIALOG_BACK);
    return true;
  }
  return CDialogScreen::OnKey(event);
}

bool CCreditShell::OnMouse(const ShellMouseEvent& event) {
  // The second press of a quick double click can arrive as WM_LBUTTONDBLCLK in place of
  // WM_LBUTTONDOWN, so both count as a click.
  if (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK) {
    PostCommand(DIALOG_BACK);
    return true;
  }
  return CDialogScreen::OnMouse(event);
}

void CCreditShell::SetLine(const char* text, COLORREF colour, int row, int column) {
  AnimatedText* line = LineAt(row, column);
  line->GetTextInfo()->SetTextColorOn(colour, kNoColour);
  line->SetText(text);
}

void CCreditShell::SetLine(DWORD textId, COLORREF colour, int row, int column) {
  AnimatedText* line = LineAt(row, column);
  line->GetTextInfo()->SetTextColorOn(colour, kNoColour);
  line->SetText(textId);
}

// Empties the texts but keeps the elements for the next page. The first legal page calls this
// before mLegalText exists, hence the null check.
void CCreditShell::ClearPage() {
  if (mLegalText) mLegalText->SetText(kBlank);
  mHeading->SetText(kBlank);
  for (int row = 0; row < kRows; ++row) {
    SetLine(kBlank, kWhite, row, kLeftColumn);
    SetLine(kBlank, kWhite, row, kRightColumn);
  }
}

// The legal text lies across the area of both columns, so these are blanked first. Its element is
// created on the first legal page, and later pages only replace the text.
void CCreditShell::ShowLegalPage(int textId) {
  ClearPage();
  // Must come after ClearPage, which empties the heading too.
  mHeading->SetText(kBrandLine);
  if (mLegalText) {
    mLegalText->SetText(static_cast<DWORD>(textId));
    return;
  }
  auto* info =
      new TextInfo(static_cast<DWORD>(textId), CRect(97, 180, 695, 600), 10, kWrapped, kWhite, kNoColour, true);
  info->SetFont(10, HUD_FONT_FACE, false, true, -1);
  mLegalText = NewTextElement(info, kSortOrder);
  mLegalText->SetSortOrder(kSortOrder);
  StartAnimation(mLegalText);
}

// Takes counters from 101 to 121. Neither table lookup is range-checked: 117 maps to legal text 0
// and 121 to legal text 4.
void CCreditShell::ShowPage(int counter) {
  if (counter >= kFirstLegalPage) {
    ShowLegalPage(kLegalTexts[counter - kFirstLegalPage]);
    return;
  }
  // Needed only on reaching page 115: nothing centres the lines again, so page 116 keeps the
  // alignment.
  if (counter == kLeftAlignedPage) AlignLeftColumn();
  FillCreditsPage(counter);
}

// Writes every row of both columns, blanks included, so the previous page needs no clearing first.
void CCreditShell::FillCreditsPage(int counter) {
  const CreditsPage& page = kPages[counter - kFirstPage];
  if (page.heading)
    mHeading->SetText(page.heading);
  else if (page.headingId)
    mHeading->SetText(page.headingId);
  for (int column : {kLeftColumn, kRightColumn}) {
    const ColumnCounts& counts = column == kLeftColumn ? page.left : page.right;
    // Each role heads an even share of the names (the first ones one more);
    // a blank line parts the groups while blanks last, the rest close the column.
    int row = 0;
    int blanks = counts.blanks;
    // Counts through the whole column and not per role, so each group goes on where the names of
    // the one above stopped.
    int named = 0;
    for (int role = 0; role < counts.roles; ++role) {
      if (role > 0 && blanks > 0) {
        SetLine(kBlank, kWhite, row++, column);
        --blanks;
      }
      SetLine(RoleLine(counter, column, role).c_str(), kRoleColour, row++, column);
      // On the left of page 102, 8 names under 3 roles give shares of 3, 3 and 2; two of the 8
      // blanks part the groups and six close the column. With no roles the loop body never runs,
      // so there is no division by zero.
      const int share = counts.names / counts.roles + (role < counts.names % counts.roles ? 1 : 0);
      for (int i = 0; i < share; ++i) SetLine(NameLine(counter, column, named++).c_str(), kNameColour, row++, column);
    }
    while (blanks-- > 0) SetLine(kBlank, kWhite, row++, column);
  }
}

void CCreditShell::AlignLeftColumn() {
  for (AnimatedText* line : mLeftLines) line->GetTextInfo()->SetFormat(kLeftLine);
}
