/*
 * Loads actor definitions from an ini file and scatters actors over a hole from them.
 * InitFromIniFile reads the sections, links them in dependency order and fills mSections, which
 * owns them, and mSources, which points into it. InitCourseLife then seeds each eligible source,
 * turns its draws into actors and counts them on their templates. The actors point back at those
 * templates, so they must go before the sections do. UpdateVisibleActors picks the near ones
 * afresh on each frame or viewpoint change.
 */
#include "scene/CourseLifeManager.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "Engine/ProfileSection.h"
#include "Utils/IniDocument.h"
#include "model/CachedProfileC.h"
#include "model/Course.h"
#include "model/Hole.h"

namespace {

constexpr float kTurn = 6.2831853f;

// The seed of a source's draws on a hole.
std::uint32_t SeedOf(DWORD sourceId, CHole* hole) {
  // A null hole counts as number 0. Source 2 on hole 3 gives 1 + 1954 + 393213 = 395168; unsigned
  // arithmetic wraps on overflow.
  const std::uint32_t holeNumber = hole != nullptr ? hole->GetHoleNumber() : 0;
  return 1u + sourceId * 977u + holeNumber * 131071u;
}

template <typename T>
std::unique_ptr<CourseLifeIniFileSection> Made() {
  return std::make_unique<T>();
}

}  // namespace

bool CourseLifeManager::UpdateUpkeep(bool force) {
  const float upkeep = mCourse ? mCourse->GetUpkeep() : 1.0f;
  if (!force && upkeep == mLaidUpkeep) return false;
  mLaidUpkeep = upkeep;
  return true;
}

CourseLifeManager::CourseLifeManager(CCourse* course) : mCourse(course) {
  if (course == nullptr) return;
  if (CachedProfileC* ini = course->GetCourseIniFile()) mRootPath = ini->GetIniFile();
  if (course->HasTerrain()) {
    mWorldMin = course->GetTerrainMesh().GetMinCoords();
    mWorldMax = course->GetTerrainMesh().GetMaxCoords();
  }
}

CourseLifeManager::~CourseLifeManager() { CleanUp(); }

void CourseLifeManager::Problem(const std::string& section, const std::string& why) {
  mProblems.push_back(section + ": " + why);
}

// Searches the sections linked so far, ignoring case, and returns the first match. During loading,
// a reference therefore resolves only when its section was accepted earlier.
CourseLifeIniFileSection* CourseLifeManager::FindSection(const std::string& name) const {
  for (const auto& section : mSections) {
    if (strcasecmp(section->GetName().GetString(), name.c_str()) == 0) return section.get();
  }
  return nullptr;
}

std::unique_ptr<CourseLifeIniFileSection> CourseLifeManager::ReadSection(ProfileC& ini, const std::string& name,
                                                                         const std::string& kind) {
  static const struct {
    const char* kind;
    std::unique_ptr<CourseLifeIniFileSection> (*make)();
  } kKinds[] = {
      {"Geometry", Made<ActorGeometry>},
      {"Texture", Made<ActorTexture>},
      {"Sound", Made<ActorSound>},
      {"Template", Made<ActorTemplate>},
      {"Source", Made<Source>},
      {"WorldSource", Made<WorldSource>},
      {"GolferSource", Made<GolferSource>},
      {"DynamicTreeSource", Made<DynamicTreeSource>},
  };
  for (const auto& entry : kKinds) {
    if (strcasecmp(entry.kind, kind.c_str()) != 0) continue;
    std::unique_ptr<CourseLifeIniFileSection> section = entry.make();
    if (section->InitFromIniFile(&ini, name.c_str())) return section;
    Problem(name, section->GetProblem());
    return nullptr;
  }
  Problem(name, "no course-life kind " + kind);
  return nullptr;
}

bool CourseLifeManager::InitFromIniFile() {
  // Clearing comes first, so a missing file leaves the manager empty rather than holding the
  // previous sections.
  CleanUp();
  mProblems.clear();
  Utils::IniDocument document;
  if (mRootPath.IsEmpty() || Utils::LoadIniFile(mRootPath.GetString(), document) != ERROR_SUCCESS) return false;
  CachedProfileC ini(mRootPath.GetString());
  std::vector<std::unique_ptr<CourseLifeIniFileSection>> read;
  for (const std::string& name : document.SectionNames()) {
    const std::optional<std::string> kind = Engine::ProfileValue(ini, name.c_str(), "CourseLife");
    if (!kind) continue;  // a section of the course's own
    if (auto section = ReadSection(ini, name, *kind)) read.push_back(std::move(section));
  }
  // What templates name loads first, then the templates, then the sources that name them.
  const auto kindOf = [](CourseLifeIniFileSection& section) {
    const CourseLifeIniSectionE type = section.GetSectionType();
    // Relies on the enum order: values from CLSECTION_SOURCE up are treated as sources and cast to
    // Source in pass 2.
    return type == CLSECTION_TEMPLATE ? 1 : (type >= CLSECTION_SOURCE ? 2 : 0);
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (auto& section : read) {
      if (section == nullptr || kindOf(*section) != pass) continue;
      bool linked = true;
      if (pass == 1) linked = LinkTemplate(static_cast<ActorTemplate&>(*section));
      if (pass == 2) linked = LinkSource(static_cast<Source&>(*section));
      if (!linked) {
        // Dropping the section here keeps it out of mSections, so whatever refers to it fails in a
        // later pass: a template without its geometry also takes out the sources that name it.
        section.reset();
        continue;
      }
      if (pass == 2) {
        auto* source = static_cast<Source*>(section.get());
        if (auto* world = dynamic_cast<WorldSource*>(source)) world->SetWorldExtents(mWorldMin, mWorldMax);
        mSources.push_back(source);
      }
      // Moving the owner leaves the object where it is, so the pointer just put in mSources stays
      // valid.
      mSections.push_back(std::move(section));
    }
  }
  CreateSourcesFromTemplates();
  return true;
}

void CourseLifeManager::CreateSourcesFromTemplates() {
  // Walks a copy because Forget erases from mSources during the loop.
  for (Source* source : std::vector<Source*>(mSources)) {
    if (!source->IsTemplatizedSource()) continue;
    CourseLifeIniFileSection* from = FindSection(source->GetFromName());
    if (from == nullptr || from->GetSectionType() != CLSECTION_TEMPLATE_SOURCE) {
      Problem(source->GetName().GetString(), "no template source " + source->GetFromName());
      Forget(source);
      continue;
    }
    source->InitFromTemplate(static_cast<Source*>(from));
  }
}

// The source must be in both lists. Erasing its owner destroys it, so callers may not use the
// pointer afterwards.
void CourseLifeManager::Forget(Source* source) {
  mSources.erase(std::find(mSources.begin(), mSources.end(), source));
  mSections.erase(std::find_if(mSections.begin(), mSections.end(),
                               [source](const auto& section) { return section.get() == source; }));
}

bool CourseLifeManager::LinkTemplate(ActorTemplate& actorTemplate) {
  // The section of that name and type; null (a problem noted) when there is none.
  auto named = [&](const std::string& wanted, CourseLifeIniSectionE type, const char* what) {
    CourseLifeIniFileSection* section = FindSection(wanted);
    if (section != nullptr && section->GetSectionType() == type) return section;
    Problem(actorTemplate.GetName().GetString(), std::string("no ") + what + " " + wanted);
    return static_cast<CourseLifeIniFileSection*>(nullptr);
  };
  CourseLifeIniFileSection* geometry = named(actorTemplate.GetGeometryName(), CLSECTION_GEOMETRY, "geometry");
  CourseLifeIniFileSection* texture = nullptr;
  CourseLifeIniFileSection* sound = nullptr;
  // Geometry is required, while an empty texture or sound name leaves that pointer null. The
  // setters run once the lookups have succeeded.
  if (geometry == nullptr) return false;
  if (!actorTemplate.GetTextureName().empty() &&
      (texture = named(actorTemplate.GetTextureName(), CLSECTION_TEXTURE, "texture")) == nullptr)
    return false;
  if (!actorTemplate.GetSoundName().empty() &&
      (sound = named(actorTemplate.GetSoundName(), CLSECTION_SOUND, "sound")) == nullptr)
    return false;
  actorTemplate.SetGeometry(static_cast<ActorGeometry*>(geometry));
  actorTemplate.SetTexture(static_cast<ActorTexture*>(texture));
  actorTemplate.SetSound(static_cast<ActorSound*>(sound));
  return true;
}

// Names and weights are parallel lists, so there must be a weight for each name. One missing
// template rejects the whole source, and the caller then discards it along with the links already
// added.
bool CourseLifeManager::LinkSource(Source& source) {
  const std::vector<std::string>& names = source.GetTemplateNames();
  const std::vector<float>& weights = source.GetTemplateWeights();
  for (std::size_t i = 0; i < names.size(); ++i) {
    CourseLifeIniFileSection* section = FindSection(names[i]);
    if (section == nullptr || section->GetSectionType() != CLSECTION_TEMPLATE) {
      Problem(source.GetName().GetString(), "no template " + names[i]);
      return false;
    }
    source.AddTemplate(static_cast<ActorTemplate*>(section), weights[i]);
  }
  return true;
}

void CourseLifeManager::InitCourseLife(CHole* hole) {
  CleanUpCourseLife();
  for (Source* source : mSources) {
    // A template source is a pattern, not a place.
    if (source->GetSectionType() != CLSECTION_TEMPLATE_SOURCE && source->FindIfSourceExists(hole))
      PlaceActors(*source, hole);
  }
  UpdateVisibleActors();
}

void CourseLifeManager::PlaceActors(Source& source, CHole* hole) {
  source.Seed(SeedOf(source.GetID(), hole));
  const int wanted = source.GetMaxAllowableActors(1.0f);
  DWORD groupLeft = 0;
  // The wanted number counts tries, not actors: refused tries use it up too. The cap on mActors is
  // shared by the sources, so those earlier in mSources fill it first.
  for (int i = 0; i < wanted && mActors.GetSize() < kMaxCourseLifeActors; ++i) {
    // A new group starts when the last is used up: with groups of 3 and 7 tries, they begin at
    // tries 0, 3 and 6.
    if (groupLeft == 0) {
      source.StartGroup();
      groupLeft = source.DrawGroupSize();
    }
    --groupLeft;
    // Every draw is taken whatever comes of it, so one refusal does not move the others.
    ActorTemplate* actorTemplate = source.GetActorTemplate(false, source.Draw());
    CVector3 position = source.GetStartingPosition(true, actorTemplate);
    const bool kept = source.Draw() < source.GetProbability();
    const float angle = source.Draw() * kTurn;
    if (actorTemplate == nullptr || !kept || !actorTemplate->CanCreateNewActor()) continue;
    if (mCourse != nullptr && mCourse->HasTerrain()) position.y = mCourse->GetTerrainHeight(position.x, position.z);
    if (position.y < actorTemplate->GetMinElevation() || position.y > actorTemplate->GetMaxElevation()) continue;
    if (hole != nullptr && actorTemplate->GetMinPinProximitySq() > 0.0f) {
      const APosition pin = hole->PinPlacement();
      const float dx = position.x - pin.x;
      const float dz = position.z - pin.z;
      // Squared distance on the ground plane, height ignored: with a squared minimum of 100, an
      // offset of 6 and 7 gives 85 and is refused.
      if (dx * dx + dz * dz < actorTemplate->GetMinPinProximitySq()) continue;
    }
    auto* actor = new Actor(actorTemplate);
    actor->SetPosition(position.x, position.y, position.z);
    APosition at(position.x, position.y, position.z);
    CVector3 up(0.0f, 1.0f, 0.0f);
    CalculateWorldMatrixForNormal(actor->GetWorldMatrix(), at, up, actorTemplate->GetOrient(),
                                  actorTemplate->GetOrient() == ACTOR_ORIENT_RANDOM ? angle : source.GetAngle());
    const CVector3& scale = actorTemplate->GetScaler();
    CMatrix4 scaled;
    D3DXMatrixScaling(&scaled, scale.x, scale.y, scale.z);
    // Scaled first, then turned and moved.
    scaled.MultiplyLeft(actor->GetWorldMatrix());
    actor->GetWorldMatrix() = scaled;
    mActors.Add(actor);
    // Paired with the decrement in CleanUpCourseLife, so the template's count follows its live
    // actors.
    actorTemplate->IncrementInstanceCount();
  }
}

// Turns about the vertical axis, then moves. The normal is not used and no scale is applied here;
// PlaceActors multiplies the scale in itself. A fixed orientation keeps the identity turn.
void CourseLifeManager::CalculateWorldMatrixForNormal(CMatrix4& world, APosition& position, CVector3& /*normal*/,
                                                      ActorOrientE orient, float angle) {
  CMatrix4 turn(1);
  if (orient != ACTOR_ORIENT_FIXED) D3DXMatrixRotationY(&turn, angle);
  CMatrix4 move;
  D3DXMatrixTranslation(&move, position.x, position.y, position.z);
  world = turn;
  world.MultiplyLeft(move);
}

void CourseLifeManager::CleanUpCourseLife() {
  for (int i = 0; i < mActors.GetSize(); ++i) {
    // Reads the template through the actor, so the sections must still be alive; CleanUp therefore
    // calls this before clearing them. The visible list borrows the same pointers and is emptied
    // too.
    if (ActorTemplate* actorTemplate = mActors[i]->GetTemplate()) actorTemplate->DecrementInstanceCount();
    delete mActors[i];
  }
  mActors.RemoveAll();
  mVisible.RemoveAll();
}

void CourseLifeManager::CleanUp() {
  CleanUpCourseLife();
  mSources.clear();
  mSections.clear();
}

void CourseLifeManager::SetViewPoint(const CVector3& eye) {
  mViewPoint = eye;
  UpdateVisibleActors();
}

void CourseLifeManager::UpdateVisibleActors() {
  mVisible.RemoveAll();
  std::vector<Actor*> inView;
  for (int i = 0; i < mActors.GetSize(); ++i) {
    Actor* actor = mActors[i];
    const CVector3 offset = actor->GetPosition() - mViewPoint;
    actor->SetDistSqr(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    const float fade = actor->GetTemplate() != nullptr ? actor->GetTemplate()->GetFadeDist() : 0.0f;
    // Compares squares to spare a root: a fade distance of 50 allows 2500, so an actor offset by
    // 30, 0 and 40 is just shown.
    actor->SetVisible(fade <= 0.0f || actor->GetDistSqr() <= fade * fade);
    if (actor->IsVisible()) inView.push_back(actor);
  }
  // The stable sort keeps actors at equal distance in placement order, so ties at the cut-off fall
  // the same way on each frame.
  std::stable_sort(inView.begin(), inView.end(),
                   [](const Actor* a, const Actor* b) { return a->GetDistSqr() < b->GetDistSqr(); });
  for (std::size_t i = 0; i < inView.size(); ++i) {
    if (i < static_cast<std::size_t>(kMaxVisibleActors)) {
      mVisible.Add(inView[i]);
    } else {
      // Clears the flag as well, so IsVisible agrees with membership of mVisible.
      inView[i]->SetVisible(false);
    }
  }
}

bool CourseLifeManager::NextFrame(float /*t*/) {
  UpdateVisibleActors();
  return mVisible.GetSize() > 0;
}
