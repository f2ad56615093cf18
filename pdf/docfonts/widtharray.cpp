/*
 * Builds the W entry of a CIDFont, which lists glyph widths by code. widthArray first splits the
 * codes into lists and runs of one width, then joins short runs to the list before them, and
 * finally writes each range as "first last width" or "first [ widths ]".
 */
#include "pdf/docfonts/widtharray.h"

#include <cstdint>
#include <vector>

#include "commons/objects.h"
#include "fnt/font.h"
#include "pdf/docfonts/fontobjects.h"

namespace {

// Widths of consecutive codes from `first` on; `interval` marks a run of one width.
struct SRange {
  int first = 0;
  std::vector<int> widths;
  bool interval = false;
};

std::string implode(const std::vector<int>& list) {
  std::string s;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) s += ' ';
    appendInt(s, list[i]);
  }
  return s;
}

bool allOneValue(const std::vector<int>& list) {
  for (int w : list)
    if (w != list.front()) return false;
  return true;
}

}  // namespace

std::string widthArray(const TFont& font, int lastCode) {
  // Pass 1: runs of consecutive codes, a repeated width split off into a run of its own.
  // Ranges start in ascending order, and the current one is always the last.
  std::vector<SRange> ranges;
  // Starting at -2 keeps code 1 from looking consecutive, so ranges.back() is not called while
  // ranges is empty.
  int prevCode = -2;
  int prevWidth = -1;
  bool inInterval = false;
  for (int c = 1; c <= lastCode; ++c) {
    int w = static_cast<std::uint16_t>(font.getCharWidth(c));
    // A width of 0 leaves the code out and breaks the sequence, while 0xFFFF is listed as width 0;
    // with the two tests swapped, both would be left out.
    if (w == 0) continue;
    if (w == 0xFFFF) w = 0;
    if (c == prevCode + 1) {
      SRange& cur = ranges.back();
      if (w == prevWidth) {
        if (cur.widths.front() == w) {
          cur.widths.push_back(w);
          cur.interval = true;
        } else {
          // Widths 500 600 600 from code 5 become {5: 500} and {6: 600 600}. The list keeps at
          // least one width, as its first differs from the one removed.
          cur.widths.pop_back();
          ranges.push_back(SRange{prevCode, {prevWidth, w}, true});
        }
        inInterval = true;
      } else {
        if (inInterval)
          ranges.push_back(SRange{c, {w}, false});
        else
          cur.widths.push_back(w);
        inInterval = false;
      }
    } else {
      ranges.push_back(SRange{c, {w}, false});
      inInterval = false;
    }
    prevCode = c;
    prevWidth = w;
  }

  // Pass 2: a short run right after a list joins that list.
  std::size_t prev = 0;
  bool havePrev = false;
  long long nextKey = -1;
  bool prevInterval = false;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    SRange& r = ranges[i];
    if (r.widths.empty()) continue;
    // Taken before a merge empties r. The extra 1 for a run makes the limit of 4 mean three codes:
    // a run of two joins the list, a run of three stays apart.
    const long long cws = static_cast<long long>(r.widths.size()) + (r.interval ? 1 : 0);
    const bool wasInterval = r.interval;
    if (havePrev && r.first == nextKey && !prevInterval && (!r.interval || cws < 4)) {
      std::vector<int>& to = ranges[prev].widths;
      to.insert(to.end(), r.widths.begin(), r.widths.end());
      r.widths.clear();
    } else {
      prev = i;
      havePrev = true;
    }
    nextKey = r.first + cws;
    if (wasInterval) {
      r.interval = false;
      // Takes the extra 1 back: a run of two from code 6 gives 6 + 3 - 1 = 8, the code after it.
      --nextKey;
      prevInterval = cws >= 4;
    } else {
      prevInterval = false;
    }
  }

  // Pass 3.
  std::string s = "[";
  for (const SRange& r : ranges) {
    // Joined ranges were emptied rather than erased, which kept the index in prev valid.
    if (r.widths.empty()) continue;
    // The values decide, not the interval mark: 500 600 500 500 is marked in pass 1 because its
    // first width repeats, yet must be written as a list. A single code takes the short form, such
    // as "5 5 500".
    if (allOneValue(r.widths)) {
      s += ' ';
      appendInt(s, r.first);
      s += ' ';
      appendInt(s, r.first + static_cast<long long>(r.widths.size()) - 1);
      s += ' ';
      appendInt(s, r.widths.front());
    } else {
      s += ' ';
      appendInt(s, r.first);
      s += " [ ";
      s += implode(r.widths);
      s += " ]\n";
    }
  }
  s += ']';
  return s;
}

void addWidthArray(const TFont& font, int lastCode, TBaseObject& cidFont) {
  cidFont.args("W").value = widthArray(font, lastCode);
}
