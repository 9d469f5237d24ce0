// The gallery's table against the root's screen factory, without booting the program: every id
// the factory acts on has a state that shows its screen, or says why it has none; a state's name
// is its pictures' names, so two states of one name would write over each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Support/ScreenGallery.h"

namespace {

std::string NameOf(const Support::ScreenState& state) {
  return std::to_string(state.subsystem) + "-" + state.screen + "-" + state.state;
}

}  // namespace

TEST(GalleryRows, EveryFactoryIdHasAStateOrSaysWhyNot) {
  const std::vector<int> factory = CAppShell::FactoryIds();
  std::set<int> shown;
  for (const Support::ScreenState& state : Support::GalleryStates())
    if (state.screenId != 0) shown.insert(state.screenId);
  std::set<int> without;
  for (const Support::ScreenWithoutState& id : Support::FactoryIdsWithoutState()) {
    EXPECT_TRUE(without.insert(id.screenId).second) << id.screenId << " is listed twice";
    EXPECT_FALSE(std::string(id.why).empty()) << id.screenId;
    EXPECT_TRUE(std::find(factory.begin(), factory.end(), id.screenId) != factory.end())
        << id.screenId << " (" << id.why << ") is no longer an id of the factory";
    EXPECT_FALSE(shown.count(id.screenId)) << id.screenId << " has a state but is listed as having none";
  }
  for (const int id : factory)
    EXPECT_TRUE(shown.count(id) || without.count(id)) << "the factory's id " << id << " has no gallery state";
  for (const int id : shown)
    EXPECT_TRUE(std::find(factory.begin(), factory.end(), id) != factory.end())
        << "a state shows " << id << ", which the factory does not build";
}

TEST(GalleryRows, EveryStateHasANameOfItsOwnAndBothScreenSizes) {
  std::set<std::string> names;
  for (const Support::ScreenState& state : Support::GalleryStates()) {
    const std::string name = NameOf(state);
    EXPECT_TRUE(names.insert(name).second) << name << " names two states";
    EXPECT_EQ(state.sizes.size(), 2u) << name;
    EXPECT_TRUE(state.open) << name;
    EXPECT_EQ(Support::FindGalleryState(name), &state) << name;
  }
}
