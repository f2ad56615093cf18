// Matching a 500-rule sheet against many element paths: the cost must grow linearly
// with the number of paths (each path is taken apart once, each rule was at reading).
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "commons/obj.h"
#include "commons/tags.h"
#include "css/cssproperties.h"
#include "css/csspath.h"

namespace {

// Builds a synthetic sheet and a list of synthetic element paths, then times trying each rule on
// each path. Both texts are made from counters alone, so every run sees the same input.
// BM_MatchSheet parses the sheet once before the clock starts, turns each path text into a
// TElementPath and hands that one object to pathMatch of all the rules. BM_ElementPathsOnly does
// the path step alone, so the gap between the two figures is the matching.
class TElem : public TObject {
public:
  explicit TElem(Tag tag) : TObject(nullptr) { setTag(tag); }
  TBaseStyle* css(bool) override { return nullptr; }
};

std::string sheetText() {
  static const char* const tags[] = {"p", "b", "i", "frame", "region", "table", "trow", "li", "ul", "inline"};
  std::string text;
  // Statements of kinds 4 and 9 give two rules each; stop at exactly 500 rules.
  int rules = 0;
  // Ten statements give 12 rules, so 41 rounds give 492; i = 410 to 415 adds 7 more and i = 416
  // brings the 500th.
  for (int i = 0; rules < 500; ++i) {
    // Tag and kind both follow i % 10, so kind 1 goes with b and kind 8 with ul in every round;
    // only the numbered classes and ids vary.
    const std::string t = tags[i % 10];
    int kind = i % 10;
    // A two-rule statement begun at 499 would end at 501, so a one-rule statement takes its place.
    if ((kind == 4 || kind == 9) && rules == 499) kind = 0;
    rules += (kind == 4 || kind == 9) ? 2 : 1;
    const std::string n37 = std::to_string(i % 37), n23 = std::to_string(i % 23), n41 = std::to_string(i % 41);
    // Appended piece by piece: "literal" + std::string&& trips a false -Wrestrict in g++ 12.
    auto add = [&text](std::initializer_list<std::string_view> parts) {
      for (std::string_view part : parts) text += part;
    };
    switch (kind) {
      case 0: add({t, " { color: red }\n"}); break;
      case 1: add({"body/", t, " { margin: 0 }\n"}); break;
      case 2: add({".c", n37, " { x: 1 }\n"}); break;
      case 3: add({t, ".c", n23, " { x: 2 }\n"}); break;
      case 4: add({"frame { .. ", t, " { x: 3 } }\n"}); break;
      case 5: add({t, "[lang=en] { x: 4 }\n"}); break;
      case 6: add({t, ":first-child { x: 5 }\n"}); break;
      case 7: add({"#id", n41, " { x: 6 }\n"}); break;
      case 8: add({t, "[lang|=en] { x: 7 }\n"}); break;
      default: add({"region/", t, ", table/", t, " { x: 8 }\n"}); break;
    }
  }
  return text;
}

std::vector<std::string> elementPaths(std::size_t count) {
  static const char* const steps[] = {"body/", "frame/", "region/", "table/", "trow/", "ul/", "li/"};
  static const char* const leaves[] = {"p", "b", "i", "inline", "li"};
  std::vector<std::string> out;
  out.reserve(count);
  for (std::size_t n = 0; n < count; ++n) {
    std::string path = "/document/";
    const std::size_t depth = 1 + n % 5;
    // With n = 12 the depth is 3 and the indices 5, 1 and 4 pick ul/, frame/ and trow/; the
    // finished path is /document/ul/frame/trow/i.c12#id12/. Moving by 3 modulo 7 repeats no step
    // within the five levels at most.
    for (std::size_t d = 0; d < depth; ++d) path += steps[(n + d * 3) % 7];
    path += leaves[n % 5];
    if (n % 3 == 0) path.append(".c").append(std::to_string(n % 37));
    if (n % 4 == 0) path.append("#id").append(std::to_string(n % 41));
    if (n % 7 == 0) path += "@lang=en-GB";
    path += "/";
    out.push_back(std::move(path));
  }
  return out;
}

void BM_MatchSheet(benchmark::State& state) {
  TCSSPath sheet;
  sheet.parse(TCSSPath::minimizeCSS(sheetText()), "");
  const std::vector<std::string> paths = elementPaths(static_cast<std::size_t>(state.range(0)));
  TElem p(Tag::P);
  std::int64_t matched = 0;
  for (auto _ : state) {
    for (const std::string& text : paths) {
      // Built outside the rule loop, so its cost is shared by all 500 matches of this path.
      const TElementPath path(text);
      for (const auto& rule : sheet.rules()) matched += rule->pathMatch(&p, path) != 0;
    }
  }
  benchmark::DoNotOptimize(matched);
  state.counters["rules"] = static_cast<double>(sheet.rules().size());
  // matched adds up over all iterations, so it is divided to give the matches of one pass.
  state.counters["matches"] = static_cast<double>(matched) / static_cast<double>(state.iterations());
  state.SetComplexityN(state.range(0));
  // An item is one rule tried on one path: 10,000 paths make 5,000,000 items per iteration.
  state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<std::int64_t>(sheet.rules().size()));
}
BENCHMARK(BM_MatchSheet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Baseline: taking the paths apart alone.
void BM_ElementPathsOnly(benchmark::State& state) {
  const std::vector<std::string> paths = elementPaths(static_cast<std::size_t>(state.range(0)));
  std::size_t steps = 0;
  for (auto _ : state) {
    for (const std::string& text : paths) steps += TElementPath(text).steps().size();
  }
  benchmark::DoNotOptimize(steps);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ElementPathsOnly)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
