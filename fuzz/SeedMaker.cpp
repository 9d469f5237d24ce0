// Writes each harness's seed corpus with the project's own writers and
// makers, from the project's own files:
//   fuzz_seeds <corpus folder> <source Data folder>
// makes <corpus folder>/<harness>/<name> for every harness.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Com/Automation.h"
#include "Com/ComFrames.h"
#include "CourseData/CourseFile.h"
#include "Engine/GolferModel.h"
#include "Engine/NetRecords.h"
#include "Engine/PlayerFile.h"
#include "Engine/ScenarioSet.h"
#include "Engine/SettingsFile.h"
#include "Host/RegistryTree.h"
#include "Image/Image.h"
#include "Sound/WaveFile.h"
#include "Utils/IniDocument.h"
#include "Video/MovieFile.h"
#include "Win32/WinMain.h"
#include "Win32/WinTypes.h"
#include "coursemaker/CourseText.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseNotesFile.h"
#include "model/course/Position.h"
#include "model/files/BigFile.h"
#include "model/kernel/NetworkPacket.h"
#include "model/players/PlayerInformation.h"
#include "model/players/SwingInfo.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "model/views/ViewSettings.h"

namespace {

// Each seeding function builds sample inputs in memory, or reads them from the source folder, and
// hands the finished bytes to Seed, which writes them as files in a folder named after the
// harness. main fills in the two paths here before it calls any of those functions, because Seed,
// DataFiles and the direct file reads depend on them. Where a harness expects a leading selector
// or size byte, the seeding function puts it in front of the encoded data. A sample that cannot be
// made goes to Fail, which ends the run, so later functions do not run.
std::filesystem::path gCorpus;
std::filesystem::path gData;

// Binary mode keeps line ends and zero bytes as they are on disk. A file that cannot be opened
// gives an empty string rather than an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The explicit size keeps zero bytes inside the data, which a plain C string conversion would cut
// at.
std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

// The files of the Data folder with that extension, in a stable order.
std::vector<std::filesystem::path> DataFiles(const std::string& extension) {
  // The extension is compared with the end of the whole path, so a compound one such as
  // ".course.txt" works where path.extension() would give only ".txt". The directory iterator
  // promises no order, hence the sort: SeedCourses numbers its files by position in this list. A
  // data folder that does not exist makes the iterator throw.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gData))
    if (entry.is_regular_file() && entry.path().string().ends_with(extension)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Exits with status 1, while main returns 2 for wrong arguments. Seeds already written stay on
// disk.
void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_seeds: %s\n", what.c_str());
  std::exit(1);
}

// The view carries its own length, so bytes may hold zeros. The harness folder is made when first
// needed. The stream truncates an existing file, so using a name twice within one harness keeps
// only the later bytes.
void Seed(const std::string& harness, const std::string& name, std::string_view bytes) {
  const std::filesystem::path folder = gCorpus / harness;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SeedPackets() {
  struct Sample {
    DWORD type;
    DWORD subType;
    DWORD dataSize;
  };
  // Zeroed payloads of the sizes these types carry: every record takes zeros.
  constexpr Sample kSamples[] = {
      {PACKET_MENU_COMMAND, 0, 4},
      {PACKET_PLAYER_ACTION, SUBTYPE_AIM_LEFT, 4},
      {PACKET_PLAYER_ACTION, SUBTYPE_ROTATE_TO_FLAG, 0},
      {PACKET_WIND, 0, 12},
      {PACKET_STROKE, 0, 0},
      {PACKET_TURN_END, 0, 0},
      {PACKET_BODY_POSITION, SUBTYPE_CANCEL_DROP, 0},
      {PACKET_TURN_START, 0, 0},
      {PACKET_HOST_LEFT, 0, 0},
      {PACKET_LEAVE_GAME, 0, 4},
      {PACKET_MULTIPLAYER_SETTINGS, 0, 4},
      {NETEVENT_GAME_READY, 0, 0},
      {NETEVENT_PLAYER_LEAVING, 0, 4},
  };
  // Counts only the samples that are written, so the seed numbers stay consecutive when
  // CheckPayload turns one down.
  int index = 0;
  for (const Sample& sample : kSamples) {
    NetworkPacket packet(sample.type, 0, sample.dataSize, nullptr);
    packet.SetSubType(sample.subType);
    packet.SetPlayerID(1);
    // Asks the packet code itself whether type, subtype and size belong together, so a sample it
    // refuses is left out instead of becoming a seed.
    if (NetworkPacket::CheckPayload(sample.type, sample.subType, packet.GetData(), sample.dataSize) !=
        PacketError::None)
      continue;
    Seed("packet", "seed-" + std::to_string(index++),
         std::string_view(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize()));
  }
  // A moderator command as a client sends it: two text fields.
  unsigned char fields[Engine::kNetModeratorCommandSize + Engine::kNetModeratorArgumentSize] = {};
  // Both texts sit in fixed-width fields: "kick" starts at 0 and "bob" at
  // kNetModeratorCommandSize, whatever the length of the first. The packet takes sizeof fields, so
  // the zero padding is sent too.
  Engine::PutText(fields, Engine::kNetModeratorCommandSize, "kick");
  Engine::PutText(fields + Engine::kNetModeratorCommandSize, Engine::kNetModeratorArgumentSize, "bob");
  NetworkPacket moderator(NETFRAME_MODERATOR, 0, sizeof fields, fields);
  Seed("packet", "seed-moderator",
       std::string_view(reinterpret_cast<const char*>(moderator.GetTransmitData()), moderator.GetTransmitSize()));
  // A host's room: its game (a soft hyphen in its name) and two members, one named in UTF-8.
  Engine::NetRoom room;
  // The literal is split because a hex escape takes every hex digit after it: written in one
  // piece, "\xADFour" would read F as part of the escape. "Mart\xC3\xADn" below needs no split,
  // since n is not a hex digit.
  room.gameName =
      "Sunday\xAD"
      "Four";
  room.hostId = 1;
  room.members = {{1, true, "Hosty"}, {2, false, "Mart\xC3\xADn"}};
  const std::string record = Engine::EncodeRoom(room);
  NetworkPacket told(NETFRAME_ROOM, 0, static_cast<DWORD>(record.size()), record.data());
  Seed("packet", "seed-room",
       std::string_view(reinterpret_cast<const char*>(told.GetTransmitData()), told.GetTransmitSize()));
}

// A join request and an invitation as the layer and a peer make them.
void SeedLobbyEvents() {
  // The length of 8 is needed because the text starts with a zero byte; without it the string
  // would be empty.
  const std::string ids("\0\0\0\0\2\0\0\0", 8);
  // The closing zero is added by hand, since a std::string made from a literal leaves the
  // literal's own terminator out.
  Seed("lobby_event", "join-request", ids + std::string("Kid would like to join Sunday Four.") + '\0');
  Seed("lobby_event", "invitation", ids + std::string("Sunday Four") + '\0');
  Seed("lobby_event", "declined", ids);
}

// The ini harness reads a section, key and value to write (each ended by a zero), then the file.
void SeedIni() {
  const std::string install = ReadFile(gData / "Bin" / "Quillon.ini");
  // 27 counts the three words with their zeros: 9+1, 8+1 and 7+1. Changing a word means changing
  // the count, or the file text would start in the wrong place.
  Seed("ini", "install", std::string("Interface\0Language\0English\0", 27) + install);

  Utils::IniDocument doc;
  // The three entries differ in form: a value in quotes, a plain number, and a hex number under a
  // section name with a space.
  Utils::ProfileWrite(doc, "Course", "Name", "\"Brackenfall Links\"");
  Utils::ProfileWrite(doc, "Course", "Holes", "18");
  Utils::ProfileWrite(doc, "Tee Times", "First", "0x20");
  // 17 is 6+1, 5+1 and 3+1. The key Course/Holes already stands in this text as 18, so the write
  // meets an existing key, and the new value has spaces around it.
  Seed("ini", "written", std::string("Course\0Holes\0 9 \0", 17) + doc.Text());
}

void SeedRegistry() {
  Platform::RegistryKey root;
  // The reference points into the tree under root, so the values pushed through it are part of
  // what FormatRegistry writes out below.
  Platform::RegistryKey& key = root.AddSubkey("Software").AddSubkey("Halvane").AddSubkey("Brackenfall");
  // The numbers are the Windows registry types: 4 a DWORD, 1 a string, 3 binary, 7 a list of
  // strings. The DWORD is stored low byte first, so 20 03 00 00 is 0x320, or 800. Values holding
  // zeros are given an explicit length.
  key.values.push_back({"ScreenWidth", 4, std::string("\x20\x03\0\0", 4)});
  key.values.push_back({"Language", 1, "English"});
  key.values.push_back({"Hardware Info", 3, std::string("\x01\x00\xff", 3)});
  key.values.push_back({"Other", 7, std::string("A\0\0", 3)});
  // Percent sign, quotes, tab and a UTF-8 letter in one entry, to put characters into the text
  // form that could clash with its own syntax.
  key.values.push_back({"100% \"odd\"\t", 1, "caf\xc3\xa9"});
  root.values.push_back({"", 1, "default"});
  Seed("registry", "written", Platform::FormatRegistry(root, "HKEY_CURRENT_USER"));
}

void SeedInputScript() {
  // vk0x41 gives a key by its Windows virtual-key code, 0x41 being A, where the other lines use
  // names. A wheel value of -120 is one notch towards the user. The space inside the quotes after
  // Lee is part of the typed text.
  Seed("input_script", "example",
       "# Alt+Tab away and back, type a name, double-click, quit.\n"
       "key down Alt\nkey press Tab\nkey up Alt\ndeactivate\nafter 2000 activate\n"
       "type \"Ann Lee \"\nkey press Enter\nkey press vk0x41\nat 5000 mouse dblclick left 400 300\n"
       "mouse wheel -120 10 10\nmouse move 1 2\npass 10 quit 3\n");
}

void SeedComFrames() {
  Platform::ComFrame call;
  call.callId = 1;
  call.object = Platform::kComRootObject;
  call.flags = DISPATCH_METHOD;
  call.byName = true;
  call.name = "SetUserName";
  Platform::ComValue name;
  name.type = VT_BSTR;
  name.text = u"Golfer";
  call.args = {name};
  // Starting from a copy keeps the call id, object and name. Only what differs is then set, and
  // the argument is cleared because this property read passes none.
  Platform::ComFrame get = call;
  get.byName = false;
  get.dispId = 0x6002000B;
  get.flags = DISPATCH_PROPERTYGET;
  get.args.clear();
  Platform::ComFrame result;
  result.kind = Platform::ComFrameKind::Result;
  result.callId = 2;
  Platform::ComValue object;
  object.type = VT_DISPATCH;
  // The object number and the kComSenderObject flag share one value. The release frame below uses
  // the bare number 2, without the flag.
  object.object = 2 | Platform::kComSenderObject;
  result.args = {object};
  Platform::ComFrame release;
  release.kind = Platform::ComFrameKind::Release;
  release.object = 2;
  release.count = 1;
  // The four frames are joined with nothing between them, so one seed holds several frame
  // boundaries for the fuzzer to move.
  Seed("com_frames", "session",
       Platform::EncodeComFrame(call) + Platform::EncodeComFrame(get) + Platform::EncodeComFrame(result) +
           Platform::EncodeComFrame(release));
}

// Script files: a voice's lines and an ambience's loops.
void SeedScripts() {
  // The doubled backslash is C++ escaping; the script itself holds Sounds\Line.wav. The two say
  // lines cover a silent cue with a length and a cue with a file.
  Seed("script", "voice", "# a voice\nsituation BeginShot\nsay CUE_1 silent 1500\nsay CUE_2 file Sounds\\Line.wav\n");
  Seed("script", "ambience", "category ambience\nsituation BackgroundNoise\nloop Wind silent 4000\n");
}

// The course maker's descriptions, and the course files it makes of them.
constexpr int kQuickGridSamples = 1 << 16;
// Each shipped description is read, built into a block and encoded, and a failure at any of these
// steps stops the run. The text and the encoded result go to different harnesses.
void SeedCourses() {
  int index = 0;
  for (const auto& path : DataFiles(".course.txt")) {
    const std::string text = ReadFile(path);
    CourseMaker::MadeCourse course;
    std::string why;
    if (!CourseMaker::ReadCourseText(text, course, why)) Fail(path.string() + ": " + why);
    // A description of a large grid takes seconds to make, which would stall its harness.
    const CourseData::TerrainGrid& grid = course.description.grid;
    // The limit is 65536 samples: a grid of 256 by 256 still passes, one of 257 by 256 (65792)
    // does not. Only the text seed is held back; the encoded course below is written for large
    // grids too.
    if (grid.columns * grid.rows <= kQuickGridSamples) Seed("course_text", path.filename().string(), text);
    const CourseData::CourseBlock block = CourseData::BuildCourseBlock(course.description, &why);
    std::vector<BYTE> image;
    // The empty block is tested first, so the encoder runs only on a block that was really built.
    if (block.IsEmpty() || !CourseData::EncodeCourseFile(block, image).ok()) Fail(path.string() + ": " + why);
    Seed("course_file", "course-" + std::to_string(index++), Bytes(image.data(), image.size()));
  }
  // A course of one short hole: small enough for the fuzzer to change quickly.
  const std::string small =
      "course \"Pitch\"\nguid {6B2D5E1A-3C4F-4E8B-9A71-2F0C5D9E8B13}\narea 0 0 40 60\nspacing 8\n"
      "hill 20 30 10 2\nhole 1\npar 3\nhandicap 1\nline 20 15 20 50\ngreen 20 50 6\npins 20 51\n"
      "bunker 10 40 3\nwater 30 20 4\nfairway 8 from 10\n";
  Seed("course_text", "small", small);
  CourseMaker::MadeCourse course;
  std::string why;
  std::vector<BYTE> image;
  // The small course goes through the same steps as the shipped ones, so an edit to its text that
  // the reader refuses stops the run here.
  if (!CourseMaker::ReadCourseText(small, course, why)) Fail("the small course: " + why);
  const CourseData::CourseBlock block = CourseData::BuildCourseBlock(course.description, &why);
  if (block.IsEmpty() || !CourseData::EncodeCourseFile(block, image).ok()) Fail("the small course: " + why);
  Seed("course_file", "small", Bytes(image.data(), image.size()));
}

void SeedCompositeCourse() {
  CompositeCourseSettings settings;
  settings.SetName("Best of Brackenfall");
  settings.SetWind(0.5f);
  for (int hole = 0; hole < CompositeCourseSettings::kNumHoles; ++hole) {
    // All holes come from one made-up course id, with hole n taken from that course's hole n,
    // counted from 0.
    settings.SetHoleCourse(hole, GUID{0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}}, hole);
    settings.SetRoughLength(hole, 0.25f);
  }
  settings.SetTreeColor(2, 1, CColorFloat(0.1f, 0.2f, 0.3f, 1.0f));
  settings.SetTreeColor(2, 5, CColorFloat(1.0f, 0.5f, 0.0f, 1.0f));
  settings.SetTreeDifficulty(7, 3, 0.75f);
  Seed("composite_course", "written", settings.Image());
  // A second image from untouched settings, so the corpus also holds the form a newly made course
  // has.
  Seed("composite_course", "new", CompositeCourseSettings().Image());
}

// The shipped golfers: their descriptions, images and player files.
void SeedPlayers() {
  for (const auto& path : DataFiles(".golfer")) {
    const std::string text = ReadFile(path);
    const std::string name = path.stem().string();
    Seed("golfer", name, text);
    std::unique_ptr<CPlayer> golfer;
    // The description has to give a real golfer before the encoders below use the pointer.
    if (!Engine::ReadGolferDescription(Utils::IniDocument(text), golfer)) Fail(path.string() + ": not a golfer");
    // The player harness's first byte: 1 a file, 0 an image, 2 an image with the round.
    Seed("player_file", name + ".plr", "\x01" + Engine::EncodePlayerFile(*golfer));
    // The zero byte is made with std::string(1, '\0') because adding the literal "\0" would add
    // nothing: as a C string it ends at once. The non-zero selector bytes can be plain literals.
    Seed("player_file", name + ".image", std::string(1, '\0') + Engine::EncodePlayer(*golfer, false));
    Seed("player_file", name + ".round", "\x02" + Engine::EncodePlayer(*golfer, true));
    // The golfer as another machine lists him.
    const std::string list = Engine::EncodePlayerList({golfer.get()});
    NetworkPacket listed(PACKET_PLAYER_LIST, 0, static_cast<DWORD>(list.size()), list.data());
    // These go into the same folder as the seeds from SeedPackets; the .list ending keeps the
    // names apart from the seed- ones.
    Seed("packet", name + ".list",
         std::string_view(reinterpret_cast<const char*>(listed.GetTransmitData()), listed.GetTransmitSize()));
  }
}

// One settings object is encoded under four kinds, the same four that SettingsFileFuzz accepts, so
// the images differ only in what the kind changes. The kind's number becomes part of the file
// name.
void SeedSettingsFiles() {
  using Engine::SettingsFileKind;
  CGameSettings settings;
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(18);
  for (SettingsFileKind kind :
       {SettingsFileKind::SavedGame, SettingsFileKind::Replay, SettingsFileKind::Backup, SettingsFileKind::Defaults}) {
    std::string image;
    if (!settings.EncodeImage(static_cast<int>(kind), image)) Fail("a settings image cannot be made");
    Seed("settings_file", "kind-" + std::to_string(static_cast<int>(kind)), image);
  }
}

// The id harness's first byte chooses the table: 0 texts, 1 bitmaps. Each
// table whole, and its first lines for quick changes.
void SeedTables() {
  const auto table = [](char which, const std::string& name, const std::string& text) {
    Seed("id_table", name, std::string(1, which) + text);
    std::size_t end = 0;
    // Each pass moves end to the next newline, so twelve passes leave it on the twelfth and substr
    // keeps the text before that. In a shorter text find gives npos; the loop must stop there,
    // since npos + 1 wraps to 0 and the search would start again. substr with npos then keeps the
    // whole text.
    for (int line = 0; line < 12 && end != std::string::npos; ++line) end = text.find('\n', end + 1);
    Seed("id_table", name + ".head", std::string(1, which) + text.substr(0, end));
  };
  table(0, "English.txt", ReadFile(gData / "Data" / "Text" / "English.txt"));
  table(1, "Bitmaps.txt", ReadFile(gData / "Data" / "Image" / "Bitmaps.txt"));
  table(1, "Cursors.txt", ReadFile(gData / "Data" / "Image" / "Cursors.txt"));
}

// The profile harness's first byte sizes the section-name buffer.
void SeedProfiles() {
  // The size byte is 0xFF here and 8 in the second seed, so the corpus starts with two different
  // values for it.
  Seed("profile", "install", "\xff" + ReadFile(gData / "Bin" / "Quillon.ini"));
  Utils::IniDocument doc;
  Utils::ProfileWrite(doc, "Course", "Name", "Brackenfall Links");
  // The same kind of three-number text twice: first plain with a negative number, then with stray
  // spaces, a very small decimal and an exponent.
  Utils::ProfileWrite(doc, "Hole 1", "Tee", "1.5,-2.25,300");
  Utils::ProfileWrite(doc, "Hole 1", "Pin", "  12 , 0.000001, 1e9 ");
  Seed("profile", "positions", "\x08" + doc.Text());
}

// Accepts two kinds of record: one that writes itself through ToBytes, and one that exposes its
// storage through Bytes. The choice is made at compile time, so a type needs only one of them,
// plus kSize. The buffer is not cleared first, so ToBytes has to fill all kSize bytes, and Bytes
// has to point at that many.
template <class Record>
void SeedRecord(char which, const Record& record, const std::string& name) {
  std::uint8_t bytes[Record::kSize];
  if constexpr (requires { record.ToBytes(bytes); })
    record.ToBytes(bytes);
  else
    std::memcpy(bytes, record.Bytes(), Record::kSize);
  Seed("records", name, std::string(1, which) + Bytes(bytes, sizeof bytes));
}

void SeedRecords() {
  // The number passed first becomes the seed's first byte and tells the five record types apart.
  // Lines may be reordered, but renumbering one changes what its bytes are taken for.
  SeedRecord(0, Position(), "position");
  SeedRecord(1, PlayerInformation(), "player-information");
  SeedRecord(2, SWINGINFO_MSG(), "swing");
  CGameSettings settings;
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(18);
  SeedRecord(3, settings.GetBase(), "game-settings");
  ViewSettings view;
  view.SetSlider(300);
  SeedRecord(4, view, "camera-view");
}

// The values the kernel stores in the registry; the first byte chooses the record.
void SeedRegistryImages() {
  Seed("registry_image", "machine", std::string(1, '\0') + CMachineSettings().RegistryImage());
  Seed("registry_image", "render", "\x01" + CRenderSettings().RegistryImage());
}

void SeedCommandLines() {
  // The last line gathers arguments that are hard to join into one command line: inner quotes, an
  // empty argument, a closing backslash and a tab.
  const std::vector<std::vector<std::string>> lines = {
      {"/QUICKSTART"},
      {"C:\\Saved Games\\Round 1.tsg", "-startnet"},
      {"say \"hi\"", "", "back\\slash\\", "tab\there"},
  };
  int index = 0;
  for (const std::vector<std::string>& args : lines) {
    // argv needs writable char pointers, so the arguments are copied. The pointers lead into these
    // copies, which must not be resized or changed until the command line has been made.
    std::vector<std::string> copies = args;
    std::vector<char*> argv{const_cast<char*>("quillon")};
    for (std::string& arg : copies) argv.push_back(arg.data());
    // As in a real argv, a null pointer follows the last argument and is not counted.
    // "/QUICKSTART" gives three entries and a count of 2.
    argv.push_back(nullptr);
    Seed("command_line", "line-" + std::to_string(index++),
         Platform::CommandLineFromArguments(static_cast<int>(argv.size() - 1), argv.data()));
  }
}

void SeedServerCommands() {
  Seed("server_command", "plain", "/opt/frontend/run --page main");
  // A program path with a space inside quotes, then two spaces and a tab as separators.
  Seed("server_command", "quoted", "\"/opt/my front/run\"  \"a b\"\tc");
  // ServerCommandFuzz requires the first word of a taken line to start with a slash, so this line
  // is there for the refusing path.
  Seed("server_command", "relative", "frontend --page");
}

// The wave harness's first byte says how much of the image is at hand: 0xFF all.
void SeedWaves() {
  // The samples include both ends of the 16-bit range. The same eight values make eight frames in
  // mono and four in stereo.
  const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767, -32768, 12, -12, 0};
  const std::vector<unsigned char> mono = Platform::Sound::MakeWave(samples, 1, 22050);
  const std::vector<unsigned char> stereo = Platform::Sound::MakeWave(samples, 2, 44100);
  Seed("wave", "mono", "\xff" + Bytes(mono.data(), mono.size()));
  // WaveFuzz takes total * 0x80 / 256 bytes as being at hand, which is half: of a 60-byte image,
  // 30. The seed therefore stands for a file of which only the head has arrived.
  Seed("wave", "stereo-head", "\x80" + Bytes(stereo.data(), stereo.size()));
}

// A movie of two picture frames with a track, and one without.
void SeedMovies() {
  Image::Picture picture(4, 3, 0xFF336699u);
  std::string png;
  // EncodePicture returns an error text, so an empty result means success.
  if (!Image::EncodePicture(picture, png).empty()) Fail("a movie frame cannot be made");
  const std::vector<unsigned char> frame(png.begin(), png.end());
  const std::vector<std::int16_t> samples(32, 1000);
  const std::vector<unsigned char> wave = Platform::Sound::MakeWave(samples, 1, 22050);
  // The 4 by 3 given here matches the picture encoded above. The second movie passes an empty
  // wave, which is how it gets no track.
  const std::vector<unsigned char> sound = Platform::Video::WriteMovie(4, 3, 500, {frame, frame}, wave);
  const std::vector<unsigned char> silent = Platform::Video::WriteMovie(4, 3, 40, {frame}, {});
  Seed("movie", "with-track", Bytes(sound.data(), sound.size()));
  Seed("movie", "silent", Bytes(silent.data(), silent.size()));
}

void SeedPictures() {
  Image::Picture picture(3, 2, 0xFF336699u);
  // With the fill colour, the picture holds pixel values whose top bytes are FF, 80 and 00. Both
  // changed positions lie inside the 3 by 2 picture.
  picture.At(1, 1) = 0x80FF0000u;
  picture.At(2, 0) = 0x00000000u;
  std::string bytes;
  if (!Image::EncodePicture(picture, bytes).empty()) Fail("a picture cannot be made");
  Seed("png", "picture", bytes);
}

// DirectDraw surface files: two pixels of 32 bits with alpha, and a compressed one.
void SeedSurfaceFiles() {
  // Builds the 128 bytes before the pixels: a 4-byte mark and a 124-byte header. Offsets count
  // from the start of the file, so the mark is at 0, the height at 12 and the width at 16. put
  // writes the low byte first on any machine, so 0x20534444 comes out as "DDS ". Fields not listed
  // stay zero.
  const auto header = [](DWORD flags, DWORD bits, DWORD alphaMask) {
    std::string bytes(128, '\0');
    const auto put = [&](std::size_t at, DWORD value) {
      for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const DWORD fields[][2] = {{0, 0x20534444u},  {4, 124},           {12, 1},         {16, 2},
                               {76, 32},          {80, flags},        {88, bits},      {92, 0x00FF0000u},
                               {96, 0x0000FF00u}, {100, 0x000000FFu}, {104, alphaMask}};
    for (const auto& [at, value] : fields) put(at, value);
    return bytes;
  };
  // Flags 0x41 say RGB with alpha. With the masks above and the low byte first, 10 20 30 80 is the
  // pixel 0x80302010: alpha 80, red 30, green 20, blue 10. The second pixel is opaque blue.
  Seed("surface_file", "argb", header(0x41, 32, 0xFF000000u) + std::string("\x10\x20\x30\x80\xFF\x00\x00\xFF", 8));
  Seed("surface_file", "compressed", header(0x4, 0, 0) + std::string(8, '\0'));
}

}  // namespace

// A two-bone figure with one triangle on each bone, and a motion that turns the second bone,
// each behind the byte that picks its decoder.
void SeedGolferFigures() {
  Engine::GolferModel model;
  // The vertices below sit at height 30 for bone 0 and 40 for bone 1, which is 30 + 10, the sum of
  // the two bone offsets. Indices 0 to 2 are the first bone's triangle and 3 to 5 the second's.
  model.bones = {{"Root", -1, CVector3(0, 30, 0)}, {"Arm", 0, CVector3(0, 10, 0)}};
  for (std::uint8_t bone = 0; bone < 2; ++bone)
    for (int corner = 0; corner < 3; ++corner)
      model.vertices.push_back({CVector3(static_cast<float>(corner), 30.0f + 10.0f * bone, 0), CVector3(0, 0, 1), bone,
                                static_cast<std::uint8_t>(Engine::kPartShirt)});
  model.indices = {0, 1, 2, 3, 4, 5};
  Seed("golfer_figure", "figure", std::string(1, '\0') + Engine::WriteGolferModel(model));
  Engine::GolferMotionSet set;
  // Must agree with the number of rotations in each key below, which is two.
  set.boneCount = 2;
  Engine::GolferMotion swing;
  swing.name = "Swing";
  swing.impactMs = 300;
  const CQuaternion rest(0, 0, 0, 1);
  // The half-angle form of a 45 degree turn about z: 0.38268343 is the sine of 22.5 degrees and
  // 0.92387953 its cosine. The scalar part comes last, as the rest pose shows.
  const CQuaternion turned(0, 0, 0.38268343f, 0.92387953f);
  // The keys stand at 0 and 500, so the impact at 300 falls between them.
  swing.keys = {{0, CVector3(0, 0, 0), {rest, rest}}, {500, CVector3(0, 1, 0), {rest, turned}}};
  set.motions.push_back(swing);
  Seed("golfer_figure", "motions", std::string(1, '\1') + Engine::WriteGolferMotions(set));
}

// The shipped scenario set descriptions, and the files made from them.
void SeedScenarios() {
  for (const std::filesystem::path& path : DataFiles(".scenarios.txt")) {
    const std::string text = ReadFile(path);
    const std::string name = path.filename().string();
    Seed("scenario_template", name, text);
    Engine::ScenarioSet set;
    std::string reason;
    std::string image;
    // Encoding runs only if the description was read, so the set it gets is complete.
    if (!Engine::ReadScenarioTemplate(text, set, reason) || !Engine::EncodeScenarioSet(set, image))
      Fail(path.string() + ": " + reason);
    // Cuts at the first dot, not the last, because the ending has two parts: "Cup.scenarios.txt"
    // becomes "Cup.wtf".
    Seed("scenario_file", name.substr(0, name.find('.')) + ".wtf", image);
  }
}

// Course notes as the book writes them: all empty, and a few notes.
void SeedCourseNotes() {
  CourseNotesFile::Notes notes;
  // The empty notes are encoded before any are filled in, since both seeds use the same object.
  Seed("course_notes", "empty", CourseNotesFile::Encode(notes));
  notes[0] = "abc";
  notes[17] = "Lay up short of the burn.";
  Seed("course_notes", "notes", CourseNotesFile::Encode(notes));
}

// The tour levels' shipped seasons, as the calendar reads them.
void SeedTours() {
  for (const std::filesystem::path& path : DataFiles(".trn"))
    Seed("tour_file", path.filename().string(), ReadFile(path));
  // A played event whose golfers kept their strokes, one of them missing a round.
  Seed("tour_file", "strokes",
       "[Tour]\nValid=1\nCurrentEvent=1\nEvents=1\n[Event0]\nName=Links Cup\nRounds=2\nCurrentRound=2\n"
       "TypeOfPlay=1\nCompleted=1\nPlayers=2\nPlayer0=4,1,900,-3,Pat\nStrokes0=70,71\n"
       "Player1=4,2,400,5,Bot\nStrokes1=77,0\n");
}

// The shipped appearance catalogue, and a small one with a bad line.
void SeedAppearance() {
  Seed("appearance", "shipped", ReadFile(gData / "Golfers" / "Appearance.txt"));
  // The last item repeats the first except for its second number, 7 in place of 0, and its name.
  // Only one sub line comes before it.
  Seed("appearance", "small",
       "category 1\nsub 1 Shirts\nitem 1 0 5 12 2 shirt 112233 Polo\nfeature 1000 3 1 0 height 0.9 1.1 Height\n"
       "state 1000 SHORT\nanim 1000 Stretch\nitem 1 7 5 12 2 shirt 112233 Bad\n");
}

void SeedThumbnailArchives() {
  std::string archive;
  // The members cover a plain name, one with a space and brackets, and one with no content. Their
  // contents are not real pictures; ThumbnailArchiveFuzz checks only the names and bytes of the
  // members.
  if (!BigFile::Pack({{"1001.dds", "\x89PNG"}, {"Left arm(6).dds", "tattoo"}, {"empty.dds", ""}}, archive))
    Fail("the thumbnail seed does not pack");
  Seed("thumbnail_archive", "three", archive);
  if (!BigFile::Pack({}, archive)) Fail("an empty archive does not pack");
  Seed("thumbnail_archive", "empty", archive);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <source Data folder>\n");
    return 2;
  }
  // Has to come before the first seeding call, since both paths start out empty. The calls after
  // it do not use each other's results.
  gCorpus = argv[1];
  gData = argv[2];
  SeedPackets();
  SeedLobbyEvents();
  SeedIni();
  SeedRegistry();
  SeedInputScript();
  SeedComFrames();
  SeedScripts();
  SeedCourses();
  SeedCompositeCourse();
  SeedPlayers();
  SeedSettingsFiles();
  SeedTables();
  SeedProfiles();
  SeedRecords();
  SeedRegistryImages();
  SeedCommandLines();
  SeedWaves();
  SeedMovies();
  SeedPictures();
  SeedSurfaceFiles();
  SeedGolferFigures();
  SeedScenarios();
  SeedCourseNotes();
  SeedTours();
  SeedAppearance();
  SeedThumbnailArchives();
  SeedServerCommands();
  return 0;
}
