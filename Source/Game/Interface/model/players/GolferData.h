#pragma once
// The kernel's golfer model registry: the golfer models registered by name and body, and the
// motions registered by name (with their number and flag), plus the creator's archive.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GolferModel.h"
#include "Win32/WinTypes.h"
#include "model/device/DeviceResource.h"
#include "model/figures/tagGolferBody.h"
#include "model/files/BigFile.h"

class CachableTextureC;
class Golfer;

// The developer console's golfer of the creator (its appearance commands act on it); null for
// none.
void SetConsoleCrapPlayer(Golfer* body);
Golfer* GetConsoleCrapPlayer();

// A registered golfer model: its model name and the body it was registered with, under an id.
struct CGolferModel {
  int id = 0;
  std::string name;
  tagGolferBody body;
  bool preloaded = false;
  bool committed = false;
  // The figure drawn for it: its own model file when it has a sound one, else the default
  // figure of its body's sex; null when neither can be read.
  std::shared_ptr<const Engine::GolferModel> figure;
};

// A registered motion: its number, its name and the flag it was registered under.
struct CMotionContainer {
  int number = 0;
  std::string name;
  int flag = 0;
};

// Figures are read from "Golfers\<name>.gmd" of the user data folder, then of the install
// folder; the motions from "Golfers\Golfer.gmo" the same way. A file that is refused is named
// in GetProblems and the golfer falls back to the default figure of its sex.
// The golfers' shadow map: its size in texels while it is drawn; turned off, it keeps its size
// to take up again when turned on.
struct GolferShadowMap {
  static constexpr int kDefaultSize = 512;
  int activeSize = kDefaultSize;
  int savedSize = 0;
  void Show(bool on);
};

// The models' creator data is the appearance catalogue, read by the kernel on first use:
// PreloadCAPData only marks the model.
class CGolferData : public CDeviceResource {
 public:
  CGolferData() = default;
  // The registry's entries are its own: a copy gets copies of them.
  CGolferData(const CGolferData& other);
  CGolferData& operator=(const CGolferData& other);
  ~CGolferData() override = default;

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override { return 0; }
  long InitDeviceObjects(Render3D*) override { return 0; }
  long DeleteDeviceObjects() override { return 0; }
  long DestroyDeviceObjects() override { return 0; }

  // The id of the model of that name and body, registered now when it was not.
  int RegisterGolfer(const char* name, const tagGolferBody& body);
  const CGolferModel* FindGolfer(int id) const;
  int GetGolferCount() const { return static_cast<int>(mGolfers.size()); }
  // Registers the motion's number under its name and flag; a motion registered again takes the
  // new number. Names compare without regard to case.
  void RegisterMotion(int number, const char* name, int flag);
  // The number of the motion of that name and flag; -1 for none.
  int FindMotionNumber(const char* name, int flag) const;
  // The name of the motion registered under that number (the golfer motions read first); null
  // for none.
  const char* MotionName(int number);
  // Whether a motion of that name is registered under any flag.
  bool DoesMotionExist(const char* name) const;
  // Marks a registered model's creator data as loaded, and its creator setting as committed: the
  // look of the universal golfer's body, when it is drawn with that model, becomes the golfer's
  // (CPlayer::GetLook). False for an id that is not registered.
  bool PreloadCAPData(int id);
  bool CommitCrAPSetting(int id);
  GolferShadowMap* GetGolferShadowMap() { return &mShadowMap; }

  // The figure of a registered model; null for an id not registered or one without a figure.
  const Engine::GolferModel* GetFigure(int id) const;
  // The golfer motions, read (and each registered under its name with flag 0) on first use.
  const Engine::GolferMotionSet& GetMotionSet();
  // A motion of the set by name that fits the figure's skeleton; null for none.
  const Engine::GolferMotion* FindMotionFor(const char* name, const Engine::GolferModel& figure);
  // The files refused so far, each "file: why".
  const std::vector<std::string>& GetProblems() const { return mProblems; }
  static constexpr const char* kMotionFile = "Golfer.gmo";

  int IsUsingShader() const { return mShaderVersion > 0 ? 1 : 0; }
  void SetShaderVersion(int version) { mShaderVersion = version; }
  BigFile& GetArchive() { return mArchive; }

 protected:
  // Takes the container over.
  void AddMotion(CMotionContainer* motion) { mMotions.emplace_back(motion); }

 private:
  CMotionContainer* FindMotion(const char* name, int flag) const;
  std::shared_ptr<const Engine::GolferModel> LoadFigure(const std::string& name);
  std::shared_ptr<const Engine::GolferModel> FigureFor(const char* name, const tagGolferBody& body);

  DWORD mReserved0 = 0;
  DWORD mReserved1 = 0;
  std::vector<std::unique_ptr<CGolferModel>> mGolfers;
  std::vector<std::unique_ptr<CMotionContainer>> mMotions;
  int mNextGolferId = 1;
  BigFile mArchive;
  int mShaderVersion = 0;
  // Figures read, by model name (null: refused or missing), shared by the golfers that use them.
  std::map<std::string, std::shared_ptr<const Engine::GolferModel>> mFigures;
  std::unique_ptr<Engine::GolferMotionSet> mMotionSet;
  std::vector<std::string> mProblems;
  GolferShadowMap mShadowMap;
};
