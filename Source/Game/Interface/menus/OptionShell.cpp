/*
 * Runs the options screen, opened either from the front end or over a round, with four pages that
 * all exist at once and one of them visible. Radio buttons and the other buttons send commands to
 * Process, which switches pages, restores defaults or closes. OK makes the pages write their
 * values, puts the settings into effect and saves them; Cancel goes back to the registry and to a
 * copy of the render settings taken at the start. The front-end flag decides which buttons, frame
 * and help texts appear, and whether the running HUD must be hidden and shown again.
 */
#include "menus/OptionShell.h"

#include "Image/Image.h"
#include "controls/HighlightBtnShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RunningHud.h"
#include "menus/CourseOptions.h"
#include "menus/GameOptions.h"
#include "menus/SoundOptions.h"
#include "menus/VideoOptions.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kFrameSortOrder = 11;
constexpr int kCaptionPoints = 12;
constexpr unsigned kCaptionFormat = kCentredLine;

TextInfo* Caption(DWORD textId, const CRect& rect) {
  auto* caption = new TextInfo(textId, rect, kCaptionPoints, kCaptionFormat, kWhite, kWhite, true);
  caption->SetFont(kCaptionPoints, HUD_FONT_FACE, false, true, -1);
  return caption;
}

}  // namespace

// Set by BuildPages and cleared by End, so it points to a page only while the screen is up.
VideoOptions* OptionShell::sVideoPage = nullptr;

// Without a kernel the machine settings are null, which ApplyAndSave and OnCancel check for.
// Pages, radios and render settings stay null until Start.
OptionShell::OptionShell(bool frontEnd)
    : CFwdBkScreen(GetRootShell(), 1506, 29065, 1018, RECT{0, 0, 800, 600}),
      mScale(1.0f),
      mMachineSettings(CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->MachineSettings() : nullptr),
      mRenderSettings(nullptr),
      mFramePicture(nullptr),
      mVideoRadio(nullptr),
      mGraphicsRadio(nullptr),
      mGameRadio(nullptr),
      mSoundRadio(nullptr),
      mVideoPage(nullptr),
      mGraphicsPage(nullptr),
      mGamePage(nullptr),
      mSoundPage(nullptr),
      mCurrentPage(nullptr),
      mCurrentPageIndex(OPTIONPAGE_GRAPHICS),
      mDefaultsButton(nullptr),
      mRadioGroup(nullptr),
      mFrontEnd(frontEnd) {
  sVideoPage = nullptr;
}

// The pages and buttons were handed over through AddChild and AddControl; only the frame picture
// is deleted here.
OptionShell::~OptionShell() { delete mFramePicture; }

CRadioButtonShell* OptionShell::GetRadio(int index) const {
  switch (index) {
    case OPTIONPAGE_VIDEO: return mVideoRadio;
    case OPTIONPAGE_GRAPHICS: return mGraphicsRadio;
    case OPTIONPAGE_GAME: return mGameRadio;
    case OPTIONPAGE_SOUND: return mSoundRadio;
    default: return nullptr;
  }
}

// An unknown index gives the current page instead of null, so SwitchPage can show the result
// unchecked.
PropertyTab* OptionShell::PageOf(int index) const {
  switch (index) {
    case OPTIONPAGE_VIDEO: return mVideoPage;
    case OPTIONPAGE_GRAPHICS: return mGraphicsPage;
    case OPTIONPAGE_GAME: return mGamePage;
    case OPTIONPAGE_SOUND: return mSoundPage;
    default: return mCurrentPage;
  }
}

void OptionShell::Start() {
  if (IsStarted()) return;
  mRenderSettings = CSystemCommand().GetRenderSettings();
  // The copy is taken before the pages are built, so whatever they write into the live render
  // settings can be undone by OnCancel.
  if (mRenderSettings) mRenderAtOpen = std::make_unique<CRenderSettings>(*mRenderSettings);
  if (!mFrontEnd)
    if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);
  // Built first: the pages and buttons go on the started display.
  if (mFrontEnd)
    Init(0);
  else
    BuildScreen(0, true);
  mFramePicture = NewPicture(mFrontEnd ? 2051 : 2050, 180, 67, kFrameSortOrder, mScale);
  StartAnimation(mFramePicture);

  // Created before BuildPages, which sets its help text, but added as a control only after the
  // pages and radios.
  mDefaultsButton = NewButton(kDefaultsCommand, 1418, 1417, CRect(210, 479, 450, 514));
  BuildPages();
  AddControl(mDefaultsButton);
  if (!mFrontEnd) {
    // In a round CreateNextButton and CreateBackButton return null, so these two take their place;
    // Process maps them to OnNext and OnCancel.
    AddControl(NewButton(kRoundOkCommand, 1430, 1429, CRect(550, 535, 668, 560)));
    AddControl(NewButton(kRoundCancelCommand, 1430, 1429, CRect(668, 535, 786, 560)));
  }
  if (mCurrentPage) mCurrentPage->Show();
}

// Takes a rectangle in 800x600 coordinates and scales its edges, not its width, so buttons that
// share an edge still meet: at a scale of 1.25, OK ends and Cancel begins at 835. The caption's
// text id is the command itself, except for the defaults button, which uses 29481.
CHighlightBtnShell* OptionShell::NewButton(int command, int normal, int highlight, const CRect& rect) {
  const CRect scaled(static_cast<int>(rect.left * mScale), static_cast<int>(rect.top * mScale),
                     static_cast<int>(rect.right * mScale), static_cast<int>(rect.bottom * mScale));
  auto* caption = Caption(static_cast<DWORD>(command == kDefaultsCommand ? 29481 : command),
                          CRect(0, 0, scaled.Width(), scaled.Height()));
  auto* info = new ButtonInfo(GetBmpInstance(), command, scaled.TopLeft(), CRect(0, 0, scaled.Width(), scaled.Height()),
                              static_cast<WORD>(normal), static_cast<WORD>(highlight), 0, BUTTONSTATE_NORMAL);
  return new CHighlightBtnShell(this, info, nullptr, caption, true, mScale, 0);
}

// The position is given in 800x600 coordinates and scaled here, as is the fixed size of 141 by 39.
// All radios get the address of the same mRadioGroup, which ties them into one group.
CRadioButtonShell* OptionShell::NewRadio(int command, int x, int y, ButtonState state, int helpTextId) {
  const CRect rect(0, 0, static_cast<int>(141 * mScale), static_cast<int>(39 * mScale));
  auto* caption = Caption(static_cast<DWORD>(command), rect);
  auto* info =
      new ButtonInfo(GetBmpInstance(), command, CPoint(static_cast<int>(x * mScale), static_cast<int>(y * mScale)),
                     rect, 2056, 2055, 0, BUTTONSTATE_NORMAL);
  auto* radio = new CRadioButtonShell(this, info, &mRadioGroup, caption, mScale, 0);
  radio->SetButtonState(state);
  if (mFrontEnd) radio->SetHelpTextId(helpTextId);
  AddControl(radio);
  return radio;
}

void OptionShell::BuildPages() {
  const RECT page{0, 0, 800, 600};
  mVideoPage = new VideoOptions(this, mMachineSettings, page, mScale);
  sVideoPage = mVideoPage;
  mGraphicsPage = new CourseOptions(this, mMachineSettings, page, mScale);
  mGamePage = new GameOptions(this, mMachineSettings, page, mScale);
  mSoundPage = new SoundOptions(this, mMachineSettings, page, mScale);
  // The screen is already built: the pages start as they come.
  for (PropertyTab* tab : {static_cast<PropertyTab*>(mVideoPage), static_cast<PropertyTab*>(mGraphicsPage),
                           static_cast<PropertyTab*>(mGamePage), static_cast<PropertyTab*>(mSoundPage)})
    AddChild(tab);
  // The index and the page pointer must agree with each other and with the radio created as
  // selected below: SwitchPage compares the index but applies and hides through the pointer.
  mCurrentPageIndex = OPTIONPAGE_GRAPHICS;
  mCurrentPage = mGraphicsPage;

  mGraphicsRadio = NewRadio(kGraphicsCommand, 25, 189, BUTTONSTATE_SELECTED, 20077);
  mVideoRadio = NewRadio(kVideoCommand, 25, 131, BUTTONSTATE_NORMAL, 20076);
  mGameRadio = NewRadio(kGameCommand, 25, 248, BUTTONSTATE_NORMAL, 20078);
  mSoundRadio = NewRadio(kSoundCommand, 25, 308, BUTTONSTATE_NORMAL, 20080);
  // The group starts at the radio that is already selected.
  mRadioGroup = mGraphicsRadio;
  if (mFrontEnd) mDefaultsButton->SetHelpTextId(20089);
}

// Hides all four pages, whichever is showing. The null check covers an end before Start has built
// them.
int OptionShell::End() {
  for (PropertyTab* tab : {static_cast<PropertyTab*>(mGamePage), static_cast<PropertyTab*>(mGraphicsPage),
                           static_cast<PropertyTab*>(mSoundPage), static_cast<PropertyTab*>(mVideoPage)})
    if (tab) tab->Hide();
  sVideoPage = nullptr;
  return CFwdBkScreen::End();
}

bool OptionShell::Process() {
  switch (GetState()) {
    case kVideoCommand: SwitchPage(OPTIONPAGE_VIDEO); break;
    case kGraphicsCommand: SwitchPage(OPTIONPAGE_GRAPHICS); break;
    case kGameCommand: SwitchPage(OPTIONPAGE_GAME); break;
    case kSoundCommand: SwitchPage(OPTIONPAGE_SOUND); break;
    case kDefaultsCommand:
      // Only the page on show goes back to its defaults; the other three keep their values.
      if (mCurrentPage) mCurrentPage->RestoreDefaults();
      break;
    case kRoundOkCommand: OnNext(); break;
    case kRoundCancelCommand: OnCancel(); break;
    default: break;
  }
  return CFwdBkScreen::Process();
}

// Choosing the page already showing does nothing. Otherwise the old page is applied and hidden
// while mCurrentPage still points to it, and only then is the new one shown.
void OptionShell::SwitchPage(int index) {
  if (index == mCurrentPageIndex || !mCurrentPage) return;
  mCurrentPageIndex = index;
  // The video and sound pages are applied when left; the others only at OK.
  if (mCurrentPage != mGraphicsPage && mCurrentPage != mGamePage) mCurrentPage->Apply();
  mCurrentPage->Hide();
  mCurrentPage = PageOf(index);
  mCurrentPage->Show();
}

void OptionShell::ShowRunningHud() {
  if (InterfaceControlShell* hud = RunningHud()) hud->ShowHud(0);
}

// Every page has to write its values before ApplySettings puts them into effect, and saving comes
// after that. Without machine settings or a current page nothing is applied or saved.
void OptionShell::ApplyAndSave() {
  if (!mMachineSettings || !mCurrentPage) return;
  mCurrentPage->Apply();
  // Graphics and game were not applied when left, so they are caught up here, each at most once.
  // Closing from the sound page applies sound, graphics and game; closing from graphics applies
  // graphics and game. Video and sound need this only as the current page, since SwitchPage
  // applies them otherwise.
  if (mCurrentPage != mGraphicsPage) mGraphicsPage->Apply();
  if (mCurrentPage != mGamePage) mGamePage->Apply();
  mMachineSettings->ApplySettings();
  mCurrentPage->AfterApply();
  if (!mFrontEnd) {
    // In a round the course is already on display, so the renderer and the root shell are told
    // that settings changed; from the front end this is skipped.
    if (CRManager* render = GetCourseRender()) render->SettingsChanged();
    if (CShell* root = GetRootShell()) {
      root->OnShellMessage(ShellMessage{0, GM_OVERHEADVIEWCHANGED, 0, 0});
      root->OnShellMessage(ShellMessage{0, GM_RENDERSETTINGSCHANGED, 0, 0});
    }
  }
  mMachineSettings->SaveToRegistry();
  if (mRenderSettings) mRenderSettings->SaveToRegistry();
  if (!mFrontEnd) ShowRunningHud();
}

// Applies and saves but does not close the screen; OnNext relies on it for the saving and then
// closes through the base class.
bool OptionShell::OnBack() {
  ApplyAndSave();
  return true;
}

bool OptionShell::OnNext() {
  OnBack();
  return CFwdBkScreen::OnNext();
}

// Undoes what the pages have applied so far, including video and sound values applied on a page
// switch. The order matters: the render settings must be back to their copy before the video page
// reverts.
bool OptionShell::OnCancel() {
  if (!mFrontEnd) ShowRunningHud();
  if (mMachineSettings) {
    // The registry serves as the undo copy for the machine settings, while the render settings
    // have their own in mRenderAtOpen.
    mMachineSettings->LoadFromRegistry();
    // The music dragged louder or softer goes back with the setting.
    mMachineSettings->ApplySettings();
  }
  // Whatever any page wrote into the render settings goes, before the video
  // page saves them.
  if (mRenderSettings && mRenderAtOpen) *mRenderSettings = *mRenderAtOpen;
  if (mVideoPage) mVideoPage->Revert();
  return CDialogScreen::OnCancel();
}

// Only the front end gets the standard button, and it starts out selected; in a round Start adds
// its own OK and Cancel.
CHighlightBtnShell* OptionShell::CreateNextButton(int) {
  if (!mFrontEnd) return nullptr;
  CHighlightBtnShell* ok = CreateStandardButton(STDBUTTON_OK, 0, INTERFACESOUND_FORWARD, STDBUTTON_LEFT);
  if (ok) ok->SetButtonState(BUTTONSTATE_SELECTED);
  return ok;
}

CHighlightBtnShell* OptionShell::CreateBackButton(int) {
  if (!mFrontEnd) return nullptr;
  return CreateStandardButton(STDBUTTON_CANCEL, 0, INTERFACESOUND_BACK, STDBUTTON_RIGHT);
}

void OptionShell::AnimateStrips() {
  if (mFrontEnd) CFwdBkScreen::AnimateStrips();
}
