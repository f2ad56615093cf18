// Several documents styled at once, one sheet and one thread each, with getters making
// cache keys as they go. Run once under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commons/consts.h"
#include "commons/tags.h"
#include "commons/unit.h"
#include "css/csspath.h"
#include "css/style.h"
#include "css/viewstyle.h"
#include "tests/support/styledelement.h"

namespace {

using TElem = TStyledElement;

// One document: a sheet, a body with sections of paragraphs, every style read. Answers a
// digest of what it read, which must not depend on what the other threads do.
std::string styleOneDocument(int thread, int round) {
  TCSSPath sheet;
  const std::string n = std::to_string(thread);
  sheet.parse(TCSSPath::minimizeCSS("p { margin: " + n + "pt 2pt; font-weight: bold }\n"
                                    "p.c { color: red } p:first-child { margin-top: 9pt }\n"
                                    "fig { .. p { font: italic bold 11pt Arial } }\n"),
              "");
  std::vector<std::unique_ptr<TElem>> elems;
  elems.push_back(std::make_unique<TElem>(sheet, nullptr, Tag::Body));
  TElem* body = elems.back().get();
  std::string digest;
  for (int s = 0; s < 8; ++s) {
    elems.push_back(std::make_unique<TElem>(sheet, body, Tag::Fig));
    TElem* fig = elems.back().get();
    for (int k = 0; k < 6; ++k) {
      elems.push_back(std::make_unique<TElem>(sheet, s % 2 ? fig : body, Tag::P));
      TElem* p = elems.back().get();
      if (k == 0) p->in = {"first-child"};
      if (k % 3 == 1) p->setAttribute("class", "c");
      for (bool cached : {true, false}) {
        auto* view = dynamic_cast<TViewStyle*>(p->css(cached));
        if (!view) return "no view style";
        digest += view->marginTop().text + "/" + std::to_string(static_cast<int>(view->fontWeight())) + ";";
        // By-name forms, with a key of this thread and round made on the spot.
        const std::string key = "thread-" + n + "-" + std::to_string(round) + "-" + std::to_string(k);
        if (!view->inPoints(key)) view->points(key, static_cast<float>(k));
        digest += std::to_string(view->points(key)) + ";";
        if (!view->inUnits("margin-top")) return "margin-top not cached";
        digest += view->units("margin-top").text + ";";
      }
    }
  }
  return digest;
}

TEST(CssThreads, SheetsStyledOnSeveralThreadsAtOnce) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 6;
  std::vector<std::string> expected(kThreads);
  for (int t = 0; t < kThreads; ++t) expected[static_cast<std::size_t>(t)] = styleOneDocument(t, -1);
  std::vector<std::vector<std::string>> got(kThreads, std::vector<std::string>(kRounds));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &got] {
      for (int r = 0; r < kRounds; ++r) got[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)] = styleOneDocument(t, r);
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t)
    for (int r = 0; r < kRounds; ++r)
      EXPECT_EQ(got[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)], expected[static_cast<std::size_t>(t)])
          << "thread " << t << " round " << r;
  EXPECT_NE(expected[0].find("9pt/"), std::string::npos);  // the first-child variant
  EXPECT_NE(expected[1], expected[2]);
}

}  // namespace
