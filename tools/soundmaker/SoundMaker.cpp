// Makes a sound file (RIFF WAVE, 16-bit mono PCM) from a readable
// description, as the build does for every sound the game plays:
//
//   soundmaker <description> <sound file>
//
// A description is a list of lines; a word starting with '#' starts a comment. Each line places a
// sound at the track's cursor and moves the cursor past it (a `chord` and a
// `melody` move it by their whole length). Frequencies are in hertz or note
// names (A4 = 440 Hz; C4, F#5, Bb3), times in milliseconds, amplitudes 0..1.
//
//   rate HZ                        frames per second (default 22050); first line only
//   tone FREQ MS AMP [WAVE]        one note; WAVE: sine (default), triangle, square, bell, pluck
//   glide FROM TO MS AMP           a sine sliding from one frequency to another
//   noise MS AMP [SWELL]           soft noise; SWELL rises and falls instead of fading
//   chord MS AMP WAVE NOTE...      notes at once
//   tempo BPM                      the beat of the melodies that follow (default 120)
//   melody AMP WAVE NOTE:BEATS...  notes one after another; '-' for a rest
//   rest MS                        silence
//   repeat N ... end               the lines between, N times
//   track                          a new track: its cursor goes back to 0 and it is mixed in
//
// The mix is scaled down when it would clip. Exit code 0 on success, 1 for a
// bad description or a failed write, 2 for a wrong command line.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "Sound/WaveFile.h"
#include "Utils/HostFiles.h"

namespace {

struct Synth {
  std::uint32_t rate = 22050;
  double tempo = 120.0;
  std::vector<float> mix;
  std::size_t cursor = 0;

  std::size_t Frames(double ms) const { return static_cast<std::size_t>(std::max(0.0, ms) * rate / 1000.0); }
  void Add(std::size_t at, float value) {
    if (at >= mix.size()) mix.resize(at + 1, 0.0f);
    mix[at] += value;
  }
};

bool ParseFrequency(const std::string& text, double& hz) {
  static const char* kNames = "C D EF G A B";
  if (!text.empty() && std::isalpha(static_cast<unsigned char>(text[0]))) {
    const char* found = std::strchr(kNames, std::toupper(static_cast<unsigned char>(text[0])));
    if (!found || *found == ' ') return false;
    int semitone = static_cast<int>(found - kNames);
    std::size_t at = 1;
    if (at < text.size() && text[at] == '#')
      ++semitone, ++at;
    else if (at < text.size() && text[at] == 'b')
      --semitone, ++at;
    if (at >= text.size()) return false;
    char* end = nullptr;
    const long octave = std::strtol(text.c_str() + at, &end, 10);
    if (*end) return false;
    hz = 440.0 * std::pow(2.0, (semitone - 9 + 12 * (octave - 4)) / 12.0);
    return true;
  }
  char* end = nullptr;
  hz = std::strtod(text.c_str(), &end);
  return !text.empty() && !*end && hz > 0.0;
}

// One sample of a waveform at phase p (cycles) and time t (seconds into the note).
double Wave(const std::string& wave, double p, double t, bool& known) {
  const double s = std::sin(2.0 * std::numbers::pi * p);
  known = true;
  if (wave == "sine") return s;
  if (wave == "triangle") return 2.0 * std::abs(2.0 * (p - std::floor(p + 0.5))) - 1.0;
  if (wave == "square") return (s >= 0 ? 0.5 : -0.5);
  if (wave == "bell") {
    // Inharmonic partials fading faster than the fundamental: a chime.
    return (s + 0.5 * std::sin(2.0 * std::numbers::pi * p * 2.76) * std::exp(-t * 6.0) +
            0.25 * std::sin(2.0 * std::numbers::pi * p * 5.4) * std::exp(-t * 10.0)) /
           1.75;
  }
  if (wave == "pluck") return (s + 0.3 * std::sin(4.0 * std::numbers::pi * p)) / 1.3 * std::exp(-t * 4.0);
  known = false;
  return 0.0;
}

// Places a note at `at`; false for an unknown waveform.
bool Note(Synth& synth, std::size_t at, double hz, double ms, double amp, const std::string& wave) {
  const std::size_t frames = synth.Frames(ms);
  const double attack = std::min(0.01, ms / 4000.0);
  const double release = std::min(0.05, ms / 4000.0);
  const double length = ms / 1000.0;
  const bool decays = wave == "bell";
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / synth.rate;
    double envelope = std::min({1.0, t / attack, (length - t) / release});
    if (decays) envelope *= std::exp(-t * 3.0);
    bool known = false;
    const double value = Wave(wave, hz * t, t, known);
    if (!known) return false;
    synth.Add(at + i, static_cast<float>(amp * envelope * value));
  }
  return true;
}

struct Line {
  int number;
  std::vector<std::string> words;
};

bool Fail(const std::string& file, int line, const std::string& why) {
  std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, why.c_str());
  return false;
}

bool Number(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && !*end && std::isfinite(value);
}

bool Run(Synth& synth, const std::vector<Line>& lines, std::size_t& i, bool inRepeat, const std::string& file);

bool Step(Synth& synth, const std::vector<Line>& lines, std::size_t& i, const std::string& file) {
  const Line& line = lines[i];
  const std::vector<std::string>& w = line.words;
  const std::string& key = w[0];
  double a = 0, b = 0, c = 0, d = 0;
  auto bad = [&](const char* why) { return Fail(file, line.number, key + ": " + why); };
  if (key == "rate") {
    if (w.size() != 2 || !Number(w[1], a) || a < 8000 || a > 96000) return bad("a rate of 8000 to 96000");
    if (!synth.mix.empty()) return bad("the rate comes before every sound");
    synth.rate = static_cast<std::uint32_t>(a);
  } else if (key == "tempo") {
    if (w.size() != 2 || !Number(w[1], a) || a <= 0) return bad("a tempo in beats per minute");
    synth.tempo = a;
  } else if (key == "tone") {
    if (w.size() < 4 || w.size() > 5 || !ParseFrequency(w[1], a) || !Number(w[2], b) || !Number(w[3], c))
      return bad("FREQ MS AMP [WAVE]");
    if (!Note(synth, synth.cursor, a, b, c, w.size() == 5 ? w[4] : "sine")) return bad("unknown waveform");
    synth.cursor += synth.Frames(b);
  } else if (key == "glide") {
    if (w.size() != 5 || !ParseFrequency(w[1], a) || !ParseFrequency(w[2], b) || !Number(w[3], c) || !Number(w[4], d))
      return bad("FROM TO MS AMP");
    const std::size_t frames = synth.Frames(c);
    double phase = 0.0;
    for (std::size_t k = 0; k < frames; ++k) {
      const double share = static_cast<double>(k) / std::max<std::size_t>(frames, 1);
      phase += (a + (b - a) * share) / synth.rate;
      const double envelope = std::min({1.0, share * 20.0, (1.0 - share) * 10.0});
      synth.Add(synth.cursor + k, static_cast<float>(d * envelope * std::sin(2.0 * std::numbers::pi * phase)));
    }
    synth.cursor += frames;
  } else if (key == "noise") {
    if (w.size() < 3 || w.size() > 4 || !Number(w[1], a) || !Number(w[2], b) || (w.size() == 4 && w[3] != "swell"))
      return bad("MS AMP [swell]");
    const std::size_t frames = synth.Frames(a);
    std::uint32_t seed = 12345;
    double smooth = 0.0;
    for (std::size_t k = 0; k < frames; ++k) {
      seed = seed * 1664525u + 1013904223u;
      const double white = static_cast<double>(seed >> 8) / (1u << 24) * 2.0 - 1.0;
      smooth += (white - smooth) * 0.15;  // soften it to a rush
      const double share = static_cast<double>(k) / std::max<std::size_t>(frames, 1);
      const double envelope = w.size() == 4 ? std::sin(std::numbers::pi * share) : std::min(1.0, (1.0 - share) * 4.0);
      synth.Add(synth.cursor + k, static_cast<float>(b * envelope * smooth * 2.0));
    }
    synth.cursor += frames;
  } else if (key == "chord") {
    if (w.size() < 5 || !Number(w[1], a) || !Number(w[2], b)) return bad("MS AMP WAVE NOTE...");
    for (std::size_t k = 4; k < w.size(); ++k) {
      if (!ParseFrequency(w[k], c)) return bad("a note name or frequency");
      if (!Note(synth, synth.cursor, c, a, b, w[3])) return bad("unknown waveform");
    }
    synth.cursor += synth.Frames(a);
  } else if (key == "melody") {
    if (w.size() < 4 || !Number(w[1], a)) return bad("AMP WAVE NOTE:BEATS...");
    for (std::size_t k = 3; k < w.size(); ++k) {
      const std::size_t colon = w[k].find(':');
      if (colon == std::string::npos || !Number(w[k].substr(colon + 1), b) || b <= 0) return bad("NOTE:BEATS");
      const double ms = b * 60000.0 / synth.tempo;
      const std::string note = w[k].substr(0, colon);
      if (note != "-") {
        if (!ParseFrequency(note, c)) return bad("a note name or frequency");
        if (!Note(synth, synth.cursor, c, ms * 0.95, a, w[2])) return bad("unknown waveform");
      }
      synth.cursor += synth.Frames(ms);
    }
  } else if (key == "rest") {
    if (w.size() != 2 || !Number(w[1], a)) return bad("MS");
    synth.cursor += synth.Frames(a);
    if (synth.mix.size() < synth.cursor) synth.mix.resize(synth.cursor, 0.0f);
  } else if (key == "repeat") {
    if (w.size() != 2 || !Number(w[1], a) || a < 1 || a > 1000) return bad("a count of 1 to 1000");
    const std::size_t first = i + 1;
    for (int n = 0; n < static_cast<int>(a); ++n) {
      i = first;
      if (!Run(synth, lines, i, true, file)) return false;
    }
  } else if (key == "track") {
    if (w.size() != 1) return bad("no arguments");
    synth.cursor = 0;
  } else {
    return Fail(file, line.number, "unknown line '" + key + "'");
  }
  return true;
}

// Runs lines from i up to an `end` (inside a repeat) or the end of the file.
bool Run(Synth& synth, const std::vector<Line>& lines, std::size_t& i, bool inRepeat, const std::string& file) {
  for (; i < lines.size(); ++i) {
    if (lines[i].words[0] == "end") {
      if (!inRepeat) return Fail(file, lines[i].number, "end without repeat");
      return true;
    }
    if (!Step(synth, lines, i, file)) return false;
  }
  if (inRepeat) return Fail(file, lines.empty() ? 0 : lines.back().number, "repeat without end");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundmaker <description> <sound file>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "soundmaker: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<Line> lines;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    // '#' opens a comment at the start of a word (F#5 is a note).
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
      if (at == 0 || std::isspace(static_cast<unsigned char>(text[at - 1]))) {
        text.erase(at);
        break;
      }
    }
    std::istringstream words(text);
    Line line{number, {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()}};
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  Synth synth;
  std::size_t i = 0;
  if (!Run(synth, lines, i, false, argv[1])) return 1;
  if (synth.mix.empty()) {
    std::fprintf(stderr, "soundmaker: %s describes no sound\n", argv[1]);
    return 1;
  }
  float peak = 0.0f;
  for (float v : synth.mix) peak = std::max(peak, std::abs(v));
  const float scale = peak > 0.9f ? 0.9f / peak : 1.0f;
  std::vector<std::int16_t> samples(synth.mix.size());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    samples[k] = static_cast<std::int16_t>(std::lround(synth.mix[k] * scale * 32767.0f));
  }
  const std::vector<unsigned char> image = Platform::Sound::MakeWave(samples, 1, synth.rate);
  const DWORD error = Utils::WriteWholeFileAtomically(argv[2], image.data(), image.size());
  if (error != ERROR_SUCCESS) {
    std::fprintf(stderr, "soundmaker: cannot write %s (error %u)\n", argv[2], static_cast<unsigned>(error));
    return 1;
  }
  return 0;
}
