// Makes a golfer figure or its motions from a readable description, as the build does for the
// figures the game draws:
//
//   golfermaker <X.model.txt> <X.gmd>       a skeleton and its mesh
//   golfermaker <X.motions.txt> <X.gmo>     the motions of a skeleton
//
// Lines; '#' starts a comment. Lengths in inches, angles in degrees, times in milliseconds.
// A figure stands at the origin, y up, facing +z.
//
// Model:
//   figure male|female
//   bone NAME PARENT|- X Y Z              the joint, from the parent's joint (a parent comes first)
//   box BONE PART X0 Y0 Z0 X1 Y1 Z1       a box about the bone's joint, moving with the bone;
//                                         PART: skin hair shirt trousers shoes cap club
// Motions:
//   skeleton FILE.model.txt                the skeleton the motions turn (beside this file)
//   pose NAME                              a named pose: the turn lines that follow
//   motion NAME [loop]                     a motion: the key lines that follow
//   impact MS                              when the club meets the ball
//   key MS [POSE]                          a key, starting from the pose (else the key before)
//   root X Y Z                             the root's move in this key
//   turn BONE PITCH YAW ROLL               a bone's turn from rest (about x, y, then z)
//
// Exit code 0 on success, 1 for a bad description or a failed write, 2 for a wrong command line.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "D3D/D3DX.h"
#include "Engine/GolferModel.h"
#include "Utils/HostFiles.h"

namespace {

using Engine::GolferModel;
using Engine::GolferMotion;
using Engine::GolferMotionSet;

struct Line {
  int number;
  std::vector<std::string> words;
};

std::vector<Line> ReadLines(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (const std::size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    Line line{number, {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()}};
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

bool Number(const std::string& word, float& value) {
  try {
    std::size_t used = 0;
    value = std::stof(word, &used);
    return used == word.size();
  } catch (...) {
    return false;
  }
}

bool Numbers(const Line& line, std::size_t from, float* values, std::size_t count) {
  if (line.words.size() != from + count) return false;
  for (std::size_t i = 0; i < count; ++i)
    if (!Number(line.words[from + i], values[i])) return false;
  return true;
}

int PartOf(const std::string& word) {
  static const char* kParts[] = {"skin", "hair", "shirt", "trousers", "shoes", "cap", "club"};
  for (int i = 0; i < Engine::kPartCount; ++i)
    if (word == kParts[i]) return i;
  return -1;
}

// Six faces of four corners each, so every face keeps its own flat normal.
void AddBox(GolferModel& model, std::uint8_t bone, std::uint8_t part, const CVector3& low, const CVector3& high,
            const CVector3& joint) {
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  static const float kNormals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (int face = 0; face < 6; ++face) {
    const auto first = static_cast<std::uint16_t>(model.vertices.size());
    for (int corner : kFaces[face]) {
      Engine::GolferVertex vertex;
      vertex.position =
          joint + CVector3((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
      vertex.normal = CVector3(kNormals[face]);
      vertex.bone = bone;
      vertex.part = part;
      model.vertices.push_back(vertex);
    }
    for (int i : {0, 1, 2, 0, 2, 3}) model.indices.push_back(static_cast<std::uint16_t>(first + i));
  }
}

bool Complain(const char* file, const Line& line, const char* why) {
  std::fprintf(stderr, "golfermaker: %s:%d: %s\n", file, line.number, why);
  return false;
}

bool MakeModel(const char* file, GolferModel& model) {
  bool ok = false;
  const std::vector<Line> lines = ReadLines(file, ok);
  if (!ok) {
    std::fprintf(stderr, "golfermaker: cannot read %s\n", file);
    return false;
  }
  for (const Line& line : lines) {
    const std::string& word = line.words[0];
    float v[6];
    if (word == "figure" && line.words.size() == 2 && (line.words[1] == "male" || line.words[1] == "female")) {
      model.male = line.words[1] == "male";
    } else if (word == "bone" && line.words.size() == 6 && Numbers(line, 3, v, 3)) {
      if (model.FindBone(line.words[1].c_str()) >= 0) return Complain(file, line, "a bone of that name exists");
      Engine::GolferBone bone;
      bone.name = line.words[1];
      bone.parent = static_cast<std::int16_t>(line.words[2] == "-" ? -1 : model.FindBone(line.words[2].c_str()));
      if (bone.parent < 0 && (line.words[2] != "-" || !model.bones.empty()))
        return Complain(file, line, "the parent is not a bone before it, or a second root");
      bone.offset = CVector3(v[0], v[1], v[2]);
      model.bones.push_back(bone);
    } else if (word == "box" && line.words.size() == 9 && Numbers(line, 3, v, 6)) {
      const int bone = model.FindBone(line.words[1].c_str());
      const int part = PartOf(line.words[2]);
      if (bone < 0 || part < 0) return Complain(file, line, "no such bone or part");
      AddBox(model, static_cast<std::uint8_t>(bone), static_cast<std::uint8_t>(part), CVector3(v[0], v[1], v[2]),
             CVector3(v[3], v[4], v[5]), model.RestJoints()[static_cast<std::size_t>(bone)]);
    } else {
      return Complain(file, line, "not a line of a model");
    }
  }
  return true;
}

CQuaternion Turn(const float (&degrees)[3]) {
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  CQuaternion rotation;
  D3DXQuaternionRotationYawPitchRoll(&rotation, degrees[1] * kRadians, degrees[0] * kRadians, degrees[2] * kRadians);
  return rotation;
}

bool MakeMotions(const char* file, GolferMotionSet& set) {
  bool ok = false;
  const std::vector<Line> lines = ReadLines(file, ok);
  if (!ok) {
    std::fprintf(stderr, "golfermaker: cannot read %s\n", file);
    return false;
  }
  GolferModel skeleton;
  std::map<std::string, Engine::GolferKey> poses;
  Engine::GolferKey* target = nullptr;  // the pose or key the turn and root lines change
  const CQuaternion rest(0, 0, 0, 1);
  for (const Line& line : lines) {
    const std::string& word = line.words[0];
    float v[3];
    if (word == "skeleton" && line.words.size() == 2) {
      const std::string folder = std::string(file).substr(0, std::string(file).find_last_of('/') + 1);
      if (!MakeModel((folder + line.words[1]).c_str(), skeleton)) return Complain(file, line, "the skeleton is bad");
      set.boneCount = static_cast<std::uint16_t>(skeleton.bones.size());
    } else if (set.boneCount == 0) {
      return Complain(file, line, "the skeleton comes first");
    } else if (word == "pose" && line.words.size() == 2) {
      target = &poses[line.words[1]];
      target->rotations.assign(set.boneCount, rest);
      target->root = CVector3(0, 0, 0);
    } else if (word == "motion" && (line.words.size() == 2 || (line.words.size() == 3 && line.words[2] == "loop"))) {
      GolferMotion motion;
      motion.name = line.words[1];
      motion.loops = line.words.size() == 3;
      set.motions.push_back(motion);
      target = nullptr;
    } else if (word == "impact" && line.words.size() == 2 && !set.motions.empty() && Number(line.words[1], v[0])) {
      set.motions.back().impactMs = static_cast<std::uint32_t>(v[0]);
    } else if (word == "key" && (line.words.size() == 2 || line.words.size() == 3) && !set.motions.empty() &&
               Number(line.words[1], v[0])) {
      std::vector<Engine::GolferKey>& keys = set.motions.back().keys;
      Engine::GolferKey key;
      key.rotations.assign(set.boneCount, rest);
      key.root = CVector3(0, 0, 0);
      if (!keys.empty()) key = keys.back();
      if (line.words.size() == 3) {
        const auto pose = poses.find(line.words[2]);
        if (pose == poses.end()) return Complain(file, line, "no such pose");
        key = pose->second;
      }
      key.timeMs = static_cast<std::uint32_t>(v[0]);
      keys.push_back(key);
      target = &keys.back();
    } else if (word == "root" && target && Numbers(line, 1, v, 3)) {
      target->root = CVector3(v[0], v[1], v[2]);
    } else if (word == "turn" && target && line.words.size() == 5 && Numbers(line, 2, v, 3)) {
      const int bone = skeleton.FindBone(line.words[1].c_str());
      if (bone < 0) return Complain(file, line, "no such bone");
      target->rotations[static_cast<std::size_t>(bone)] = Turn(v);
    } else {
      return Complain(file, line, "not a line of a motion set");
    }
  }
  return true;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: golfermaker <X.model.txt | X.motions.txt> <file>\n");
    return 2;
  }
  std::string image;
  std::string problem;
  if (EndsWith(argv[1], ".model.txt")) {
    GolferModel model;
    if (!MakeModel(argv[1], model)) return 1;
    image = Engine::WriteGolferModel(model);
    GolferModel check;
    if (!Engine::ReadGolferModel(image, check, problem)) {
      std::fprintf(stderr, "golfermaker: %s: %s\n", argv[1], problem.c_str());
      return 1;
    }
  } else if (EndsWith(argv[1], ".motions.txt")) {
    GolferMotionSet set;
    if (!MakeMotions(argv[1], set)) return 1;
    image = Engine::WriteGolferMotions(set);
    GolferMotionSet check;
    if (!Engine::ReadGolferMotions(image, check, problem)) {
      std::fprintf(stderr, "golfermaker: %s: %s\n", argv[1], problem.c_str());
      return 1;
    }
  } else {
    std::fprintf(stderr, "golfermaker: %s is neither a model nor a motion description\n", argv[1]);
    return 2;
  }
  if (Utils::WriteWholeFileAtomically(argv[2], image) != 0) {
    std::fprintf(stderr, "golfermaker: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
