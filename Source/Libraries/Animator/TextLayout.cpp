/*
 * Breaks text into lines and measures them. The measuring functions rest on PenPositions, which
 * gives the x of each character boundary with tabs expanded, so widths, runs, fitting and hit
 * tests agree with each other. Breaking first splits the text at its line breaks and then, if
 * asked, wraps each paragraph by measuring candidate lines the same way.
 */
#include "Animator/TextLayout.h"

#include <algorithm>
#include <cstdlib>

#include "Win32/DrawTextFlags.h"

namespace Anim {
namespace {

// Where the k-th column (k from 1) starts.
int ColumnStart(const FontDesc& font, const TabStops& stops, int k) {
  // With stops of 50 and 30 and a default column of 40, column 1 starts at 50, column 2 at 80 and
  // column 3 at 120.
  int x = 0;
  const int given = std::min<int>(k, static_cast<int>(stops.size()));
  for (int i = 0; i < given; ++i) x += static_cast<int>(stops[static_cast<std::size_t>(i)]);
  const int defaultWidth = std::max(1, 8 * CharAdvance(font, ' '));
  return x + (k - given) * defaultWidth;
}

std::string WithoutBreaks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

std::vector<std::string> Paragraphs(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  for (char c : text) {
    // Dropping the carriage return makes CR LF and a lone LF break alike; a lone CR breaks
    // nothing.
    if (c == '\r') continue;
    if (c == '\n') {
      out.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  // Pushed even when empty, so an empty text has one line and "a\n" has two.
  out.push_back(std::move(current));
  return out;
}

// Fills each line greedily. The whole candidate is measured again for each word, because the width
// of a tab depends on where the pen stands.
void Wrap(const FontDesc& font, const std::string& paragraph, int width, const TabStops& stops,
          std::vector<std::string>& lines) {
  std::string line;
  std::size_t i = 0;
  while (i < paragraph.size()) {
    const std::size_t wordEnd = std::min(paragraph.find(' ', i), paragraph.size());
    const std::string word = paragraph.substr(i, wordEnd - i);
    const std::string candidate = line.empty() ? word : line + ' ' + word;
    // An empty line takes its word however wide, so an overlong word leaves no blank line before
    // it.
    if (!line.empty() && LineWidth(font, candidate, stops) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    i = wordEnd;
    while (i < paragraph.size() && paragraph[i] == ' ') ++i;
  }
  lines.push_back(line);
}

}  // namespace

std::vector<int> PenPositions(const FontDesc& font, std::string_view line, const TabStops& stops) {
  const Advances advance(font);
  std::vector<int> pens;
  pens.reserve(line.size() + 1);
  int pen = 0;
  int tabs = 0;
  pens.push_back(pen);
  for (char c : line) {
    if (c == '\t')
      pen = std::max(pen, ColumnStart(font, stops, ++tabs));
    else
      pen += advance(static_cast<unsigned char>(c));
    pens.push_back(pen);
  }
  return pens;
}

int LineWidth(const FontDesc& font, std::string_view line, const TabStops& stops) {
  return PenPositions(font, line, stops).back();
}

std::vector<TextRun> SplitRuns(const FontDesc& font, std::string_view line, const TabStops& stops, int* lineWidth) {
  const std::vector<int> pens = PenPositions(font, line, stops);
  if (lineWidth) *lineWidth = pens.back();
  std::vector<TextRun> runs;
  std::size_t start = 0;
  // Runs one step past the end, so the last piece is closed like one before a tab.
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != '\t') continue;
    if (i > start) {
      TextRun run;
      run.x = pens[start];
      run.width = pens[i] - pens[start];
      run.text = std::string(line.substr(start, i - start));
      runs.push_back(std::move(run));
    }
    start = i + 1;
  }
  return runs;
}

std::vector<std::string> BreakLines(const FontDesc& font, std::string_view text, UINT format, int width,
                                    const TabStops& stops) {
  if (format & DT_SINGLELINE) return {WithoutBreaks(text)};
  std::vector<std::string> lines;
  for (const std::string& paragraph : Paragraphs(text)) {
    if (format & DT_WORDBREAK)
      Wrap(font, paragraph, width, stops, lines);
    else
      lines.push_back(paragraph);
  }
  return lines;
}

int FitCount(const FontDesc& font, std::string_view line, int width, const TabStops& stops) {
  const std::vector<int> pens = PenPositions(font, line, stops);
  int count = 0;
  while (count < static_cast<int>(line.size()) && pens[static_cast<std::size_t>(count) + 1] <= width) ++count;
  return count;
}

int IndexAtX(const FontDesc& font, std::string_view line, int x, const TabStops& stops) {
  const std::vector<int> pens = PenPositions(font, line, stops);
  int best = 0;
  // The strict comparison keeps the earlier boundary on a tie: between 0 and 10, an x of 5 gives
  // the first.
  for (int i = 1; i < static_cast<int>(pens.size()); ++i)
    if (std::abs(pens[static_cast<std::size_t>(i)] - x) < std::abs(pens[static_cast<std::size_t>(best)] - x)) best = i;
  return best;
}

}  // namespace Anim
