// Making and editing a golfer in the creator: the golfer prepared at start (model, motions,
// archive, prizes), the creator file, the name check, and OK and Cancel by what they leave on disk
// and in the kernel.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "Engine/Appearance.h"
#include "Engine/PlayerFile.h"
#include "Engine/ScenarioSet.h"
#include "Host/HostPath.h"
#include "Support/TestFolders.h"
#include "creator/CharacterViewTabShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/CreatorResources.h"
#include "creator/SetupGolferShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/files/BigFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"
#include "model/players/GolferLook.h"

namespace {

namespace fs = std::filesystem;

// The size of the image the creator keeps in memory and of the file it writes: a longer file is
// cut to this length when it is read, and OK writes this many bytes whatever length was read.
constexpr std::size_t kFileSize = CreatePlayerShell::kSaveDataSize;

// A test arranges the user data folder first, then opens the creator through Edit or Open, because
// the creator reads its file and shows its boxes while it opens. After that it calls OnNext or
// OnCancel directly and compares the disk, the settings lists, the kernel's golfer and the
// recorded boxes. A creator file or blocking folder written after opening can therefore only
// affect the saving half.
class CreatorCommitTest : public MenuTests::MenuTest {
 protected:
  // The view's facing, the quick-setup result and the creator's archive live outside the fixture,
  // so they would carry over from one test to the next in the same process. Resetting on the way
  // in as well as on the way out makes a test independent of what ran before it.
  CreatorCommitTest() {
    CharacterViewTabShell::ResetProcessState();
    SetupGolferResult::Reset();
  }
  // This body runs before the base fixture's destructor. The console hook is a bare pointer to a
  // golfer's body, so it is cleared here and cannot be left pointing at a body from an earlier
  // test.
  ~CreatorCommitTest() override {
    CharacterViewTabShell::ResetProcessState();
    SetupGolferResult::Reset();
    ResetCreatorResources();
    SetConsoleCrapPlayer(nullptr);
  }

  // The returned pointer is for looking and calling. The screen sits in the root's list, and a
  // test that wants it gone uses root.RemoveChild, after which neither the pointer nor a reference
  // taken from GetSaveData may be used.
  CreatePlayerShell* Open(int mode) {
    auto* screen = new CreatePlayerShell(mode);
    root.AddChild(screen);
    return screen;
  }
  // The profile's golfer of the kind, saved in its own file, opened for editing.
  template <class Kind = CareerPlayer>
  CreatePlayerShell* Edit(const char* name = "Pat", bool shipped = false) {
    // The order matters. The profile names the golfer, the golfer is listed and saved, and
    // InitUnivGolfer then makes him the one PlayerCommand returns, which is the golfer the creator
    // opens on. A test that needs a creator file must write it before calling this.
    SetCurrentProfile(name);
    Kind* golfer = AddGolfer<Kind>(name, std::is_same_v<Kind, CareerPlayer>, shipped);
    EXPECT_TRUE(PlayerReference::SavePlayer(golfer));
    if (golfer->IsCareerPlayer()) EXPECT_TRUE(PlayerReference::CopyCareerFiles(name));
    CSystemCommand().InitUnivGolfer();
    return Open(golfer->IsCareerPlayer() ? CREATEPLAYER_EDIT_CAREER : CREATEPLAYER_EDIT);
  }

  static std::string Host(const std::string& programPath) { return Platform::HostPath(programPath.c_str()).path; }
  static std::string CareerFolder() { return Host(UserData() + "\\Career\\Players"); }
  static std::string CreatorFile(const std::string& name) { return CareerFolder() + "/" + name + "/sp.dat"; }
  static std::string Bytes(const std::string& path) { return Support::ReadTextFile(path); }
  // Bytes the creator writes itself: the slider pages keep theirs within 0..100, and the item
  // pages lines their lists have (here each list's first) in the categories they list.
  static std::string Pattern(std::size_t size) {
    // The modulus keeps the values within 0..100, the range a slider can have: byte 0 is 3, byte
    // 13 is 94 and byte 14 wraps to 0. The value depends on the index alone, so a longer pattern
    // begins with the same bytes as a shorter one.
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 101);
    const struct {
      int page;
      std::vector<std::size_t> categories;
    } items[] = {{CREATORTAB_CLOTHING, {0, 1, 2, 7, 23}},
                 {CREATORTAB_ACCESSORIES, {8, 19, 20}},
                 {CREATORTAB_TATTOOS, {17}},
                 {CREATORTAB_EQUIPMENT, {12}}};
    // In an item page's block a category has 25 bytes at 25 * category and one more at 650 +
    // category. For category 23 of the clothing page that is bytes 575 to 599 and byte 673. The
    // checks against size let a pattern end in the middle of a block without writing past the
    // string.
    for (const auto& item : items) {
      const std::size_t block = item.page * CreatePlayerShell::kBlockSize;
      for (std::size_t category : item.categories) {
        for (std::size_t i = block + 25 * category; i < block + 25 * category + 25 && i < size; ++i) bytes[i] = 0;
        if (block + 650 + category < size) bytes[block + 650 + category] = 0;
      }
    }
    return bytes;
  }
  // The first of the 25 bytes of category 12 in the equipment block, which Pattern sets to 0.
  // Adding n gives the byte of subcategory n.
  static constexpr std::size_t kEquipmentLooks = CREATORTAB_EQUIPMENT * CreatePlayerShell::kBlockSize + 25 * 12;
  static CPlayer& Golfer() { return *PlayerCommand().GetPlayer(); }
  // Counts over the whole list of recorded boxes, so an expected 1 also shows that the message did
  // not come up a second time.
  int Count(const DWORD textId) const {
    int count = 0;
    for (DWORD id : Boxes()) count += id == textId;
    return count;
  }
};

// ---------------------------------------------------------------------------------------------
// Start: model, motions, archive, console.

TEST_F(CreatorCommitTest, EachSexGetsItsMotionTableAndArchiveAndASecondCreatorRefillsThem) {
  CGolferData* data = CGolfKernel::GetKernel()->GolferData();
  struct Case {
    bool male;
    const char* third;
    const char* last;
    const char* archive;
  } cases[] = {{false, "fdlcrp04.x", "f_one_frame_anim.x", "fthumbnails.tbf"},
               {true, "gdlcrp04.x", "one_frame_anim.x", "thumbnails.tbf"}};
  for (const Case& c : cases) {
    // A new golfer takes the sex from this static quick-setup result, so it has to be set before
    // Open. The woman's case runs first and the man's second, which shows that the second creator
    // replaces the first one's motion table and does not add to it.
    SetupGolferResult::isMale = c.male;
    CreatePlayerShell* screen = Open(CREATEPLAYER_NEW);
    EXPECT_EQ(Golfer().IsMale(), c.male);
    const auto& table = CreatorMotionFiles();
    ASSERT_EQ(table.size(), 24u) << c.male;
    EXPECT_EQ(table.at(3), c.third);
    EXPECT_EQ(table.at(23), c.last);
    // The motion number must equal the file's index in the creator's table: the file at index 3
    // has to be found as motion 3 under the body table of the golfer just made.
    EXPECT_EQ(data->FindMotionNumber(c.third, Golfer().GetBodyTable()), 3) << "registered for the body table";
    ASSERT_NE(GetThumbnailArchive(), nullptr);
    EXPECT_TRUE(GetThumbnailArchive()->Loaded());
    EXPECT_TRUE(GetThumbnailArchive()->GetPath().ends_with(c.archive)) << GetThumbnailArchive()->GetPath();
    DWORD size = 0;
    EXPECT_NE(GetThumbnailArchive()->GetFile("1001.dds", size, false), nullptr) << "the build packed the catalogue";
    EXPECT_GT(size, 0u);
    EXPECT_NE(Golfer().GetBody()->GetModelId(), 0) << "the body has its model";
    EXPECT_EQ(Golfer().GetBody()->GetFacing(), CharacterViewTabShell::GetFacing());
    root.RemoveChild(screen);
    EXPECT_EQ(GetThumbnailArchive(), nullptr) << "open exactly while a creator exists";
  }
}

TEST_F(CreatorCommitTest, OnlyAShippedGolfersBodyReachesTheConsole) {
  for (bool shipped : {true, false}) {
    // The hook is compared with the body of the golfer being edited, not merely with null, so a
    // pointer to some other golfer's body would fail too.
    CreatePlayerShell* screen = Edit<HumanPlayer>(shipped ? "Maren" : "Lee", shipped);
    EXPECT_EQ(GetConsoleCrapPlayer(), shipped ? Golfer().GetBody() : nullptr) << shipped;
    root.RemoveChild(screen);
    EXPECT_EQ(GetConsoleCrapPlayer(), nullptr) << "the hook never outlives the creator";
  }
}

TEST_F(CreatorCommitTest, ListsShowTheirFirstSubcategoryOnlyForSomeCategories) {
  // The range runs past both ends of the categories the item pages use, to show that -1 and large
  // numbers answer 0. A result of 1 means that subcategory 0 is left out of the list.
  for (short category = -1; category <= 40; ++category) {
    const bool skipsFirst = category == 0 || category == 1 || category == 2 || category == 7 || category == 8 ||
                            category == 19 || category == 20;
    EXPECT_EQ(FirstListedSubcategory(category), skipsFirst ? 1 : 0) << category;
  }
}

// Three different places take one name each: a file in Players takes the plain name, a career
// folder without a player file takes 2, and a golfer who is only in the settings lists takes 3.
// The result is 4, which also shows that the numbering goes from the plain name straight to 2, as
// the free "New Golfer 1" is passed over.
TEST_F(CreatorCommitTest, ANewGolferGetsANameNoGolferFileOrFolderHas) {
  const std::string user = Host(UserData());
  fs::create_directories(user + "/Players");
  fs::create_directories(CareerFolder() + "/New Golfer 2");
  Support::WriteTextFile(user + "/Players/New Golfer.plr", "");
  AddGolfer<HumanPlayer>("New Golfer 3");
  CreatePlayerShell* screen = Open(CREATEPLAYER_NEW);
  EXPECT_STREQ(Golfer().GetName(), "New Golfer 4");
  EXPECT_STREQ(screen->GetNameAtStart(), "New Golfer 4");
}

// ---------------------------------------------------------------------------------------------
// Scenario prizes of a new career pro.

TEST_F(CreatorCommitTest, EveryPrizeOfEveryTemplateBecomesLockedForTheGolfersSex) {
  const std::string wtfs = Host(UserData() + "\\Career\\wtfs");
  fs::create_directories(wtfs);
  // Each template: scenarios whose prize kinds unlock (first, count, sex).
  auto write = [&](const std::string& file, std::vector<std::vector<Engine::ScenarioPrize>> scenarios) {
    Engine::ScenarioSet set;
    for (const auto& prizes : scenarios) {
      Engine::Scenario scenario;
      std::snprintf(scenario.name, sizeof scenario.name, "%s", "Stop");
      scenario.holes = 1u << 1;
      // The position in the inner list is the prize kind, so an empty entry leaves that kind
      // without a prize. Links.wtf uses this to put its one prize in the third kind, which must be
      // found although the two before it are empty.
      for (std::size_t kind = 0; kind < prizes.size(); ++kind) scenario.prizes[kind] = prizes[kind];
      set.scenarios.push_back(scenario);
    }
    std::string bytes;
    // An ASSERT in a lambda returns from the lambda only. If encoding failed, the test would be
    // marked as failed but would go on without this template.
    ASSERT_TRUE(Engine::EncodeScenarioSet(set, bytes));
    Support::WriteTextFile(wtfs + "/" + file, bytes);
  };
  write("Tour.wtf", {{{100, 3, 0}, {110, 2, 1}, {120, 1, 2}}, {{0, 5, 0}, {130, 2, 0}}});
  write("Links.wtf", {{{}, {}, {160, 4, 0}}});
  // Read as "wtfs\Tour", the stem before the first dot: this template's own prizes stay open.
  write("Tour.old.wtf", {{{170, 2, 0}}});
  CareerPlayer pro;
  pro.GetPlayerTraits()->body.attributes |= tagGolferBody::kMale;
  // All assets are opened first, so a locked one afterwards can only come from LockScenarioPrizes.
  // A prize covers count assets from first on: {100, 3, 0} locks 100, 101 and 102 and leaves 103
  // open. Sex 0 is for both, 1 for men and 2 for women, so this man's 110 and 111 lock while 120
  // stays open.
  for (int asset = 0; asset < CareerPlayer::kAssets; ++asset) pro.SetAssetLocked(asset, false);
  CreatePlayerShell::LockScenarioPrizes(pro);
  struct Case {
    int asset;
    bool locked;
  } cases[] = {{99, false},
               {100, true},
               {102, true},
               {103, false},
               {110, true},
               {111, true},
               {112, false},
               {120, false} /* a woman's prize */,
               {130, true},
               {131, true},
               {1, false} /* first 0: none */,
               {160, true},
               {163, true},
               {164, false},
               {170, false}};
  for (const Case& c : cases) EXPECT_EQ(pro.IsAssetLocked(c.asset), c.locked) << c.asset;
}

// ---------------------------------------------------------------------------------------------
// The creator file.

TEST_F(CreatorCommitTest, TheCreatorFileIsReadIntoTheImageAndWrittenBackByteForByte) {
  struct Case {
    const char* what;
    std::size_t size;
  } cases[] = {{"a whole file", kFileSize}, {"a long file: its start", kFileSize + 40}};
  for (const Case& c : cases) {
    // The second round would otherwise find the first round's files and its listed golfer. Both
    // are cleared before the creator file is written, and the file before Edit reads it.
    ForgetUserData();
    Settings().FlushSelectedPlayers();
    fs::create_directories(CareerFolder() + "/Pat");
    const std::string file = Pattern(c.size);
    Support::WriteTextFile(CreatorFile("Pat"), file);
    CreatePlayerShell* screen = Edit();
    std::string expected = file.substr(0, kFileSize);
    expected.resize(kFileSize, '\0');
    // The image is compared before OK and the file after it, so an error in reading and an
    // opposite one in writing cannot cancel out. The 40 extra bytes of the long file are dropped
    // without a box.
    const auto& image = screen->GetSaveData();
    EXPECT_EQ(std::string(image.begin(), image.end()), expected) << c.what;
    EXPECT_TRUE(screen->OnNext()) << c.what;
    EXPECT_EQ(Bytes(CreatorFile("Pat")), expected) << c.what;
    EXPECT_TRUE(Boxes().empty()) << c.what;
    root.RemoveChild(screen);
  }
}

// A short or damaged file must not put zeros or nonsense into the golfer's look
// on OK: a viewer page whose block the file does not wholly hold, or holds
// bytes no slider has, starts from the golfer as with no file. The pages whose
// blocks are whole keep the file's bytes; the file is kept aside and the
// player is told once.
TEST_F(CreatorCommitTest, ADamagedCreatorFileGivesThePagesItCannotHoldTheGolfersOwnLook) {
  constexpr std::size_t kBlock = CreatePlayerShell::kBlockSize;
  // A block counts as held only if all its bytes are in the file. With 3 * kBlock + 100 bytes,
  // blocks 0 to 2 are whole and block 3 has just 100 bytes, so 3 and the later viewer blocks start
  // afresh. With 8 * kBlock bytes, blocks 0 to 7 are whole and only 9 and 10 start afresh.
  struct Case {
    const char* what;
    std::function<std::string()> file;
    std::vector<int> fromFile;  // viewer blocks that keep the file's bytes
    std::vector<int> afresh;    // viewer blocks prepared from the golfer
  } cases[] = {
      {"ends inside the face block", [] { return Pattern(3 * kBlock + 100); }, {}, {3, 4, 5, 6, 7, 9, 10}},
      {"ends after the equipment block", [] { return Pattern(8 * kBlock); }, {3, 4, 5, 6, 7}, {9, 10}},
      {"a body byte no slider has",
       [] {
         std::string bytes = Pattern(kFileSize);
         // 0xC8 is 200, above the slider limit of 100. The file has its full length, so it is the
         // values that reject this block, and block 10 behind it must still be taken from the
         // file.
         std::fill_n(bytes.begin() + CREATORTAB_BODY * kBlock, kBlock, '\xC8');
         return bytes;
       },
       {3, 4, 5, 6, 7, 10},
       {9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetUserData();
    Settings().FlushSelectedPlayers();
    fs::create_directories(CareerFolder() + "/Pat");
    const std::string file = c.file();
    Support::WriteTextFile(CreatorFile("Pat"), file);
    // Taken before Edit, because the damage is told while the creator opens. Counting from here
    // leaves out boxes recorded in earlier rounds.
    const std::size_t boxes = Boxes().size();
    CreatePlayerShell* screen = Edit();
    ASSERT_EQ(Boxes().size(), boxes + 1);
    EXPECT_EQ(Boxes().back(), static_cast<DWORD>(CreatePlayerShell::kLookDamagedText));
    const auto& image = screen->GetSaveData();
    const auto block = [&](int id) {
      return std::string(image.begin() + id * kBlock, image.begin() + (id + 1) * kBlock);
    };
    for (int id : c.fromFile) EXPECT_EQ(block(id), file.substr(id * kBlock, kBlock)) << id;
    for (int id : c.afresh) {
      const std::string prepared = block(id);
      // substr throws when its start lies past the end, so the start is held at the file's size. A
      // block wholly past the end is then compared with an empty string, and the cut face block
      // with its 100 bytes.
      EXPECT_NE(prepared, file.substr(std::min(file.size(), id * kBlock), kBlock)) << id;
      if (id == CREATORTAB_FACE || id == CREATORTAB_BODY || id == CREATORTAB_HEAD) {
        EXPECT_TRUE(std::all_of(prepared.begin(), prepared.end(), [](char b) {
          return static_cast<unsigned char>(b) <= 100;
        })) << id;
        EXPECT_NE(prepared, std::string(kBlock, '\0')) << "the golfer's own look, not zeros: " << id;
      }
    }
    if (std::find(c.afresh.begin(), c.afresh.end(), 4) != c.afresh.end())
      EXPECT_EQ(image[4 * kBlock + 25 * 23], 0) << "no default outfit put on an edited golfer";
    // Kept aside whole; OK writes a whole file of what the pages show.
    EXPECT_FALSE(fs::exists(CreatorFile("Pat")));
    // The file is moved aside at opening, before OK: the creator file's own path is empty until
    // OnNext writes a full one there.
    EXPECT_EQ(Bytes(CreatorFile("Pat") + ".damaged"), file);
    ASSERT_TRUE(screen->OnNext());
    EXPECT_EQ(fs::file_size(CreatorFile("Pat")), kFileSize);
    EXPECT_EQ(Boxes().size(), boxes + 1) << "told once";
    root.RemoveChild(screen);
  }
}

// A creator file that is no use for some pages leaves an edited golfer's look as it was: nothing
// of it changes when the creator opens nor when OK saves him, even when a screen before made his
// body afresh.
TEST_F(CreatorCommitTest, ADamagedCreatorFileLeavesTheEditedGolfersLookAsItIsThroughOk) {
  CreatePlayerShell* made = Open(CREATEPLAYER_NEW_CAREER);
  const std::string name = Golfer().GetName();
  ASSERT_TRUE(UpdateCRaPStates(Golfer().GetBody(), 1000, 0, 1.0f, true));
  ASSERT_TRUE(UpdateCRaPStates(Golfer().GetBody(), CreatePlayerEquipment::kEquipmentCategory, 0, 1.0f, true));
  ASSERT_TRUE(made->OnNext());
  root.RemoveChild(made);
  const std::string whole = Bytes(CreatorFile(name));
  ASSERT_EQ(whole.size(), kFileSize);
  // Reads the player file anew on each call, so it shows what OK wrote and not what the kernel
  // holds. If the file cannot be read it returns an empty look, which fails the comparison instead
  // of following a null pointer.
  const auto savedLook = [&] {
    std::unique_ptr<CPlayer> saved;
    EXPECT_EQ(Engine::ReadPlayerFile((UserData() + "\\Career\\Players\\" + name + ".plr").c_str(), saved),
              ERROR_SUCCESS);
    return saved ? saved->GetLook() : GolferLook{};
  };
  const GolferLook look = savedLook();
  ASSERT_EQ(look.worn.at({CreatePlayerEquipment::kEquipmentCategory, 0}), 1);
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"cut short inside the face block", whole.substr(0, 3 * CreatePlayerShell::kBlockSize + 100)},
      {"an equipment look the catalogue does not have",
       [&] {
         std::string bytes = whole;
         bytes[kEquipmentLooks + 2] = '\xFF';
         return bytes;
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written again in each round, since the OK of the round before replaced it with a whole file.
    Support::WriteTextFile(CreatorFile(name), c.file);
    // InitUnivGolfer takes the golfer up from the profile, and the next line swaps his body for a
    // default one, so the creator has to bring the stored look back by itself. The type is written
    // ::Golfer because the fixture's Golfer() function hides the class name.
    CSystemCommand().InitUnivGolfer();
    *Golfer().GetBody() = ::Golfer();
    CreatePlayerShell* screen = Open(CREATEPLAYER_EDIT_CAREER);
    EXPECT_EQ(Boxes().back(), static_cast<DWORD>(CreatePlayerShell::kLookDamagedText));
    EXPECT_EQ(GolferLook::Of(*Golfer().GetBody()), look) << "on opening";
    ASSERT_TRUE(screen->OnNext());
    root.RemoveChild(screen);
    EXPECT_EQ(savedLook(), look) << "after OK";
  }
}

TEST_F(CreatorCommitTest, ACreatorFileThatCannotBeReadIsReportedAndThePagesStartAfresh) {
  // A folder in the place of the file exists but cannot be read as one. That is a different case
  // from a damaged file and has its own message.
  fs::create_directories(CreatorFile("Pat") + "/in the way");
  CreatePlayerShell* screen = Edit();
  EXPECT_EQ(Count(CreatePlayerShell::kLookReadFailedText), 1);
  // Afresh: the clothing page records its default outfit in its block and the slider pages
  // (blocks 3, 9 and 10) theirs from the golfer's body; every other byte is 0.
  const auto& image = screen->GetSaveData();
  constexpr std::size_t kClothing = 4 * 675;
  for (std::size_t i = 0; i < image.size(); ++i) {
    const std::size_t block = i / CreatePlayerShell::kBlockSize;
    if (block != 4 && block != CREATORTAB_FACE && block != CREATORTAB_BODY && block != CREATORTAB_HEAD)
      ASSERT_EQ(image[i], 0) << i;
  }
  EXPECT_EQ(image[kClothing + 25 * 23], 2) << "the default socks";
  // Called with 0, SerializeSaveData reads. It fails while the folder blocks the path and succeeds
  // once ForgetUserData has cleared it away.
  EXPECT_FALSE(screen->SerializeSaveData(0));
  ForgetUserData();
  EXPECT_TRUE(screen->SerializeSaveData(0)) << "no file at all is a first edit, not a failure";
}

TEST_F(CreatorCommitTest, ANewCareerProGetsItsFolderSelectionDefaultsProfileAndFiles) {
  CreatePlayerShell* screen = Open(CREATEPLAYER_NEW_CAREER);
  const std::string name = Golfer().GetName();
  ASSERT_TRUE(screen->OnNext());
  EXPECT_TRUE(screen->IsClosedForward());
  EXPECT_TRUE(fs::is_directory(CareerFolder() + "/" + name + "/Save"));
  EXPECT_TRUE(fs::is_directory(CareerFolder() + "/" + name + "/Replays"));
  std::unique_ptr<CPlayer> saved;
  ASSERT_EQ(Engine::ReadPlayerFile((UserData() + "\\Career\\Players\\" + name + ".plr").c_str(), saved), ERROR_SUCCESS);
  EXPECT_TRUE(saved->IsCareerPlayer());
  EXPECT_EQ(fs::file_size(CreatorFile(name)), kFileSize);
  ASSERT_NE(Settings().FindPlayerNamed(name.c_str()), nullptr);
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 1);
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetBody(), nullptr)
      << "a listed golfer has no body";
  char profile[MAX_PATH];
  EXPECT_EQ(std::string(GetCurrentProfile(profile, sizeof profile)), name);
  // A second settings object reads the defaults from disk, so the check does not rest on what the
  // first one holds in memory.
  CGameSettings reread;
  EXPECT_TRUE(reread.LoadDefaultSettings()) << "the defaults were saved";
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_TRUE(Boxes().empty());
  // The second of two queued OKs finds the screen closed: nothing is listed twice.
  EXPECT_FALSE(screen->OnNext());
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 1);
}

// Both commands are in the queue before the first is handled, as with a fast double click. Four
// rounds of Process leave room for the second to arrive at the closed screen, and the golfer must
// still be listed once.
TEST_F(CreatorCommitTest, TwoQueuedOkCommandsCommitOnce) {
  CreatePlayerShell* screen = Open(CREATEPLAYER_NEW);
  screen->PostCommand(DIALOG_NEXT);
  screen->PostCommand(DIALOG_NEXT);
  for (int i = 0; i < 4; ++i) root.Process();
  EXPECT_EQ(Settings().GetAvailablePlayers()->GetSize(), 1);
}

TEST_F(CreatorCommitTest, ARenamedGolferIsWrittenUnderItsNewNameBeforeTheOldFileGoes) {
  fs::create_directories(CareerFolder() + "/Pat");
  Support::WriteTextFile(CreatorFile("Pat"), Pattern(kFileSize));
  CreatePlayerShell* screen = Edit();
  // The path is remembered at opening, because after SetName the golfer's name no longer leads to
  // the file that has to be removed.
  EXPECT_EQ(screen->GetOldFile(), CString((UserData() + "\\Career\\Players\\Pat.plr").c_str()));
  PlayerCommand().SetName("Sam");
  ASSERT_TRUE(screen->OnNext());
  EXPECT_TRUE(fs::exists(CareerFolder() + "/Sam.plr"));
  EXPECT_FALSE(fs::exists(CareerFolder() + "/Pat.plr"));
  EXPECT_EQ(Bytes(CreatorFile("Sam")), Pattern(kFileSize)) << "the controls follow the golfer to its new folder";
  EXPECT_EQ(Bytes(CreatorFile("Pat")), Pattern(kFileSize)) << "the old folder's file stays";
  EXPECT_NE(Settings().FindPlayerNamed("Sam"), nullptr);
  EXPECT_EQ(Settings().FindPlayerNamed("Pat"), nullptr);
  char profile[MAX_PATH];
  EXPECT_STREQ(GetCurrentProfile(profile, sizeof profile), "Sam");
}

TEST_F(CreatorCommitTest, AGolferWhoseFoldersCannotBeMadeKeepsItsOldFileAndTheScreen) {
  // A file where the new name's career folder must go.
  CreatePlayerShell* screen = Edit();
  const std::string old = Bytes(CareerFolder() + "/Pat.plr");
  // The blocking file has no .plr ending, so the name check lets "Sam" pass and the failure comes
  // when the folders are made. The old player file, the list entry and the open screen must all be
  // as before.
  Support::WriteTextFile(CareerFolder() + "/Sam", "in the way");
  PlayerCommand().SetName("Sam");
  EXPECT_FALSE(screen->OnNext());
  EXPECT_FALSE(screen->IsClosedForward());
  EXPECT_EQ(Count(CreatePlayerShell::kFoldersFailedText), 1);
  EXPECT_EQ(Bytes(CareerFolder() + "/Pat.plr"), old);
  EXPECT_FALSE(fs::exists(CareerFolder() + "/Sam.plr"));
  EXPECT_NE(Settings().FindPlayerNamed("Pat"), nullptr);
}

TEST_F(CreatorCommitTest, UnwrittenDefaultsAndCreatorFilesAreReportedWhileTheGolferIsSaved) {
  // A folder with something in it cannot be replaced by a file, whoever writes.
  fs::create_directories(Host(UserData() + "\\GameDefaults.dat") + "/in the way");
  // The defaults file cannot be written in either half of this test, yet OnNext returns true: a
  // failure there is told to the player but does not hold back the golfer.
  CreatePlayerShell* fresh = Open(CREATEPLAYER_NEW_CAREER);
  const std::string name = Golfer().GetName();
  EXPECT_TRUE(fresh->OnNext());
  EXPECT_EQ(Count(CreatePlayerShell::kDefaultsFailedText), 1);
  EXPECT_TRUE(fs::exists(CareerFolder() + "/" + name + ".plr"));
  root.RemoveChild(fresh);

  CreatePlayerShell* screen = Edit("Pat");
  // Put in the way after Edit, so opening found no creator file and had nothing to report, and the
  // failure belongs to the save. Removing Pat.plr as well means that its presence afterwards
  // proves OK wrote it.
  fs::create_directories(CreatorFile("Pat") + "/in the way");
  fs::remove(CareerFolder() + "/Pat.plr");
  EXPECT_TRUE(screen->OnNext());
  EXPECT_EQ(Count(CreatePlayerShell::kLookSaveFailedText), 1);
  EXPECT_TRUE(fs::exists(CareerFolder() + "/Pat.plr")) << "the golfer itself is saved";
}

TEST_F(CreatorCommitTest, AReadOnlyFolderKeepsTheOldFileAndTheScreen) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  CreatePlayerShell* human = Edit<HumanPlayer>("Lee");
  const std::string players = Host(UserData() + "\\Players");
  const std::string kept = Bytes(players + "/Lee.plr");
  PlayerCommand().SetName("Max");
  // Mode 0555 lets the folder be read and entered but refuses new files in it. The mode is put
  // back right after OnNext, before the checks, so the folder can be written and cleaned up again
  // whatever they find.
  ASSERT_EQ(chmod(players.c_str(), 0555), 0);
  EXPECT_FALSE(human->OnNext());
  chmod(players.c_str(), 0755);
  EXPECT_FALSE(human->IsClosedForward());
  EXPECT_EQ(Count(CreatePlayerShell::kSaveFailedText), 1);
  EXPECT_EQ(Bytes(players + "/Lee.plr"), kept);
}

// ---------------------------------------------------------------------------------------------
// Names.

TEST_F(CreatorCommitTest, NamesThatCannotBeFilesOrBelongToAnotherGolferAreRefused) {
  const std::string user = Host(UserData());
  fs::create_directories(user + "/Players");
  Support::WriteTextFile(user + "/Players/Uma.plr", "");
  fs::create_directories(CareerFolder());
  Support::WriteTextFile(CareerFolder() + "/Carla.plr", "");
  CreatePlayerShell* screen = Edit();
  struct Case {
    const char* name;
    int refusal;  // 0: accepted
  } cases[] = {{"", CreatePlayerShell::kNameMissingText},
               {"Pat", 0},
               {"Alder Whitcombe", CreatePlayerShell::kNameTakenText},
               {"Maren Holt", CreatePlayerShell::kNameTakenText},
               {"Carla", CreatePlayerShell::kNameTakenText},
               {"Uma", CreatePlayerShell::kNameTakenText},
               {"..", CreatePlayerShell::kNameMissingText},
               {"a\\b", CreatePlayerShell::kNameMissingText},
               {"a/b", CreatePlayerShell::kNameMissingText},
               {" x", CreatePlayerShell::kNameMissingText},
               {"Con", CreatePlayerShell::kNameMissingText},
               // Typed now, what shows nothing is refused; stored before, it is kept (below).
               {"Ma\xADren", CreatePlayerShell::kNameMissingText},
               {"Ma\x81ren", CreatePlayerShell::kNameMissingText},
               {"pat", CreatePlayerShell::kNameTakenText},
               {"Zed", 0}};
  for (const Case& c : cases) {
    PlayerCommand().SetName(c.name);
    const std::size_t before = Boxes().size();
    EXPECT_EQ(screen->CheckName(), c.refusal == 0) << c.name;
    const std::vector<DWORD> boxes = Boxes();
    if (c.refusal == 0) {
      EXPECT_EQ(boxes.size(), before) << c.name;
    } else {
      ASSERT_EQ(boxes.size(), before + 1) << c.name;
      EXPECT_EQ(boxes.back(), static_cast<DWORD>(c.refusal)) << c.name;
    }
  }
  // OK with a refused name stays on the vitals page and writes nothing.
  PlayerCommand().SetName("Carla");
  screen->ExecuteCommand(31771);
  EXPECT_FALSE(screen->OnNext());
  root.Process();
  EXPECT_EQ(screen->GetCurrentTabId(), CREATORTAB_VITALS);
  EXPECT_FALSE(fs::exists(CareerFolder() + "/Carla"));
  root.RemoveChild(screen);

  // A new golfer is checked too: its default name passes, another golfer's does not.
  CreatePlayerShell* fresh = Open(CREATEPLAYER_NEW_CAREER);
  EXPECT_TRUE(fresh->CheckName());
  PlayerCommand().SetName("Carla");
  EXPECT_FALSE(fresh->CheckName());
}

// A golfer stored before the typing rule keeps his name through the creator: his look is edited
// and saved under it.
TEST_F(CreatorCommitTest, AGolferStoredBeforeTheTypingRuleIsEditedAndSavedUnderHisName) {
  // The same two names are refused in the test above when they are typed over "Pat". Here the name
  // equals the one at the start, and that lets it through. The hex escapes end at the "r", which
  // is not a hex digit, so each stands for a single byte.
  for (const std::string name : {"Ma\xADren", "Ma\x81ren"}) {
    SCOPED_TRACE(testing::PrintToString(name));
    CreatePlayerShell* screen = Edit(name.c_str());
    EXPECT_TRUE(screen->OnNext());
    EXPECT_EQ(Count(CreatePlayerShell::kNameMissingText), 0);
    EXPECT_TRUE(fs::exists(CareerFolder() + "/" + name + ".plr"));
    EXPECT_TRUE(fs::exists(CreatorFile(name)));
    root.RemoveChild(screen);
  }
}

// ---------------------------------------------------------------------------------------------
// Cancel.

TEST_F(CreatorCommitTest, CancelAnsweredNoChangesNothingAndYesDeletesTheNewGolfer) {
  AddGolfer<CareerPlayer>("Pat", true);
  SetCurrentProfile("Pat");
  CreatePlayerShell* screen = Open(CREATEPLAYER_NEW_CAREER);
  ASSERT_TRUE(NewbieShell::IsGuideActive());
  const CPlayer* made = PlayerCommand().GetPlayer();
  // Copied into a string because the golfer is deleted when the answer is Yes. The pointer made is
  // compared only before that.
  const std::string name = made->GetName();
  // Answer must come before OnCancel, which asks its question and takes the reply within the call.
  Answer(IDNO);
  EXPECT_FALSE(screen->OnCancel());
  EXPECT_EQ(Boxes().back(), static_cast<DWORD>(CreatePlayerShell::kCancelQuestionText));
  EXPECT_FALSE(screen->IsClosedBack());
  EXPECT_EQ(PlayerCommand().GetPlayer(), made);
  EXPECT_TRUE(NewbieShell::IsGuideActive());

  Answer(IDYES);
  EXPECT_TRUE(screen->OnCancel());
  EXPECT_TRUE(screen->IsClosedBack());
  EXPECT_STREQ(PlayerCommand().GetPlayer()->GetName(), "Pat") << "the profile's golfer is back";
  EXPECT_FALSE(NewbieShell::IsGuideActive());
  EXPECT_EQ(Settings().FindPlayerNamed(name.c_str()), nullptr);
  EXPECT_FALSE(fs::exists(CareerFolder() + "/" + name + ".plr"));
  EXPECT_FALSE(fs::exists(CareerFolder() + "/" + name));
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_FALSE(screen->OnCancel()) << "a second Cancel asks nothing";
}

// ---------------------------------------------------------------------------------------------
// The look.

TEST_F(CreatorCommitTest, TheLookMadeInTheCreatorIsStoredWithTheGolferAndBackOnItsBodyNextTime) {
  CreatePlayerShell* screen = Open(CREATEPLAYER_NEW_CAREER);
  const std::string name = Golfer().GetName();
  ::Golfer* body = Golfer().GetBody();
  ASSERT_TRUE(UpdateCRaPStates(body, 1000, 0, 1.0f, true));
  ASSERT_TRUE(UpdateCRaPStates(body, 0, 0, 2.0f, true));
  const GolferLook made = GolferLook::Of(*body);
  ASSERT_FALSE(made.features.empty());
  ASSERT_EQ(made.worn.at({0, 0}), 2);
  ASSERT_TRUE(screen->OnNext());
  root.RemoveChild(screen);

  std::unique_ptr<CPlayer> saved;
  ASSERT_EQ(Engine::ReadPlayerFile((UserData() + "\\Career\\Players\\" + name + ".plr").c_str(), saved), ERROR_SUCCESS);
  EXPECT_EQ(saved->GetLook(), made);
  // The profile's golfer, taken up again, wears it.
  CSystemCommand().InitUnivGolfer();
  // OK made the new pro the current profile, so InitUnivGolfer takes him up. The look is checked
  // here before a creator opens, which shows that loading the golfer dresses his body without the
  // creator's help.
  EXPECT_EQ(GolferLook::Of(*Golfer().GetBody()), made);
  CreatePlayerShell* again = Open(CREATEPLAYER_EDIT_CAREER);
  EXPECT_EQ(GolferLook::Of(*Golfer().GetBody()), made) << "the creator edits the look it was left with";
  root.RemoveChild(again);
}

}  // namespace
