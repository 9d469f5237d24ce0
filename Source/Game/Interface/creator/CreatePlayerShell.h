#pragma once
// The golfer creator: one full-screen menu with up to ten tab pages around a 3-D golfer, two rows
// of tab buttons, the creator's music, its own help line and a floating text that describes the
// slider being moved. It edits the golfer a default PlayerCommand addresses; each slider a page
// makes drives one feature of that golfer's body.
#include <array>
#include <map>
#include <vector>

#include "Mfc/CString.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/GolferLook.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CButtonShell;
class CPlayerScrollBarShell;
class CRadioButtonShell;
class CareerPlayer;
class PlayerReference;
class SliderTabShell;
class TabShell;

enum CreatePlayerMode : int {
  CREATEPLAYER_NEW = 0,
  CREATEPLAYER_EDIT = 1,
  CREATEPLAYER_NEW_CAREER = 2,
  CREATEPLAYER_EDIT_CAREER = 3,
};

enum CreatePlayerTabId : int {
  CREATORTAB_VITALS = 1,
  CREATORTAB_ATTRIBUTES = 2,
  CREATORTAB_FACE = 3,
  CREATORTAB_CLOTHING = 4,
  CREATORTAB_ACCESSORIES = 5,
  CREATORTAB_TATTOOS = 6,
  CREATORTAB_EQUIPMENT = 7,
  CREATORTAB_ABILITY = 8,
  CREATORTAB_BODY = 9,
  CREATORTAB_HEAD = 10,
};

class CreatePlayerShell : public CFwdBkScreen {
 public:
  // The first motion number of the feature animations registered on first use (0 to 23 are the
  // creator's motion table).
  static constexpr int kFirstFeatureMotion = 24;
  static constexpr const char* kMusicFile = "\\Sounds\\Music\\likenex.mus";
  // The creator file: one block of kBlockSize bytes per tab id 0 to 14, no header.
  static constexpr std::size_t kBlockSize = 675;
  static constexpr std::size_t kBlocks = 15;
  static constexpr std::size_t kSaveDataSize = kBlockSize * kBlocks;
  static constexpr const char* kCreatorFile = "sp.dat";
  // Messages (caption kCaption).
  static constexpr int kCaption = 24000;
  static constexpr int kNameMissingText = 29329;
  static constexpr int kNameTakenText = 29327;
  static constexpr int kCancelQuestionText = 32535;
  static constexpr int kFoldersFailedText = 32591;
  static constexpr int kSaveFailedText = 32592;
  static constexpr int kDefaultsFailedText = 32593;
  static constexpr int kLookSaveFailedText = 32594;
  static constexpr int kLookReadFailedText = 32595;
  static constexpr int kOldFileKeptText = 32596;
  static constexpr int kLookDamagedText = 39763;
  using SaveData = std::array<unsigned char, kSaveDataSize>;

  // 0 new golfer, 1 edit the current golfer, 2 new career pro, 3 edit the career pro.
  explicit CreatePlayerShell(int mode);
  ~CreatePlayerShell() override;

  void Start() override;
  // Hides every page and ends the pages (each takes its controls with it) before the screen's
  // other children.
  int End() override;
  bool Process() override;
  // GM_APPACTIVATED restarts the creator's music.
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnNext() override;
  bool OnCancel() override;
  CHighlightBtnShell* CreateNextButton(int) override;
  CHighlightBtnShell* CreateBackButton(int) override;
  // Every page hears that the golfer's hand changed.
  virtual void BroadcastHandedness();

  void BuildTabs();
  // Shows the page of the tab (its button selected); the current tab again does nothing.
  void SelectTab(int tabId);
  // Every page but the vitals page randomizes.
  void BroadcastRandomize();
  // Applies every slider among the screen's children to the golfer (hidden pages included).
  void RefreshAllSliders(bool describe);
  // The slider stands on a page whose block was no use (until the start is over).
  bool OfKeptPage(const CPlayerScrollBarShell* slider) const;
  void UpdateSliderState(CPlayerScrollBarShell* slider, bool apply, bool describe);
  void PlayIdleAnimation();
  void PlayCreatorMusic();
  // 1 saves the creator file (after each viewer page stored its block); any other mode loads it
  // and hands each viewer page its block. Without a file every page prepares its first edit for a
  // golfer never edited, and shows one edited before as he is. False when the file could not be
  // written or read (the pages then start as without a file).
  bool SerializeSaveData(int mode);
  // Sets the exit code and the new-golfer flag by mode, creates (new golfer) or addresses (edit)
  // the golfer, remembers its name and old file, locks a new career pro's scenario prizes, then
  // loads the model and motions.
  void PrepareGolfer();
  // The golfer's model, the creator's motion table and the thumbnail archive of its sex.
  void LoadModelAndMotions();
  // Every prize that a scenario template of the user's Career\wtfs can award the golfer's sex
  // becomes locked for the golfer.
  static void LockScenarioPrizes(CareerPlayer& pro);
  // The newcomer guide over the creator of a new career pro.
  void OpenCareerGuide();
  // Whether the golfer may be written under its name: a file name, and no other golfer's file.
  bool CheckName();
  // The program path of the golfer's creator file under its present name; false for a name that
  // cannot be a folder.
  bool CreatorFilePath(CString& path);

  int GetMode() const { return mMode; }
  bool IsNewGolfer() const { return mNewGolfer; }
  int GetCurrentTabId() const { return mCurrentTabId; }
  TabShell* GetCurrentTab() const { return mCurrentTab; }
  // Null for an id without a page or button (the lookup inserts the null entry, as the maps do).
  TabShell* GetTab(int tabId) { return mTabs[tabId]; }
  CRadioButtonShell* GetTabButton(int tabId) { return mTabButtons[tabId]; }
  const std::map<int, TabShell*>& GetTabs() const { return mTabs; }
  const std::map<int, CRadioButtonShell*>& GetTabButtons() const { return mTabButtons; }
  AnimatedText* GetDescriptionLabel() const { return mDescriptionLabel; }
  CPlayerScrollBarShell* GetActiveSlider() const { return mActiveSlider; }
  const CString& GetShownDescription() const { return mShownDescription; }
  int GetRegisteredMotions() const { return mRegisteredMotions; }
  const char* GetLastAnimation() const { return mLastAnimation; }
  bool HasMusicBlock() const { return !mMusicBlock.empty(); }
  const SaveData& GetSaveData() const { return mSaveData; }
  const char* GetNameAtStart() const { return mNameAtStart; }
  const CString& GetOldFile() const { return mOldFile; }

 private:
  void CreateTabButton(int tabId, int caption, int help, bool topRow, int x);
  void ReplaceHelpLine();
  // The new golfer's kept body dressed in its look.
  void DressNewGolfer();
  // An edited golfer's body dressed in the look he keeps with his file.
  void DressEditedGolfer();
  // An edited golfer who keeps a look made in the creator.
  bool WasEditedBefore();
  // Ends and deletes every page: each takes its own controls off the screen first.
  void EndPages();
  void HandleSliderGrab(bool& apply);
  // The commit's steps for a new golfer and an edited one; false stops it (the screen stays).
  bool CommitNewGolfer(PlayerReference& golfer);
  bool CommitEditedGolfer(PlayerReference& golfer);
  // Hands each viewer page its block in the mode (ascending tab ids).
  void SerializePages(int mode);
  // The blocks of a read file of that size to their pages (0: no file); a block the file does
  // not wholly hold or that holds what its page cannot show is no use: its page takes the
  // golfer's look as it is (a new golfer's: as with no file), and no slider of it changes him at
  // the start. False when the file was damaged so (or short).
  bool LoadReadBlocks(std::size_t fileSize);
  // Moves a damaged creator file aside (beside it, ".damaged") and tells the player.
  void KeepDamagedFileAside(const CString& path);
  static constexpr int kDamagedNames = 50;

  Animate* mTabPanel = nullptr;
  int mMode;
  PlayerCommand mCommand;
  TabShell* mCurrentTab = nullptr;
  std::map<int, CRadioButtonShell*> mTabButtons;
  std::map<int, TabShell*> mTabs;
  int mCurrentTabId = 0;
  CButtonShell* mSelectedTabButton = nullptr;
  bool mNewGolfer = false;
  CString mOldFile;
  char mNameAtStart[37] = {};
  SaveData mSaveData{};
  int mRegisteredMotions = 0;
  // Compared by pointer: the kernel keeps one name per animation.
  const char* mLastAnimation = nullptr;
  AnimatedText* mDescriptionLabel = nullptr;
  CPlayerScrollBarShell* mActiveSlider = nullptr;
  CString mShownDescription;
  CString mNewDescription;
  CPlayerScrollBarShell* mLastDescribed = nullptr;
  // The slider pages whose block was no use: their sliders leave the golfer alone until moved.
  std::vector<const SliderTabShell*> mKeptPages;
  // The golfer's look before the pages were built (building them moves some features).
  GolferLook mLookAtStart;
  // The creator's music, read whole; it plays from here.
  std::vector<char> mMusicBlock;
};
