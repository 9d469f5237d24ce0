#pragma once
// The creator's Equipment page: which of the 20 optional clubs are in the bag (at most 14), the
// club the golfer chips with, the shaft flex, club head and ball, and the looks of the nine kinds
// of equipment (category 12 of the catalogue), one page button each. A career golfer picks only
// from what he owns and buys the rest in the pro shop's pop-ups, whose results come back here as
// commands; any other golfer has everything and no shop.
//
// Every choice goes to the golfer at once; only the looks' entry bytes (300 to 308 of the block)
// wait for the creator's save.
#include <array>
#include <map>
#include <vector>

#include "Mfc/CRect.h"
#include "creator/CharacterItemsTabShell.h"
#include "scene/frames/ButtonInfo.h"

class Animate;
class CareerPlayer;
class CContinuousActionBtn;
class CheckBoxShell;

class CreatePlayerEquipment : public CharacterItemsTabShell {
 public:
  static constexpr short kEquipmentCategory = 12;
  static constexpr int kPages = 9;
  static constexpr int kFirstPageCommand = 31834;
  static constexpr int kChipListCommand = 29305;
  static constexpr int kClubCountText = 29306;
  static constexpr int kFirstClubCommand = 29330;
  static constexpr int kShaftCommand = 29376;
  static constexpr int kBallCommand = 29379;
  static constexpr int kHeadCommand = 29394;
  static constexpr int kBuyClubsCommand = 29415;
  static constexpr int kTooManyClubsText = 29326;
  static constexpr int kTwoDriversText = 29200;
  static constexpr int kMessageCaption = 24000;
  static constexpr int kNoLogoPicture = 2948;
  // The page of the balls has no viewer; the page of the grips a none line and the hands views.
  static constexpr int kBallPage = 6;
  static constexpr int kGripPage = 8;
  static constexpr int kBackOfHandSlot = 9;
  // Shop rows of the pickers.
  static constexpr int kShaftShopRow = 32160;
  static constexpr int kHeadShopRow = 32161;
  static constexpr int kBallShopRow = 32162;

  CreatePlayerEquipment(CAnimatedDisplayShell* owner, const RECT& rect);
  ~CreatePlayerEquipment() override;

  // Builds the page; neither base's build runs.
  void Start() override;
  // The shop results, the bag, pickers and page buttons, then the bases' commands.
  bool Process() override;
  // Reopens the selected page, then the club ownership and the entry list.
  bool Show() override;
  bool Hide() override;
  void SerializeBlock(int mode, unsigned char* block) override;
  // Turning the golfer here does not change the other pages' facing.
  void SetFacing(float) override {}
  void Randomize() override {}
  void FillEntryList() override;
  void ClearGroups() override {}
  void ShowEntryDetails(short category, int subcategory, int entry) override;
  void ApplySelectedEntry() override;
  void UpdateModelTextures() override;

  void FillShaftList();
  void FillHeadList();
  void FillBallList();
  void ShowCurrentShaft();
  void ShowCurrentHead();
  void ShowCurrentBall();
  void OnShaftChosen();
  void OnHeadChosen();
  void OnBallChosen();
  void FillChipClubList();
  void OnChipClubChosen();
  void ToggleClub(int command);
  static int ClubIndexFromCommand(int command);
  ButtonState ClubBoxState(int club);
  void UpdateClubCount();
  void UpdateClubOwnership();
  void OpenClubShop();
  void OpenPage(int subcategory);
  void ShowViewer();
  void HideViewer();

  int GetCurrentPage() const { return mPage; }
  CheckBoxShell* GetClubBox(int club) const;
  const std::vector<int>& GetChipRows() const { return mChipRows; }
  ComboBoxShell* GetShaftPicker() const { return mShaft; }
  ComboBoxShell* GetHeadPicker() const { return mHead; }
  ComboBoxShell* GetBallPicker() const { return mBall; }
  ComboBoxShell* GetChipList() const { return mChipList; }
  CHighlightBtnShell* GetBuyClubsButton() const { return mBuyClubs; }
  CRadioButtonShell* GetPageButton(int page) const;
  const std::array<CContinuousActionBtn*, 2>& GetRotateButtons() const { return mRotate; }
  Animate* GetSponsorLogo() const { return mSponsorLogo; }
  int GetSponsorPicture() const { return mSponsorPicture; }
  Animate* GetViewerBackdrop() const { return mBackdrop; }
  AnimatedText* GetClubCount() const { return mClubCount; }
  // The text ids of a picker's rows, in row order (0: no row).
  const std::array<int, 3>& GetShaftRows() const { return mShaftRows; }
  const std::array<int, 3>& GetHeadRows() const { return mHeadRows; }
  const std::array<int, 3>& GetBallRows() const { return mBallRows; }

 protected:
  std::vector<short> PageCategories() const override { return {kEquipmentCategory}; }

 private:
  struct Picker;
  static const Picker& ShaftPicker();
  static const Picker& HeadPicker();
  static const Picker& BallPicker();
  void FillPicker(const Picker& picker);
  void ShowCurrent(const Picker& picker);
  void OnPickerChosen(const Picker& picker);
  // The entry of the page's stored or selected line (the grips' none line: entry 0).
  static int EntryOfPageLine(int page, int line);
  void ViewGrip(int entry);
  ComboBoxShell* NewPicker(int command, const CRect& closed, const CRect& open, int help);
  AnimatedText* NewLabel(int textId, const CRect& rect);

  std::map<int, CheckBoxShell*> mClubBoxes;
  int mPage = 0;
  std::vector<int> mChipRows;
  Animate* mSponsorLogo = nullptr;
  int mSponsorPicture = kNoLogoPicture;
  Animate* mBackdrop = nullptr;
  AnimatedText* mClubCount = nullptr;
  AnimatedText* mShaftLabel = nullptr;
  AnimatedText* mHeadLabel = nullptr;
  AnimatedText* mBallLabel = nullptr;
  ComboBoxShell* mShaft = nullptr;
  ComboBoxShell* mHead = nullptr;
  ComboBoxShell* mBall = nullptr;
  ComboBoxShell* mChipList = nullptr;
  std::array<CRadioButtonShell*, kPages> mPageButtons{};
  CHighlightBtnShell* mBuyClubs = nullptr;
  std::array<CContinuousActionBtn*, 2> mRotate{};
  std::array<int, 3> mShaftRows{};
  std::array<int, 3> mBallRows{};
  std::array<int, 3> mHeadRows{};
  CareerPlayer* mCareer = nullptr;
};
