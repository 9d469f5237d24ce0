/*
 * Turns golfers into tagged section images and .plr files and back, and keeps the name and folder
 * rules for those files. Encoding runs through SectionsOf, where the player's Visit methods write
 * each section. Decoding runs through PlayerOf, which makes a blank player of the stated kind and
 * hands a reader to the same Visit methods, so one field order serves both ways. A decoded player
 * reaches the caller only after the last check, so a failure leaves the caller's pointer as it
 * was. Readable ini descriptions fill the same stored fields by name instead.
 */
#include "Engine/PlayerFile.h"

#include <cctype>
#include <cstring>
#include <optional>
#include <type_traits>
#include <vector>

#include "Engine/FieldImage.h"
#include "Engine/FieldIni.h"
#include "Engine/KernelSound.h"
#include "Engine/SectionFile.h"
#include "Host/HostPath.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"

namespace Engine {

namespace {

// Version 2 added the traits of the golfer's game, the career statistics and
// the career's later fields; version 3 the look the creator made. Older files
// load with the defaults of what they lack. Version 4 keeps the 20-club bag in
// the traits (before, the round's clubs) and the ball's texture; version 5 the
// golfer's own way of swinging (before, every golfer took the game's).
constexpr WORD kTraitsVersion = 2;
constexpr WORD kLookVersion = 3;
constexpr WORD kBagVersion = 4;
constexpr WORD kControlVersion = 5;
// The version written, and the highest one accepted. A further version needs its own constant,
// this one moved to it, and matching flags in ReadLaterSections.
constexpr WORD kPlayerFileVersion = kControlVersion;
constexpr SectionFileFormat kPlayerFormat = {
    {'Q', 'L', 'P', 'L'}, kPlayerFileVersion, kMaxPlayerFileSize, kFirstPlayerFileVersion};
constexpr const char* kKindSection = "KIND";
constexpr const char* kGolferSection = "GOLF";
constexpr const char* kMembersSection = "MEMB";
constexpr const char* kRoundSection = "ROUN";
constexpr const char* kTraitsSection = "TRAI";
constexpr const char* kStatsSection = "STAT";
constexpr const char* kCareerSection = "CARE";
constexpr const char* kLookSection = "LOOK";
constexpr const char* kEquipmentSection = "EQUI";
constexpr const char* kControlSection = "CTRL";
constexpr const char* kDescriptionSection = "Golfer";

// One bit for each kind, so the computer golfer's 11 is bit 11, or 2048. A kind number has to stay
// below 32 to fit the shift.
constexpr unsigned kPlayerKinds = (1u << HumanPlayer::kPlayerType) | (1u << AIGolfer::kPlayerType) |
                                  (1u << AIGroup::kPlayerType) | (1u << CareerPlayer::kPlayerType) |
                                  (1u << AIGroup::kRemotePlayerType);

// The stored fields of the player's own kind. False for a kind without them.
template <class Visitor>
bool VisitGolfer(CPlayer& player, Visitor& visit) {
  // A dynamic_cast also matches derived classes, so the order decides whose VisitStored runs: a
  // kind derived from another must be tested before its base.
  if (auto* career = dynamic_cast<CareerPlayer*>(&player)) {
    career->VisitStored(visit);
  } else if (auto* human = dynamic_cast<HumanPlayer*>(&player)) {
    human->VisitStored(visit);
  } else if (auto* golfer = dynamic_cast<AIGolfer*>(&player)) {
    golfer->VisitStored(visit);
  } else if (auto* group = dynamic_cast<AIGroup*>(&player)) {
    group->VisitStored(visit);
  } else {
    return false;
  }
  return true;
}

// Runs the visit and asks for the verdict once, at the end. Fields may already have been stored by
// then, so after false the visited object must be dropped.
template <class Visit>
bool ReadSection(const std::string& bytes, Visit visit) {
  FieldReader reader(bytes.data(), bytes.size());
  visit(reader);
  return reader.Done();
}

// 0 (the game's) or one of the ways to swing: the mouse strokes (256, 512) and the click meters (1024, 2048).
bool IsControlMethod(DWORD method) {
  return method == 0 || method == 256 || method == 512 || method == 1024 || method == 2048;
}

// Groups keep no traits of their own game nor statistics.
bool HasTraits(const CPlayer& player) { return dynamic_cast<const AIGroup*>(&player) == nullptr; }

// PlayerOf refuses missing and surplus sections alike, so the two functions must agree on what
// each kind holds. A human gives KIND, GOLF, TRAI, STAT, LOOK, EQUI and CTRL, a career player CARE
// as well, a group only KIND, GOLF and MEMB; withRound adds ROUN.
Sections SectionsOf(const CPlayer& player, bool withRound) {
  // The writers only read the fields they visit.
  CPlayer& fields = const_cast<CPlayer&>(player);
  Sections sections;
  sections[kKindSection] = std::string(1, static_cast<char>(player.GetPlayerType()));
  FieldWriter golfer;
  VisitGolfer(fields, golfer);
  sections[kGolferSection] = golfer.Bytes();
  if (HasTraits(player)) {
    FieldWriter traits;
    fields.VisitTraits(traits);
    sections[kTraitsSection] = traits.Bytes();
    FieldWriter stats;
    if (const PlayerStats* career = player.GetStats()) {
      PlayerStats copy(*career);
      copy.VisitStored(stats);
    } else {
      // A golfer without statistics stores default ones, because the reader demands STAT wherever
      // it demands TRAI.
      PlayerStats none;
      none.VisitStored(stats);
    }
    sections[kStatsSection] = stats.Bytes();
    sections[kLookSection] = player.GetLook().Encode();
    FieldWriter equipment;
    fields.VisitEquipment(equipment);
    sections[kEquipmentSection] = equipment.Bytes();
    FieldWriter control;
    DWORD method = player.GetControlMethod(false);
    control("ControlMethod", method);
    sections[kControlSection] = control.Bytes();
  }
  if (auto* career = dynamic_cast<CareerPlayer*>(&fields)) {
    FieldWriter later;
    career->VisitCareer(later);
    sections[kCareerSection] = later.Bytes();
  }
  if (const auto* group = dynamic_cast<const AIGroup*>(&player)) {
    std::vector<std::string> members;
    const PlayerRefArray& list = *group->GetGroupList();
    for (int i = 0; i < list.GetSize(); ++i) {
      // Empty slots are left out, so the list closes up. Members go without their round even when
      // the group's own is saved, as PlayerOf refuses a round section in a member.
      if (list[i] && list[i]->GetPlayer()) members.push_back(EncodePlayer(*list[i]->GetPlayer(), false));
    }
    sections[kMembersSection] = EncodeImageList(members);
  }
  if (withRound) {
    FieldWriter round;
    fields.VisitRound(round);
    sections[kRoundSection] = round.Bytes();
  }
  return sections;
}

// The sections a version holds beyond the first version's: the traits and
// statistics of every golfer but a group (and from version 3 its look), the
// career's later fields. A version of 0 (an image on its own) may be of any
// form, told by its traits and its look.
bool ReadLaterSections(const Sections& sections, WORD version, CPlayer& player, std::size_t& count) {
  const auto traits = sections.find(kTraitsSection);
  const auto stats = sections.find(kStatsSection);
  const auto career = sections.find(kCareerSection);
  const auto look = sections.find(kLookSection);
  const auto equipment = sections.find(kEquipmentSection);
  const auto control = sections.find(kControlSection);
  // Version 3, for example, sets later and looks but not bag or controls: a human must then have
  // TRAI, STAT and LOOK, and neither EQUI nor CTRL.
  const bool later = version == 0 ? traits != sections.end() : version >= kTraitsVersion;
  const bool looks = version == 0 ? look != sections.end() : version >= kLookVersion;
  const bool bag = version == 0 ? equipment != sections.end() : version >= kBagVersion;
  const bool controls = version == 0 ? control != sections.end() : version >= kControlVersion;
  auto* careerPlayer = dynamic_cast<CareerPlayer*>(&player);
  // Each newer section depends on the older ones. An image of version 0 with CTRL but no EQUI
  // fails, since wantControl stays false while the section is there.
  const bool wantTraits = later && HasTraits(player);
  const bool wantLook = later && looks && HasTraits(player);
  const bool wantEquipment = wantLook && bag;
  const bool wantControl = wantEquipment && controls;
  const bool wantCareer = later && careerPlayer;
  // Each section must be present exactly when it is wanted. Past this test the iterators of the
  // wanted sections are valid, so the code below uses them without looking again.
  if ((traits != sections.end()) != wantTraits || (stats != sections.end()) != wantTraits ||
      (career != sections.end()) != wantCareer || (look != sections.end()) != wantLook ||
      (equipment != sections.end()) != wantEquipment || (control != sections.end()) != wantControl)
    return false;
  // Tells PlayerOf how many sections were accounted for here: 5 for a human of version 5, 6 for a
  // career player.
  count = (wantTraits ? 2u : 0u) + (wantCareer ? 1u : 0u) + (wantLook ? 1u : 0u) + (wantEquipment ? 1u : 0u) +
          (wantControl ? 1u : 0u);
  if (wantTraits) {
    if (!ReadSection(traits->second, [&](FieldReader& r) { player.VisitTraits(r); })) return false;
    // Older files name the round's clubs; a bag that breaks its rules marks the file damaged.
    if (!(wantEquipment ? player.BagAgrees() : player.AdoptRoundBag())) return false;
  }
  if (wantEquipment) {
    if (!ReadSection(equipment->second, [&](FieldReader& r) { player.VisitEquipment(r); }) ||
        !PlayerTraitsInterp::IsBallTextureName(player.GetBallTexture()))
      return false;
  }
  if (wantControl) {
    DWORD method = 0;
    // The value is tested before the player gets it, so a number outside the list, such as 3,
    // refuses the image.
    if (!ReadSection(control->second, [&](FieldReader& r) { r("ControlMethod", method); }) || !IsControlMethod(method))
      return false;
    player.SetControlMethod(method);
  }
  if (wantTraits) {
    // Read into a local first, so the player's own statistics are replaced only when the section
    // was read whole and its counts agree.
    PlayerStats read;
    if (!ReadSection(stats->second, [&](FieldReader& r) { read.VisitStored(r); }) || !read.CountsAgree()) return false;
    *player.CareerStats() = read;
    // Must follow the assignment, so that the statistics belong to this player whatever the copy
    // brought along.
    player.CareerStats()->SetPlayer(&player);
  }
  if (wantLook) {
    GolferLook read;
    if (!read.Decode(look->second)) return false;
    player.SetLook(read);
  }
  if (wantCareer && (!ReadSection(career->second, [&](FieldReader& r) { careerPlayer->VisitCareer(r); }) ||
                     !careerPlayer->CareerAgrees()))
    return false;
  return true;
}

// A group's member may only be a computer golfer, so images never nest deeper
// than one group.
std::unique_ptr<CPlayer> PlayerOf(const Sections& sections, bool withRound, WORD version, bool member = false) {
  // Checks run from the cheap to the deep: kind, set of sections, their contents, then members.
  // Each failure returns null, and the half-filled player goes with its unique_ptr.
  const auto kind = sections.find(kKindSection);
  const auto golfer = sections.find(kGolferSection);
  const auto round = sections.find(kRoundSection);
  if (kind == sections.end() || kind->second.size() != 1 || golfer == sections.end()) return nullptr;
  if ((round != sections.end()) != withRound) return nullptr;
  const BYTE kindValue = static_cast<BYTE>(kind->second[0]);
  if (member && kindValue != AIGolfer::kPlayerType) return nullptr;
  std::unique_ptr<CPlayer> player = NewPlayerOfKind(kindValue);
  if (!player) return nullptr;
  auto* group = dynamic_cast<AIGroup*>(player.get());
  const auto members = sections.find(kMembersSection);
  // A group without members still needs the section, since SectionsOf writes the list even when it
  // is empty.
  if ((members != sections.end()) != (group != nullptr)) return nullptr;
  std::size_t later = 0;
  if (!ReadLaterSections(sections, version, *player, later)) return nullptr;
  // Catches unknown sections, which the lookups above never notice. A human of version 5 needs 2 +
  // 5 = 7, or 8 with the round; an eighth without a round is refused.
  if (sections.size() != 2u + later + (group ? 1u : 0u) + (withRound ? 1u : 0u)) return nullptr;

  if (!ReadSection(golfer->second, [&](FieldReader& r) { VisitGolfer(*player, r); })) return nullptr;
  if (withRound && !ReadSection(round->second, [&](FieldReader& r) { player->VisitRound(r); })) return nullptr;
  // The type is asked again now that the fields are in, so a player that no longer matches its
  // kind byte is refused.
  if (player->GetPlayerType() != kindValue || player->GetName()[0] == '\0') return nullptr;
  if (group) {
    std::vector<std::string> images;
    if (!DecodeImageList(members->second.data(), members->second.size(), AIGroup::kMaxMembers, images)) return nullptr;
    for (const std::string& image : images) {
      Sections memberSections;
      if (!DecodeSections(image.data(), image.size(), memberSections)) return nullptr;
      // Members are held to the enclosing version: in a version 3 file each needs LOOK and may not
      // have EQUI. One bad member refuses the whole group.
      std::unique_ptr<CPlayer> golfer = PlayerOf(memberSections, false, version, true);
      if (!golfer || !group->AddMember(std::move(golfer))) return nullptr;
    }
  }
  return player;
}

}  // namespace

std::unique_ptr<CPlayer> NewPlayerOfKind(BYTE kind) {
  switch (kind) {
    case HumanPlayer::kPlayerType: return std::make_unique<HumanPlayer>();
    case AIGolfer::kPlayerType: return std::make_unique<AIGolfer>();
    case CareerPlayer::kPlayerType: return std::make_unique<CareerPlayer>();
    case AIGroup::kPlayerType:
    case AIGroup::kRemotePlayerType: {
      // Both group kinds share one class, and the remote flag sets them apart.
      auto group = std::make_unique<AIGroup>();
      group->SetRemote(kind == AIGroup::kRemotePlayerType);
      return group;
    }
    default: return nullptr;
  }
}

// Writes the newest form. No version number goes in, so a decoder given version 0 tells the form
// by the sections present.
std::string EncodePlayer(const CPlayer& player, bool withRound) {
  std::string image;
  EncodeSections(SectionsOf(player, withRound), image);
  return image;
}

std::unique_ptr<CPlayer> DecodePlayer(const void* data, std::size_t size, bool withRound, WORD version) {
  Sections sections;
  // A version above the newest has to be refused here, because ReadLaterSections compares with >=
  // and would take it for the newest form.
  if (!data || version > kPlayerFileVersion || !DecodeSections(data, size, sections)) return nullptr;
  return PlayerOf(sections, withRound, version);
}

std::string EncodePlayerFile(const CPlayer& player) {
  std::string file;
  EncodeSectionFile(kPlayerFormat, player.GetPlayerType(), SectionsOf(player, false), file);
  return file;
}

DWORD WritePlayerFile(const char* path, const CPlayer& player) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  return Utils::WriteWholeFileAtomically(path, EncodePlayerFile(player));
}

DWORD DecodePlayerFile(const void* image, std::size_t size, std::unique_ptr<CPlayer>& out) {
  WORD kind = 0;
  WORD version = 0;
  Sections sections;
  const DWORD error = DecodeSectionFile(image, size, kPlayerFormat, kPlayerKinds, kind, sections, &version);
  if (error != ERROR_SUCCESS) return error;
  std::unique_ptr<CPlayer> player = PlayerOf(sections, false, version);
  // The kind stands both in the file's head and in KIND. PlayerOf matched the player to the
  // section; this matches it to the head, so a head of 13 over an image of 10 is refused.
  if (!player || player->GetPlayerType() != kind) return ERROR_INVALID_DATA;
  out = std::move(player);
  return ERROR_SUCCESS;
}

DWORD ReadPlayerFile(const char* path, std::unique_ptr<CPlayer>& out) {
  if (!path || !*path) return ERROR_INVALID_PARAMETER;
  std::string file;
  const DWORD error = Utils::ReadWholeFile(path, file, kMaxPlayerFileSize);
  if (error != ERROR_SUCCESS) return error;
  return DecodePlayerFile(file.data(), file.size(), out);
}

namespace {

// Windows opens a device, not a file, for these stems whatever follows the dot.
bool IsDeviceName(std::string_view name) {
  // The stem ends at the first dot, loses trailing blanks and is upper-cased, so "nul .txt" is
  // tested as "NUL".
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  // Exactly four characters with a last digit of 1 to 9: "COM1" is a device, "COM0" and "COM10"
  // are not.
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool IsFileNameText(const char* name) {
  if (!name) return false;
  // Looks at no more than kNameSize bytes, so a full buffer without a terminator is not overrun;
  // it yields kNameSize and fails the next test.
  const std::size_t length = strnlen(name, PlayerTraits::kNameSize);
  if (length == 0 || length >= PlayerTraits::kNameSize) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  if (name[0] == ' ' || name[length - 1] == ' ' || name[length - 1] == '.') return false;
  for (std::size_t i = 0; i < length; ++i) {
    // Unsigned, so bytes from 0x80 up pass; as a signed char they would be negative and fall under
    // the 0x20 test.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c)) return false;
  }
  return !IsDeviceName(std::string_view(name, length));
}

bool IsMugShotName(const char* name) {
  if (!IsFileNameText(name)) return false;
  const std::size_t length = std::strlen(name);
  constexpr std::size_t kExtension = 4;
  // Something must stand before the extension: ".dds" alone fails, while "a.DDS" passes because
  // case is ignored.
  return length > kExtension && CString(name + length - kExtension).CompareNoCase(".dds") == 0;
}

std::string MugShotPath(const char* name) {
  // A null name also ends up at the fallback, as IsFileNameText refuses null.
  return InstallPath((std::string(kMugShotFolder) + (IsMugShotName(name) ? name : kFallbackMugShot)).c_str());
}

bool UserPlayerFileName(const char* folder, const char* group, const char* name, CString& path) {
  if (!IsFileNameText(name)) return false;
  const bool grouped = group && *group;
  if (grouped && !IsFileNameText(group)) return false;
  char userData[MAX_PATH];
  if (!*GetUserDataPath(userData, sizeof userData)) return false;
  std::string file = std::string(userData) + "\\" + folder;
  if (grouped) file += std::string("\\") + group;
  // Only group and name pass the name rule; folder is joined as given. Without a group its level
  // is left out, giving folder\name.plr.
  file += std::string("\\") + name + ".plr";
  path = file.c_str();
  return true;
}

bool MakeFolders(const std::string& folder) {
  const Platform::PathResult host = Platform::HostPath(folder.c_str());
  // The translated path is used only when the translation succeeded; otherwise nothing is created.
  return host.ok() && Platform::CreatePrivateFolders(host.path) == ERROR_SUCCESS;
}

void ForEachEntry(const std::string& folder, const char* pattern, bool folders,
                  const std::function<void(const std::string& path, const char* name)>& visit) {
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\" + pattern).c_str(), &entry);
  // A missing folder and a pattern without matches look the same to the caller: no calls and no
  // error.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isFolder != folders || std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0)
      continue;
    // The name points into entry, which the next FindNextFileA overwrites, so a visitor that keeps
    // it must copy it.
    visit(folder + "\\" + entry.cFileName, entry.cFileName);
  } while (FindNextFileA(find, &entry));
  FindClose(find);
}

bool ReadGolferDescription(const Utils::IniDocument& doc, std::unique_ptr<CPlayer>& out) {
  const std::optional<std::string> kind = doc.Find(kDescriptionSection, "Kind");
  if (!kind) return false;
  std::unique_ptr<CPlayer> player;
  // Kinds are compared as text, so "10" matches and "010" does not. Groups are not in the list and
  // cannot be described.
  for (BYTE described : {HumanPlayer::kPlayerType, AIGolfer::kPlayerType, CareerPlayer::kPlayerType}) {
    if (*kind == std::to_string(described)) player = NewPlayerOfKind(described);
  }
  if (!player) return false;
  IniFieldReader reader(doc, kDescriptionSection);
  VisitGolfer(*player, reader);
  // A career golfer's later fields (attributes, awards, the career date) by the same names; its
  // courses are the game's to give.
  auto* career = dynamic_cast<CareerPlayer*>(player.get());
  if (career) {
    // Passes each field on except course ids. The choice is made at compile time, so the reader is
    // never instantiated for CGUID fields.
    const auto notCourses = [&reader](const char* name, auto& field, auto... bounds) {
      using Field = std::remove_reference_t<decltype(field)>;
      if constexpr (!std::is_same_v<Field, CGUID> && !std::is_same_v<Field, std::vector<CGUID>>)
        reader(name, field, bounds...);
    };
    career->VisitCareer(notCourses);
  }
  DWORD method = 0;
  reader("ControlMethod", method);
  if (!IsControlMethod(method)) return false;
  player->SetControlMethod(method);
  // The reader's errors are collected and asked for once, after the last field, and out is set
  // only when the name and career checks hold too.
  if (!reader.Ok() || player->GetName()[0] == '\0' || (career && !career->CareerAgrees())) return false;
  out = std::move(player);
  return true;
}

}  // namespace Engine
