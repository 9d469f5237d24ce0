/*
 * Runs the golfer creator from opening to OK or Cancel. Start prepares the golfer and his body,
 * builds the tab pages, fills them from the creator file and selects the vitals; the pages must
 * exist before the file is read. Process then turns commands into tab changes, slider updates and
 * idle motions, with mActiveSlider holding the slider being dragged between passes. OnNext checks
 * the name, saves the golfer and then the pages' blocks, while OnCancel puts the universal golfer
 * back. mNameAtStart and mOldFile, taken at the start, let the save recognise a renamed golfer.
 */
#include "creator/CreatePlayerShell.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "AppShellSession.h"
#include "Engine/Appearance.h"
#include "Engine/NameText.h"
#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/StateSlider.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerAbility.h"
#include "creator/CreatorPages.h"
#include "creator/CreatorResources.h"
#include "creator/SetupGolferShell.h"
#include "creator/SliderTabShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kBackground = 2810;
constexpr int kTitle = 31200;
constexpr int kStrip = 1018;
constexpr int kTabPanel = 2815;
constexpr RECT kPageRect{0, 0, 800, 600};
constexpr unsigned kHelpFormat = kCentredLine;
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
// Ability and attributes share x 552 because BuildTabs makes only one of them: ability for a
// computer golfer, attributes for the others.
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
constexpr std::array<int, 10> kButtonOrder{
    CREATORTAB_VITALS, CREATORTAB_EQUIPMENT, CREATORTAB_CLOTHING, CREATORTAB_ABILITY,     CREATORTAB_ATTRIBUTES,
    CREATORTAB_HEAD,   CREATORTAB_FACE,      CREATORTAB_BODY,     CREATORTAB_ACCESSORIES, CREATORTAB_TATTOOS};
// A golfer that ships with the game keeps its look: only vitals and attributes or ability open.
constexpr std::array<int, 7> kShippedLocked{CREATORTAB_FACE,      CREATORTAB_ACCESSORIES, CREATORTAB_TATTOOS,
                                            CREATORTAB_EQUIPMENT, CREATORTAB_BODY,        CREATORTAB_HEAD,
                                            CREATORTAB_CLOTHING};

// BuildTabs dereferences the result directly, so an id added to kButtonOrder needs a row in
// kTabSpecs as well.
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

// The scenario prize kinds a template can award (gold, silver, bronze).
constexpr int kPrizeKinds = 3;

int ShowMessage(int textId, DWORD buttons) {
  return CErrorCommand().Show(static_cast<DWORD>(textId), static_cast<DWORD>(CreatePlayerShell::kCaption), buttons);
}

std::string UserData() {
  char folder[MAX_PATH];
  return GetUserDataPath(folder, sizeof folder);
}

std::string InstallFolder() {
  char folder[MAX_PATH];
  return GetInstallDir(folder, sizeof folder);
}

// A copy of the golfer for the settings' lists: a golfer there has no body until a round gives it
// one.
PlayerReference* ListedCopy(const CPlayer& golfer) {
  std::unique_ptr<CPlayer> copy = golfer.Clone();
  copy->SetBody(nullptr);
  return new PlayerReference(copy.release());
}

// The look made on the golfer's body becomes the golfer's own, for its file.
void CommitLook(const CPlayer& golfer) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CGolferData* data = kernel ? kernel->GolferData() : nullptr;
  if (const Golfer* body = golfer.GetBody(); data && body) data->CommitCrAPSetting(body->GetModelId());
}

bool IsComputerGolfer(PlayerCommand& command) {
  const CPlayer* player = command.GetPlayer();
  return player != nullptr && player->IsAIGolfer();
}

}  // namespace

CreatePlayerShell::CreatePlayerShell(int mode)
    : CFwdBkScreen(nullptr, kBackground, kTitle, kStrip, kPageRect), mMode(mode) {}

CreatePlayerShell::~CreatePlayerShell() {
  // If End has already run, the entries in mTabs are null and this does nothing more.
  EndPages();
  delete mTabPanel;
  delete mDescriptionLabel;
  CloseThumbnailArchive();
  SetConsoleCrapPlayer(nullptr);
  // The output lets go of the block before it is freed.
  if (!mMusicBlock.empty()) CSoundCommand().StopMusic();
}

void CreatePlayerShell::Start() {
  if (IsStarted()) return;
  AppSession::WaitCursor wait;
  PrepareGolfer();
  PlayAnimations();
  DressEditedGolfer();
  // Taken after the edited golfer is dressed in his kept look and before the pages are built.
  // LoadReadBlocks puts features back from this copy when a page's block cannot be used, so taking
  // it later could record values the pages had changed.
  if (const CPlayer* golfer = mCommand.GetPlayer(); golfer && golfer->GetBody())
    mLookAtStart = GolferLook::Of(*golfer->GetBody());
  BuildTabs();
  Init(1005);
  ReplaceHelpLine();
  auto* label = new TextInfo("", CRect(0, 0, 168, 10), 10, kLabelFormat, kWhite, CLR_NONE, true);
  label->SetTextColorOn(kWhite, CLR_NONE);
  label->SetFont(10, "Myriad Pro", false, true, -1);
  // UpdateSliderState writes to this label, so it has to exist before the first refresh below.
  mDescriptionLabel = NewTextElement(label, kLabelSortOrder);
  StartAnimation(mDescriptionLabel);
  OpenCareerGuide();
  // Reading may fill mKeptPages with pages whose stored block could not be used. The refresh that
  // follows skips their sliders, and clearing the list afterwards lets later refreshes reach every
  // slider again.
  if (!SerializeSaveData(0)) ShowMessage(kLookReadFailedText, MB_OK);
  RefreshAllSliders(true);
  mKeptPages.clear();
  mDescriptionLabel->SetText("");
  DressNewGolfer();
  SelectTab(CREATORTAB_VITALS);
  PlayCreatorMusic();
}

void CreatePlayerShell::DressEditedGolfer() {
  // The creator edits the look the golfer keeps, whatever a screen before it did to his body.
  if (mNewGolfer) return;
  if (CPlayer* golfer = mCommand.GetPlayer())
    if (Golfer* body = golfer->GetBody()) golfer->GetLook().PutOn(*body);
}

// A new golfer never counts as edited. Any other does once his stored look has at least one
// feature or one worn item, and SerializeSaveData then keeps that look instead of making a first
// edit.
bool CreatePlayerShell::WasEditedBefore() {
  const CPlayer* golfer = mNewGolfer ? nullptr : mCommand.GetPlayer();
  return golfer && (!golfer->GetLook().features.empty() || !golfer->GetLook().worn.empty());
}

void CreatePlayerShell::DressNewGolfer() {
  // A new golfer's body may still wear the look of the golfer made before it at that place.
  if (!mNewGolfer) return;
  if (CPlayer* golfer = mCommand.GetPlayer())
    if (BodyC* body = KeptBodyOf(*golfer)) body->UpdateTextures(true, true);
}

void CreatePlayerShell::ReplaceHelpLine() {
  auto* info = new TextInfo("", CRect(0, 580, 600, 600), 12, kHelpFormat, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, CLR_NONE);
  info->SetFont(12, "Myriad Pro", false, true, -1);
  // The old line leaves the animations before it is deleted, so they are not left holding a
  // deleted element.
  if (mHelpLine) RemoveAnimation(mHelpLine);
  delete mHelpLine;
  mHelpLine = NewTextElement(info, kLabelSortOrder);
}

void CreatePlayerShell::PrepareGolfer() {
  const bool career = mMode == CREATEPLAYER_NEW_CAREER || mMode == CREATEPLAYER_EDIT_CAREER;
  SetExitCode(career ? kMainMenuScreen : 106);
  mNewGolfer = mMode == CREATEPLAYER_NEW || mMode == CREATEPLAYER_NEW_CAREER;
  mOldFile.Empty();
  if (mNewGolfer) {
    CSystemCommand().DeleteUnivGolfer();
    mCommand.CreatePlayerInKernel(career ? CareerPlayer::kPlayerType : HumanPlayer::kPlayerType,
                                  SetupGolferResult::isMale);
  } else if (const CPlayer* player = mCommand.GetPlayer()) {
    // An empty mOldFile means there is no earlier file to remove, so CommitEditedGolfer deletes
    // nothing when no name could be made here.
    if (!player->MakeFileName(mOldFile)) mOldFile.Empty();
  }
  // Read only after a new golfer has been created. CheckName compares against this copy to tell a
  // kept name from a changed one, and CommitEditedGolfer uses it to find the golfer's list entry
  // and profile.
  const char* name = mCommand.GetName();
  std::snprintf(mNameAtStart, sizeof mNameAtStart, "%s", name ? name : "");
  if (mMode == CREATEPLAYER_NEW_CAREER) {
    if (auto* pro = dynamic_cast<CareerPlayer*>(mCommand.GetPlayer())) {
      if (SetupGolferResult::careerStart) pro->InitCreatedPro();
      LockScenarioPrizes(*pro);
    }
  }
  LoadModelAndMotions();
}

// Walks each template file, each scenario in it and each prize kind, and locks the assets for the
// golfer's sex. PrepareGolfer calls it for a new career only, so an edited golfer keeps the locks
// he has.
void CreatePlayerShell::LockScenarioPrizes(CareerPlayer& pro) {
  const bool male = pro.IsMale();
  std::vector<std::string> files;
  Engine::ForEachEntry(UserData() + "\\Career\\wtfs", "*.wtf", false,
                       [&](const std::string&, const char* file) { files.emplace_back(file); });
  for (const std::string& file : files) {
    // A template is named by the part of its file name before the first dot.
    const std::string stem = file.substr(0, file.find('.'));
    WTCommand templates;
    templates.RemoveAll();
    templates.LoadFromFile(("wtfs\\" + stem).c_str());
    for (int scenario = 0; scenario < templates.NumScenarios(); ++scenario) {
      templates.SelectScenario(scenario);
      int first[kPrizeKinds] = {};
      int count[kPrizeKinds] = {};
      for (int kind = 0; kind < kPrizeKinds; ++kind)
        first[kind] = templates.GetUnlockInfo(static_cast<WT_PRIZETYPES>(kind), count[kind], male);
      // A first id of 0 means the kind awards nothing. Otherwise the prize is a run of consecutive
      // ids: a first of 500 with a count of 3 locks 500, 501 and 502.
      for (int kind = 0; kind < kPrizeKinds; ++kind)
        if (first[kind] != 0)
          for (int i = 0; i < count[kind]; ++i) pro.SetAssetLocked(first[kind] + i, true);
    }
  }
}

// Gives the golfer a body with his registered model, then registers the creator's motions and
// opens the thumbnails for his sex. The model definition is loaded before the model's name is
// used. With no player the male motions and thumbnails serve, and the motions go to set 0.
void CreatePlayerShell::LoadModelAndMotions() {
  LoadIniRenderSettings(kStoredRenderSettings);
  mCommand.LoadModelDefinition();
  CPlayer* player = mCommand.GetPlayer();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CGolferData* data = kernel ? kernel->GolferData() : nullptr;
  if (player && data) {
    const int model = data->RegisterGolfer(player->GetModelName(), player->GetPlayerTraits()->body);
    // An existing body only changes its model. A body has to be created first when there is none,
    // and only then is the model's data preloaded.
    if (Golfer* body = player->GetBody()) {
      body->ChangeModel(model);
    } else {
      player->CreateGolferBody(nullptr)->ChangeModel(model);
      data->PreloadCAPData(model);
    }
  }
  SetConsoleCrapPlayer(player && player->IsShippedPlayer() ? player->GetBody() : nullptr);
  const bool male = !player || player->IsMale();
  FillCreatorMotionFiles(male);
  if (data) {
    const int motionSet = player ? player->GetBodyTable() : 0;
    for (const auto& [number, file] : CreatorMotionFiles()) data->RegisterMotion(number, file.c_str(), motionSet);
  }
  if (Golfer* body = player ? player->GetBody() : nullptr) body->Face(CharacterViewTabShell::GetFacing());
  // The thumbnail archive of an earlier golfer may be that of the other sex, so it is closed
  // before the right one is opened.
  CloseThumbnailArchive();
  OpenThumbnailArchive(male ? kMaleThumbnailArchive : kFemaleThumbnailArchive);
}

void CreatePlayerShell::OpenCareerGuide() {
  if (!mCommand.IsCareerPlayer() || mMode != CREATEPLAYER_NEW_CAREER) return;
  auto* guide = new NewbieShell(this);
  // A guide already active keeps its own state; only an inactive one is started here.
  if (!NewbieShell::IsGuideActive()) NewbieShell::SetGuideState(-1, SetupGolferResult::careerStart);
  AddChild(guide);
}

// Makes the pages first, then the buttons, and adds both to the screen. The page that does not
// apply still gets a null entry in mTabs, which is why the loops over the pages test the pointer
// before using it.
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
    // Must agree with the choice of pages in the switch above; otherwise a button would open a tab
    // with no page.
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
  // A button's caption fills the button's own rectangle: left-aligned it stood on the button's edge,
  // so it is centred as the tab pages' own buttons are.
  auto* label = new TextInfo(static_cast<DWORD>(caption), rect, 12, kCentredLine, kWhite, CLR_NONE, true);
  label->SetTextColorOn(kWhite, CLR_NONE);
  const ButtonState state = tabId == CREATORTAB_VITALS ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
  // The caption's text id also serves as the button's command, and TabOfCaption turns it back into
  // a tab when Process receives it: 31771 selects CREATORTAB_CLOTHING.
  auto* info =
      new ButtonInfo(GetBmpInstance(), caption, at, rect, topRow ? 2830 : 2832, topRow ? 2829 : 2831, 0, state);
  auto* button = new CRadioButtonShell(this, info, &mSelectedTabButton, label, 1.0f, 0);
  button->SetHelpTextId(help);
  mTabButtons[tabId] = button;
  if (tabId == CREATORTAB_VITALS) mSelectedTabButton = button;
}

// Hides the old page before showing the new one, and brings the button into step when the tab was
// chosen by code rather than by a click. Choosing the current tab again does nothing.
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
    // With no page shown the id goes back to 0, so the early return above cannot block a later
    // choice.
    mCurrentTabId = 0;
  }
}

int CreatePlayerShell::End() {
  // Pages are hidden while they still exist; EndPages then removes them before the base screen
  // ends.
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
    // The entry is cleared before the page is removed, so no lookup during the removal finds a
    // page on its way out, and a second call skips it.
    page = nullptr;
    RemoveChild(going);
  }
  mCurrentTab = nullptr;
  mCurrentTabId = 0;
}

// Tab captions are tried first, then the slider and creator commands; a pass with any other
// command goes to the idle motions. The base class processes the same pass afterwards.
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
        // The last value is applied without a new description, which lets a slow slider take
        // effect on release. Clearing mActiveSlider then keeps the block below from applying it
        // again.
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
  // A held slider is updated on every pass until its release. A StateSlider arrives here with
  // apply already set by HandleSliderGrab, so it is updated once and let go in the same pass.
  if (mActiveSlider) {
    UpdateSliderState(mActiveSlider, apply, true);
    if (apply) mActiveSlider = nullptr;
  }
  return CFwdBkScreen::Process();
}

void CreatePlayerShell::HandleSliderGrab(bool& apply) {
  // The focus tells which slider was grabbed. If it is on some other control the cast gives null,
  // and no slider becomes active.
  mActiveSlider = dynamic_cast<CPlayerScrollBarShell*>(GetFocus());
  if (!mActiveSlider) return;
  // Emptying both texts makes the next description count as new, even for the slider described
  // last. The label then moves to 15 above the slider: a top of 200 puts it at 185.
  mShownDescription.Empty();
  mNewDescription.Empty();
  const RECT rect = *mActiveSlider->GetRect();
  mDescriptionLabel->MoveAnim(rect.left, rect.top - 15, 0, 0, CPoint(0, 0));
  if (dynamic_cast<StateSlider*>(mActiveSlider)) apply = true;
}

// Carries a slider's position to the golfer's body and, when describe is set, fetches the text for
// that position. Null just clears the label. The slider's owner value is the number of the feature
// it controls.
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
  // A slow slider does not change the body while it is dragged; its value waits for a call with
  // apply set.
  if (!slider->IsSlow() || apply) UpdateCRaPStates(body, feature, 0, value, true);
  // The text is written again only when it or the slider has changed, since a held slider comes
  // through here on every pass.
  if (mNewDescription == mShownDescription && slider == mLastDescribed) return;
  if (auto* stepped = dynamic_cast<StateSlider*>(slider)) {
    mShownDescription = mNewDescription;
    stepped->SetValueText(mShownDescription);
  } else {
    // An empty shown text marks the first description since the grab, so the label's animation
    // starts from 0 just once and later texts only replace the words.
    if (mShownDescription.IsEmpty()) StartAnimationAt(mDescriptionLabel, 0);
    mShownDescription = mNewDescription;
    mDescriptionLabel->SetText(mShownDescription);
  }
  mLastDescribed = slider;
}

bool CreatePlayerShell::OfKeptPage(const CPlayerScrollBarShell* slider) const {
  return std::any_of(mKeptPages.begin(), mKeptPages.end(), [slider](const SliderTabShell* page) {
    const auto& sliders = page->GetSliders();
    return std::find(sliders.begin(), sliders.end(), slider) != sliders.end();
  });
}

// Applies every slider's position to the body, slow ones included. Sliders of kept pages are left
// out because their positions would overwrite the features LoadReadBlocks has just restored.
void CreatePlayerShell::RefreshAllSliders(bool describe) {
  AppSession::WaitCursor wait;
  for (int i = GetChildCount() - 1; i >= 0; --i)
    if (auto* slider = dynamic_cast<CPlayerScrollBarShell*>(GetChildAt(i)); slider && !OfKeptPage(slider))
      UpdateSliderState(slider, true, describe);
  if (mDescriptionLabel) mDescriptionLabel->SetText("");
}

void CreatePlayerShell::BroadcastHandedness() {
  for (const auto& [id, page] : mTabs)
    if (page) page->PostCommand(CREATOR_HANDEDNESS_CHANGED);
}

// The vitals page is spared. A page answers in its own Randomize; the head page, for one, then
// posts CREATOR_SLIDERS_CHANGED, which brings Process to RefreshAllSliders and so puts the new
// positions on the body.
void CreatePlayerShell::BroadcastRandomize() {
  for (const auto& [id, page] : mTabs)
    if (page && id != CREATORTAB_VITALS) page->PostCommand(CREATOR_RANDOMIZE);
}

void CreatePlayerShell::PlayIdleAnimation() {
  CPlayer* player = mCommand.GetPlayer();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CGolferData* data = kernel ? kernel->GolferData() : nullptr;
  // A triggered motion goes before the idle list. Its name is reset as soon as it is read, so one
  // trigger is handled once.
  if (const char* triggered = FE_GetCurrentAnimName()) {
    FE_vResetLastTriggeredCrAPAnim();
    if (triggered == mLastAnimation || !player || !data) return;
    mLastAnimation = triggered;
    char idle[128];
    std::snprintf(idle, sizeof idle, "%s_i", triggered);
    // The idle form is preferred where it exists: a trigger named "wave" plays "wave_i" if there
    // is one, else "wave" itself.
    const char* name = data->DoesMotionExist(idle) ? idle : triggered;
    const int golfer = player->GetBodyTable();
    int number = data->FindMotionNumber(name, golfer);
    // A motion not yet known gets the next free number, counting up from kFirstFeatureMotion, and
    // is registered before it is played. Later triggers find it by name and use no further number.
    if (number == -1) {
      number = kFirstFeatureMotion + mRegisteredMotions++;
      data->RegisterMotion(number, name, golfer);
    }
    if (number >= 0) player->PlayMotion(number, MOTIONTYPE_IDLE, 0);
    return;
  }
  const std::vector<int>& idle = CharacterViewTabShell::GetIdleMotions();
  // No idle motion starts while another is playing, or when the view has none to offer.
  if (!player || !player->GetBody() || player->IsMotionPlaying() || idle.empty()) return;
  int key = idle.front();
  // The draw covers the whole list, its first motion included. With three motions and even draws,
  // the first is played with a chance of 0.4 + 0.6 / 3 = 0.6.
  if (rn() < kRandomIdleChance) key = idle[static_cast<std::size_t>(random(static_cast<int>(idle.size())))];
  player->PlayMotion(key, MOTIONTYPE_IDLE, 0);
  const auto file = CreatorMotionFiles().find(key);
  mLastAnimation = file != CreatorMotionFiles().end() ? file->second.c_str() : nullptr;
}

// Loads the whole music file into mMusicBlock and plays it from there, so the block has to stay
// alive and unchanged while the music runs. That is why the music stops before the block is
// cleared. A missing, empty or partly read file leaves the block empty and the creator silent.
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
  // Each activation message reads the file again and starts the music anew; the message still goes
  // on to the base screen.
  if (message.id == GM_APPACTIVATED) PlayCreatorMusic();
  return CDialogScreen::OnShellMessage(message);
}

// The creator file lies in a folder named after the golfer, below the career players' folder. A
// name that cannot be a file name gives false and leaves the path untouched, and SerializeSaveData
// treats that as having no file.
bool CreatePlayerShell::CreatorFilePath(CString& path) {
  const char* name = mCommand.GetName();
  if (!Engine::IsFileNameText(name)) return false;
  path.Format("%s%s\\%s\\%s", UserData().c_str(), "\\Career\\Players", name, kCreatorFile);
  return true;
}

// A tab's id is also the number of its block: the page with id 3 uses the bytes from 3 *
// kBlockSize on. Changing the ids would therefore change the file's layout. Ids without a viewer
// page are passed over, and their blocks stay as they are. Mode 1 gathers the pages for saving,
// mode 2 makes a first edit.
void CreatePlayerShell::SerializePages(int mode) {
  for (int id = CREATORTAB_VITALS; id <= CREATORTAB_HEAD; ++id)
    if (auto* viewer = dynamic_cast<CharacterViewTabShell*>(mTabs[id]))
      viewer->SerializeBlock(mode, mSaveData.data() + kBlockSize * static_cast<std::size_t>(id));
}

// Judges each page's block by itself, so one bad block does not cost the other pages theirs. A
// file of three and a half blocks can still serve ids 0 to 2. The result is true only for a file
// of full size whose blocks were all accepted; a size of 0 sends every page down the fallback
// path.
bool CreatePlayerShell::LoadReadBlocks(std::size_t fileSize) {
  bool whole = fileSize >= kSaveDataSize;
  for (int id = CREATORTAB_VITALS; id <= CREATORTAB_HEAD; ++id) {
    auto* viewer = dynamic_cast<CharacterViewTabShell*>(mTabs[id]);
    if (!viewer) continue;
    const std::size_t offset = kBlockSize * static_cast<std::size_t>(id);
    unsigned char* block = mSaveData.data() + offset;
    // A block the file does not wholly hold, or one the page cannot show, is no look the
    // player saw: the page starts from the golfer as with no file, and OK keeps that look.
    if (fileSize >= offset + kBlockSize && viewer->HoldsValidBlock(block)) {
      viewer->SerializeBlock(0, block);
      continue;
    }
    whole = false;
    // The rejected bytes are wiped first, so the page's fallback starts from a zeroed block.
    std::fill_n(block, kBlockSize, 0);
    if (mNewGolfer) {
      viewer->SerializeBlock(2, block);
      continue;
    }
    if (const auto* sliders = dynamic_cast<const SliderTabShell*>(viewer)) {
      // Its features as they were before its page was built, read from there.
      Golfer* body = mCommand.GetPlayer() ? mCommand.GetPlayer()->GetBody() : nullptr;
      for (const CPlayerScrollBarShell* slider : sliders->GetSliders()) {
        const auto kept = mLookAtStart.features.find(slider->GetOwnerValue());
        if (body && kept != mLookAtStart.features.end()) body->SetFeature(kept->first, kept->second);
      }
      // Remembered so that the refresh in Start does not apply these sliders over the features
      // just put back.
      mKeptPages.push_back(sliders);
    }
    viewer->SerializeBlock(CharacterViewTabShell::kKeepLook, block);
  }
  return whole;
}

void CreatePlayerShell::KeepDamagedFileAside(const CString& path) {
  // Kept for whoever wants to look at it; the next start finds no file and says nothing.
  for (int n = 1; n <= kDamagedNames; ++n) {
    CString aside;
    aside.Format(n == 1 ? "%s.damaged" : "%s.damaged-%d", path.GetString(), n);
    if (!Utils::PathExists(aside.GetString()) && MoveFileA(path.GetString(), aside.GetString())) break;
  }
  ShowMessage(kLookDamagedText, MB_OK);
}

// Mode 1 gathers the pages into mSaveData and writes them; any other mode reads. A false result on
// reading makes Start show its message, though the pages have been filled all the same.
bool CreatePlayerShell::SerializeSaveData(int mode) {
  CString path;
  const bool named = CreatorFilePath(path);
  if (mode == 1) {
    SerializePages(1);
    return named &&
           Utils::WriteWholeFileAtomically(path.GetString(), mSaveData.data(), mSaveData.size()) == ERROR_SUCCESS;
  }
  mSaveData.fill(0);
  std::string bytes;
  const DWORD error = named ? Utils::ReadWholeFile(path.GetString(), bytes, kSaveDataSize) : ERROR_FILE_NOT_FOUND;
  if (error == ERROR_SUCCESS) {
    // A longer file gives only its start.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kSaveDataSize), mSaveData.begin());
    if (!LoadReadBlocks(bytes.size())) KeepDamagedFileAside(path);
    return true;
  }
  // No file: only a golfer never edited gets a first edit; one edited before (his file set aside,
  // or lost) is shown as he is, and nothing is told again.
  if (WasEditedBefore())
    LoadReadBlocks(0);
  else
    SerializePages(2);
  // Having no file is normal and counts as success. Any other read error, such as a refused
  // access, gives false.
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool CreatePlayerShell::CheckName() {
  const char* name = mCommand.GetName();
  // The name becomes a file and a folder: one that cannot be either is refused like an empty one.
  // A new or changed name is typed here and keeps the typing rule; a golfer stored before it keeps
  // his name.
  const bool kept = name && !mNewGolfer && std::strcmp(name, mNameAtStart) == 0;
  if (!name || !Engine::IsFileNameText(name) || (!kept && !Engine::IsTypedNameText(name))) {
    ShowMessage(kNameMissingText, MB_OK);
    return false;
  }
  // An unchanged name must skip the search below, because the golfer's own file would be found and
  // the name refused as taken.
  if (kept) return true;
  // Any golfer file of the name, the legends', the shipped golfers', the user's and the career
  // golfers', is another golfer's: the file system's own case rules decide what matches.
  const std::string install = InstallFolder();
  const std::string user = UserData();
  const std::string files[] = {install + "\\Players\\Legends\\" + name + ".plr",
                               install + "\\Players\\" + name + ".plr", user + "\\Players\\" + name + ".plr",
                               user + "\\Career\\Players\\" + name + ".plr"};
  for (const std::string& file : files) {
    if (Utils::PathExists(file.c_str())) {
      ShowMessage(kNameTakenText, MB_OK);
      return false;
    }
  }
  return true;
}

// Nothing is listed and no profile is set until the golfer's file is written. A failure before
// that returns false, and OnNext then keeps the creator open. Career golfers go to the selected
// players, the others to the available ones.
bool CreatePlayerShell::CommitNewGolfer(PlayerReference& golfer) {
  CPlayer& player = *golfer.GetPlayer();
  const bool career = player.IsCareerPlayer();
  if (career && !PlayerReference::CopyCareerFiles(player.GetName())) {
    ShowMessage(kFoldersFailedText, MB_OK);
    return false;
  }
  CommitLook(player);
  if (!golfer.SaveFile()) {
    ShowMessage(kSaveFailedText, MB_OK);
    return false;
  }
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings) {
    PlayerRefArray* list = career ? settings->GetSelectedPlayers() : settings->GetAvailablePlayers();
    list->Add(ListedCopy(player));
    // The golfer is already saved here, so a failure to store the settings is reported but does
    // not undo the commit.
    if (career && !settings->SaveDefaultSettings()) ShowMessage(kDefaultsFailedText, MB_OK);
  }
  if (career) SetCurrentProfile(player.GetName());
  if (mMode == CREATEPLAYER_NEW_CAREER) SetCurrentProfile(mCommand.GetName());
  return true;
}

bool CreatePlayerShell::CommitEditedGolfer(PlayerReference& golfer) {
  CPlayer& player = *golfer.GetPlayer();
  const bool renamed = std::strcmp(player.GetName(), mNameAtStart) != 0;
  // Only a career golfer with a changed name needs new folders; under his old name he keeps those
  // he has.
  if (renamed && player.IsCareerPlayer() && !PlayerReference::CopyCareerFiles(player.GetName())) {
    ShowMessage(kFoldersFailedText, MB_OK);
    return false;
  }
  CommitLook(player);
  // The new file first: the old one goes only once the golfer is safely written elsewhere.
  if (!golfer.SaveFile()) {
    ShowMessage(kSaveFailedText, MB_OK);
    return false;
  }
  CString written;
  // The tests run from left to right, and the deletion comes last. A golfer saved under the same
  // file name stops at the comparison, which keeps the file just written from being deleted. The
  // message appears only when the deletion was tried and failed.
  if (!mOldFile.IsEmpty() && player.MakeFileName(written) && written != mOldFile && !DeleteFileA(mOldFile))
    ShowMessage(kOldFileKeptText, MB_OK);
  // The lists hold the golfer as it now is; a profile follows its golfer's new name.
  if (CGameSettings* settings = CSystemCommand().GetGameSettings()) {
    PlayerRefArray* list = nullptr;
    int index = -1;
    // The list still knows the golfer by his name at the start, so the search uses that one. The
    // new copy takes the place before the old entry is deleted, so the list does not point at a
    // deleted entry.
    if (PlayerReference* listed = settings->FindPlayerNamed(mNameAtStart, &list, &index)) {
      list->SetAt(index, ListedCopy(player));
      listed->DeletePlayer();
      delete listed;
    }
  }
  char profile[MAX_PATH];
  // The current profile changes only if it named this golfer before; another golfer's profile is
  // left alone.
  if (renamed && std::strcmp(GetCurrentProfile(profile, sizeof profile), mNameAtStart) == 0)
    SetCurrentProfile(player.GetName());
  return true;
}

// Each step that can refuse comes before the screen moves on: a bad name or a failed save returns
// false, and the player stays in the creator with his edits.
bool CreatePlayerShell::OnNext() {
  if (IsClosedForward()) return false;
  EnableOrlanPose(false);
  if (!CheckName()) {
    // This is the caption of the vitals tab in kTabSpecs, so the next command Process handles
    // opens that page.
    PostCommand(31770);
    return false;
  }
  // A computer golfer's edited ability (and the difficulty it gives) reaches the golfer before it is saved.
  if (const auto found = mTabs.find(CREATORTAB_ABILITY); found != mTabs.end())
    if (auto* ability = dynamic_cast<CreatePlayerAbility*>(found->second)) ability->CommitAbility();
  PlayerReference golfer = mCommand.GetPlayerRefFromKernel(0);
  if (!golfer.GetPlayer()) return false;
  if (!(mNewGolfer ? CommitNewGolfer(golfer) : CommitEditedGolfer(golfer))) return false;
  // The golfer is saved: a creator file that cannot be written loses only the controls' places.
  if (!SerializeSaveData(1) && mCommand.IsCareerPlayer()) ShowMessage(kLookSaveFailedText, MB_OK);
  CSoundCommand().StartMusic(MUSIC_MENU);
  return CFwdBkScreen::OnNext();
}

bool CreatePlayerShell::OnCancel() {
  if (IsClosedBack()) return false;
  // Answering no leaves everything as it was; the steps below run only once the player has agreed
  // to give up the edits.
  if (ShowMessage(kCancelQuestionText, MB_YESNO) == IDNO) return false;
  EnableOrlanPose(false);
  // The universal golfer goes back to the profile's: a new golfer goes with the one it replaced.
  CSystemCommand().InitUnivGolfer();
  NewbieShell::EndGuide();
  // The menu's music takes over from the creator's before the screen goes back.
  CSoundCommand().StartMusic(MUSIC_MENU);
  if (mCurrentTab) mCurrentTab->Hide();
  return OnBack();
}

CHighlightBtnShell* CreatePlayerShell::CreateNextButton(int) {
  CHighlightBtnShell* ok = CreateStandardButton(STDBUTTON_OK, 0, INTERFACESOUND_FORWARD, STDBUTTON_LEFT);
  if (ok) {
    // OK starts out as the selected button; the guard covers a button that could not be made.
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
