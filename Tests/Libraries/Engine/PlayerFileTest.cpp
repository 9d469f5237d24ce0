#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Clubs.h"
#include "Engine/FieldImage.h"
#include "Engine/KernelSound.h"
#include "Engine/PlayerFile.h"
#include "Engine/SectionFile.h"
#include "Host/ByteOrder.h"
#include "Support/TestFolders.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "model/files/TBFile.h"
#include "model/math/CrcC.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"

namespace {

// A career player whose kernel-kept members a test can set, as the career does.
class TestCareer : public CareerPlayer {
 public:
  explicit TestCareer(const char* name = "") : CPlayer(name), CareerPlayer(name) {}
  std::vector<TROPHYBALLS>& BallsJustWon() { return mTrophyBallsJustWon; }
  void ForceRank(int rank) { mRank = static_cast<Rank>(rank); }
  void ForceAttribute(int value) { mAttributes[ATTR_PUTTING] = value; }
};

constexpr GUID kLPCourse = {0x11223344, 0x5566, 0x7788, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr GUID kD18Course = {0x99AABBCC, 0xDDEE, 0x0F10, {9, 8, 7, 6, 5, 4, 3, 2}};

// A career player with every kind of stored field set.
std::unique_ptr<TestCareer> FullCareer() {
  auto pro = std::make_unique<TestCareer>("Greta Lind");
  pro->GetPlayerTraits()->body.attributes = 0x10042;
  pro->SetClubShaftType(static_cast<ClubShaftType>(3));
  pro->SetModelScale(1.125f);
  pro->SetNumStrokesToPrimedState(3);
  pro->GetClubStats()->shots[4] = 17;
  pro->GetClubStats()->longestDistance[0] = 288.5f;
  pro->Sponsor(-4);
  pro->IsCreatedPro(true);
  pro->OwnsLW(true);
  pro->InformedAboutSpin(true);
  pro->HasShotType(static_cast<LESSONTYPE>(7), true);
  pro->DefeatedTourneys(true);
  // A ball won over the career; the round's list below is the kernel's.
  pro->WinTrophyBall(static_cast<TROPHYBALLS>(9));
  pro->BallsJustWon() = {static_cast<TROPHYBALLS>(2), static_cast<TROPHYBALLS>(11)};
  pro->SetTrophyJustWon(static_cast<TROPHIES>(5));
  pro->WonTrophy(static_cast<TROPHIES>(5), true);
  pro->SetRank(static_cast<Rank>(4));
  pro->SetTourStatus(static_cast<TourStatus>(3));
  pro->AddExpPoints(4100);
  pro->AddToWinnings(125000);
  // The traits of its game, its statistics and the career's later fields.
  pro->SetDifficultyLevel(2);
  pro->MarkClubExists(17, false);
  pro->MarkClubExists(9, true);
  pro->SetChipClub(16);
  pro->SetBallTexture("1131.dds");
  pro->SetMugShot("greta.bmp");
  pro->SetTee(2);
  pro->SetLocalHandicap(11);
  StatCounts counts;
  counts.holes = 36;
  counts.strokes = 150;
  counts.par = 144;
  counts.rounds = 2;
  counts.birdies = 5;
  counts.drives = 28;
  counts.fairwayDrives = 20;
  counts.sandSaveChances = 3;
  counts.sandSaves = 2;
  pro->CareerStats()->SetCounts(counts);
  pro->CareerStats()->SaveMatchWins(4);
  pro->EarnedFirstBirdie(true);
  pro->Earned2EaglesInRow(true);
  pro->SetAssetLocked(17, false);
  pro->UnlockLegendTip(5);
  pro->AddLegendCoins(12);
  pro->UseLegendCoins(5);
  pro->UnlockCourse(kLPCourse);
  pro->AddLPdCourse(kLPCourse);
  pro->SetD18Guid(kD18Course);
  pro->BuyLPCourse(kD18Course);
  pro->SetAttributeVal(ATTR_POWER, 64);
  pro->SetAttributeVal(ATTR_PUTTING, 81);
  pro->SetCurrentDate(29, 2, 2008);
  return pro;
}

std::unique_ptr<AIGolfer> Computer(const char* name, float distance) {
  auto golfer = std::make_unique<AIGolfer>(name);
  golfer->GetAIAbility()->values.values[AI_AVERAGE_DISTANCE] = distance;
  golfer->GetAIAbility()->values.level = 2;
  golfer->GetAIAbility()->values.learning = 1;
  golfer->SetGroup("Club");
  return golfer;
}

std::string Image(const CPlayer& player, bool withRound = false) { return Engine::EncodePlayer(player, withRound); }

class PlayerFileTest : public testing::Test {
 protected:
  void SetUp() override { mFolder = Support::MakeTempFolder("players"); }
  std::string Path(const std::string& name) const { return mFolder + "/" + name; }

  // A player file whose body is changed and whose checksum is made right
  // again, so that only the change can refuse it.
  static std::string Respoiled(std::string file, const std::function<void(std::string&)>& change) {
    change(file);
    const std::size_t body = file.size() - 4;
    Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(&file[body]), CrcC::Of(file.data(), body).GetVal());
    return file;
  }
  // A file of the player format and version holding these sections.
  static std::string FileOf(WORD kind, const Engine::Sections& sections, char version = 5) {
    std::string list;
    EXPECT_TRUE(Engine::EncodeSections(sections, list));
    std::string file = "QLPL";
    file += version;
    file += '\0';
    file += static_cast<char>(kind);
    file += '\0';
    file += list + "CRC!";
    return Respoiled(file, [](std::string&) {});
  }
  // The sections of a player's image, as a test's file will hold them.
  static Engine::Sections SectionsOf(const std::string& image) {
    Engine::Sections sections;
    EXPECT_TRUE(Engine::DecodeSections(image.data(), image.size(), sections));
    return sections;
  }
  static Engine::Sections CareerSections() { return SectionsOf(Image(*FullCareer())); }

  struct BadFile {
    const char* what;
    std::function<std::string()> file;
  };
  // Each file is refused whole: no player comes back, and the file is left as it was.
  void ExpectEachRefused(const std::vector<BadFile>& cases) const {
    const std::string path = Path("bad.plr");
    for (const BadFile& c : cases) {
      SCOPED_TRACE(c.what);
      const std::string bad = c.file();
      ASSERT_TRUE(Support::WriteTextFile(path, bad));
      std::unique_ptr<CPlayer> read;
      EXPECT_EQ(Engine::ReadPlayerFile(path.c_str(), read), static_cast<DWORD>(ERROR_INVALID_DATA));
      EXPECT_EQ(read, nullptr);
      EXPECT_EQ(Support::ReadTextFile(path), bad) << "a refused file is left as it was";
    }
  }
  // The file as a test's bad ones are made, but whole, is taken: they fail for their change alone.
  void ExpectTaken(const std::string& file) const {
    const std::string path = Path("good.plr");
    ASSERT_TRUE(Support::WriteTextFile(path, file));
    std::unique_ptr<CPlayer> read;
    EXPECT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
    EXPECT_NE(read, nullptr);
  }

  std::string mFolder;
};

}  // namespace

TEST_F(PlayerFileTest, EachKindComesBackFromItsFileAsItWasSaved) {
  auto group = std::make_unique<AIGroup>("Club");
  ASSERT_TRUE(group->AddMember(Computer("Ida", 230.0f)));
  ASSERT_TRUE(group->AddMember(Computer("Ola", 262.0f)));
  auto visitors = std::make_unique<AIGroup>("Visitors");
  visitors->SetRemote(true);
  auto human = std::make_unique<HumanPlayer>("Ada");
  human->SetViolations(3);  // the round is not the golfer's file's
  std::vector<std::unique_ptr<CPlayer>> players;
  players.push_back(std::move(human));
  players.push_back(FullCareer());
  players.push_back(Computer("Maren", 238.0f));
  players.push_back(std::move(group));
  players.push_back(std::move(visitors));

  for (const auto& player : players) {
    SCOPED_TRACE(player->GetName());
    const std::string path = Path(std::string(player->GetName()) + ".plr");
    ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *player), ERROR_SUCCESS);
    std::unique_ptr<CPlayer> read;
    ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
    EXPECT_EQ(read->GetPlayerType(), player->GetPlayerType());
    EXPECT_EQ(Image(*read), Image(*player));
  }
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(Path("Greta Lind.plr").c_str(), read), ERROR_SUCCESS);
  auto* pro = dynamic_cast<CareerPlayer*>(read.get());
  ASSERT_NE(pro, nullptr);
  EXPECT_EQ(pro->GetRank(), 4);
  EXPECT_EQ(pro->Sponsor(), -4);
  EXPECT_TRUE(pro->InformedAboutFlop());
  EXPECT_EQ(pro->NumTrophyBallsJustWon(), 2);
  EXPECT_EQ(pro->GetCurrentPurse(), 125000);
  EXPECT_EQ(pro->GetModelScale(), 1.125f);
  EXPECT_TRUE(pro->IsMale());
  ASSERT_EQ(Engine::ReadPlayerFile(Path("Club.plr").c_str(), read), ERROR_SUCCESS);
  auto* club = dynamic_cast<AIGroup*>(read.get());
  ASSERT_NE(club, nullptr);
  ASSERT_EQ(club->GetGroupList()->GetSize(), 2);
  EXPECT_EQ(dynamic_cast<AIGolfer*>(club->GetGroupList()->GetAt(1)->GetPlayer())->GetAverageDistance(), 262.0f);
  ASSERT_EQ(Engine::ReadPlayerFile(Path("Ada.plr").c_str(), read), ERROR_SUCCESS);
  EXPECT_EQ(dynamic_cast<HumanPlayer*>(read.get())->GetViolations(), 0);
}

TEST_F(PlayerFileTest, AFilesBytesReadInMemoryAsTheFileReads) {
  const std::unique_ptr<TestCareer> pro = FullCareer();
  const std::string path = Path("Greta Lind.plr");
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *pro), ERROR_SUCCESS);
  std::string bytes;
  ASSERT_EQ(Utils::ReadWholeFile(path.c_str(), bytes), ERROR_SUCCESS);
  EXPECT_EQ(bytes, Engine::EncodePlayerFile(*pro));
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::DecodePlayerFile(bytes.data(), bytes.size(), read), ERROR_SUCCESS);
  EXPECT_EQ(Image(*read), Image(*pro));
  // Cut anywhere, the bytes are refused and the player held stays.
  CPlayer* held = read.get();
  for (std::size_t cut : {std::size_t{0}, std::size_t{11}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_EQ(Engine::DecodePlayerFile(bytes.data(), cut, read), ERROR_INVALID_DATA) << cut;
    EXPECT_EQ(read.get(), held);
  }
}

TEST_F(PlayerFileTest, CareerMembersAndStatisticsComeBackFromTheFile) {
  const std::string path = Path("Greta Lind.plr");
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *FullCareer()), ERROR_SUCCESS);
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  auto* pro = dynamic_cast<CareerPlayer*>(read.get());
  ASSERT_NE(pro, nullptr);
  // Tour level 3 plays at difficulty 3.
  EXPECT_EQ(pro->GetDifficultyLevel(false), 3);
  EXPECT_FALSE(pro->ClubExists(17));
  EXPECT_TRUE(pro->ClubExists(9));
  EXPECT_EQ(pro->NumClubs(), 13);
  EXPECT_EQ(pro->GetChipClub(), 16);
  EXPECT_STREQ(pro->GetBallTexture(), "1131.dds");
  EXPECT_STREQ(pro->GetMugShot(), "greta.bmp");
  EXPECT_EQ(pro->GetTee(false), 2);
  EXPECT_EQ(pro->GetLocalHandicap(), 11);
  ASSERT_NE(pro->GetStats(), nullptr);
  EXPECT_EQ(pro->GetStats()->GetPlayer(), pro);
  EXPECT_EQ(pro->GetStats()->NumRounds(), 2);
  EXPECT_EQ(pro->GetStats()->MatchWins(), 4);
  EXPECT_FLOAT_EQ(pro->GetStats()->SandSaves(), 2.0f / 3.0f);
  // The career's scores make its handicap: 3 over per 18 holes.
  EXPECT_EQ(pro->GetHandicap(), 3);
  EXPECT_TRUE(pro->EarnedFirstBirdie());
  EXPECT_TRUE(pro->Earned2EaglesInRow());
  EXPECT_FALSE(pro->EarnedFirstPar());
  EXPECT_FALSE(pro->IsAssetLocked(17));
  EXPECT_TRUE(pro->IsAssetLocked(18));
  EXPECT_EQ(pro->NumAssetsJustUnlocked(), 1);
  EXPECT_EQ(pro->GetAssetJustUnlocked(0), 17);
  EXPECT_TRUE(pro->HasLegendTip(5));
  EXPECT_EQ(pro->GetLegendCoinsAvailable(), 7);
  EXPECT_EQ(pro->GetTotalLegendCoins(), 12);
  // Ball 9 is the first eagle: with the two feats above, three balls.
  EXPECT_TRUE(pro->EarnedFirstEagle());
  EXPECT_EQ(pro->NumTrophyBallsWon(), 3);
  EXPECT_TRUE(pro->HasUnlockedCourse(kLPCourse));
  EXPECT_TRUE(pro->HasLPdCourse(kLPCourse));
  EXPECT_FALSE(pro->OwnsLPCourse(kLPCourse));
  EXPECT_TRUE(pro->OwnsLPCourse(kD18Course));
  const GUID d18 = pro->GetD18Guid();
  EXPECT_EQ(std::memcmp(&d18, &kD18Course, sizeof d18), 0);
  EXPECT_EQ(pro->GetAttributeVal(ATTR_POWER), 64);
  EXPECT_FLOAT_EQ(pro->GetPuttingAttrPcnt(), 0.81f);
  int day = 0, month = 0, year = 0;
  pro->GetCurrentDate(day, month, year);
  EXPECT_EQ(day, 29);
  EXPECT_EQ(month, 2);
  EXPECT_EQ(year, 2008);
}

TEST_F(PlayerFileTest, AFileOfTheFirstVersionStillLoadsWithDefaults) {
  // A career player's file as the first version wrote it: no traits of its
  // game, no statistics and none of the career's later fields.
  Engine::Sections sections;
  const std::string image = Image(*FullCareer());
  ASSERT_TRUE(Engine::DecodeSections(image.data(), image.size(), sections));
  for (const char* later : {"TRAI", "STAT", "CARE", "LOOK", "EQUI", "CTRL"})
    ASSERT_EQ(sections.erase(later), 1u) << later;
  const std::string path = Path("Greta Lind.plr");
  ASSERT_TRUE(Support::WriteTextFile(path, FileOf(13, sections, 1)));
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  auto* pro = dynamic_cast<CareerPlayer*>(read.get());
  ASSERT_NE(pro, nullptr);
  EXPECT_EQ(pro->GetRank(), 4);
  EXPECT_EQ(pro->GetCurrentPurse(), 125000);
  EXPECT_EQ(pro->NumClubs(), 13);
  EXPECT_EQ(pro->GetChipClub(), 17);
  EXPECT_EQ(pro->GetAttributeVal(ATTR_POWER), 0);
  EXPECT_FALSE(pro->EarnedFirstBirdie());
  EXPECT_EQ(pro->GetTotalLegendCoins(), 0);
  EXPECT_TRUE(pro->IsAssetLocked(17));
  int day = 0, month = 0, year = 0;
  pro->GetCurrentDate(day, month, year);
  EXPECT_EQ(day * 10000 + month * 100 + year, 10101);
  EXPECT_TRUE(pro->GetStats() == nullptr || pro->GetStats()->NumHoles() == 0);

  // Saved again, it is written in the current version with every section.
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *pro), ERROR_SUCCESS);
  EXPECT_EQ(Support::ReadTextFile(path)[4], '\x05');
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);

  // An image on its own (a saved game's) may be of either form.
  Engine::Sections human;
  const std::string ada = Image(HumanPlayer("Ada"));
  ASSERT_TRUE(Engine::DecodeSections(ada.data(), ada.size(), human));
  for (const char* later : {"TRAI", "STAT", "LOOK", "EQUI", "CTRL"}) human.erase(later);
  std::string old;
  ASSERT_TRUE(Engine::EncodeSections(human, old));
  EXPECT_NE(Engine::DecodePlayer(old.data(), old.size(), false), nullptr);
  EXPECT_TRUE(Engine::DecodePlayer(old.data(), old.size(), false)->GetLook().features.empty());
  human.erase("GOLF");
  ASSERT_TRUE(Engine::EncodeSections(human, old));
  EXPECT_EQ(Engine::DecodePlayer(old.data(), old.size(), false), nullptr);
}

TEST_F(PlayerFileTest, AThirdVersionFileKeptTheRoundsClubsAndBecomesTheBag) {
  // Before the 20-club bag the traits named the round's clubs: here all but the 4 iron, chipping
  // with the 9 iron.
  auto pro = FullCareer();
  pro->GetPlayerTraits()->clubsInBag = 0x3FFFu & ~(1u << 4);
  pro->GetPlayerTraits()->chipClub = 9;
  Engine::Sections sections;
  const std::string image = Image(*pro);
  ASSERT_TRUE(Engine::DecodeSections(image.data(), image.size(), sections));
  ASSERT_EQ(sections.erase("EQUI"), 1u);
  ASSERT_EQ(sections.erase("CTRL"), 1u);
  const std::string path = Path("Greta Lind.plr");
  ASSERT_TRUE(Support::WriteTextFile(path, FileOf(13, sections, 3)));
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  EXPECT_EQ(read->NumClubs(), 12);
  EXPECT_FALSE(read->ClubExists(11));
  EXPECT_TRUE(read->ClubExists(16));
  EXPECT_EQ(read->GetChipClub(), 16);
  EXPECT_TRUE(read->CarriesClub(Engine::CLUB_PUTTER));
  EXPECT_STREQ(read->GetBallTexture(), "");

  // Round numbers out of range are no bag of that version.
  pro->GetPlayerTraits()->clubsInBag = 1u << 15;
  const std::string bad = Image(*pro);
  ASSERT_TRUE(Engine::DecodeSections(bad.data(), bad.size(), sections));
  sections.erase("EQUI");
  sections.erase("CTRL");
  ASSERT_TRUE(Support::WriteTextFile(path, FileOf(13, sections, 3)));
  EXPECT_EQ(Engine::ReadPlayerFile(path.c_str(), read), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(PlayerFileTest, TheGolfersOwnControlMethodIsKeptAndAFourthVersionFileTakesTheGames) {
  auto pro = FullCareer();
  pro->SetControlMethod(512);
  const std::string path = Path("Greta Lind.plr");
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *pro), ERROR_SUCCESS);
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  EXPECT_EQ(read->GetControlMethod(false), 512u);

  Engine::Sections sections;
  const std::string image = Image(*pro);
  ASSERT_TRUE(Engine::DecodeSections(image.data(), image.size(), sections));
  ASSERT_EQ(sections.erase("CTRL"), 1u);
  ASSERT_TRUE(Support::WriteTextFile(path, FileOf(13, sections, 4)));
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  EXPECT_EQ(read->GetControlMethod(false), 0u);
  EXPECT_EQ(dynamic_cast<CareerPlayer*>(read.get())->GetRank(), 4);

  // A saved game's image of before keeps loading.
  std::string old;
  ASSERT_TRUE(Engine::EncodeSections(sections, old));
  ASSERT_NE(Engine::DecodePlayer(old.data(), old.size(), false), nullptr);

  // A description names it, and only a way to swing.
  std::unique_ptr<CPlayer> described;
  ASSERT_TRUE(Engine::ReadGolferDescription(Utils::IniDocument("[Golfer]\nKind=13\nName=Guest\nControlMethod=1024\n"),
                                            described));
  EXPECT_EQ(described->GetControlMethod(false), 1024u);
  EXPECT_FALSE(
      Engine::ReadGolferDescription(Utils::IniDocument("[Golfer]\nKind=10\nName=Ada\nControlMethod=3\n"), described));
}

TEST_F(PlayerFileTest, TheRoundTravelsOnlyWhereItIsAskedFor) {
  HumanPlayer ada("Ada");
  ada.SetTotalScore(77);
  ada.SetViolations(2);
  ada.GetBallPosition()->SetAttribute(LIE_BUNKER);
  ada.Pairing(3);
  ada.SetCutPlayer(true);
  const std::string withRound = Image(ada, true);
  const std::string without = Image(ada, false);
  EXPECT_EQ(Engine::DecodePlayer(withRound.data(), withRound.size(), false), nullptr);
  EXPECT_EQ(Engine::DecodePlayer(without.data(), without.size(), true), nullptr);
  const std::unique_ptr<CPlayer> read = Engine::DecodePlayer(withRound.data(), withRound.size(), true);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TotalScore(), 77);
  EXPECT_EQ(dynamic_cast<HumanPlayer*>(read.get())->GetViolations(), 2);
  EXPECT_TRUE(read->GetBallPosition()->InBunker());
  EXPECT_EQ(read->Pairing(-1), 3);
  EXPECT_TRUE(read->CutPlayer());
}

TEST_F(PlayerFileTest, ABadFileIsRefusedWholeAndNeverReadPast) {
  const std::string path = Path("Greta Lind.plr");
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *FullCareer()), ERROR_SUCCESS);
  const std::string whole = Support::ReadTextFile(path);
  const std::size_t name = whole.find("Greta Lind");
  ASSERT_NE(name, std::string::npos);

  ExpectEachRefused({
      {"empty", [] { return std::string(); }},
      {"truncated", [&] { return whole.substr(0, whole.size() / 2); }},
      {"without its last byte", [&] { return whole.substr(0, whole.size() - 1); }},
      {"one byte changed",
       [&] {
         std::string f = whole;
         f[name] ^= 0x20;
         return f;
       }},
      {"an extra byte", [&] { return whole + "x"; }},
      {"not ours", [&] { return "QLGS" + whole.substr(4); }},
      {"a later version", [&] { return Respoiled(whole, [](std::string& f) { f[4] = 6; }); }},
      {"version 0", [&] { return Respoiled(whole, [](std::string& f) { f[4] = 0; }); }},
      {"a name without its terminator",
       [&] {
         return Respoiled(whole, [&](std::string& f) { std::fill_n(f.begin() + static_cast<long>(name), 33, 'G'); });
       }},
      {"a section size past the end",
       [&] {
         return Respoiled(whole, [&](std::string& f) {
           Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(&f[16]), 0x7FFFFFFFu);
         });
       }},
      {"a section count past the end",
       [&] {
         return Respoiled(
             whole, [&](std::string& f) { Platform::StoreLE<DWORD>(reinterpret_cast<unsigned char*>(&f[8]), 9); });
       }},
  });

  // A file far bigger than any player file is refused without being read whole.
  ASSERT_TRUE(Support::WriteTextFile(path, whole));
  std::filesystem::resize_file(path, std::uintmax_t{64} << 20);
  std::unique_ptr<CPlayer> read;
  EXPECT_EQ(Engine::ReadPlayerFile(path.c_str(), read), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(Engine::ReadPlayerFile(Path("missing.plr").c_str(), read), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(PlayerFileTest, AnOlderVersionOrAMissingOrMisshapenSectionIsRefused) {
  ExpectTaken(FileOf(13, CareerSections()));
  ExpectEachRefused({
      {"a first-version file with the later sections", [] { return FileOf(13, CareerSections(), 1); }},
      {"a second-version file with a look", [] { return FileOf(13, CareerSections(), 2); }},
      {"a third-version file with the equipment", [] { return FileOf(13, CareerSections(), 3); }},
      {"a fourth-version file with a control method", [] { return FileOf(13, CareerSections(), 4); }},
      {"a current file without its control method",
       [] {
         Engine::Sections sections = CareerSections();
         sections.erase("CTRL");
         return FileOf(13, sections);
       }},
      {"a control method that is no way to swing",
       [] {
         Engine::Sections sections = CareerSections();
         sections["CTRL"] = std::string("\x00\x03\x00\x00", 4);
         return FileOf(13, sections);
       }},
      {"a current file without its look",
       [] {
         Engine::Sections sections = CareerSections();
         sections.erase("LOOK");
         return FileOf(13, sections);
       }},
      {"a look cut short",
       [] {
         Engine::Sections sections = CareerSections();
         sections["LOOK"] = std::string("\x01\0\0\0\xE8\x03", 6);
         return FileOf(13, sections);
       }},
      {"a look with bytes left over",
       [] {
         Engine::Sections sections = CareerSections();
         sections["LOOK"] += "?";
         return FileOf(13, sections);
       }},
      {"a feature outside the catalogue",
       [] {
         Engine::Sections sections = CareerSections();
         GolferLook look;
         look.features[999] = 0.5f;
         sections["LOOK"] = look.Encode();
         return FileOf(13, sections);
       }},
      {"an item outside the catalogue",
       [] {
         Engine::Sections sections = CareerSections();
         GolferLook look;
         look.worn[{999, 99}] = 99;
         sections["LOOK"] = look.Encode();
         return FileOf(13, sections);
       }},
      {"a current file without the career's later fields",
       [] {
         Engine::Sections s = CareerSections();
         s.erase("CARE");
         return FileOf(13, s);
       }},
  });
}

TEST_F(PlayerFileTest, AWellFormedFileWithAFieldOutOfRangeIsRefused) {
  // Bad contents written by a faulty writer: valid files whose fields are out of range.
  auto tooManyBalls = FullCareer();
  tooManyBalls->BallsJustWon().assign(CareerPlayer::kMaxTrophyBalls + 1, static_cast<TROPHYBALLS>(1));
  auto badRank = FullCareer();
  badRank->ForceRank(6);
  auto badAttribute = FullCareer();
  badAttribute->ForceAttribute(101);
  auto badStats = FullCareer();
  StatCounts impossible;
  impossible.holes = 2;
  impossible.drives = 2;
  impossible.fairwayDrives = 3;
  badStats->CareerStats()->SetCounts(impossible);
  // A bag with both drivers, one of fifteen clubs, a chip club not in the bag, a ball texture
  // that is no asset's name.
  auto twoDrivers = FullCareer();
  twoDrivers->MarkClubExists(1, true);
  auto fifteenClubs = FullCareer();
  for (int club : {2, 4}) fifteenClubs->MarkClubExists(club, true);
  auto strayChip = FullCareer();
  strayChip->GetPlayerTraits()->chipClub = 8;
  auto badTexture = FullCareer();
  std::strcpy(badTexture->GetPlayerTraits()->ballTexture, "..\\x.dds");
  const auto careerFile = [](const CPlayer& player) { return FileOf(13, SectionsOf(Image(player))); };

  ExpectTaken(careerFile(*FullCareer()));
  ExpectEachRefused({
      {"a count out of range", [&] { return careerFile(*tooManyBalls); }},
      {"a rank out of range", [&] { return careerFile(*badRank); }},
      {"an empty name", [] { return FileOf(10, SectionsOf(Image(HumanPlayer("")))); }},
      {"an attribute out of range", [&] { return careerFile(*badAttribute); }},
      {"statistics that disagree", [&] { return careerFile(*badStats); }},
      {"both drivers in the bag", [&] { return careerFile(*twoDrivers); }},
      {"fifteen clubs in the bag", [&] { return careerFile(*fifteenClubs); }},
      {"a chip club not in the bag", [&] { return careerFile(*strayChip); }},
      {"a ball texture that is no asset name", [&] { return careerFile(*badTexture); }},
  });
}

TEST_F(PlayerFileTest, ASectionNoPlayerOfTheFilesKindHoldsIsRefused) {
  // A group of 65 members, and a group inside a group.
  Engine::FieldWriter groupFields;
  AIGroup("Club").VisitStored(groupFields);
  const std::string member = Image(*Computer("Ida", 230.0f));
  AIGroup inner("Inner");
  const std::string innerImage = Image(inner);
  const auto groupFile = [&](const std::vector<std::string>& members) {
    return FileOf(12, {{"KIND", "\x0c"}, {"GOLF", groupFields.Bytes()}, {"MEMB", Engine::EncodeImageList(members)}});
  };

  ExpectTaken(groupFile({member}));
  ExpectEachRefused({
      {"a kind other than the file's", [] { return FileOf(10, CareerSections()); }},
      {"an unknown kind",
       [] {
         Engine::Sections s = SectionsOf(Image(HumanPlayer("")));
         s["KIND"] = std::string(1, '\x0e');
         return FileOf(10, s);
       }},
      {"an unknown section",
       [] {
         Engine::Sections s = CareerSections();
         s["XTRA"] = "x";
         return FileOf(13, s);
       }},
      {"a round in a golfer's file", [] { return FileOf(13, SectionsOf(Image(*FullCareer(), true))); }},
      {"members of a golfer",
       [] {
         Engine::Sections s = CareerSections();
         s["MEMB"] = Engine::EncodeImageList({});
         return FileOf(13, s);
       }},
      {"65 members", [&] { return groupFile(std::vector<std::string>(65, member)); }},
      {"a group in a group",
       [&] {
         return groupFile({member, innerImage});
       }},
      {"a member with bytes left over", [&] { return groupFile({member + "?"}); }},
  });
}

TEST_F(PlayerFileTest, PlayersFollowEachOtherOnAnOpenFile) {
  const std::string path = Path("two.bin");
  {
    TBFile file(path.c_str(), "wb");
    ASSERT_TRUE(PlayerReference(FullCareer().get()).Save(file));
    const auto golfer = Computer("Maren", 238.0f);
    ASSERT_TRUE(PlayerReference(golfer.get()).Save(file));
    ASSERT_TRUE(file.Close());
  }
  TBFile file(path.c_str(), "rb");
  PlayerReference first;
  PlayerReference second;
  ASSERT_TRUE(first.Load(file));
  ASSERT_TRUE(second.Load(file));
  EXPECT_TRUE(first->IsCareerPlayer());
  EXPECT_STREQ(second->GetName(), "Maren");
  // Nothing more is there: the held player stays.
  EXPECT_FALSE(second.Load(file));
  EXPECT_STREQ(second->GetName(), "Maren");
  first.DeletePlayer();
  second.DeletePlayer();

  // A size that runs past the file, or past any player, is refused before anything is read.
  for (std::uint32_t size : {std::uint32_t{200000}, std::uint32_t{0xFFFFFFFF}}) {
    const std::string lying = Path("lying.bin");
    std::string bytes(4, '\0');
    Platform::StoreLE<std::uint32_t>(reinterpret_cast<unsigned char*>(bytes.data()), size);
    ASSERT_TRUE(Support::WriteTextFile(lying, bytes + "short"));
    TBFile in(lying.c_str(), "rb");
    PlayerReference reference;
    EXPECT_FALSE(reference.Load(in)) << size;
    EXPECT_EQ(reference.GetPlayer(), nullptr);
  }
}

TEST_F(PlayerFileTest, AGolferReadsItselfBackFromAnOpenFileOnlyAsItsOwnKind) {
  const std::string path = Path("golfers.bin");
  HumanPlayer ada("Ada");
  ada.SetTotalScore(-3);
  ada.SetViolations(1);
  {
    TBFile file(path.c_str(), "wb");
    ASSERT_TRUE(ada.WriteAllPlayer(file));
    ASSERT_TRUE(ada.WritePlayer(file));
    ASSERT_TRUE(FullCareer()->WritePlayer(file));
    // What the first version wrote: no traits, statistics or later career fields.
    Engine::Sections sections;
    const std::string image = Image(ada);
    ASSERT_TRUE(Engine::DecodeSections(image.data(), image.size(), sections));
    for (const char* later : {"TRAI", "STAT", "LOOK", "EQUI", "CTRL"}) sections.erase(later);
    std::string old;
    ASSERT_TRUE(Engine::EncodeSections(sections, old));
    file.WriteUint32(static_cast<std::uint32_t>(old.size()));
    file.Write(old.data(), static_cast<unsigned>(old.size()));
    ASSERT_TRUE(ada.WritePlayer(file));
    ASSERT_TRUE(file.Close());
  }
  TBFile file(path.c_str(), "rb");
  HumanPlayer read("Someone");
  ASSERT_TRUE(read.ReadAllPlayer(file, 0));
  EXPECT_STREQ(read.GetName(), "Ada");
  EXPECT_EQ(read.TotalScore(), -3);
  EXPECT_EQ(read.GetViolations(), 1);
  // Read without its round, the golfer has none in play.
  read.SetTotalScore(5);
  ASSERT_TRUE(read.ReadPlayer(file, 0));
  EXPECT_EQ(read.TotalScore(), 0);
  EXPECT_EQ(read.GetViolations(), 0);
  // A career player is not a plain human golfer: refused, nothing changed.
  read.SetName("Kept");
  EXPECT_FALSE(read.ReadPlayer(file, 0));
  EXPECT_STREQ(read.GetName(), "Kept");
  // The first version's image is read by ReadPlayerOld; a current one is not.
  ASSERT_TRUE(read.ReadPlayerOld(file, 1));
  EXPECT_STREQ(read.GetName(), "Ada");
  read.SetName("Kept");
  EXPECT_FALSE(read.ReadPlayerOld(file, 1));
  EXPECT_STREQ(read.GetName(), "Kept");
  // Nothing more is there.
  EXPECT_FALSE(read.ReadPlayer(file, 0));
  EXPECT_STREQ(read.GetName(), "Kept");
}

TEST_F(PlayerFileTest, FileNamesAreCheckedBeforeTheyBecomePaths) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"Maren Holt", true},
      {"O'Hara-Smith 2nd", true},
      {"12345678901234567890123456789012", true},
      {"123456789012345678901234567890123", false},
      {"", false},
      {nullptr, false},
      {".", false},
      {"..", false},
      {"..\\Bin\\Quillon", false},
      {"../escape", false},
      {"a/b", false},
      {"C:drive", false},
      {"what?", false},
      {"star*", false},
      {"pipe|", false},
      {"quote\"", false},
      {"<angle>", false},
      {" leading", false},
      {"trailing ", false},
      {"trailing.", false},
      {"tab\there", false},
      {"bell\a", false},
      {"del\x7F", false},
      // Typed before the typing rule: the path does not mind them.
      {"Ma\xADren", true},
      {"Ma\x81ren", true},
      {"Mart\xC3\xADn", true},
      // Devices, whatever the case and the extension.
      {"CON", false},
      {"con", false},
      {"Nul.plr", false},
      {"aux .x", false},
      {"COM1", false},
      {"lpt9", false},
      {"COM0", true},
      {"Connor", true},
      {"Prnce", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Engine::IsFileNameText(c.name), c.ok) << (c.name ? c.name : "(null)");
    CString path("unchanged");
    EXPECT_EQ(Engine::UserPlayerFileName("Players", nullptr, c.name, path), c.ok);
    if (!c.ok) {
      EXPECT_STREQ(path, "unchanged");
    }
  }
  CString path;
  ASSERT_TRUE(Engine::UserPlayerFileName("Players", "Club Pros", "Ida", path));
  EXPECT_TRUE(std::string(path).ends_with("\\Players\\Club Pros\\Ida.plr")) << path.GetString();
  EXPECT_FALSE(Engine::UserPlayerFileName("Players", "..", "Ida", path));
}

TEST_F(PlayerFileTest, AMugShotIsOneDdsFileOfThePlayersFolder) {
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"face.dds", true},   {"Face.DDS", true},        {".dds", false},         {"face.png", false},
      {"face.dds ", false}, {"..\\secret.dds", false}, {"sub/face.dds", false}, {"C:face.dds", false},
      {"", false},          {nullptr, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Engine::IsMugShotName(c.name), c.ok) << (c.name ? c.name : "(null)");
  const std::string folder = Engine::InstallPath("data\\players\\");
  EXPECT_EQ(Engine::MugShotPath("face.dds"), folder + "face.dds");
  EXPECT_EQ(Engine::MugShotPath("..\\..\\Bin\\x.dds"), folder + "generic_hv_pic.dds");
}

// A career golfer's description holds its later fields too (what it bought, what it won, its
// career date), and they reach its player file.
TEST_F(PlayerFileTest, ACareerGolfersDescriptionGivesItsAttributesAwardsAndDate) {
  const Utils::IniDocument doc(
      "[Golfer]\r\nKind=13\r\nName=Casey Marsh\r\nControlMethod=512\r\nTourStatus=1\r\nAttributes=40,25,10,30,55\r\n"
      "Achievements=0x63\r\nTrophyBallsWon=0x7\r\nMonth=4\r\nDay=12\r\nYear=2005\r\n");
  std::unique_ptr<CPlayer> golfer;
  ASSERT_TRUE(Engine::ReadGolferDescription(doc, golfer));
  const auto check = [](const CareerPlayer& career) {
    EXPECT_EQ(career.GetTourStatus(), 1);
    const struct {
      AttributeType attribute;
      int level;
    } levels[] = {
        {ATTR_POWER, 40}, {ATTR_ACCURACY, 25}, {ATTR_RECOVERY, 10}, {ATTR_DIST_CONTROL, 30}, {ATTR_PUTTING, 55}};
    for (const auto& row : levels) EXPECT_EQ(career.GetAttributeVal(row.attribute), row.level) << row.attribute;
    EXPECT_TRUE(career.EarnedFirstPar());
    EXPECT_TRUE(career.EarnedFirstBirdie());
    EXPECT_FALSE(career.EarnedFirstEagle());
    EXPECT_TRUE(career.EarnedFirstWin());
    EXPECT_TRUE(career.EarnedDrive300());
  };
  auto* career = dynamic_cast<CareerPlayer*>(golfer.get());
  ASSERT_NE(career, nullptr);
  check(*career);
  const std::string path = Path("Casey Marsh.plr");
  ASSERT_EQ(Engine::WritePlayerFile(path.c_str(), *career), ERROR_SUCCESS);
  std::unique_ptr<CPlayer> read;
  ASSERT_EQ(Engine::ReadPlayerFile(path.c_str(), read), ERROR_SUCCESS);
  auto* kept = dynamic_cast<CareerPlayer*>(read.get());
  ASSERT_NE(kept, nullptr);
  check(*kept);
}

TEST_F(PlayerFileTest, AGolferIsMadeFromItsDescription) {
  const Utils::IniDocument doc(
      "; a shipped golfer\r\n[Golfer]\r\nKind=11\r\nName=Maren Holt\r\nBody=0x10000\r\nModelScale=0.96\r\n"
      "Learning=1\r\nAbility=238,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
      "31\r\n");
  std::unique_ptr<CPlayer> golfer;
  ASSERT_TRUE(Engine::ReadGolferDescription(doc, golfer));
  auto* computer = dynamic_cast<AIGolfer*>(golfer.get());
  ASSERT_NE(computer, nullptr);
  EXPECT_STREQ(computer->GetName(), "Maren Holt");
  EXPECT_TRUE(computer->IsMale());
  EXPECT_EQ(computer->GetModelScale(), 0.96f);
  EXPECT_EQ(computer->GetAverageDistance(), 238.0f);
  EXPECT_EQ(computer->GetAIAbility()->values.values[31], 31.0f);
  EXPECT_TRUE(computer->IsLearning());

  // A career golfer's description gives its achievements too (its trophy balls).
  std::unique_ptr<CPlayer> described;
  ASSERT_TRUE(Engine::ReadGolferDescription(
      Utils::IniDocument("[Golfer]\r\nKind=13\r\nName=Casey\r\nControlMethod=512\r\nAchievements=34\r\n"), described));
  auto* career = dynamic_cast<CareerPlayer*>(described.get());
  ASSERT_NE(career, nullptr);
  EXPECT_TRUE(career->EarnedFirstBirdie());
  EXPECT_TRUE(career->EarnedFirstWin());
  EXPECT_FALSE(career->EarnedFirstPar());

  const char* bad[] = {
      "[Golfer]\r\nName=No kind\r\n",
      "[Golfer]\r\nKind=12\r\nName=A group is a folder\r\n",
      "[Golfer]\r\nKind=11\r\n",
      "[Golfer]\r\nKind=11\r\nName=A name longer than the thirty-two characters kept\r\n",
      "[Golfer]\r\nKind=11\r\nName=Short\r\nAbility=1,2,3\r\n",
      "[Golfer]\r\nKind=11\r\nName=Learner\r\nLearning=2\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nRank=6\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nTrophyBallsJustWon=1,2,x\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nAchievements=many\r\n",
      "[Golfer]\r\nKind=10\r\nName=Ada\r\nModelScale=big\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nAttributes=1,2,3\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nAttributes=1,2,3,4,101\r\n",
      "[Golfer]\r\nKind=13\r\nName=Pro\r\nMonth=13\r\n",
  };
  for (const char* text : bad) {
    std::unique_ptr<CPlayer> refused;
    EXPECT_FALSE(Engine::ReadGolferDescription(Utils::IniDocument(text), refused)) << text;
    EXPECT_EQ(refused, nullptr);
  }
}
