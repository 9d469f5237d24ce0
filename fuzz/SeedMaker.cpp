// Writes each harness's seed corpus with the project's own writers:
//   fuzz_seeds <corpus folder> <install ini file>
// makes <corpus folder>/<harness>/<name> for every harness.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Com/Automation.h"
#include "Com/ComFrames.h"
#include "Host/RegistryTree.h"
#include "Utils/IniDocument.h"
#include "Win32/WinTypes.h"
#include "model/NetworkPacket.h"

namespace {

std::filesystem::path gCorpus;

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
      {PACKET_MENU_COMMAND, 0, 4},       {PACKET_PLAYER_ACTION, SUBTYPE_AIM_LEFT, 4},
      {PACKET_PLAYER_ACTION, 0, 0},      {PACKET_WIND, 0, 12},
      {PACKET_STROKE, 0, 0},             {PACKET_TURN_END, 0, 0},
      {PACKET_BODY_POSITION, 0, 0},      {PACKET_TURN_START, 0, 0},
      {PACKET_HOST_LEFT, 0, 0},          {PACKET_LEAVE_GAME, 0, 4},
      {PACKET_MULTIPLAYER_SETTINGS, 0, 4}, {NETEVENT_GAME_READY, 0, 0},
      {NETEVENT_PLAYER_LEAVING, 0, 4},
  };
  int index = 0;
  for (const Sample& sample : kSamples) {
    NetworkPacket packet(sample.type, 0, sample.dataSize, nullptr);
    packet.SetSubType(sample.subType);
    packet.SetPlayerID(1);
    if (NetworkPacket::CheckPayload(sample.type, sample.subType, packet.GetData(), sample.dataSize) !=
        PacketError::None)
      continue;
    Seed("packet", "seed-" + std::to_string(index++),
         std::string_view(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize()));
  }
}

// The ini harness reads a section, key and value to write (each ended by a zero), then the file.
void SeedIni(const char* installIni) {
  std::ifstream in(installIni, std::ios::binary);
  const std::string install((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Seed("ini", "install", std::string("Interface\0Language\0English\0", 27) + install);

  Utils::IniDocument doc;
  Utils::ProfileWrite(doc, "Course", "Name", "\"Brackenfall Links\"");
  Utils::ProfileWrite(doc, "Course", "Holes", "18");
  Utils::ProfileWrite(doc, "Tee Times", "First", "0x20");
  Seed("ini", "written", std::string("Course\0Holes\0 9 \0", 17) + doc.Text());
}

void SeedRegistry() {
  Platform::RegistryKey root;
  Platform::RegistryKey& key = root.AddSubkey("Software").AddSubkey("Halvane").AddSubkey("Brackenfall");
  key.values.push_back({"ScreenWidth", 4, std::string("\x20\x03\0\0", 4)});
  key.values.push_back({"Language", 1, "English"});
  key.values.push_back({"Hardware Info", 3, std::string("\x01\x00\xff", 3)});
  key.values.push_back({"Other", 7, std::string("A\0\0", 3)});
  key.values.push_back({"100% \"odd\"\t", 1, "caf\xc3\xa9"});
  root.values.push_back({"", 1, "default"});
  Seed("registry", "written", Platform::FormatRegistry(root, "HKEY_CURRENT_USER"));
}

void SeedInputScript() {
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
  object.object = 2 | Platform::kComSenderObject;
  result.args = {object};
  Platform::ComFrame release;
  release.kind = Platform::ComFrameKind::Release;
  release.object = 2;
  release.count = 1;
  Seed("com_frames", "session", Platform::EncodeComFrame(call) + Platform::EncodeComFrame(get) +
                                    Platform::EncodeComFrame(result) + Platform::EncodeComFrame(release));
}

// Script files: a voice's lines and an ambience's loops.
void SeedScripts() {
  Seed("script", "voice", "# a voice\nsituation BeginShot\nsay CUE_1 silent 1500\nsay CUE_2 file Sounds\\Line.wav\n");
  Seed("script", "ambience", "category ambience\nsituation BackgroundNoise\nloop Wind silent 4000\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <install ini file>\n");
    return 2;
  }
  gCorpus = argv[1];
  SeedPackets();
  SeedIni(argv[2]);
  SeedRegistry();
  SeedInputScript();
  SeedComFrames();
  SeedScripts();
  return 0;
}
