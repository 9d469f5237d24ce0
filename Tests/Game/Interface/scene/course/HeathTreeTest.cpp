// The trees of Gorsebeck Heath's first hole as the eye moves and the settings change.
#include "Game/Interface/scene/course/HeathTerrainFixture.h"

// One tree of the hole seen alone from an eye at a distance from its middle, level with it and
// looking at it: what the vegetation drew of it.
struct OneTreeSeen {
  // Indexed by level: 0 is the finest model and kDetails the low detail, which is why the array
  // has one more entry than there are models.
  int levels[CRVegetation::kDetails + 1];
  int blending, frontFaded;
  // Draw counts keyed by name, such as "trees" or "trees blending". Looking up a name that was not
  // drawn gives 0, so the tests can compare absent draws directly.
  std::map<std::string, int> draws;
};

class HeathTreeTest : public HeathTerrainTest {
 protected:
  void SetUp() override {
    HeathTerrainTest::SetUp();
    ASSERT_TRUE(course->LoadHole(1));
    render = GetCourseRender();
    trees = render->GetCRVegetation();
    ASSERT_FALSE(trees->GetHoleTrees().empty());
    // This points into the hole's own tree list rather than at a copy, so it holds only while that
    // list stays as it is.
    tree = &trees->GetHoleTrees().front();
    height = trees->TreeHeight(tree->kind);
    // The tree's position is its foot; half its height is added on y, the upward axis.
    middle = CVector3(tree->position[0], tree->position[1] + height * 0.5f, tree->position[2]);
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  }
  // These grass switches are static and outlive the fixture, so they are put back here, even after
  // a failed assertion, before the next test runs.
  void TearDown() override {
    TerrainGrass::ForceRender(false);
    TerrainGrass::RenderTest(false);
    TerrainGrass::DoShadowMap(true);
    HeathTerrainTest::TearDown();
  }

  // Narrows the vegetation to the one tree, draws a single view and then reads the counters that
  // view left. The caller sets the level boundary beforehand. The narrowing stays in force, so a
  // test about all the trees calls RenderAllTrees. The away vector must be of unit length for
  // distance to be the true one.
  OneTreeSeen SeeFrom(float distance, const CVector3& away = CVector3(1.0f, 0.0f, 0.0f)) {
    trees->RenderOnlyTree(tree);
    const CVector3 eye = middle + away * distance;
    OneTreeSeen seen{};
    seen.draws = DrawsOfView(*render, eye, middle);
    for (int level = 0; level <= CRVegetation::kDetails; ++level) seen.levels[level] = trees->GetDrawnTrees(level);
    seen.blending = trees->GetBlendingTrees();
    seen.frontFaded = trees->GetFrontFadedTrees();
    return seen;
  }

  CRManager* render = nullptr;
  CRVegetation* trees = nullptr;
  const tagTreeS* tree = nullptr;
  float height = 0.0f;
  CVector3 middle;
};

TEST_F(HeathTreeTest, AsTheEyeMovesAwayATreeBlendsFromLevelToLevelOverTheTransitionWithItsBias) {
  // Levels change at 1000, 2000 and 3000 inches, each blend 400 wide ending at its distance.
  struct Case {
    const char* where;
    // The bias is added to the distances at which levels change. With 500 the first change ends at
    // 1500 and its blend starts at 1100, so 900 is still wholly level 0 while 1400 shows levels 0
    // and 1.
    float bias, distance;
    int first, second;  // the levels drawn (-1: none)
  };
  // The first blend runs from 1000 - 400 = 600 up to 1000, so 900 draws both levels, but 1000
  // itself is already wholly level 1. Likewise 1700 lies in 1600 to 2000, and 2800 in 2600 to
  // 3000.
  for (const Case& c :
       {Case{"finest", 0, 500, 0, -1}, Case{"into the next", 0, 900, 0, 1}, Case{"the next whole", 0, 1000, 1, -1},
        Case{"middle", 0, 1500, 1, -1}, Case{"into the coarsest", 0, 1700, 1, 2},
        Case{"into the low detail", 0, 2800, 2, 3}, Case{"low detail", 0, 3500, 3, -1},
        Case{"the bias moves the blend out", 500, 900, 0, -1}, Case{"blending further out", 500, 1400, 0, 1}}) {
    trees->SetupLODBoundary(middle, 400.0f, 1000.0f, 2000.0f, 3000.0f, c.bias, FADEOBJECT_NONE);
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.first || level == c.second ? 1 : 0) << c.where << " level " << level;
    // A blending tree counts once here, although it is counted under both of its levels above.
    EXPECT_EQ(seen.blending, c.second >= 0 ? 1 : 0) << c.where;
    // A blend draws its models over the whole trees by their shares.
    const bool modelBlends = c.second >= 0 && c.second < CRVegetation::kDetails;
    // A blend from level 0 to 1 makes two draws under this name, one for each model. From level 2
    // to the low detail it makes one, because the low detail is not drawn under this name. A whole
    // tree makes none.
    EXPECT_EQ(seen.draws["trees blending"], modelBlends ? (c.first == c.second ? 1 : 2) : (c.second >= 0 ? 1 : 0))
        << c.where;
  }
  // Without a transition a level changes at its distance at once.
  trees->SetupLODBoundary(middle, 0.0f, 1000.0f, 2000.0f, 3000.0f, 0.0f, FADEOBJECT_NONE);
  // With the 400 inch transition, 900 was inside the first blend; with a width of zero the tree
  // stays wholly at level 0 until 1000.
  EXPECT_EQ(SeeFrom(900).blending, 0);
  EXPECT_EQ(SeeFrom(900).levels[0], 1);
}

TEST_F(HeathTreeTest, TheSettingsDetailReachesTheTrees) {
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  // A new machine's settings name no distances: the trees keep their boundary.
  settings.TreeLOD(0);
  render->SettingsChanged();
  EXPECT_EQ(SeeFrom(500).levels[0], 1);
  struct Case {
    const char* settings;
    // The finest level allowed: at 500 inches the distances alone would give level 0, but 1 or 2
    // here holds the tree at that level instead.
    unsigned treeLOD;
    DWORD transition, lod1, lod2, lod3;
    float distance;
    int first, second;
  };
  // In the speed test's row 1500 is past 480 and within 2400 of 1800, so levels 1 and 2 blend,
  // while the next blend starts only at 5400 - 2400 = 3000. In the cheapest row levels 0 and 1
  // have no span, so 900 lies between 2 and 3. In the richest row the first two distances are
  // equal, so level 1 has no span and level 0 blends straight into 2.
  for (const Case& c : {Case{"finest allowed", 0, 0, 1000, 2000, 3000, 500, 0, -1},
                        Case{"nothing finer than the coarsest", 2, 0, 1000, 2000, 3000, 500, 2, -1},
                        Case{"nothing finer than the middle", 1, 0, 1000, 2000, 3000, 500, 1, -1},
                        Case{"the speed test's row", 0, 2400, 480, 1800, 5400, 1500, 1, 2},
                        Case{"the cheapest row", 0, 1200, 0, 0, 1200, 900, 2, 3},
                        Case{"the richest row", 0, 14400, 2400, 2400, 24000, 2000, 0, 2}}) {
    settings.TreeLOD(c.treeLOD);
    settings.TreeLODTransition(c.transition);
    settings.TreeLOD1Dist(c.lod1);
    settings.TreeLOD2Dist(c.lod2);
    settings.TreeLOD3Dist(c.lod3);
    // Called once all five values are in place. No boundary is set by hand in this loop, so the
    // levels seen come from the settings alone.
    render->SettingsChanged();
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.first || level == c.second ? 1 : 0) << c.settings << " level " << level;
  }
  // Tuned settings that name no distance at all (the levels' first row) draw every tree at its
  // low detail, however near.
  settings.DynamicCameras(true);
  settings.SetUseAutoSettings(true);
  settings.SettingsLevel(0);
  render->SettingsChanged();
  // Under the last row set by hand, the blend into the low detail would start at 24000 - 14400 =
  // 9600. Low detail at all three distances therefore shows that the tuned row has replaced it.
  for (float distance : {300.0f, 900.0f, 3000.0f}) {
    OneTreeSeen seen = SeeFrom(distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == CRVegetation::kDetails ? 1 : 0) << distance << " level " << level;
  }
}

TEST_F(HeathTreeTest, PastTheLastDistanceTheTreesSwitchToTheLowDetailAsTheModeAsks) {
  struct Case {
    LowLODSwitchModeE mode;
    float distance;
    int level;   // the level drawn (-1: none)
    bool whole;  // drawn whole rather than by a share
  };
  // All these distances are past the last one, 3000. Switching by distance gives the low detail;
  // fading leaves the coarsest model partly drawn at 3200 and nothing at 5000; never switching
  // keeps that model whole.
  for (const Case& c :
       {Case{LOWLOD_SWITCH_DISTANCE, 3500, CRVegetation::kDetails, true}, Case{LOWLOD_SWITCH_FADE, 3200, 2, false},
        Case{LOWLOD_SWITCH_FADE, 5000, -1, false}, Case{LOWLOD_SWITCH_NEVER, 5000, 2, true}}) {
    trees->SetLowLODSwitchMode(c.mode);
    trees->SetupLODBoundary(middle, 400.0f, 1000.0f, 2000.0f, 3000.0f, 0.0f, FADEOBJECT_NONE);
    OneTreeSeen seen = SeeFrom(c.distance);
    for (int level = 0; level <= CRVegetation::kDetails; ++level)
      EXPECT_EQ(seen.levels[level], level == c.level ? 1 : 0) << c.mode << " at " << c.distance << " level " << level;
    // The low detail is not drawn under the two names checked here, and at -1 no tree is drawn, so
    // only the model levels are looked at.
    if (c.level >= 0 && c.level < CRVegetation::kDetails) {
      EXPECT_EQ(seen.draws["trees"], c.whole ? 1 : 0) << c.mode;
      EXPECT_EQ(seen.draws["trees blending"], c.whole ? 0 : 1) << c.mode;
    }
  }
}

TEST_F(HeathTreeTest, ATreeRightBeforeTheEyeFadesSoTheViewShowsThrough) {
  struct Case {
    const char* when;
    bool frontFade;
    FadeObjectModeE mode;
    float distance;
    bool faded;
  };
  // Fading needs the switch on, the near mode and a close eye together. The first row has all
  // three, and each later row takes away just one.
  for (const Case& c : {Case{"close before the eye", true, FADEOBJECT_NEAR, 400, true},
                        Case{"the camera keeps its trees", true, FADEOBJECT_NONE, 400, false},
                        Case{"front fade off", false, FADEOBJECT_NEAR, 400, false},
                        Case{"far enough", true, FADEOBJECT_NEAR, 2500, false}}) {
    trees->SetFrontFade(c.frontFade);
    // With no transition and distances this large, the tree is wholly at level 0, so a draw under
    // "trees blending" can come only from the front fade.
    trees->SetupLODBoundary(middle, 0.0f, 1e5f, 2e5f, 3e5f, 0.0f, c.mode);
    OneTreeSeen seen = SeeFrom(c.distance);
    EXPECT_EQ(seen.frontFaded, c.faded ? 1 : 0) << c.when;
    EXPECT_EQ(seen.draws["trees"], c.faded ? 0 : 1) << c.when;
    EXPECT_EQ(seen.draws["trees blending"], c.faded ? 1 : 0) << c.when;
  }
  // Beside the eye rather than before it, nothing fades.
  trees->SetFrontFade(true);
  trees->SetupLODBoundary(middle, 0.0f, 1e5f, 2e5f, 3e5f, 0.0f, FADEOBJECT_NEAR);
  trees->RenderOnlyTree(tree);
  // The eye is off along x and looks along z, which puts the tree at a right angle to the view.
  // SeeFrom can't be used for this, as it always looks at the tree.
  const CVector3 eye = middle + CVector3(1200.0f, 0.0f, 0.0f);
  DrawsOfView(*render, eye, eye + CVector3(0.0f, 0.0f, 1000.0f));
  EXPECT_EQ(trees->GetFrontFadedTrees(), 0);
}

TEST_F(HeathTreeTest, NoMoreTreesSwayThanTheSettingsAnimate) {
  trees->RenderAllTrees();
  CVector3 low, high;
  render->GetLoadedDims(low, high);
  // The ground position is given in yards and turned into inches, 36 to the yard: x is 7920 and z
  // is 2520.
  const CVector3 centre(220 * 36.0f, (low.y + high.y) * 0.5f, 70 * 36.0f);
  const CVector3 eye = centre + CVector3(0, 6000, 0);
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  struct Case {
    DWORD animated;
    int swaying;  // -1: every tree at the finest level
  };
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{32, 32}, Case{100000, -1}}) {
    settings.NumberAnimatedTrees(c.animated);
    render->SettingsChanged();
    // This follows SettingsChanged, which can bring in distances from the settings. The huge
    // distances keep the trees at the finest level, so the cap on swaying trees is tested against
    // all those drawn.
    trees->SetupLODBoundary(eye, 0.0f, 1e6f, 1e6f, 1e6f, 0.0f, FADEOBJECT_NONE);
    // The target is one inch off the centre so that the view is not exactly vertical, where a
    // look-at has no clear sideways direction.
    DrawsOfView(*render, eye, centre + CVector3(0, 0, 1));
    EXPECT_EQ(trees->GetSwayingTrees(),
              c.swaying >= 0 ? std::min(c.swaying, trees->GetDrawnTrees(0)) : trees->GetDrawnTrees(0))
        << c.animated;
  }
  // Without more than 32 trees in view, the cap of 32 would never be reached and its row would
  // prove nothing.
  EXPECT_GT(trees->GetDrawnTrees(0), 32);
}

TEST_F(HeathTreeTest, LeavesTurnToTheEyeAFewAFrameAndAllWhenForced) {
  trees->RenderAllTrees();
  trees->SetupLODBoundary(middle, 0.0f, 1e6f, 1e6f, 1e6f, 0.0f, FADEOBJECT_NONE);
  const std::size_t count = trees->GetHoleTrees().size();
  // With more than twice the trees one frame may turn, the limit checked below can't be met just
  // by running out of trees.
  ASSERT_GT(count, static_cast<std::size_t>(CRVegetation::kLeafTurnsPerFrame) * 2);
  const auto turns = [&] {
    std::vector<float> all;
    for (std::size_t i = 0; i < count; ++i) all.push_back(trees->GetLeafTurn(i));
    return all;
  };
  // Compares the turns tree by tree, so both lists must come from the same hole in the same order.
  // Differences up to 1e-4 radians count as no change.
  const auto changed = [](const std::vector<float>& a, const std::vector<float>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += std::fabs(a[i] - b[i]) > 1e-4f ? 1 : 0;
    return n;
  };
  const CVector3 first = middle + CVector3(3000.0f, 2000.0f, 0.0f);
  DrawsOfView(*render, first, middle);
  const std::vector<float> before = turns();
  // From another side a frame turns a few trees' leaves only.
  const CVector3 second = middle + CVector3(-3000.0f, 2000.0f, 500.0f);
  DrawsOfView(*render, second, middle);
  const std::vector<float> after = turns();
  EXPECT_GT(changed(before, after), 0);
  EXPECT_LE(changed(before, after), CRVegetation::kLeafTurnsPerFrame);
  // Forced, every tree's leaves face the eye on the next frame.
  trees->ForceLeafRotation();
  // The eye has not moved since the last draw, so the trees still lagging are brought round by the
  // forcing alone. That draw also uses the request up, as the next check shows.
  DrawsOfView(*render, second, middle);
  EXPECT_FALSE(trees->IsLeafRotationForced());
  const std::vector<float> forced = turns();
  for (std::size_t i = 0; i < count; ++i) {
    const tagTreeS& t = trees->GetHoleTrees()[i];
    // The turn is a heading about the vertical measured from +z towards +x, so an eye due +x of a
    // tree gives a quarter turn. The eye's height plays no part.
    EXPECT_NEAR(forced[i], std::atan2(second.x - t.position[0], second.z - t.position[2]), 1e-4f) << i;
  }
}

TEST_F(HeathTreeTest, TheWaterMirrorsTheSkyOnlyWhileReflectionsAreDrawn) {
  const CRTerrain& terrain = *render->GetCRTerrain();
  ASSERT_FALSE(terrain.GetWater().empty());
  const CVector3 eye = OverTheWholeCourse(*render);
  CVector3 low, high;
  render->GetLoadedDims(low, high);
  // Counts the water vertices in the last view that carry the water's plain colour: none while the
  // sky is mirrored, all of them while reflections are off.
  const auto ownColour = [&] {
    int own = 0;
    for (const SceneVertex& v : terrain.GetWaterInView()) own += v.color == 0xA02C5C8Cu ? 1 : 0;
    return own;
  };
  DrawsOfView(*render, eye, (low + high) * 0.5f);
  // Over the whole course every pond is in view.
  EXPECT_EQ(terrain.GetWaterInView().size(), terrain.GetWater().size());
  EXPECT_EQ(ownColour(), 0);
  render->DrawReflections(false);
  EXPECT_GT(DrawsOfView(*render, eye, (low + high) * 0.5f)["water"], 0);
  EXPECT_EQ(ownColour(), static_cast<int>(terrain.GetWater().size()));
  render->DrawReflections(true);
  DrawsOfView(*render, eye, (low + high) * 0.5f);
  EXPECT_EQ(ownColour(), 0);
}

TEST_F(HeathTreeTest, TheGrassGrowsAsTheSettingsTheTestAndTheForcingAsk) {
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  // Low over the rough beside the tree, looking at it: grass in reach, the tree's shadow on it.
  const CVector3 foot(tree->position[0], tree->position[1], tree->position[2]);
  const CVector3 eye = foot + CVector3(-240.0f, 60.0f, -240.0f);
  // Each call draws a fresh view before counting, so a changed setting or switch shows in the next
  // call.
  const auto blades = [&] {
    DrawsOfView(*render, eye, foot);
    return render->GetGrass()->GetDrawnBlades();
  };
  struct Case {
    const char* when;
    float detail;
    unsigned stored;
    bool forced, test;
    bool grows;
  };
  // A detail of 0.2 grows nothing and 0.5 does. Forcing overrides both the detail and the stored
  // count, so grass grows even when both are zero.
  for (const Case& c :
       {Case{"too little detail", 0.2f, 2000, false, false, false}, Case{"forced", 0.2f, 2000, true, false, true},
        Case{"forced, none stored", 0.0f, 0, true, false, true},
        Case{"enough detail", 0.5f, 2000, false, false, true}}) {
    settings.GrassDetail(c.detail);
    settings.NumberGrassBlades(c.stored);
    TerrainGrass::ForceRender(c.forced);
    EXPECT_EQ(blades() > 0, c.grows) << c.when;
  }
  TerrainGrass::ForceRender(false);
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(2000);
  // The baseline for the density check, taken with the same detail, stored count and eye.
  const int own = blades();
  // The governor's blade density thins them.
  settings.SetUseAutoSettings(true);
  settings.BladeDensity(0.5f);
  EXPECT_LT(blades(), own);
  // Turned off again so that the shadow counts below are taken without the halved density.
  settings.SetUseAutoSettings(false);
  // Under the tree's shadow the blades darken while the grass takes the shadow map.
  TerrainGrass::DoShadowMap(true);
  // Called only for its draw, because the shaded count belongs to the last view. It is copied
  // before the next draw replaces it.
  blades();
  const int shaded = render->GetGrass()->GetShadedBlades();
  TerrainGrass::DoShadowMap(false);
  blades();
  EXPECT_EQ(render->GetGrass()->GetShadedBlades(), 0);
  // Some blades must have been shaded before, or the zero with the shadow map off would say
  // nothing.
  EXPECT_GT(shaded, 0);
}
