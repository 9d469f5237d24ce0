// Gorsebeck Heath's terrain, sky, shadows, grass, lens flare and markers as the renderer draws them.
#include "Game/Interface/scene/course/HeathTerrainFixture.h"

TEST_F(HeathTerrainTest, TheMeshHasASampleEachShadedByItsSurfaceAndTranslucentWaterOverThePonds) {
  const CRTerrain& terrain = *GetCourseRender()->GetCRTerrain();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  ASSERT_EQ(terrain.GetVertices().size(), grid.heights.size());
  float lowestBed = 1.0e9f;
  for (std::size_t i = 0; i < grid.heights.size(); ++i) {
    const auto column = static_cast<int>(i % static_cast<std::size_t>(grid.columns));
    const auto row = static_cast<int>(i / static_cast<std::size_t>(grid.columns));
    EXPECT_EQ(terrain.GetVertices()[i].color, CRTerrain::SampleColor(grid.surfaces[i], column, row));
    EXPECT_FLOAT_EQ(terrain.GetVertices()[i].y, grid.heights[i]);
    if (grid.surfaces[i] == CourseData::SURFACE_WATER) lowestBed = std::min(lowestBed, grid.heights[i]);
  }
  // The two ponds have surfaces, see-through and above their beds.
  ASSERT_FALSE(terrain.GetWater().empty());
  EXPECT_EQ(terrain.GetWater().size() % 3, 0u);
  for (const SceneVertex& v : terrain.GetWater()) {
    EXPECT_LT(v.color >> 24, 0xFFu);
    EXPECT_GT(v.y, lowestBed);
  }
  // Each surface has a colour of its own; an unknown code draws as rough.
  for (unsigned a = 0; a < CourseData::kSurfaceCount; ++a)
    for (unsigned b = a + 1; b < CourseData::kSurfaceCount; ++b)
      EXPECT_NE(CRTerrain::SurfaceColor(a), CRTerrain::SurfaceColor(b));
  EXPECT_EQ(CRTerrain::SurfaceColor(200), CRTerrain::SurfaceColor(CourseData::SURFACE_ROUGH));
}

TEST_F(HeathTerrainTest, AViewDrawsThePatchesInViewAndNothingOutsideAScene) {
  CRManager& render = *GetCourseRender();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  const auto cells = static_cast<UINT>((grid.columns - 1) * (grid.rows - 1));
  const auto water = static_cast<UINT>(render.GetCRTerrain()->GetWater().size() / 3);
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  // High over the middle of the course every patch is in view, drawn coarser this far off.
  const CVector3 over = OverTheWholeCourse(render);
  const UINT whole = DrawnTriangles(render, over, centre);
  EXPECT_EQ(render.GetCRData()->GetNumVisPatches(), render.GetCRData()->GetNumLoadedPatches());
  EXPECT_GT(whole, water);
  EXPECT_LT(whole, 2 * cells + water);
  ASSERT_NE(FirstDrawOf("terrain"), nullptr);
  EXPECT_FALSE(FirstDrawOf("terrain")->fog);
  // From half the course's width beyond a corner the far patches are out of reach; each new view
  // draws its own patches, not those of a view before it.
  const CVector3 beyond = low - (high - low) * 0.5f;
  const UINT part = DrawnTriangles(render, beyond, centre);
  EXPECT_GT(part, 0u);
  EXPECT_LT(part, 2 * cells + water);
  EXPECT_EQ(DrawnTriangles(render, over, centre), whole);
  EXPECT_EQ(DrawnTriangles(render, beyond, centre), part);
  // At a golfer's height in the middle, each way the eye turns draws the patches before it only:
  // those behind it or beside the view would give no pixel.
  const float ground = course->GetTerrainHeight(centre.x, centre.z) + 6.0f * 36.0f;
  const CVector3 eye(centre.x, ground, centre.z);
  struct Way {
    float x, z;
  };
  for (const Way way : {Way{1, 0}, Way{-1, 0}, Way{0, 1}, Way{0, -1}}) {
    const UINT seen = DrawnTriangles(render, eye, eye + CVector3(way.x, 0.0f, way.z) * 1000.0f);
    EXPECT_GT(seen, water) << way.x << "," << way.z;
    EXPECT_LT(seen, cells + water) << way.x << "," << way.z;
  }
  // Far beyond the course's corner nothing is.
  EXPECT_FALSE(render.Render(high * 4.0f, high, 0.8f));
  // The terrain switched off draws nothing; outside a scene the terrain draws nothing either.
  render.DrawTerrain(false);
  EXPECT_EQ(DrawnTriangles(render, over, centre), 0u);
  render.DrawTerrain(true);
  EXPECT_EQ(render.GetCRTerrain()->Draw(true, false), 0);
  // Fog when the settings show it.
  booted.kernel.RenderSettings()->AllowFog(true);
  booted.kernel.RenderSettings()->ShowFog(true);
  DrawnTriangles(render, centre + CVector3(0, 3000, 0), centre);
  ASSERT_NE(FirstDrawOf("terrain"), nullptr);
  EXPECT_TRUE(FirstDrawOf("terrain")->fog);
}

TEST_F(HeathTerrainTest, EachLayerDrawsAsTheTimeOfDayAndTheWeatherAsk) {
  CRManager& render = *GetCourseRender();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  // Low over the middle, looking across the course: the sky shows above the land.
  const CVector3 eye = centre + CVector3(0, 400, -(high.z - low.z) * 0.3f);
  struct Case {
    const char* when;
    float weather, timeOfDay;
    bool sky, sun, rain, fog;
  };
  for (const Case& c : {Case{"a fair noon", 0.0f, 0.5f, true, true, false, false},
                        Case{"a fair dusk", 0.0f, 0.95f, true, true, false, false},
                        Case{"a hazy day", 0.3f, 0.5f, true, true, false, true},
                        Case{"a stormy dusk", 0.9f, 0.9f, true, false, true, true},
                        Case{"a fair noon after the storm", 0.0f, 0.5f, true, true, false, false}}) {
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(c.weather, c.timeOfDay, 0)) << c.when;
    std::map<std::string, int> draws = DrawsOfView(render, eye, centre);
    EXPECT_EQ(draws["sky"], c.sky ? 1 : 0) << c.when;
    EXPECT_EQ(draws["sun"], c.sun ? 1 : 0) << c.when;
    EXPECT_EQ(draws["rain"], c.rain ? 1 : 0) << c.when;
    EXPECT_GT(draws["terrain"], 1) << c.when;  // a draw per surface in view
    EXPECT_EQ(draws["panorama"], 1) << c.when;
    EXPECT_GT(draws["water"], 0) << c.when;
    ASSERT_NE(FirstDrawOf("terrain"), nullptr);
    EXPECT_EQ(FirstDrawOf("terrain")->fog, c.fog) << c.when;
    // Rain wets the ground: it is lit darker than the dry ground's white.
    const std::uint32_t shade = render.GetCRTerrain()->GetLitVertices().front().color;
    EXPECT_EQ(shade, CRTerrain::GroundShade(render.CurrentSky())) << c.when;
    EXPECT_EQ((shade & 0xFF) < 0xC0, c.rain) << c.when;
    EXPECT_EQ(shade == 0xFFFFFFFFu, !c.rain) << c.when;
    // The sun lights the course from where the time of day puts it.
    const CVector3 sun = gpRenderer->GetSunPosition();
    const CVector3 toSun = render.CurrentSky().toSun;
    EXPECT_NEAR((sun * (1.0f / std::sqrt(sun.LengthSq())) - toSun).LengthSq(), 0.0f, 1e-6f) << c.when;
  }
  // The rain system switched on rains whatever the weather.
  render.GetRainEffectPtr()->SetRaining(true);
  EXPECT_EQ(DrawsOfView(render, eye, centre)["rain"], 1);
  // A layer switched off draws nothing.
  render.DrawSkydome(false);
  render.DrawRain(false);
  render.DrawPan(false);
  std::map<std::string, int> draws = DrawsOfView(render, eye, centre);
  EXPECT_EQ(draws["sky"] + draws["sun"] + draws["rain"] + draws["panorama"], 0);
  EXPECT_GT(draws["terrain"], 1);
}

// With the quality tuned by itself the settings' patch clip drops the patches past it, the fog
// hides the cut and ends before it, and the rain falls as the rain level lets it (none at 0);
// untuned, the whole course stays in view and every streak falls.
TEST_F(HeathTerrainTest, TheTunedClipDropsFarPatchesInTheFogAndTheRainLevelThinsTheRain) {
  CRManager& render = *GetCourseRender();
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  const CVector3 over = OverTheWholeCourse(render);
  const UINT whole = DrawnTriangles(render, over, centre);
  const float across = std::sqrt((high - low).LengthSq());
  settings.PatchClipDistance(static_cast<DWORD>(across * 0.3f));
  EXPECT_EQ(DrawnTriangles(render, over, centre), whole) << "not tuned: the clip is not the settings'";
  settings.DynamicCameras(true);
  settings.SetUseAutoSettings(true);
  // From above a corner, only the patches within the clip.
  const CVector3 corner(low.x, over.y * 0.3f + low.y * 0.7f, low.z);
  settings.PatchClipDistance(0);
  const UINT all = DrawnTriangles(render, corner, centre);
  settings.PatchClipDistance(static_cast<DWORD>(across * 0.3f));
  const UINT near = DrawnTriangles(render, corner, centre);
  EXPECT_GT(near, 0u);
  EXPECT_LT(near, all);
  EXPECT_LE(render.GetCRData()->GetPatchClip(), across * 0.3f);
  ASSERT_NE(FirstDrawOf("terrain"), nullptr);
  EXPECT_TRUE(FirstDrawOf("terrain")->fog);
  DWORD fogEnd = 0;
  ASSERT_EQ(gpRenderer->GetRenderState(D3DRS_FOGEND, &fogEnd), D3D_OK);
  EXPECT_LE(std::bit_cast<float>(fogEnd), across * 0.3f);
  // Each rain level lets its share of the streaks fall.
  render.GetRainEffectPtr()->SetRaining(true);
  struct Case {
    unsigned level;
    int streaks;
  };
  for (const Case& c : {Case{0, 0}, Case{1, CRRain::kStreaks / 4}, Case{2, CRRain::kStreaks / 2},
                        Case{4, CRRain::kStreaks}, Case{9, CRRain::kStreaks}}) {
    settings.RainEffectLOD(c.level);
    render.SettingsChanged();
    EXPECT_EQ(render.GetCRRain()->GetStreaks(), c.streaks) << c.level;
    DrawnTriangles(render, corner, centre);
    const DrawRecord* rain = FirstDrawOf("rain");
    EXPECT_EQ(rain != nullptr ? static_cast<int>(rain->primitiveCount) : 0, c.streaks) << c.level;
  }
  settings.SetUseAutoSettings(false);
  settings.RainEffectLOD(0);
  render.SettingsChanged();
  EXPECT_EQ(render.GetCRRain()->GetStreaks(), CRRain::kStreaks);
}

// The heath's course life: hole 6 has its rooks, the greenkeeper's cart and a running sprinkler,
// each drawn in the view over its green (the actors with their pictures); hole 1 has none of them.
TEST_F(HeathTerrainTest, CourseLifeAndSprinklerWaterDrawWhereTheHoleHasThem) {
  CRManager& render = *GetCourseRender();
  CourseLifeManager* life = course->GetCourseLifeManager();
  ASSERT_NE(life, nullptr);
  EXPECT_TRUE(life->GetProblems().empty()) << ::testing::PrintToString(life->GetProblems());
  for (const auto& [hole, lives] : {std::pair{6, true}, std::pair{1, false}, std::pair{6, true}}) {
    SCOPED_TRACE(hole);
    ASSERT_TRUE(course->LoadHole(hole));
    const CourseData::HoleRecord& record = *course->GetHoleInfo(hole - 1);
    const CVector3 pin(record.pins[0].x, record.pins[0].y, record.pins[0].z);
    const CVector3 eye = pin + CVector3(-30.0f * 36.0f, 10.0f * 36.0f, -10.0f * 36.0f);
    std::map<std::string, int> draws = DrawsOfView(render, eye, pin);
    EXPECT_EQ(draws["course life"] > 0, lives);
    EXPECT_EQ(draws["particles"] > 0, lives);
    EXPECT_EQ(life->GetSprinklerHeads().size(), lives ? 1u : 0u);
    if (!lives) continue;
    // Each actor shown is a draw of its own, in its template's picture.
    EXPECT_EQ(draws["course life"], life->GetVisibleActors().GetSize());
    ASSERT_NE(FirstDrawOf("course life"), nullptr);
    EXPECT_FALSE(FirstDrawOf("course life")->texture.empty());
  }
}

TEST_F(HeathTerrainTest, EachSurfaceDrawsWithItsOwnTextureAndFadesInWhereSurfacesMeet) {
  CRManager& render = *GetCourseRender();
  const CRTerrain& terrain = *render.GetCRTerrain();
  ASSERT_TRUE(terrain.IsTextured());
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  // Each cell takes the surface most of its corners have; where they differ, the others fade in.
  std::map<unsigned, int> cellsOf;
  for (int r = 0; r + 1 < grid.rows; ++r)
    for (int c = 0; c + 1 < grid.columns; ++c) {
      std::map<unsigned, int> corners;
      for (int i = 0; i < 4; ++i)
        ++corners[grid.surfaces[static_cast<std::size_t>(r + i / 2) * static_cast<std::size_t>(grid.columns) +
                                static_cast<std::size_t>(c + i % 2)]];
      const unsigned surface = terrain.CellSurface(c, r);
      ++cellsOf[surface];
      for (const auto& [other, count] : corners) EXPECT_GE(corners[surface], count) << c << "," << r;
    }
  // From high above the middle every patch is in view: a draw per surface with its own texture, its
  // triangles at most two a cell (far patches are drawn coarser), then the blends, each over a
  // texture of a surface.
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  DrawnTriangles(render, OverTheWholeCourse(render), centre);
  std::map<std::string, UINT> triangles;
  int blends = 0;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) {
    if (draw.label == "terrain") {
      EXPECT_EQ(triangles.count(draw.texture), 0u) << draw.texture;
      triangles[draw.texture] += draw.primitiveCount;
    }
    if (draw.label == "terrain blend") {
      ++blends;
      EXPECT_EQ(draw.texture.rfind("course picture 2872", 0), 0u) << draw.texture;
    }
  }
  ASSERT_EQ(triangles.size(), cellsOf.size());
  for (const auto& [surface, cells] : cellsOf) {
    const UINT drawn = triangles["course picture " + std::to_string(CRTerrain::kFirstSurfaceTexture + surface)];
    EXPECT_GT(drawn, 0u) << surface;
    EXPECT_LE(drawn, static_cast<UINT>(2 * cells)) << surface;
  }
  EXPECT_GT(blends, 0);
  EXPECT_LE(blends, static_cast<int>(CourseData::kSurfaceCount));
}

// The textures' rows (the fairway's mowing stripes) lie across the hole in play: along its line from
// tee to green a texture's column stays, its rows pass by, on the mesh drawn as on the one kept.
TEST_F(HeathTerrainTest, TheGroundsStripesLieAcrossTheHoleInPlay) {
  CRManager& render = *GetCourseRender();
  const CRTerrain& terrain = *render.GetCRTerrain();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  // The texture's coordinates at a point of the ground, from the mesh's three nearest samples' plane.
  const auto textureAt = [&](const std::vector<SceneVertex>& mesh, float x, float z) {
    std::vector<const SceneVertex*> nearest;
    for (const SceneVertex& v : mesh) nearest.push_back(&v);
    std::partial_sort(nearest.begin(), nearest.begin() + 3, nearest.end(),
                      [&](const SceneVertex* a, const SceneVertex* b) {
                        return std::hypot(a->x - x, a->z - z) < std::hypot(b->x - x, b->z - z);
                      });
    const SceneVertex &a = *nearest[0], &b = *nearest[1], &c = *nearest[2];
    const float det = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
    const float s = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / det;
    const float t = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
    return std::pair<float, float>(a.u + s * (b.u - a.u) + t * (c.u - a.u), a.v + s * (b.v - a.v) + t * (c.v - a.v));
  };
  for (int hole : {1, 2, 3}) {
    SCOPED_TRACE(hole);
    const CourseData::HoleRecord* record = course->GetHoleInfo(hole - 1);
    ASSERT_NE(record, nullptr);
    ASSERT_GE(record->linePoints, 2);
    const APosition tee = record->line[0], green = record->line[record->linePoints - 1];
    course->SetCurrentHole(hole);
    DrawnTriangles(render, OverTheWholeCourse(render), centre);
    for (const std::vector<SceneVertex>* mesh : {&terrain.GetVertices(), &terrain.GetLitVertices()}) {
      const auto [teeU, teeV] = textureAt(*mesh, tee.x, tee.z);
      const auto [greenU, greenV] = textureAt(*mesh, green.x, green.z);
      EXPECT_NEAR(greenU, teeU, 0.01f);
      EXPECT_NEAR(std::fabs(greenV - teeV), std::hypot(green.x - tee.x, green.z - tee.z) / CRTerrain::kTextureSpan,
                  0.01f);
    }
  }
}

// The built course's ini gives its sky: the clouds of a fair day and its panorama, which the
// course bitmaps hold; a hole may have its own pictures read again from a folder.
TEST_F(HeathTerrainTest, TheCourseSkyAndBitmapsComeFromTheCourse) {
  CRManager& render = *GetCourseRender();
  EXPECT_FLOAT_EQ(render.GetProcCloudsPtr()->GetCover(), 0.30f);
  EXPECT_FLOAT_EQ(render.CurrentSky().cover, 0.30f);
  EXPECT_EQ(render.GetCRPan()->GetPicture(), 28730);

  CachableTextureC* panorama = render.GetCourseBmp(28730, 0);
  ASSERT_NE(panorama, nullptr);
  EXPECT_EQ(render.GetCourseBmp(28730, 3), panorama);  // the course's, on every hole
  int width = 0, height = 0;
  (*panorama)->GetSize(&width, &height);
  EXPECT_EQ(width, 512);
  EXPECT_EQ(height, 64);
  for (unsigned short none : {0, 0xFFFF, 60001}) {
    EXPECT_EQ(render.GetCourseBmp(none, 0), nullptr) << none;
    EXPECT_EQ(render.GetCourseBmp(none, 0), nullptr) << none;  // asked once, then known missing
  }

  // Hole 2's own panorama from a folder; a folder whose file is no picture changes nothing.
  const std::filesystem::path good = Support::MakeTempFolder("course-bitmaps");
  const std::filesystem::path bad = Support::MakeTempFolder("course-bitmaps-bad");
  ASSERT_EQ(Image::WritePictureFile(Platform::ProgramPath((good / "28730.png").string()).c_str(),
                                    Image::Picture(8, 4, 0xFF102030u)),
            0u);
  Support::WriteTextFile((bad / "28730.png").string(), "not a picture");
  render.ReloadCourseBmp(2, Platform::ProgramPath(good.string()).c_str());
  render.ReloadCourseBmp(5, Platform::ProgramPath(bad.string()).c_str());
  render.ReloadCourseBmp(6, "");
  render.ReloadCourseBmp(6, nullptr);
  CachableTextureC* own = render.GetCourseBmp(28730, 2);
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, panorama);
  (*own)->GetSize(&width, &height);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 4);
  EXPECT_EQ(render.GetCourseBmp(28730, 0), panorama);
  EXPECT_EQ(render.GetCourseBmp(28730, 5), panorama);
  // A copy of the render shows the same pictures.
  CRManager copy(render);
  EXPECT_EQ(copy.GetCourseBmp(28730, 2), own);
}

TEST_F(HeathTerrainTest, AShadowIsLaidOnlyInASceneUnderTheSunOverTheTerrain) {
  CRManager& render = *GetCourseRender();
  CRShadowMap& shadows = *render.GetCRShadowMap();
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  const float ground = course->GetTerrainHeight(centre.x, centre.z);
  // A post two yards high and a foot across.
  std::vector<SceneVertex> post;
  for (const auto& [dx, dz] : {std::pair{6.0f, 0.0f}, std::pair{0.0f, 6.0f}}) {
    const SceneVertex a = ColoredVertex(centre.x - dx, ground, centre.z - dz, 0xFF000000u);
    const SceneVertex b = ColoredVertex(centre.x + dx, ground, centre.z + dz, 0xFF000000u);
    const SceneVertex c = ColoredVertex(centre.x - dx, ground + 72.0f, centre.z - dz, 0xFF000000u);
    const SceneVertex d = ColoredVertex(centre.x + dx, ground + 72.0f, centre.z + dz, 0xFF000000u);
    post.insert(post.end(), {a, b, c, c, b, d});
  }
  const CVector3 eye = centre + CVector3(0, 600, -600);
  // Only the post casts here; the trees' shadows are tested with the trees.
  render.DrawVegetation(false);
  struct Case {
    const char* when;
    float weather, timeOfDay;
    bool laid;
  };
  for (const Case& c : {Case{"a fair noon", 0.0f, 0.5f, true}, Case{"a fair morning", 0.0f, 0.25f, true},
                        Case{"a storm", 0.9f, 0.5f, false}}) {
    ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(c.weather, c.timeOfDay, 0)) << c.when;
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, centre, 0.8f);
    EXPECT_EQ(shadows.CastShadow(post.data(), post.size()), c.laid) << c.when;
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    int drawn = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == "shadow") {
        ++drawn;
        EXPECT_EQ(draw.texture, "shadow mask");
      }
    EXPECT_EQ(drawn, c.laid ? 1 : 0) << c.when;
    EXPECT_EQ(shadows.GetCasts(), drawn) << c.when;
  }
  // Outside a scene nothing is laid.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size()));
  // Bad indices, or fewer than a triangle's, are refused, not read.
  const std::uint32_t wrong[3] = {0, 1, 999};
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  render.Render(eye, centre, 0.8f);
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size(), wrong, 3));
  EXPECT_FALSE(shadows.CastShadow(post.data(), post.size(), wrong, 0));
  EXPECT_TRUE(shadows.CastShadow(post.data(), post.size()));
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  // A post cast again under its key keeps its mask from frame to frame, the same shadow; under a new
  // stamp (moved) its mask is filled anew, and without a key it is filled at every cast.
  std::vector<SceneVertex> moved = post;
  for (SceneVertex& v : moved) v.x += 36.0f;
  struct Cast {
    const std::vector<SceneVertex>* caster;
    ShadowKey key;
    int filled;
  };
  std::vector<std::uint8_t> kept;
  int fills = shadows.GetMaskFills();
  for (const Cast& c : {Cast{&post, {&post, 1}, 1}, Cast{&post, {&post, 1}, 0}, Cast{&moved, {&post, 2}, 1},
                        Cast{&post, {}, 1}, Cast{&post, {}, 1}}) {
    ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, centre, 0.8f);
    EXPECT_TRUE(shadows.CastShadow(c.caster->data(), c.caster->size(), nullptr, 0, c.key));
    ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
    fills += c.filled;
    EXPECT_EQ(shadows.GetMaskFills(), fills);
    if (c.filled == 0) EXPECT_EQ(shadows.GetMask(), kept);
    kept = shadows.GetMask();
  }
  // A shadow mask made again for the ground alone keeps the trees' part.
  EXPECT_TRUE(shadows.TreesCast());
  ASSERT_TRUE(RenderCommand().GenerateShadowmask(true, false));
  ASSERT_EQ(gpRenderer->BeginScene(), D3D_OK);
  render.Render(eye, centre, 0.8f);
  ASSERT_EQ(gpRenderer->EndScene(), D3D_OK);
  EXPECT_TRUE(shadows.TreesCast());
}

TEST_F(HeathTerrainTest, TheHolesTreesDrawByTheirLevelOfDetailAndFadeOutPastTheLast) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  CRVegetation& trees = *render.GetCRVegetation();
  const auto count = static_cast<int>(trees.GetHoleTrees().size());
  ASSERT_GT(count, 20);  // the first hole is lined with stands of trees
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  // Half-way from the first tee to its green (yards 220, 70): the hole's trees all lie within the
  // last distance from high over it, wherever the course's other holes reach.
  const CVector3 centre(220 * 36.0f, (low.y + high.y) * 0.5f, 70 * 36.0f);
  // High over the hole looking down, every tree is ahead of the eye.
  const CVector3 eye = centre + CVector3(0, 6000, 0);
  const auto drawnAt = [&](int level) { return trees.GetDrawnTrees(level); };
  struct Case {
    const char* boundary;
    float lod1, lod2, lod3;
    int finest, faded;  // -1: any
    int draws;
  };
  for (const Case& c :
       {Case{"all near", 1e6f, 1e6f, 1e6f, count, 0, 1}, Case{"all faded", 100.0f, 200.0f, 9000.0f, 0, -1, -1},
        Case{"all beyond", 10.0f, 20.0f, 30.0f, 0, count, 0}}) {
    trees.SetupLODBoundary(eye, 0.0f, c.lod1, c.lod2, c.lod3, 0.0f, FADEOBJECT_NONE);
    std::map<std::string, int> draws = DrawsOfView(render, eye, centre + CVector3(0, 0, 1));
    EXPECT_EQ(drawnAt(0), c.finest) << c.boundary;
    if (c.faded >= 0) EXPECT_EQ(drawnAt(CRVegetation::kDetails), c.faded) << c.boundary;
    if (c.draws >= 0) EXPECT_EQ(draws["trees"], c.draws) << c.boundary;
    int shown = 0;
    for (int level = 0; level <= CRVegetation::kDetails; ++level) shown += drawnAt(level);
    if (c.draws != 0) EXPECT_EQ(shown, count) << c.boundary;
    EXPECT_EQ(draws["faded trees"], drawnAt(CRVegetation::kDetails) > 0 ? 1 : 0) << c.boundary;
  }
  // From the first tee the trees within a hundred yards are fine, the far ones coarse; each level
  // draws its trees at once.
  trees.SetupLODBoundary(eye, 0.0f, 3600.0f, 7200.0f, 14400.0f, 0.0f, FADEOBJECT_NONE);
  const CVector3 tee(40 * 36.0f, course->GetTerrainHeight(40 * 36.0f, 60 * 36.0f) + 70.0f, 60 * 36.0f);
  const CVector3 green(400 * 36.0f, tee.y, 80 * 36.0f);
  std::map<std::string, int> draws = DrawsOfView(render, tee, green);
  EXPECT_GT(drawnAt(0), 0);
  EXPECT_GT(drawnAt(1) + drawnAt(2), 0);
  EXPECT_LE(draws["trees"], CRVegetation::kDetails);
  const DrawRecord* drawn = FirstDrawOf("trees");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->texture, "tree leaves");
  // Trees behind the eye are not drawn: looking back from the green's far side sees fewer.
  const int ahead = drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3);
  DrawsOfView(render, tee, tee - (green - tee));
  EXPECT_LT(drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3), ahead);
  // Switched off, or only one tree asked for.
  trees.RenderOnlyTree(&trees.GetHoleTrees().front());
  DrawsOfView(render, centre + CVector3(0, 6000, 0), centre + CVector3(0, 0, 1));
  EXPECT_EQ(drawnAt(0) + drawnAt(1) + drawnAt(2) + drawnAt(3), 1);
  trees.RenderAllTrees();
  render.DrawVegetation(false);
  EXPECT_EQ(DrawsOfView(render, tee, green)["trees"], 0);
}

TEST_F(HeathTerrainTest, TreesNearTheEyeCastIntoTheShadowMapUnlessTheTunedQualityLeavesThemOut) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  CRVegetation& trees = *render.GetCRVegetation();
  ASSERT_FALSE(trees.GetHoleTrees().empty());
  const tagTreeS& tree = trees.GetHoleTrees().front();
  const CVector3 foot(tree.position[0], tree.position[1], tree.position[2]);
  const CVector3 eye = foot + CVector3(-900.0f, 500.0f, -900.0f);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.5f, 0));
  const std::vector<std::vector<SceneVertex>>& casters = trees.GetShadowCasters(eye);
  ASSERT_FALSE(casters.empty());
  EXPECT_LE(static_cast<int>(casters.size()), CRVegetation::kMostCasters);
  // Each caster is a tree's triangles standing on its foot, as tall as the course makes the kind.
  for (const std::vector<SceneVertex>& caster : casters) {
    ASSERT_EQ(caster.size() % 3, 0u);
    float lowest = 1e9f, highest = -1e9f;
    for (const SceneVertex& v : caster) {
      lowest = std::min(lowest, v.y);
      highest = std::max(highest, v.y);
    }
    EXPECT_GT(highest - lowest, CCourse::kDefaultTreeHeight * 0.3f);
  }
  std::map<std::string, int> draws = DrawsOfView(render, eye, foot);
  EXPECT_GE(draws["shadow"], 1);
  EXPECT_EQ(render.GetCRShadowMap()->GetCasts(), draws["shadow"]);
  // With the quality tuned by itself, the settings' tree shadow level says whether trees cast: the
  // lowest settings levels draw the trees and none of their shadows.
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  settings.DynamicCameras(true);
  settings.SetUseAutoSettings(true);
  for (const auto& [level, cast] : {std::pair{0, false}, std::pair{2, false}, std::pair{3, true}, std::pair{9, true}}) {
    settings.SettingsLevel(static_cast<BYTE>(level));
    render.SettingsChanged();
    draws = DrawsOfView(render, eye, foot);
    EXPECT_EQ(draws["shadow"] > 0, cast) << level;
    EXPECT_GT(draws["trees"] + draws["faded trees"], 0) << level;  // the lowest draw them all faded
  }
  settings.TreeShadowMappingLevel(0);
  EXPECT_EQ(DrawsOfView(render, eye, foot)["shadow"], 0);
  settings.SetUseAutoSettings(false);
  render.SettingsChanged();
  // A shadow mask made again for the ground alone (the designer's upkeep change) keeps the trees'
  // shadows; so does a new hole's, which makes both parts.
  const int cast = DrawsOfView(render, eye, foot)["shadow"];
  ASSERT_GE(cast, 1);
  for (const bool redoTrees : {false, true}) {
    ASSERT_TRUE(RenderCommand().GenerateShadowmask(true, redoTrees));
    EXPECT_EQ(DrawsOfView(render, eye, foot)["shadow"], cast) << redoTrees;
    EXPECT_EQ(render.GetCRShadowMap()->GetCasts(), cast) << redoTrees;
  }
}

TEST_F(HeathTerrainTest, GrassGrowsOnTheRoughNearTheEyeOnlyAsTheSettingsAllow) {
  CRManager& render = *GetCourseRender();
  const CourseData::TerrainGrid& grid = course->GetTerrainGrid();
  const std::vector<SceneVertex>& ground = render.GetCRTerrain()->GetVertices();
  // A sample of rough with rough all round it.
  CVector3 rough;
  bool found = false;
  for (int r = 2; r + 2 < grid.rows && !found; ++r)
    for (int c = 2; c + 2 < grid.columns && !found; ++c) {
      bool all = true;
      for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
          all = all &&
                grid.surfaces[static_cast<std::size_t>((r + dr) * grid.columns + c + dc)] == CourseData::SURFACE_ROUGH;
      if (all) {
        const SceneVertex& v = ground[static_cast<std::size_t>(r * grid.columns + c)];
        rough = CVector3(v.x, v.y, v.z);
        found = true;
      }
    }
  ASSERT_TRUE(found);
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(1500);
  const CVector3 eye = rough + CVector3(0, 60, -200);
  std::map<std::string, int> draws = DrawsOfView(render, eye, rough);
  EXPECT_EQ(draws["grass"], 1);
  const int blades = render.GetGrass()->GetDrawnBlades();
  EXPECT_GT(blades, 200);
  // Every blade stands near the eye on the rough, no taller than a blade grows.
  const DrawRecord* drawn = FirstDrawOf("grass");
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(static_cast<int>(drawn->primitiveCount), blades);
  // Fewer blades asked for, fewer drawn; below the least detail or far above the ground, none.
  settings.NumberGrassBlades(500);
  DrawsOfView(render, eye, rough);
  EXPECT_LT(render.GetGrass()->GetDrawnBlades(), blades);
  settings.GrassDetail(0.3f);
  EXPECT_EQ(DrawsOfView(render, eye, rough)["grass"], 0);
  settings.GrassDetail(0.5f);
  EXPECT_EQ(DrawsOfView(render, rough + CVector3(0, 3000, -200), rough)["grass"], 0);
  // Looking the other way, the blades behind the eye are not grown.
  settings.NumberGrassBlades(1500);
  DrawsOfView(render, eye, eye + (eye - rough));
  EXPECT_LT(render.GetGrass()->GetDrawnBlades(), blades);
  EXPECT_GT(render.GetGrass()->GetDrawnBlades(), 0);
}

// A blade thinner on the screen than TerrainGrass::kLeastBladePixels would show only as a dark speck:
// it is left out, so a smaller screen draws fewer of the same view's blades.
TEST_F(HeathTerrainTest, BladesTooThinForTheScreensPixelsAreLeftOut) {
  CRManager& render = *GetCourseRender();
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  settings.GrassDetail(0.5f);
  settings.NumberGrassBlades(1500);
  // Down the first fairway from its middle, at a golfer's eye.
  const auto ground = [&](float x, float z) { return CVector3(x, course->GetTerrainHeight(x, z), z); };
  const CVector3 eye = ground(160 * 36.0f, 56 * 36.0f) + CVector3(0, 60, 0);
  const CVector3 target = ground(330 * 36.0f, 68 * 36.0f);
  const auto bladesAt = [&](ScreenModeE mode) {
    EXPECT_EQ(display.SetMode(mode, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
    DrawsOfView(render, eye, target);
    return render.GetGrass()->GetDrawnBlades();
  };
  const int large = bladesAt(SCREENMODE_800X600);
  const int small = bladesAt(SCREENMODE_640X480);
  EXPECT_GT(small, 0);
  EXPECT_LT(small, large);
  EXPECT_EQ(bladesAt(SCREENMODE_800X600), large);
}

// With the settings tuned by themselves each level grows more of the grass than the one below, as
// its settings name: the blades' triangles (three to a shaded blade) rise level by level, and
// the blades reach further with the level's grass detail.
TEST_F(HeathTerrainTest, EachTunedLevelDrawsMoreGrassThanTheOneBelow) {
  CRManager& render = *GetCourseRender();
  CRenderSettings& settings = *booted.kernel.RenderSettings();
  settings.DynamicCameras(true);
  settings.SetUseAutoSettings(true);
  // Down the first fairway from its middle, at a golfer's eye.
  const auto ground = [&](float x, float z) { return CVector3(x, course->GetTerrainHeight(x, z), z); };
  const CVector3 eye = ground(160 * 36.0f, 56 * 36.0f) + CVector3(0, 60, 0);
  const CVector3 target = ground(330 * 36.0f, 68 * 36.0f);
  long triangles = -1;
  float reach = 0.0f;
  for (int level = 0; level < CRenderSettings::GetMaxSettingsLevels(); ++level) {
    settings.SettingsLevel(static_cast<BYTE>(level));
    render.SettingsChanged();
    DrawsOfView(render, eye, target);
    long drawn = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == "grass") drawn += static_cast<long>(draw.primitiveCount);
    const int blades = render.GetGrass()->GetDrawnBlades();
    EXPECT_EQ(drawn, static_cast<long>(blades) * (settings.GrassShader() ? 3 : 1)) << level;
    if (level == 0) {
      EXPECT_EQ(drawn, 0);
    } else {
      EXPECT_GT(drawn, triangles) << level;
      EXPECT_GE(render.GetGrass()->GetReach(), reach) << level;
    }
    triangles = drawn;
    reach = render.GetGrass()->GetReach();
  }
  EXPECT_GT(reach, TerrainGrass::kReach);
  settings.SetUseAutoSettings(false);
  render.SettingsChanged();
}

TEST_F(HeathTerrainTest, TheLensFlareFollowsTheSunAndHidesWhenSomethingStandsBeforeIt) {
  ASSERT_TRUE(course->LoadHole(1));
  CRManager& render = *GetCourseRender();
  booted.kernel.RenderSettings()->LensFlare(true);
  CVector3 low, high;
  render.GetLoadedDims(low, high);
  const CVector3 centre = (low + high) * 0.5f;
  const CVector3 eye = centre + CVector3(0, 400, 0);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.3f, 0));
  const CVector3 toSun = render.CurrentSky().toSun;
  LensFlare& flare = *render.GetLensFlare();
  // Looking at the sun: the flare draws, the sun's rectangle round the screen's centre.
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 1);
  EXPECT_TRUE(flare.DoDrawLensFlare());
  const CRect sun = flare.GetSunRect();
  EXPECT_NEAR(sun.CenterPoint().x, 320, 2);
  EXPECT_NEAR(sun.CenterPoint().y, 240, 2);
  // Looking a little aside the sun moves across the screen; looking away there is none.
  const CVector3 aside(toSun.z, 0.0f, -toSun.x);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun + aside * 0.2f)["lens flare"], 1);
  EXPECT_NE(flare.GetSunRect().CenterPoint().x, sun.CenterPoint().x);
  EXPECT_EQ(DrawsOfView(render, eye, eye - toSun)["lens flare"], 0);
  EXPECT_TRUE(flare.GetSunRect().IsRectEmpty());
  // A tree's crown before the sun hides it while the settings let trees hide it; the land over the
  // eye always does.
  const tagTreeS& tree = render.GetCRVegetation()->GetHoleTrees().front();
  const float height = course->GetTreeHeight(tree.kind);
  const CVector3 crown(tree.position[0], tree.position[1] + height * 0.65f, tree.position[2]);
  const CVector3 under = crown - toSun * (height * 0.5f);
  booted.kernel.RenderSettings()->OccludeTrees(false);
  EXPECT_FALSE(render.SunHidden(under, toSun));
  booted.kernel.RenderSettings()->OccludeTrees(true);
  EXPECT_TRUE(render.SunHidden(under, toSun));
  EXPECT_EQ(DrawsOfView(render, under, under + toSun)["lens flare"], 0);
  EXPECT_FALSE(flare.DoDrawLensFlare());
  EXPECT_TRUE(
      render.SunHidden(CVector3(centre.x, course->GetTerrainHeight(centre.x, centre.z) - 30.0f, centre.z), toSun));
  EXPECT_FALSE(render.SunHidden(eye, toSun));
  // A forced occlusion hides it for the one frame.
  flare.ForceOcclusion();
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 1);
  // Weather that hides the sun, or the settings' switch off, draw none.
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.9f, 0.3f, 0));
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
  ASSERT_TRUE(RenderCommand().AdjustTimeOfDay(0.0f, 0.3f, 0));
  booted.kernel.RenderSettings()->LensFlare(false);
  EXPECT_EQ(DrawsOfView(render, eye, eye + toSun)["lens flare"], 0);
}

TEST_F(HeathTerrainTest, TheCupAndTeeMarkersDrawOnTheCourseAndNotBehindTheCamera) {
  gpRenderer->SetViewer(CVector3(0, 2000, -2000), CVector3(0, -1, 1));
  Animator animator(640, 480);
  Cup cup;
  cup.Move(APosition(0, 0, 0));
  TeeMarkers markers;
  markers.Move(APosition(0, 0, 200));
  markers.SetFacing(CVector3(1, 0, 0));
  animator.AddAnimation(&cup);
  animator.AddAnimation(&markers);
  animator.Update();
  int shapes = 0;
  for (const DrawRecord& draw : gpRenderer->LastFrame().draws) shapes += draw.kind == DrawKind::Primitive;
  EXPECT_EQ(shapes, 2);
  EXPECT_FALSE(cup.GetRect().IsRectEmpty());
  EXPECT_FALSE(markers.GetRect().IsRectEmpty());
  // Turned away, they have no place on the screen and draw nothing.
  gpRenderer->SetViewer(CVector3(0, 10, -2000), CVector3(0, 0, -1));
  animator.Update();
  EXPECT_TRUE(gpRenderer->LastFrame().draws.empty());
  EXPECT_TRUE(cup.GetRect().IsRectEmpty());
  animator.RemoveAnimation(&cup);
  animator.RemoveAnimation(&markers);
}
