// The golfer creator screen: its tabs and buttons for computer, shipped and other golfers, tab
// selection and the commands it passes to its pages, its sliders on the golfer's real features,
// the feature and idle animations, its music, and ending it with every page built.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Support/BootedRoundTest.h"
#include "Support/TestFolders.h"
#include "controls/ButtonShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/StateSlider.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorPages.h"
#include "creator/SliderTabShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

// The creator edits the player that PlayerCommand returns, so the helpers read the result from
// there and not from the screen.
class CreatePlayerTest : public MenuTests::MenuTest {
 protected:
  // Some tests call the viewer pages directly, and their view, facing and idle list are static.
  // The reset before and after keeps one test's view out of the next.
  CreatePlayerTest() { CharacterViewTabShell::ResetProcessState(); }
  ~CreatePlayerTest() override { CharacterViewTabShell::ResetProcessState(); }

  // The profile's golfer of the kind as the universal golfer, then the creator open to edit it.
  template <class Kind = HumanPlayer>
  CreatePlayerShell* Edit(bool shipped = false, const char* profile = "Pat") {
    // The order matters: the profile and its golfer must be there before InitUnivGolfer takes it,
    // and the universal golfer must be there before the screen opens, because the edit mode keeps
    // the player it finds.
    SetCurrentProfile(profile);
    AddGolfer<Kind>(profile, false, shipped);
    CSystemCommand().InitUnivGolfer();
    return Open(CREATEPLAYER_EDIT);
  }
  // The root takes the screen as its child. Tests that open several creators remove each one
  // before the next.
  CreatePlayerShell* Open(int mode) {
    auto* screen = new CreatePlayerShell(mode);
    root.AddChild(screen);
    return screen;
  }
  // Asked for anew on each call and never kept, because a creator opened for a new golfer replaces
  // the player.
  static CPlayer& Golfer() { return *PlayerCommand().GetPlayer(); }
  // The type needs its leading colons, since inside this class the plain name means the function
  // above.
  static ::Golfer& Body() { return *Golfer().GetBody(); }
  static std::string LabelText(CreatePlayerShell* screen) {
    return screen->GetDescriptionLabel()->GetTextInfo()->Text().GetString();
  }
  // A slider of the screen (as the slider pages make them) driving the feature.
  static CPlayerScrollBarShell* Slider(CreatePlayerShell* screen, int feature, int top, bool slow = false) {
    const CRect rect(300, top, 468, top + 10);
    auto* slider = new CPlayerScrollBarShell(screen, screen, &rect, 32251, nullptr, 0, 0.7f);
    // The owner value carries the feature number, which ties the slider to one feature of the
    // golfer. The control id is the same for every slider made here.
    slider->SetOwnerValue(feature);
    slider->SetSlow(slow);
    screen->AddControl(slider);
    return slider;
  }
};

TEST_F(CreatePlayerTest, ComputerGolfersGetTheAbilityTabAndOthersTheAttributesTab) {
  struct Case {
    bool computer;
    int present;
    int absent;
  } cases[] = {{true, CREATORTAB_ABILITY, CREATORTAB_ATTRIBUTES}, {false, CREATORTAB_ATTRIBUTES, CREATORTAB_ABILITY}};
  for (const Case& c : cases) {
    // Each kind gets its own profile name, so the second case does not meet the first one's
    // golfer.
    CreatePlayerShell* screen = c.computer ? Edit<AIGolfer>(false, "Robo") : Edit<HumanPlayer>(false, "Lee");
    ASSERT_NE(screen->GetTab(c.present), nullptr) << c.computer;
    ASSERT_NE(screen->GetTabButton(c.present), nullptr) << c.computer;
    // Whichever of the two buttons is present stands at the same place; only its id differs.
    EXPECT_EQ(screen->GetTabButton(c.present)->GetRect()->left, 552);
    EXPECT_EQ(screen->GetTabButton(c.present)->GetId(), c.computer ? 31774 : 31773);
    EXPECT_EQ(screen->GetTab(c.absent), nullptr);
    EXPECT_EQ(screen->GetTabButton(c.absent), nullptr);
    // The count stays at ten although one tab is missing: the missing one keeps its entry with a
    // null pointer. This is why loops over the tabs and buttons have to check for null.
    EXPECT_EQ(screen->GetTabs().size(), 10u);
    EXPECT_EQ(screen->GetTabButtons().size(), 10u);
    EXPECT_EQ(screen->GetCurrentTabId(), CREATORTAB_VITALS);
    EXPECT_TRUE(screen->GetTab(CREATORTAB_VITALS)->IsShown());
    // The first creator goes before the next golfer is set up.
    root.RemoveChild(screen);
  }
}

TEST_F(CreatePlayerTest, AShippedGolferCanOpenOnlyVitalsAndAttributes) {
  CreatePlayerShell* screen = Edit(true);
  for (const auto& [id, button] : screen->GetTabButtons()) {
    if (!button) continue;
    // The ability entry is null for this golfer and was skipped above, so the check runs over the
    // nine buttons that exist.
    const bool open = id == CREATORTAB_VITALS || id == CREATORTAB_ATTRIBUTES;
    EXPECT_EQ(button->IsDisabled(), !open) << id;
  }
}

TEST_F(CreatePlayerTest, TabButtonsSelectTheirPagesAndTheCurrentTabAgainDoesNothing) {
  CreatePlayerShell* screen = Edit();
  TabShell* vitals = screen->GetTab(CREATORTAB_VITALS);
  // Tabs are chosen by passing the button's command id straight to the screen, without a mouse
  // click.
  screen->ExecuteCommand(31775);
  EXPECT_EQ(screen->GetCurrentTabId(), CREATORTAB_FACE);
  TabShell* face = screen->GetTab(CREATORTAB_FACE);
  EXPECT_TRUE(face->IsShown());
  EXPECT_FALSE(vitals->IsShown());
  EXPECT_EQ(screen->GetTabButton(CREATORTAB_FACE)->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_NE(screen->GetTabButton(CREATORTAB_VITALS)->GetButtonState(), BUTTONSTATE_SELECTED);
  // Hidden behind the screen's back: selecting it again neither hides nor shows it.
  face->Hide();
  screen->SelectTab(CREATORTAB_FACE);
  EXPECT_FALSE(face->IsShown());
  // Pairs of button command and the tab id it must open. Face was covered above, and 31774 is left
  // for the end because this golfer has no such page.
  const std::pair<int, int> commands[] = {{31770, 1},  {31771, 4}, {31772, 7}, {31773, 2},
                                          {31776, 10}, {31777, 9}, {31778, 6}, {31779, 5}};
  for (auto [command, tab] : commands) {
    screen->ExecuteCommand(command);
    EXPECT_EQ(screen->GetCurrentTabId(), tab) << command;
    EXPECT_TRUE(screen->GetCurrentTab()->IsShown()) << command;
  }
  // A computer golfer's tab that is not there: no page, no current tab.
  screen->ExecuteCommand(31774);
  // The choice is not refused: the current tab becomes 0, so callers of GetCurrentTab must be
  // ready for null.
  EXPECT_EQ(screen->GetCurrentTabId(), 0);
  EXPECT_EQ(screen->GetCurrentTab(), nullptr);
}

TEST_F(CreatePlayerTest, RandomizeReachesEveryPageButVitalsAndTheHandEveryPage) {
  CreatePlayerShell* screen = Edit();
  // The pages take what they posted themselves on showing.
  screen->ExecuteCommand(0);
  screen->BroadcastRandomize();
  // Each pop also empties the page's queue, so the handedness check below sees only its own
  // command. Vitals gives 0, which stands for nothing waiting.
  for (const auto& [id, page] : screen->GetTabs())
    if (page) EXPECT_EQ(page->PopCommand(), id == CREATORTAB_VITALS ? 0 : CREATOR_RANDOMIZE) << id;
  screen->BroadcastHandedness();
  for (const auto& [id, page] : screen->GetTabs())
    if (page) EXPECT_EQ(page->PopCommand(), CREATOR_HANDEDNESS_CHANGED) << id;
}

TEST_F(CreatePlayerTest, AGrabbedSliderIsDescribedAboveItselfAndChangesTheGolferAtOnce) {
  CreatePlayerShell* screen = Edit();
  CPlayerScrollBarShell* slider = Slider(screen, 1000, 300);
  slider->SetPosition(0.1f);
  // The grab command names no slider, so the focus is set first to the one being grabbed.
  screen->SetFocus(slider);
  screen->ExecuteCommand(SCROLLBAR_THUMBGRAB);
  EXPECT_EQ(screen->GetActiveSlider(), slider);
  const APosition at = screen->GetDescriptionLabel()->CPos();
  EXPECT_FLOAT_EQ(at.x, 300.0f);
  // The label takes the slider's left edge and stands 15 above its top: 300 - 15 = 285.
  EXPECT_FLOAT_EQ(at.y, 285.0f);
  EXPECT_EQ(LabelText(screen), "SHORT");
  // The golfer has the value already at the grab, before any release. The -1 passed along lies
  // outside the slider's range, so it could not be taken for a real value.
  EXPECT_FLOAT_EQ(Body().GetFeature(1000, -1.0f), 0.1f);
  slider->SetPosition(0.9f);
  // A pass with command 0 is enough for the held slider to be read again, so text and golfer
  // follow the thumb without a further scroll command.
  screen->ExecuteCommand(0);
  EXPECT_EQ(LabelText(screen), "TALL");
  EXPECT_FLOAT_EQ(Body().GetFeature(1000, -1.0f), 0.9f);
  screen->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  // Letting go clears both the active slider and its text; otherwise later passes would go on
  // describing it.
  EXPECT_EQ(screen->GetActiveSlider(), nullptr);
  EXPECT_EQ(LabelText(screen), "");
}

TEST_F(CreatePlayerTest, ASlowSliderIsDescribedWhileDraggedButChangesTheGolferOnlyOnRelease) {
  CreatePlayerShell* screen = Edit();
  // Kept before the slider exists, to show that neither the grab nor the drag writes to the
  // golfer.
  const float before = Body().GetFeature(1001, -1.0f);
  CPlayerScrollBarShell* slider = Slider(screen, 1001, 320, true);
  slider->SetPosition(0.9f);
  screen->SetFocus(slider);
  screen->ExecuteCommand(SCROLLBAR_THUMBGRAB);
  EXPECT_EQ(LabelText(screen), "HEAVY");
  slider->SetPosition(0.1f);
  screen->ExecuteCommand(0);
  EXPECT_EQ(LabelText(screen), "SLIM");
  EXPECT_FLOAT_EQ(Body().GetFeature(1001, -1.0f), before) << "not while dragged";
  screen->ExecuteCommand(SCROLLBAR_THUMBRELEASE);
  // Only the place at release counts: the 0.9 held at the grab never reaches the golfer.
  EXPECT_FLOAT_EQ(Body().GetFeature(1001, -1.0f), 0.1f);
}

TEST_F(CreatePlayerTest, AStateSliderStepIsAppliedOnceAndWritesItsOwnValueText) {
  CreatePlayerShell* screen = Edit();
  const CRect rect(315, 340, 453, 350);
  auto* slider =
      new StateSlider(screen, screen, &rect, 32270, static_cast<UINT>(GetNumCatStates(1028)), nullptr, 0, 0.7f);
  // Eight states lie seven steps apart on the range 0 to 1. The step value and the text below rest
  // on this count, so a different one stops the test here.
  ASSERT_EQ(slider->GetStateCount(), 8u);
  slider->SetOwnerValue(1028);
  // Whether the slider is slow is asked of the feature tables, not chosen by the test.
  slider->SetSlow(IsSlowSlider(1028, 0));
  screen->AddControl(slider);
  slider->SetPosition(0.0f);
  slider->StepRight();
  // One step from 0 is 1/7, about 0.143. That is state 1 counted from zero, while the text counts
  // from one and reads "STYLE 2".
  EXPECT_FLOAT_EQ(Body().GetFeature(1028, -1.0f), 1.0f / 7.0f);
  EXPECT_STREQ(slider->GetValueText()->GetTextInfo()->Text(), "STYLE 2");
  EXPECT_EQ(LabelText(screen), "") << "the floating label stays as it was";
  // A step has no thumb to let go of, so no slider may stay active; one that did would be applied
  // again on the next pass.
  EXPECT_EQ(screen->GetActiveSlider(), nullptr) << "applied once";
}

TEST_F(CreatePlayerTest, RefreshingAppliesHiddenSlidersButNotRemovedOnes) {
  CreatePlayerShell* screen = Edit();
  // The body page's sliders: hidden with their page, one removed as a woman's page does.
  auto& page = *dynamic_cast<SliderTabShell*>(screen->GetTab(CREATORTAB_BODY));
  CPlayerScrollBarShell* hidden = page.SliderOf(1000);
  CPlayerScrollBarShell* removed = page.SliderOf(1002);
  const float before = Body().GetFeature(1002, -1.0f);
  hidden->SetThumbPosition(0.3f);
  // The thumb goes to a value clearly different from the golfer's: 0.6 would give 0.2, and 0.4
  // would give 0.7. The gap is at least 0.2, so a removed slider that was still applied could not
  // go unnoticed.
  removed->SetThumbPosition(before > 0.5f ? 0.2f : 0.7f);
  screen->RemoveControl(removed, false);
  // Only this call may carry the thumb's value to the golfer. The body page is not the one shown,
  // so its remaining slider is applied while hidden.
  screen->RefreshAllSliders(true);
  EXPECT_FLOAT_EQ(Body().GetFeature(1000, -1.0f), 0.3f);
  EXPECT_FLOAT_EQ(Body().GetFeature(1002, -1.0f), before);
  EXPECT_EQ(LabelText(screen), "");
}

TEST_F(CreatePlayerTest, FeatureAnimationsPreferTheirIdleFormAndGetNumbersFromTwentyFourOnce) {
  CreatePlayerShell* screen = Edit();
  CGolferData& data = State().golferData;
  const int golfer = Golfer().GetBodyTable();
  // Motions are registered per golfer. With the idle form already known under 17, the feature
  // change below must find and play that one and not register a new number.
  data.RegisterMotion(17, "HairTouch_i", golfer);
  ASSERT_TRUE(UpdateCRaPStates(&Body(), 1028, 0, 1.0f, true));
  screen->PlayIdleAnimation();
  EXPECT_EQ(Golfer().GetLastMotion(), 17);
  // The name is cleared once played; left standing, it would start the same animation again on the
  // next pass.
  EXPECT_EQ(FE_GetCurrentAnimName(), nullptr) << "reset once taken";

  // Neither animation has been registered by the test, so they receive 24 and 25 in the order in
  // which they are first played.
  struct Case {
    int feature;
    int motion;
  } cases[] = {{1015, 24}, {1030, 25}};
  for (const Case& c : cases) {
    // Moves the clock past the motion still running, so that the next one can start.
    clock->Advance(CPlayer::kMotionMs);
    // Only a change triggers the animation: move the golfer's drawn look to the other end.
    const float value = Body().GetFeature(c.feature, 0.0f) > 0.5f ? 0.0f : 1.0f;
    ASSERT_TRUE(UpdateCRaPStates(&Body(), c.feature, 0, value, true));
    screen->PlayIdleAnimation();
    EXPECT_EQ(Golfer().GetLastMotion(), c.motion) << c.feature;
    EXPECT_EQ(data.FindMotionNumber(screen->GetLastAnimation(), golfer), c.motion);
  }
  // HairTouch is not counted, since it was already registered when the creator came to play it.
  EXPECT_EQ(screen->GetRegisteredMotions(), 2);
  // The same animation again is not played again.
  clock->Advance(CPlayer::kMotionMs);
  ASSERT_TRUE(UpdateCRaPStates(&Body(), 1030, 0, Body().GetFeature(1030, 0.0f) > 0.5f ? 0.0f : 1.0f, true));
  // Shows that a name really is waiting, so the silence below comes from the repeat and not from a
  // change that triggered nothing.
  ASSERT_NE(FE_GetCurrentAnimName(), nullptr) << "the change triggers the same animation";
  screen->PlayIdleAnimation();
  // The clock was moved past the last motion, so a motion playing now could only be a new start.
  EXPECT_FALSE(Golfer().IsMotionPlaying());
  EXPECT_EQ(screen->GetRegisteredMotions(), 2);
}

TEST_F(CreatePlayerTest, AnIdleListOfOneAlwaysPlaysItsMotion) {
  CreatePlayerShell* screen = Edit();
  // The first page's whole-body view, asked for on showing, comes first.
  screen->ExecuteCommand(0);
  static_cast<CharacterViewTabShell*>(screen->GetTab(CREATORTAB_HEAD))->ViewHead();
  // The list must hold exactly one motion, or the result below would depend on the random number.
  ASSERT_EQ(CharacterViewTabShell::GetIdleMotions(), std::vector<int>{0});
  // Several seeds, because with a single one a wrong choice could still come out right by chance.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    SetRandomSeed(seed);
    clock->Advance(CPlayer::kMotionMs);
    // Another motion is played first, so that a last motion of 0 can only come from the creator
    // and not from the seed before. The clock moves before it so that it can start, and after it
    // so that it is over when the creator looks for an idle.
    Golfer().PlayMotion(9, MOTIONTYPE_IDLE, 0);
    clock->Advance(CPlayer::kMotionMs);
    screen->ExecuteCommand(0);
    EXPECT_EQ(Golfer().GetLastMotion(), 0) << seed;
    EXPECT_TRUE(Golfer().IsMotionPlaying());
  }
}

TEST_F(CreatePlayerTest, AFeatureOrItemChangeAltersTheNextFigure) {
  Edit();
  // Poses the golfer directly, without the viewer, and returns a copy of the vertices because the
  // posed body ends with the call.
  auto figure = [] {
    BodyC posed;
    EXPECT_TRUE(PoseGolfer(Golfer(), GolferPlace{}, 0, false, posed));
    return std::vector<SceneVertex>(posed.GetVertices().begin(), posed.GetVertices().end());
  };
  // An exact comparison without tolerance, as any difference counts. Colour is included because a
  // change of clothing may leave every position where it was.
  auto same = [](const std::vector<SceneVertex>& a, const std::vector<SceneVertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z || a[i].color != b[i].color) return false;
    return true;
  };
  const std::vector<SceneVertex> before = figure();
  // Far from the height the creator gave the golfer.
  ASSERT_TRUE(UpdateCRaPStates(&Body(), 1000, 0, Body().GetFeature(1000, 0.5f) > 0.5f ? 0.0f : 1.0f, true));
  const std::vector<SceneVertex> resized = figure();
  EXPECT_FALSE(same(before, resized));
  // Another shirt of the default outfit's kind.
  ASSERT_TRUE(UpdateCRaPStates(&Body(), 1, 1, 3.0f, true));
  // Compared with the resized figure and not the first one; otherwise the change of height alone
  // would make this pass.
  EXPECT_FALSE(same(resized, figure()));
}

TEST_F(CreatePlayerTest, ANewGolferIsMadeAndEachModeLeavesForItsScreen) {
  // Each row gives the mode, the screen it leaves for, whether a new player is made, and that
  // player's kind. The career edit still expects a HumanPlayer, because editing keeps the golfer
  // added below as he is.
  struct Case {
    int mode;
    int exit;
    bool made;
    BYTE kind;
  } cases[] = {{CREATEPLAYER_NEW, 106, true, HumanPlayer::kPlayerType},
               {CREATEPLAYER_EDIT, 106, false, HumanPlayer::kPlayerType},
               {CREATEPLAYER_NEW_CAREER, 102, true, CareerPlayer::kPlayerType},
               {CREATEPLAYER_EDIT_CAREER, 102, false, HumanPlayer::kPlayerType}};
  AddGolfer<HumanPlayer>("Pat");
  for (const Case& c : cases) {
    // Run for each mode, so that a player made by the mode before is not the one this mode starts
    // from.
    CSystemCommand().InitUnivGolfer();
    const CPlayer* before = PlayerCommand().GetPlayer();
    CAnimationManager& kept = *CGolfKernel::GetKernel()->AnimationManager();
    // Emptied before the creator opens, so a body found afterwards was made by this opening. The
    // edit modes must leave it empty.
    kept.CleanUp();
    CreatePlayerShell* screen = Open(c.mode);
    EXPECT_EQ(screen->GetExitCode(), c.exit) << c.mode;
    EXPECT_EQ(screen->IsNewGolfer(), c.made) << c.mode;
    // Comparing the two pointers tells whether the player was replaced; the old one is not read,
    // as it may no longer exist.
    EXPECT_EQ(PlayerCommand().GetPlayer() != before, c.made) << c.mode;
    EXPECT_EQ(PlayerCommand().GetPlayer()->GetPlayerType(), c.kind) << c.mode;
    // A new golfer's body is dressed in its own look before the viewer first draws it.
    const BodyC* body = kept.FindBody(Body());
    // Asserted, so that the edit modes skip the colour check on purpose and a new golfer without a
    // body does not slip through it.
    ASSERT_EQ(body != nullptr, c.made) << c.mode;
    if (body != nullptr) {
      const GolferOutfit look = OutfitOf(Golfer());
      for (int part = 0; part < Engine::kPartCount; ++part)
        EXPECT_EQ(body->GetOutfit().colors[part], look.colors[part]) << c.mode << " part " << part;
    }
    root.RemoveChild(screen);
  }
}

TEST_F(CreatePlayerTest, TheMusicPlaysFromItsFileAndReturningToTheProgramRestartsIt) {
  CreatePlayerShell* screen = Edit();
  EXPECT_TRUE(screen->HasMusicBlock());
  EXPECT_TRUE(static_cast<bool>(State().sound.musicVoice));
  const auto first = State().sound.musicVoice;
  screen->OnShellMessage(ShellMessage{0, GM_APPACTIVATED, 0, 0});
  const auto again = State().sound.musicVoice;
  EXPECT_TRUE(static_cast<bool>(again));
  // A voice is told apart by slot and generation together. A restarted voice may get the same slot
  // again with a new generation, so one of the two differing is enough.
  EXPECT_TRUE(again.slot != first.slot || again.generation != first.generation) << "started again";
  root.RemoveChild(screen);

  // Without its file nothing plays.
  Support::ScopedEnv elsewhere{Platform::kInstallDirVariable, Support::MakeTempFolder("noinstall").c_str()};
  // The install folder now points to a new temporary folder, so this creator finds no music file.
  // It must still open, only without a music block or a voice.
  CreatePlayerShell* silent = Edit();
  EXPECT_FALSE(silent->HasMusicBlock());
  EXPECT_FALSE(static_cast<bool>(State().sound.musicVoice));
}

TEST_F(CreatePlayerTest, EndingTheCreatorWithEveryPageBuiltFreesEachControlOnce) {
  CreatePlayerShell* screen = Edit();
  // Vitals is open from the start, so these eight commands visit the remaining pages that a human
  // golfer has.
  for (int command : {31771, 31772, 31773, 31775, 31776, 31777, 31778, 31779}) screen->ExecuteCommand(command);
  // One more slider that belongs to the screen itself and to no page, so both kinds of ownership
  // end together.
  Slider(screen, 1000, 300);
  // The pages' controls are children of the screen too: the sanitizers see each freed once.
  root.RemoveChild(screen);
  EXPECT_TRUE(Children<CreatePlayerShell>().empty());
}

// The program booted and asked for screen 213 shows the creator, whose pages follow clicks on
// their buttons.
class CreatePlayerBootTest : public Support::BootedRoundTest {
 protected:
  // Writes one line of input script that clicks the middle of the rectangle: 552 to 600 across
  // gives x = 576. Halves are cut off by the integer division.
  static std::string Click(const RECT& rect) {
    return "mouse click left " + std::to_string((rect.left + rect.right) / 2) + " " +
           std::to_string((rect.top + rect.bottom) / 2) + "\n";
  }
};

TEST_F(CreatePlayerBootTest, ScreenTwoThirteenShowsTheCreatorAndClicksSwitchItsPages) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  // Whatever the boot left waiting is dropped, so that 213 is the next command the root takes.
  root.ClearCommands();
  root.PostCommand(213);
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<CreatePlayerShell*> screens = Support::ChildrenOf<CreatePlayerShell>(root);
  // Asserted before the first element is used, and it also shows that one request opens one
  // creator.
  ASSERT_EQ(screens.size(), 1u);
  CreatePlayerShell& creator = *screens[0];
  EXPECT_EQ(creator.GetMode(), CREATEPLAYER_NEW);
  EXPECT_EQ(creator.GetCurrentTabId(), CREATORTAB_VITALS);
  for (int tab : {CREATORTAB_FACE, CREATORTAB_HEAD, CREATORTAB_CLOTHING}) {
    // The click goes to the place where the button really stands, so it tests the way from mouse
    // to button to tab, which the tests above skip by passing commands.
    Support::DeliverScript(Click(*creator.GetTabButton(tab)->GetRect()), false);
    // The click needs some passes of the program to reach the button and for the screen to act on
    // its command, so the tab is read only after three.
    for (int i = 0; i < 3; ++i) Support::RunProgramPass(root);
    EXPECT_EQ(creator.GetCurrentTabId(), tab);
    EXPECT_TRUE(creator.GetTab(tab)->IsShown());
  }
}

}  // namespace
