#pragma once
// The world-tour and legend-tour screens on a started root: one career golfer,
// Pat, selected; an 18-hole course of the test's own install folder; Pat's
// scenario files written with the finishes asked for; and the texts shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Engine/PlayerFile.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace MenuTests {

inline const GUID kScenarioMoor = CGUIDUtils::GUIDFromString("{81111111-2222-3333-4444-555555555555}");

inline std::string Text(AnimatedText* text) {
  CString out;
  text->GetTextInfo()->GetText(out);
  return out.GetString();
}

inline std::string TextOf(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.GetString();
}

inline std::string Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
  return text.GetString();
}

// A golfer's file in the install folder's Players\<group>.
inline void ShipComputerGolfer(const char* group, const char* name) {
  PlayerReference reference;
  CPlayer* golfer = reference.CreatePlayer(AIGolfer::kPlayerType);
  golfer->SetName(name);
  const std::string folder = Support::InstallPath(std::string("Players/") + group);
  ASSERT_TRUE(Engine::MakeFolders(folder));
  ASSERT_EQ(Engine::WritePlayerFile((folder + "/" + name + ".plr").c_str(), *golfer), 0u);
  reference.DeletePlayer();
}

class ScenarioScreenTest : public MenuTest {
 protected:
  // Courses of the test's own install folder; the build's stay as they are.
  Support::ScopedEnv ownInstall{Platform::kInstallDirVariable, Support::InstallPath("")};

  ScenarioScreenTest() {
    Support::ForgetCourses();
    EXPECT_TRUE(Support::InstallCourse("moor", "Moor Heath", Support::SmallCourse(kScenarioMoor, 18)));
    CGolfKernel::GetKernel()->CourseManager()->FindAllCourses(false, true);
    Settings().GetSelectedPlayers()->RemoveAll();
    pat = AddGolfer("Pat", true);
  }
  ~ScenarioScreenTest() override {
    root.RemoveAllChildren();
    WTCommand().RemoveAll();
    Support::ForgetCourses();
  }

  // Pat's scenario file of that name: a scenario per finish on the moor, with
  // purses 5000, 2500, 1000, described as "Scenario <i> of <part>.".
  static Engine::ScenarioSet PatSet(const char* fileName, const std::vector<int>& finishes, bool complete,
                                    const std::string& part) {
    Engine::ScenarioSet set = Support::ScenarioSetOf((std::string("Players\\Pat\\wtfs\\") + fileName).c_str(),
                                                     static_cast<int>(finishes.size()));
    for (std::size_t i = 0; i < finishes.size(); ++i) {
      Engine::Scenario& s = set.scenarios[i];
      s.course = kScenarioMoor;
      s.bestFinish = finishes[i];
      s.purse[0] = 5000;
      s.purse[1] = 2500;
      s.purse[2] = 1000;
      std::snprintf(s.description, sizeof s.description, "Scenario %u of %s.", static_cast<unsigned>(i), part.c_str());
    }
    set.complete = complete;
    return set;
  }

  // Pat gone; only a golfer who is no career golfer is selected.
  void SelectOnlyAHuman() {
    PlayerRefArray& selected = *Settings().GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i) selected[i]->DeletePlayer();
    for (int i = 0; i < selected.GetSize(); ++i) delete selected[i];
    selected.RemoveAll();
    pat = nullptr;
    AddGolfer<HumanPlayer>("Ann", true);
  }

  CareerPlayer* pat = nullptr;
};

}  // namespace MenuTests
