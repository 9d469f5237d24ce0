// Makes a spoken line's sound file (RIFF WAVE, 16-bit mono PCM at 22050 Hz)
// from a text of the text table, so that what is heard is what the caption
// shows:
//
//   speechmaker [--espeak PROGRAM] <text table> <male|female> <text id> <sound file>
//
// With --espeak, the speech synthesiser says the text in the voice and its
// output is brought into our format: silence trimmed, the level evened out.
// Without it (a machine without the synthesiser) the line becomes chimes, one
// soft note per word, so a longer line still lasts longer.
// Exit code 0 on success, 1 for a missing text, a failed synthesis or write,
// 2 for a wrong command line.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "Host/HostPath.h"
#include "Language/Language.h"
#include "Sound/SoundFiles.h"
#include "Sound/WaveFile.h"
#include "Utils/HostFiles.h"

extern char** environ;

namespace {

constexpr std::uint32_t kRate = 22050;

struct Voice {
  const char* name;
  const char* synthVoice;  // the synthesiser's voice and variant
  const char* wordsPerMinute;
  double chimeHz;  // the fallback's note
};

constexpr Voice kVoices[] = {
    {"male", "en-gb+m3", "160", 392.0},
    {"female", "en-gb+f3", "165", 587.3},
};

// The table's texts are Windows-1252; the synthesiser reads UTF-8. Line
// breaks become spaces.
std::string ToUtf8(const char* text) {
  static const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    unsigned code = *p;
    if (code == '\n' || code == '\r' || code == '\t') code = ' ';
    if (code >= 0x80 && code < 0xA0) code = kHigh[code - 0x80] ? kHigh[code - 0x80] : ' ';
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

// A temporary file beside the output, removed when it goes out of scope.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& beside, const char* suffix) {
    std::string pattern = beside + ".XXXXXX" + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd >= 0) {
      close(fd);
      path = name.data();
    }
  }
  ~TempFile() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

// Runs the synthesiser on the text (read from a file: a text is never taken
// for an option) and reads what it wrote. Empty on failure, with the reason.
std::vector<float> Speak(const char* program, const Voice& voice, const std::string& text, const std::string& out,
                         std::string& error) {
  TempFile textFile(out, ".txt");
  TempFile waveFile(out, ".wav");
  if (textFile.path.empty() || waveFile.path.empty()) {
    error = "cannot make a temporary file beside " + out;
    return {};
  }
  if (Utils::WriteWholeFileAtomically(textFile.path.c_str(), text) != ERROR_SUCCESS) {
    error = "cannot write " + textFile.path;
    return {};
  }
  std::vector<std::string> args = {
      program, "-b", "1", "-v", voice.synthVoice, "-s", voice.wordsPerMinute, "-w", waveFile.path, "-f", textFile.path};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ) != 0) {
    error = std::string("cannot run ") + program;
    return {};
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = std::string(program) + " failed";
    return {};
  }
  const auto sound = Platform::Sound::LoadSoundFile(Platform::ProgramPath(waveFile.path).c_str(), error);
  if (!sound) return {};
  if (sound->frames == 0 || sound->format.rate == 0) {
    error = std::string(program) + " said nothing";
    return {};
  }
  // Mixed down to one channel and brought to our rate.
  const auto& format = sound->format;
  std::vector<float> mono(sound->frames);
  for (std::size_t i = 0; i < sound->frames; ++i) {
    const unsigned char* frame = sound->data + i * format.FrameBytes();
    float sum = 0.0f;
    for (unsigned c = 0; c < format.channels; ++c) sum += Platform::Sound::SampleAt(frame, format, c);
    mono[i] = sum / static_cast<float>(format.channels);
  }
  if (format.rate == kRate) return mono;
  std::vector<float> resampled(static_cast<std::size_t>(static_cast<double>(mono.size()) * kRate / format.rate));
  for (std::size_t i = 0; i < resampled.size(); ++i) {
    const double at = static_cast<double>(i) * format.rate / kRate;
    const std::size_t k = static_cast<std::size_t>(at);
    const double share = at - static_cast<double>(k);
    const float next = k + 1 < mono.size() ? mono[k + 1] : mono[k];
    resampled[i] = static_cast<float>(mono[k] * (1.0 - share) + next * share);
  }
  return resampled;
}

// Silence at either end cut to a short breath, so a voice's turn ends when
// its words do.
void Trim(std::vector<float>& samples) {
  constexpr float kQuiet = 0.01f;
  const std::size_t breath = kRate / 20;
  auto loud = [](float v) { return std::abs(v) > kQuiet; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return;
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const std::size_t begin = static_cast<std::size_t>(first - samples.begin());
  const std::size_t end = static_cast<std::size_t>(last - samples.begin());
  samples = std::vector<float>(samples.begin() + static_cast<std::ptrdiff_t>(begin - std::min(begin, breath)),
                               samples.begin() + static_cast<std::ptrdiff_t>(std::min(samples.size(), end + breath)));
}

// One soft bell note per word, stepping through a pentatonic figure, at the
// pace of speech.
std::vector<float> Chimes(const Voice& voice, const std::string& text) {
  static const double kSteps[] = {1.0, 1.125, 1.25, 1.5, 1.333, 1.125};
  const double wordMs = 60000.0 / std::atof(voice.wordsPerMinute);
  const std::size_t wordFrames = static_cast<std::size_t>(wordMs * kRate / 1000.0);
  std::size_t words = 0;
  bool inWord = false;
  for (char c : text) {
    const bool space = c == ' ';
    if (!space && !inWord) ++words;
    inWord = !space;
  }
  std::vector<float> samples(std::max<std::size_t>(words, 1) * wordFrames + wordFrames, 0.0f);
  for (std::size_t w = 0; w < words; ++w) {
    const double hz = voice.chimeHz * kSteps[w % std::size(kSteps)];
    for (std::size_t i = 0; i < wordFrames * 2 && w * wordFrames + i < samples.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double envelope = std::min(1.0, t / 0.01) * std::exp(-t * 6.0);
      samples[w * wordFrames + i] += static_cast<float>(0.4 * envelope * std::sin(2.0 * std::numbers::pi * hz * t));
    }
  }
  return samples;
}

int Usage() {
  std::fprintf(stderr, "usage: speechmaker [--espeak PROGRAM] <text table> <male|female> <text id> <sound file>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string program;
  if (args.size() >= 2 && args[0] == "--espeak") {
    program = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 4) return Usage();
  const Voice* voice = nullptr;
  for (const Voice& v : kVoices)
    if (args[1] == v.name) voice = &v;
  char* end = nullptr;
  const long id = std::strtol(args[2].c_str(), &end, 10);
  if (!voice || *end || id < 1 || id > 65535) return Usage();
  const std::string& out = args[3];

  const Tables::LoadResult table = Language::LoadTextTable(Platform::ProgramPath(args[0]));
  if (!table.read) {
    std::fprintf(stderr, "speechmaker: cannot read %s\n", args[0].c_str());
    return 1;
  }
  CString text;
  if (!GetString(static_cast<UINT>(id), text) || text.IsEmpty()) {
    std::fprintf(stderr, "speechmaker: %s has no text %ld for %s\n", args[0].c_str(), id, out.c_str());
    return 1;
  }
  const std::string words = ToUtf8(text.GetString());

  std::vector<float> samples;
  if (program.empty()) {
    samples = Chimes(*voice, words);
  } else {
    std::string error;
    samples = Speak(program.c_str(), *voice, words, out, error);
    if (samples.empty()) {
      std::fprintf(stderr, "speechmaker: text %ld: %s\n", id, error.c_str());
      return 1;
    }
    Trim(samples);
  }
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::abs(v));
  const float scale = peak > 0.0f ? 0.8f / peak : 0.0f;
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(samples[i] * scale * 32767.0f));
  const std::vector<unsigned char> image = Platform::Sound::MakeWave(pcm, 1, kRate);
  const DWORD error = Utils::WriteWholeFileAtomically(out.c_str(), image.data(), image.size());
  if (error != ERROR_SUCCESS) {
    std::fprintf(stderr, "speechmaker: cannot write %s (error %u)\n", out.c_str(), static_cast<unsigned>(error));
    return 1;
  }
  return 0;
}
