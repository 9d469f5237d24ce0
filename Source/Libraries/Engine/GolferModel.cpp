/*
 * Turns golfer figures and motion sets into little-endian byte strings and reads them back, from
 * memory or from a file path. The writers append a magic, a version, counts and then the records,
 * and the readers take the same fields in the same order, so each pair has to change together.
 * Counts are checked before memory is sized from them, and a result is built in a local and moved
 * to the caller once the whole input is accepted. A refusal passes through Fail, and outer callers
 * prefix the message with the motion's name or the path.
 */
#include "Engine/GolferModel.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "D3D/D3DX.h"
#include "Host/ByteOrder.h"
#include "Utils/HostFiles.h"

namespace Engine {
namespace {

constexpr char kModelMagic[4] = {'Q', 'G', 'M', 'D'};
constexpr char kMotionMagic[4] = {'Q', 'G', 'M', 'O'};
constexpr std::uint16_t kVersion = 1;
constexpr std::size_t kNameBytes = 24;
constexpr std::uint16_t kFlagMale = 1;
// A bone takes 24 + 2 + 12 = 38 bytes, a vertex 26 and a motion's head 35. The readers' size
// checks rest on these sums, so a field added to a record must be added here as well.
constexpr std::size_t kBoneBytes = kNameBytes + 2 + 12;
constexpr std::size_t kVertexBytes = 12 + 12 + 1 + 1;
constexpr std::size_t kMotionBytes = kNameBytes + 4 + 1 + 4 + 2;
// The longest a motion may run: a minute.
constexpr std::uint32_t kMaxMotionMs = 60000;
// A figure's parts stay within a few yards of its feet.
constexpr float kMaxReach = 1000.0f;

// Appends little-endian fields.
class Writer {
 public:
  // The width written is that of the argument's type, so changing the type of a stored field
  // changes the file format.
  template <typename T>
  void Put(T value) {
    unsigned char bytes[sizeof(T)];
    Platform::StoreLE<T>(bytes, value);
    mBytes.append(reinterpret_cast<const char*>(bytes), sizeof(T));
  }
  void Put(const CVector3& v) {
    Put(v.x);
    Put(v.y);
    Put(v.z);
  }
  // Cuts the name to 23 bytes so that at least one NUL stays in the field, which GetName insists
  // on. Two names that differ only after their 23rd byte come back equal.
  void PutName(const std::string& name) {
    std::string field = name.substr(0, kNameBytes - 1);
    field.resize(kNameBytes, '\0');
    mBytes += field;
  }
  void PutRaw(const char* bytes, std::size_t size) { mBytes.append(bytes, size); }
  // Moves the buffer out, so call it once, after the last Put.
  std::string Take() { return std::move(mBytes); }

 private:
  std::string mBytes;
};

// Reads little-endian fields; every read is checked against what is left.
class Reader {
 public:
  explicit Reader(const std::string& bytes)
      : mAt(reinterpret_cast<const unsigned char*>(bytes.data())), mLeft(bytes.size()) {}
  std::size_t Left() const { return mLeft; }
  // Divides instead of multiplying, so a huge count cannot overflow the test. With 100 bytes left
  // and items of 48, 100 / 48 is 2 and a count of 3 is refused.
  bool Has(std::size_t count, std::size_t size) const { return size == 0 || count <= mLeft / size; }

  template <typename T>
  bool Get(T& value) {
    if (mLeft < sizeof(T)) return false;
    value = Platform::LoadLE<T>(mAt);
    Skip(sizeof(T));
    return true;
  }
  bool Get(CVector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
  // A NUL-terminated name in its fixed field.
  bool GetName(std::string& name) {
    if (mLeft < kNameBytes) return false;
    const char* text = reinterpret_cast<const char*>(mAt);
    const std::size_t length = strnlen(text, kNameBytes);
    // No NUL within the 24 bytes means the field is not a terminated name. Bytes after the first
    // NUL are skipped unread.
    if (length == kNameBytes) return false;
    name.assign(text, length);
    Skip(kNameBytes);
    return true;
  }
  bool Magic(const char (&magic)[4]) {
    if (mLeft < 4 || std::memcmp(mAt, magic, 4) != 0) return false;
    Skip(4);
    return true;
  }

 private:
  void Skip(std::size_t size) {
    mAt += size;
    mLeft -= size;
  }
  const unsigned char* mAt;
  std::size_t mLeft;
};

bool Finite(const CVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Within(const CVector3& v) {
  return Finite(v) && std::fabs(v.x) <= kMaxReach && std::fabs(v.y) <= kMaxReach && std::fabs(v.z) <= kMaxReach;
}

// Returns false so that a caller can report and leave in one statement. The reason may be built
// from problem itself, since the joined string exists before the assignment.
bool Fail(std::string& problem, const std::string& why) {
  problem = why;
  return false;
}

bool ReadBones(Reader& in, std::uint16_t count, std::vector<GolferBone>& bones, std::string& problem) {
  bones.resize(count);
  for (std::uint16_t i = 0; i < count; ++i) {
    GolferBone& bone = bones[i];
    if (!in.GetName(bone.name) || !in.Get(bone.parent) || !in.Get(bone.offset))
      return Fail(problem, "the file ends inside bone " + std::to_string(i));
    if (bone.name.empty()) return Fail(problem, "bone " + std::to_string(i) + " has no name");
    // Bone 0 is the one root, with parent -1, and each later bone names a lower index: bone 3 may
    // hang from 0, 1 or 2. This rules out cycles and lets RestJoints work in a single pass.
    if (i == 0 ? bone.parent != -1 : (bone.parent < 0 || bone.parent >= i))
      return Fail(problem, "bone " + bone.name + " hangs from a bone that is not before it");
    if (!Within(bone.offset)) return Fail(problem, "bone " + bone.name + " lies out of reach");
  }
  return true;
}

bool ReadVertices(Reader& in, std::uint32_t count, std::size_t bones, std::vector<GolferVertex>& vertices,
                  std::string& problem) {
  vertices.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    GolferVertex& vertex = vertices[i];
    if (!in.Get(vertex.position) || !in.Get(vertex.normal) || !in.Get(vertex.bone) || !in.Get(vertex.part))
      return Fail(problem, "the file ends inside vertex " + std::to_string(i));
    // Checked here so that a vertex's bone can index the skeleton directly.
    if (vertex.bone >= bones) return Fail(problem, "vertex " + std::to_string(i) + " names a bone past the skeleton");
    if (vertex.part >= kPartCount) return Fail(problem, "vertex " + std::to_string(i) + " names no part");
    if (!Within(vertex.position) || !Finite(vertex.normal))
      return Fail(problem, "vertex " + std::to_string(i) + " lies out of reach");
  }
  return true;
}

bool ReadKey(Reader& in, std::uint16_t bones, GolferKey& key, std::string& problem) {
  if (!in.Get(key.timeMs) || !in.Get(key.root)) return Fail(problem, "the file ends inside a key");
  if (!Within(key.root)) return Fail(problem, "a key moves the root out of reach");
  key.rotations.resize(bones);
  for (CQuaternion& rotation : key.rotations) {
    if (!in.Get(rotation.x) || !in.Get(rotation.y) || !in.Get(rotation.z) || !in.Get(rotation.w))
      return Fail(problem, "the file ends inside a key");
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                                   rotation.w * rotation.w);
    // A length near 1 is accepted and then normalized, so (0, 0, 0, 0.9) becomes (0, 0, 0, 1). A
    // zero quaternion has no direction to normalize, and components so large that their squares
    // overflow give an infinite length; both are refused.
    if (!std::isfinite(length) || length < 0.5f || length > 2.0f) return Fail(problem, "a key holds no rotation");
    D3DXQuaternionNormalize(&rotation, &rotation);
  }
  return true;
}

bool ReadMotion(Reader& in, std::uint16_t bones, GolferMotion& motion, std::string& problem) {
  std::uint8_t loops = 0;
  std::uint16_t keyCount = 0;
  if (!in.GetName(motion.name) || !in.Get(motion.flag) || !in.Get(loops) || !in.Get(motion.impactMs) ||
      !in.Get(keyCount))
    return Fail(problem, "the file ends inside a motion's head");
  motion.loops = loops != 0;
  const std::string which = "motion " + motion.name;
  if (motion.name.empty()) return Fail(problem, "a motion has no name");
  if (keyCount == 0 || keyCount > GolferMotionSet::kMaxKeys) return Fail(problem, which + " has no keys or too many");
  // A key is 4 bytes of time, 12 of root and 16 per bone, so 336 bytes for 20 bones. Testing this
  // before the resize keeps a false count from allocating keys the file does not hold.
  if (!in.Has(keyCount, 16 + std::size_t{bones} * 16)) return Fail(problem, which + " has more keys than the file");
  motion.keys.resize(keyCount);
  for (std::uint16_t k = 0; k < keyCount; ++k) {
    // ReadKey leaves its reason in problem, and the motion's name is put in front of it.
    if (!ReadKey(in, bones, motion.keys[k], problem)) return Fail(problem, which + ": " + problem);
    const std::uint32_t time = motion.keys[k].timeMs;
    // The first key sits at 0 and times strictly rise, so 0, 40, 40 is refused. Neighbouring keys
    // therefore have a time gap above zero between them.
    if (k == 0 ? time != 0 : time <= motion.keys[k - 1].timeMs) return Fail(problem, which + " has keys out of order");
    if (time > kMaxMotionMs) return Fail(problem, which + " runs too long");
  }
  // kNoImpact is exempt because it marks a motion without an impact; other values may equal the
  // duration but not pass it.
  if (motion.impactMs != GolferMotion::kNoImpact && motion.impactMs > motion.DurationMs())
    return Fail(problem, which + " meets the ball after it ends");
  return true;
}

bool LoadFile(const char* path, std::string& bytes, std::string& problem) {
  // Far beyond the largest figure or motion set we make.
  constexpr std::size_t kLimit = 16u << 20;
  const DWORD error = Utils::ReadWholeFile(path, bytes, kLimit);
  if (error != 0) return Fail(problem, std::string(path) + ": cannot be read");
  // The size is tested here too, so the limit does not depend on how ReadWholeFile treats its
  // argument. A file of exactly 16 MiB passes.
  if (bytes.size() > kLimit) return Fail(problem, std::string(path) + ": too large");
  return true;
}

}  // namespace

// Matches case exactly, unlike GolferMotionSet::Find, and gives the first match or -1. The name
// must not be null.
int GolferModel::FindBone(const char* name) const {
  for (std::size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

// Adds each bone's offset to its parent's finished joint, without any rotation: a root at (0, 3,
// 0) and a child offset of (0, 1, 0) put the child at (0, 4, 0). Parents must come before their
// children, as ReadBones ensures; otherwise a joint would be added to before it is computed.
std::vector<CVector3> GolferModel::RestJoints() const {
  std::vector<CVector3> joints(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i)
    joints[i] =
        bones[i].parent < 0 ? bones[i].offset : joints[static_cast<std::size_t>(bones[i].parent)] + bones[i].offset;
  return joints;
}

// Ignores case and returns the first match, or null. The pointer refers into motions, so it goes
// stale when that vector is resized or replaced.
const GolferMotion* GolferMotionSet::Find(const char* name) const {
  for (const GolferMotion& motion : motions)
    if (strcasecmp(motion.name.c_str(), name) == 0) return &motion;
  return nullptr;
}

std::string WriteGolferModel(const GolferModel& model) {
  Writer out;
  out.PutRaw(kModelMagic, 4);
  out.Put(kVersion);
  // The conditional has type int, so the width is spelled out; a deduced Put would write four
  // bytes and shift all that follows.
  out.Put<std::uint16_t>(model.male ? kFlagMale : 0);
  out.Put(static_cast<std::uint16_t>(model.bones.size()));
  out.Put(static_cast<std::uint32_t>(model.vertices.size()));
  out.Put(static_cast<std::uint32_t>(model.indices.size()));
  for (const GolferBone& bone : model.bones) {
    out.PutName(bone.name);
    out.Put(bone.parent);
    out.Put(bone.offset);
  }
  for (const GolferVertex& vertex : model.vertices) {
    out.Put(vertex.position);
    out.Put(vertex.normal);
    out.Put(vertex.bone);
    out.Put(vertex.part);
  }
  for (std::uint16_t index : model.indices) out.Put(index);
  return out.Take();
}

bool ReadGolferModel(const std::string& bytes, GolferModel& model, std::string& problem) {
  Reader in(bytes);
  std::uint16_t version = 0, flags = 0, boneCount = 0;
  std::uint32_t vertexCount = 0, indexCount = 0;
  if (!in.Magic(kModelMagic)) return Fail(problem, "not a golfer model");
  if (!in.Get(version) || !in.Get(flags) || !in.Get(boneCount) || !in.Get(vertexCount) || !in.Get(indexCount))
    return Fail(problem, "the file ends inside its head");
  if (version != kVersion) return Fail(problem, "version " + std::to_string(version) + " is not ours");
  if (boneCount == 0 || boneCount > GolferModel::kMaxBones)
    return Fail(problem, "the skeleton has no bones or too many");
  if (vertexCount > GolferModel::kMaxVertices || indexCount > GolferModel::kMaxIndices || indexCount % 3 != 0)
    return Fail(problem, "the mesh's counts are out of range");
  // The records have fixed sizes, so the rest of the file is known exactly: 1 bone, 3 vertices and
  // 3 indices make 38 + 78 + 6 = 122 bytes. Both a cut file and trailing bytes are refused here,
  // before any vector is sized.
  const std::size_t expected =
      std::size_t{boneCount} * kBoneBytes + std::size_t{vertexCount} * kVertexBytes + std::size_t{indexCount} * 2;
  if (in.Left() != expected) return Fail(problem, "the file's size does not match its counts");
  GolferModel read;
  read.male = (flags & kFlagMale) != 0;
  if (!ReadBones(in, boneCount, read.bones, problem) ||
      !ReadVertices(in, vertexCount, boneCount, read.vertices, problem))
    return false;
  read.indices.resize(indexCount);
  for (std::uint16_t& index : read.indices) {
    // The result needs no test, because the size check has left two bytes for each index.
    in.Get(index);
    if (index >= vertexCount) return Fail(problem, "a triangle names a vertex past the mesh");
  }
  model = std::move(read);
  return true;
}

std::string WriteGolferMotions(const GolferMotionSet& set) {
  Writer out;
  out.PutRaw(kMotionMagic, 4);
  out.Put(kVersion);
  out.Put(set.boneCount);
  out.Put(static_cast<std::uint16_t>(set.motions.size()));
  for (const GolferMotion& motion : set.motions) {
    out.PutName(motion.name);
    out.Put(motion.flag);
    out.Put<std::uint8_t>(motion.loops ? 1 : 0);
    out.Put(motion.impactMs);
    out.Put(static_cast<std::uint16_t>(motion.keys.size()));
    for (const GolferKey& key : motion.keys) {
      out.Put(key.timeMs);
      out.Put(key.root);
      // Writes exactly boneCount rotations per key, filling missing ones with the identity and
      // dropping extras. ReadMotion relies on this fixed key size, as no rotation count is stored.
      for (std::size_t bone = 0; bone < set.boneCount; ++bone) {
        const CQuaternion rotation = bone < key.rotations.size() ? key.rotations[bone] : CQuaternion(0, 0, 0, 1);
        out.Put(rotation.x);
        out.Put(rotation.y);
        out.Put(rotation.z);
        out.Put(rotation.w);
      }
    }
  }
  return out.Take();
}

bool ReadGolferMotions(const std::string& bytes, GolferMotionSet& set, std::string& problem) {
  Reader in(bytes);
  std::uint16_t version = 0, boneCount = 0, motionCount = 0;
  if (!in.Magic(kMotionMagic)) return Fail(problem, "not a golfer motion file");
  if (!in.Get(version) || !in.Get(boneCount) || !in.Get(motionCount))
    return Fail(problem, "the file ends inside its head");
  if (version != kVersion) return Fail(problem, "version " + std::to_string(version) + " is not ours");
  if (boneCount == 0 || boneCount > GolferModel::kMaxBones)
    return Fail(problem, "the skeleton has no bones or too many");
  // Motions vary in length, so the total cannot be checked up front as for a model. The 35-byte
  // head gives a lower bound instead: 70 bytes left allow at most 2 motions.
  if (motionCount > GolferMotionSet::kMaxMotions || !in.Has(motionCount, kMotionBytes))
    return Fail(problem, "more motions than the file holds");
  GolferMotionSet read;
  read.boneCount = boneCount;
  read.motions.resize(motionCount);
  for (GolferMotion& motion : read.motions)
    if (!ReadMotion(in, boneCount, motion, problem)) return false;
  // With no total checked earlier, this is what catches surplus bytes.
  if (in.Left() != 0) return Fail(problem, "bytes follow the last motion");
  set = std::move(read);
  return true;
}

bool LoadGolferModel(const char* path, GolferModel& model, std::string& problem) {
  std::string bytes;
  if (!LoadFile(path, bytes, problem)) return false;
  if (ReadGolferModel(bytes, model, problem)) return true;
  // The parser's messages do not name the file, so the path is added here; those from LoadFile
  // already carry it.
  return Fail(problem, std::string(path) + ": " + problem);
}

bool LoadGolferMotions(const char* path, GolferMotionSet& set, std::string& problem) {
  std::string bytes;
  if (!LoadFile(path, bytes, problem)) return false;
  if (ReadGolferMotions(bytes, set, problem)) return true;
  return Fail(problem, std::string(path) + ": " + problem);
}

}  // namespace Engine
