#include "creator/CreatePlayerShell.h"

#include <array>
#include <cstdio>

#include "AppShellSession.h"
#include "Engine/Appearance.h"
#include "Image/Image.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/StateSlider.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatorPages.h"
#include "model/CareerPlayer.h"
#include "model/Commands/SoundCommand.h"
#include "model/GolfKernel.h"
#include "model/Golfer.h"
#include "model/GolferData.h"
#include "model/HumanPlayer.h"
#include "model/Player.h"
#include "model/TBFile.h"
#include "scene/AnimatedText.h"
#include "scene/ButtonInfo.h"
#include "scene/ShowAnimate.h"
#include "scene/TextInfo.h"

namespace {

constexpr int kBackground = 2810;
constexpr int kTitle = 31200;
constexpr int kStrip = 1018;
constexpr int kTabPanel = 2815;
constexpr RECT kPageRect{0, 0, 800, 600};
constexpr DWORD kWhite = 0xFFFFFF;
constexpr unsigned kHelpFormat = 37;
constexpr unsigned kLabelFormat = 33;
constexpr int kPanelSortOrder = 10;
// The chance that an idle motion is drawn from the view's list rather than its first.
constexpr float kRandomIdleChance = 0.6f;

// The tab ids, their buttons' captions and help texts, row and x, in the order the pages are made.
struct TabSpec {
  int id;
  int caption;
  int help;
  bool topRow;
  int x;
};
constexpr std::array<TabSpec, 10> kTabSpecs{{
    {CREATORTAB_VITALS, 31770, 20370, true, 102},
    {CREATORTAB_CLOTHING, 31771, 20372, true, 402},
    {CREATORTAB_FACE, 31775, 20371, false, 223},
    {CREATORTAB_ACCESSORIES, 31779, 20373, false, 463},
    {CREATORTAB_TATTOOS, 31778, 20374, false, 583},
    {CREATORTAB_EQUIPMENT, 31772, 20375, true, 252},
    {CREATORTAB_ABILITY, 31774, 20377, true, 552},
    {CREATORTAB_ATTRIBUTES, 31773, 20376, true, 552},
    {CREATORTAB_BODY, 31777, 20368, false, 343},
    {CREATORTAB_HEAD, 31776, 20369, false, 103},
}};
// The order the buttons are made: top row, then bottom row.
constexpr std::array<int, 10> kButtonOrder{CREATORTAB_VITALS, CREATORTAB_EQUIPMENT, CREATORTAB_CLOTHING,
                                           CREATORTAB_ABILITY, CREATORTAB_ATTRIBUTES, CREATORTAB_HEAD,
                                           CREATORTAB_FACE, CREATORTAB_BODY, CREATORTAB_ACCESSORIES,
                                           CREATORTAB_TATTOOS};
// A golfer that ships with the game keeps its look: only vitals and attributes or ability open.
constexpr std::array<int, 7> kShippedLocked{CREATORTAB_FACE,    CREATORTAB_ACCESSORIES, CREATORTAB_TATTOOS,
                                            CREATORTAB_EQUIPMENT, CREATORTAB_BODY,      CREATORTAB_HEAD,
                                            CREATORTAB_CLOTHING};

const TabSpec* SpecOf(int tabId) {
  for (const TabSpec& spec : kTabSpecs)
    if (spec.id == tabId) return &spec;
  return nullptr;
}

// The tab a caption command selects; 0 for none.
int TabOfCaption(int command) {
  for (const TabSpec& spec : kTabSpecs)
    if (spec.caption == command) return spec.id;
  return 0;
}

bool IsComputerGolfer(PlayerCommand& command) {
  const CPlayer* player = command.GetPlayer();
  return player != nullptr && player->IsAIGolfer();
}

}  // namespace

CreatePlayerShell::CreatePlayerShell(int mode)
    : CFwdBkScreen(nullptr, kBackground, kTitle, kStrip, kPageRect), mMode(mode) {}

CreatePlayerShell::~CreatePlayerShell() {
  EndPages();
  delete mTabPanel;
  delete mDescriptionLabel;
  // The output lets go of the block before it is freed.
  if (!mMusicBlock.empty()) CSoundCommand().StopMusic();
}

void CreatePlayerShell::Start() {
  if (IsStarted()) return;
  AppSession::WaitCursor wait;
  PrepareGolfer();
  PlayAnimations();
  BuildTabs();
  Init(1005);
  ReplaceHelpLine();
  auto* label = new TextInfo("", CRect(0, 0, 168, 10), 10, kLabelFormat, kWhite, CLR_NONE, true);
  label->SetTextColorOn(kWhite, CLR_NONE);
  label->SetFont(10, "Myriad Pro", false, true, -1);
  mDescriptionLabel = NewTextElement(label, kLabelSortOrder);
  StartAnimation(mDescriptionLabel);
  SerializeSaveData(mNewGolfer ? 2 : 0);
  RefreshAllSliders(true);
  mDescriptionLabel->SetText("");
  SelectTab(CREATORTAB_VITALS);
  PlayCreatorMusic();
}

void CreatePlayerShell::ReplaceHelpLine() {
  auto* info = new TextInfo("", CRect(0, 580, 600, 600), 12, kHelpFormat, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, CLR_NONE);
  info->SetFont(12, "Myriad Pro", false, true, -1);
  if (mHelpLine) RemoveAnimation(mHelpLine);
  delete mHelpLine;
  mHelpLine = NewTextElement(info, kLabelSortOrder);
}

void CreatePlayerShell::PrepareGolfer() {
  const bool career = mMode == CREATEPLAYER_NEW_CAREER || mMode == CREATEPLAYER_EDIT_CAREER;
  SetExitCode(career ? kMainMenuScreen : 106);
  mNewGolfer = mMode == CREATEPLAYER_NEW || mMode == CREATEPLAYER_NEW_CAREER;
  if (mNewGolfer)
    mCommand.CreatePlayerInKernel(career ? CareerPlayer::kPlayerType : HumanPlayer::kPlayerType, true);
}

void CreatePlayerShell::BuildTabs() {
  mTabPanel = NewPicture(kTabPanel, 139, 133, kPanelSortOrder);
  StartAnimation(mTabPanel);
  const bool computer = IsComputerGolfer(mCommand);
  for (const TabSpec& spec : kTabSpecs) {
    TabShell* page = nullptr;
    switch (spec.id) {
      case CREATORTAB_VITALS: page = new CreatePlayerVitals(this, kPageRect, mMode); break;
      case CREATORTAB_CLOTHING: page = new CreatePlayerClothing(this, kPageRect); break;
      case CREATORTAB_FACE: page = new CreatePlayerFace(this, kPageRect); break;
      case CREATORTAB_ACCESSORIES: page = new CreatePlayerAccessories(this, kPageRect); break;
      case CREATORTAB_TATTOOS: page = new CreatePlayerTattoos(this, kPageRect); break;
      case CREATORTAB_EQUIPMENT: page = new CreatePlayerEquipment(this, kPageRect); break;
      case CREATORTAB_ABILITY: page = computer ? new CreatePlayerAbility(this, kPageRect) : nullptr; break;
      case CREATORTAB_ATTRIBUTES: page = computer ? nullptr : new CreatePlayerAttributes(this, kPageRect); break;
      case CREATORTAB_BODY: page = new CreatePlayerBody(this, kPageRect); break;
      case CREATORTAB_HEAD: page = new CreatePlayerHead(this, kPageRect); break;
      default: break;
    }
    mTabs[spec.id] = page;
  }
  for (const auto& [id, page] : mTabs)
    if (page) InsertChild(page);
  for (int id : kButtonOrder) {
    const bool wanted = id == CREATORTAB_ABILITY ? computer : id == CREATORTAB_ATTRIBUTES ? !computer : true;
    mTabButtons[id] = nullptr;
    if (wanted) {
      const TabSpec& spec = *SpecOf(id);
      CreateTabButton(id, spec.caption, spec.help, spec.topRow, spec.x);
    }
  }
  for (const auto& [id, button] : mTabButtons)
    if (button) AddControl(button);
  CPlayer* player = mCommand.GetPlayer();
  if (player && player->IsShippedPlayer())
    for (int id : kShippedLocked)
      if (CRadioButtonShell* button = mTabButtons[id]) button->Disable();
}

void CreatePlayerShell::CreateTabButton(int tabId, int caption, int help, bool topRow, int x) {
  const CRect rect = topRow ? CRect(0, 0, 146, 26) : CRect(0, 0, 114, 26);
  const CPoint at(x, topRow ? 62 : 93);
  auto* label = new TextInfo(static_cast<DWORD>(caption), rect, 12, 36, kWhite, CLR_NONE, true);
  label->SetTextColorOn(kWhite, CLR_NONE);
  const ButtonState state = tabId == CREATORTAB_VITALS ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
  auto* info = new ButtonInfo(GetBmpInstance(), caption, at, rect, topRow ? 2830 : 2832, topRow ? 2829 : 2831, 0, state);
  auto* button = new CRadioButtonShell(this, info, &mSelectedTabButton, label, 1.0f, 0);
  button->SetHelpTextId(help);
  mTabButtons[tabId] = button;
  if (tabId == CREATORTAB_VITALS) mSelectedTabButton = button;
}

void CreatePlayerShell::SelectTab(int tabId) {
  if (tabId == mCurrentTabId) return;
  if (CRadioButtonShell* button = mTabButtons[tabId])
    if (button->GetButtonState() != BUTTONSTATE_SELECTED) button->SetButtonState(BUTTONSTATE_SELECTED);
  if (mCurrentTab) mCurrentTab->Hide();
  mCurrentTab = mTabs[tabId];
  if (mCurrentTab) {
    mCurrentTabId = tabId;
    mCurrentTab->Show();
  } else {
    mCurrentTabId = 0;
  }
}

int CreatePlayerShell::End() {
  for (const auto& [id, page] : mTabs)
    if (page) page->Hide();
  EndPages();
  return CFwdBkScreen::End();
}

void CreatePlayerShell::EndPages() {
  // A page's controls are the screen's children too: the page ends first and takes them with it,
  // so the screen never ends or deletes one of them a second time.
  for (auto& [id, page] : mTabs) {
    if (page == nullptr) continue;
    TabShell* going = page;
    page = nullptr;
    RemoveChild(going);
  }
  mCurrentTab = nullptr;
  mCurrentTabId = 0;
}

bool CreatePlayerShell::Process() {
  bool apply = false;
  const int command = mState;
  if (const int tab = TabOfCaption(command)) {
    SelectTab(tab);
  } else {
    switch (command) {
      case SCROLLBAR_THUMBGRAB: HandleSliderGrab(apply); break;
      case SCROLLBAR_THUMBRELEASE:
        apply = true;
        UpdateSliderState(mActiveSlider, true, false);
        mShownDescription.Empty();
        mDescriptionLabel->SetText("");
        mActiveSlider = nullptr;
        break;
      case CREATOR_HANDEDNESS_CHANGED: BroadcastHandedness(); break;
      case CREATOR_RANDOMIZE: BroadcastRandomize(); break;
      case CREATOR_SLIDERS_CHANGED: RefreshAllSliders(true); break;
      default: PlayIdleAnimation(); break;
    }
  }
  if (mActiveSlider) {
    UpdateSliderState(mActiveSlider, apply, true);
    if (apply) mActiveSlider = nullptr;
  }
  return CFwdBkScreen::Process();
}

void CreatePlayerShell::HandleSliderGrab(bool& apply) {
  mActiveSlider = dynamic_cast<CPlayerScrollBarShell*>(GetFocus());
  if (!mActiveSlider) return;
  mShownDescription.Empty();
  mNewDescription.Empty();
  const RECT rect = *mActiveSlider->GetRect();
  mDescriptionLabel->MoveAnim(rect.left, rect.top - 15, 0, 0, CPoint(0, 0));
  if (dynamic_cast<StateSlider*>(mActiveSlider)) apply = true;
}

void CreatePlayerShell::UpdateSliderState(CPlayerScrollBarShell* slider, bool apply, bool describe) {
  if (!slider) {
    mShownDescription.Empty();
    mDescriptionLabel->SetText("");
    return;
  }
  const float value = slider->GetPosition();
  const int feature = slider->GetOwnerValue();
  CPlayer* player = mCommand.GetPlayer();
  Golfer* body = player ? player->GetBody() : nullptr;
  if (describe) {
    GetCRaPStateDesc(mNewDescription, body, feature, 0, value);
    mNewDescription.MakeUpper();
  }
  if (!slider->IsSlow() || apply) UpdateCRaPStates(body, feature, 0, value, true);
  if (mNewDescription == mShownDescription && slider == mLastDescribed) return;
  if (auto* stepped = dynamic_cast<StateSlider*>(slider)) {
    mShownDescription = mNewDescription;
    stepped->SetValueText(mShownDescription);
  } else {
    if (mShownDescription.IsEmpty()) StartAnimationAt(mDescriptionLabel, 0);
    mShownDescription = mNewDescription;
    mDescriptionLabel->SetText(mShownDescription);
  }
  mLastDescribed = slider;
}

void CreatePlayerShell::RefreshAllSliders(bool describe) {
  AppSession::WaitCursor wait;
  for (int i = GetChildCount() - 1; i >= 0; --i)
    if (auto* slider = dynamic_cast<CPlayerScrollBarShell*>(GetChildAt(i))) UpdateSliderState(slider, true, describe);
  if (mDescriptionLabel) mDescriptionLabel->SetText("");
}

void CreatePlayerShell::BroadcastHandedness() {
  for (const auto& [id, page] : mTabs)
    if (page) page->PostCommand(CREATOR_HANDEDNESS_CHANGED);
}

void CreatePlayerShell::BroadcastRandomize() {
  for (const auto& [id, page] : mTabs)
    if (page && id != CREATORTAB_VITALS) page->PostCommand(CREATOR_RANDOMIZE);
}

void CreatePlayerShell::PlayIdleAnimation() {
  CPlayer* player = mCommand.GetPlayer();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CGolferData* data = kernel ? kernel->GolferData() : nullptr;
  if (const char* triggered = FE_GetCurrentAnimName()) {
    FE_vResetLastTriggeredCrAPAnim();
    if (triggered == mLastAnimation || !player || !data) return;
    mLastAnimation = triggered;
    char idle[128];
    std::snprintf(idle, sizeof idle, "%s_i", triggered);
    const char* name = data->DoesMotionExist(idle) ? idle : triggered;
    const int golfer = player->GetBodyTable();
    int number = data->FindMotionNumber(name, golfer);
    if (number == -1) {
      number = kFirstFeatureMotion + mRegisteredMotions++;
      data->RegisterMotion(number, name, golfer);
    }
    if (number >= 0) player->PlayMotion(number, MOTIONTYPE_IDLE, 0);
    return;
  }
  const std::vector<int>& idle = CharacterViewTabShell::GetIdleMotions();
  if (!player || !player->GetBody() || player->IsMotionPlaying() || idle.empty()) return;
  int key = idle.front();
  if (rn() < kRandomIdleChance) key = idle[static_cast<std::size_t>(random(static_cast<int>(idle.size())))];
  player->PlayMotion(key, MOTIONTYPE_IDLE, 0);
  // Least form of the creator's motion table: the motion registered under the number.
  mLastAnimation = data ? data->MotionName(key) : nullptr;
}

void CreatePlayerShell::PlayCreatorMusic() {
  CSoundCommand sound;
  sound.StopMusic();
  mMusicBlock.clear();
  char folder[MAX_PATH];
  const std::string path = std::string(GetInstallDir(folder)) + kMusicFile;
  TBFile file;
  if (!file.Open(path.c_str(), "rb")) return;
  const long size = file.Size();
  if (size <= 0) return;
  mMusicBlock.resize(static_cast<std::size_t>(size));
  if (file.Read(mMusicBlock.data(), static_cast<unsigned>(size)) != size) {
    mMusicBlock.clear();
    return;
  }
  sound.StartMusic(mMusicBlock.data(), mMusicBlock.size());
}

bool CreatePlayerShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_APPACTIVATED) PlayCreatorMusic();
  return CDialogScreen::OnShellMessage(message);
}

void CreatePlayerShell::SerializeSaveData(int mode) {
  if (mode != 2) return;
  for (const auto& [id, page] : mTabs)
    if (auto* viewer = dynamic_cast<CharacterViewTabShell*>(page)) {
      unsigned char block[675] = {};
      viewer->SerializeBlock(2, block);
    }
}

bool CreatePlayerShell::OnNext() {
  CSoundCommand().StartMusic(MUSIC_MENU);
  return CDialogScreen::OnNext();
}

bool CreatePlayerShell::OnCancel() {
  CSoundCommand().StartMusic(MUSIC_MENU);
  return CDialogScreen::OnCancel();
}

CHighlightBtnShell* CreatePlayerShell::CreateNextButton(int) {
  CHighlightBtnShell* ok = CreateStandardButton(STDBUTTON_OK, 0, INTERFACESOUND_FORWARD, STDBUTTON_LEFT);
  if (ok) {
    ok->SetButtonState(BUTTONSTATE_SELECTED);
    ok->SetHelpTextId(20378);
  }
  return ok;
}

CHighlightBtnShell* CreatePlayerShell::CreateBackButton(int) {
  CHighlightBtnShell* cancel = CreateStandardButton(STDBUTTON_CANCEL, 0, INTERFACESOUND_BACK, STDBUTTON_RIGHT);
  if (cancel) cancel->SetHelpTextId(20379);
  return cancel;
}
