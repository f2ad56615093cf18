// The preview's renderer: MuPDF behind plain functions, on pages made by morvik and on
// files that are broken on purpose; what it draws compared with mutool's own drawing.
#include "editor/core/mupdfbinding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "commons/platform.h"
#include "editor/core/previewmetrics.h"
#include "editor/core/ui.h"
#include "tests/pdf/package.h"
#include "tests/support/pdffixture.h"
#include "tests/support/pdfsamples.h"
#include "tests/support/testutil.h"

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

// The editor's log lines, from any thread.
struct TLogLines {
  std::mutex lock;
  std::vector<std::string> lines;
  TLogLines() {
    auto add = [this](const std::string& t) {
      std::lock_guard<std::mutex> g(lock);
      lines.push_back(t);
    };
    g_setEditorLog(add, add);
  }
  ~TLogLines() { g_setEditorLog(nullptr, nullptr); }
  bool has(const std::string& part) {
    std::lock_guard<std::mutex> g(lock);
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// A context, a document and its pages, dropped in order.
struct TOpened {
  fz_context* ctx = g_mupdfNewContext();
  fz_document* doc = nullptr;
  std::vector<fz_page*> pages;
  explicit TOpened(const std::string& path) { doc = g_mupdfOpenDocument(ctx, path.c_str()); }
  ~TOpened() {
    for (fz_page* p : pages) g_mupdfDropPage(ctx, p);
    g_mupdfDropDocument(ctx, doc);
    g_mupdfDropContext(ctx);
  }
  fz_page* page(int i) {
    fz_page* p = g_mupdfLoadPage(ctx, doc, i);
    if (p) pages.push_back(p);
    return p;
  }
};

// A BGRA picture of a page.
struct SPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> px;  // blue, green, red, alpha
  const unsigned char* at(int x, int y) const { return &px[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

SPicture render(fz_context* ctx, fz_page* page, const SPageBox& box, int w, int h, int partX = 0, int partY = 0,
                int partW = -1, int partH = -1) {
  SPicture pic;
  pic.width = partW < 0 ? w : partW;
  pic.height = partH < 0 ? h : partH;
  pic.px.assign(static_cast<std::size_t>(pic.width) * pic.height * 4, 0);
  const SRenderScale s = g_renderScale(box, w, h);
  EXPECT_TRUE(g_mupdfRenderPage(ctx, page, pic.px.data(), pic.width, pic.height, s.sx, s.sy,
                                -box.x0 * s.sx - static_cast<float>(partX), -box.y0 * s.sy - static_cast<float>(partY)));
  return pic;
}

// mutool's drawing of page 1 at exactly w x h pixels, as RGB.
SPicture mutoolDraw(const std::string& pdf, int w, int h, const std::string& scratch) {
  SPicture pic;
  const std::string out = scratch + "mutool.ppm";
  const SToolRun r = runTool({"mutool", "draw", "-q", "-o", out, "-w", std::to_string(w), "-h", std::to_string(h),
                              "-f", "-c", "rgb", pdf, "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string bytes = readFile(out);
  int maxval = 0, n = 0;
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &pic.width, &pic.height, &maxval, &n) != 3) return {};
  const std::size_t start = static_cast<std::size_t>(n) + 1;
  pic.px.resize(static_cast<std::size_t>(pic.width) * pic.height * 4);
  for (std::size_t i = 0; i < static_cast<std::size_t>(pic.width) * pic.height; ++i) {
    pic.px[i * 4 + 0] = static_cast<unsigned char>(bytes[start + i * 3 + 2]);
    pic.px[i * 4 + 1] = static_cast<unsigned char>(bytes[start + i * 3 + 1]);
    pic.px[i * 4 + 2] = static_cast<unsigned char>(bytes[start + i * 3 + 0]);
    pic.px[i * 4 + 3] = 255;
  }
  return pic;
}

bool dark(const unsigned char* p) { return p[0] + p[1] + p[2] < 3 * 128; }

// Pages of a document formatted by morvik with its own page size.
std::string morvikPages(SPackage& pkg, const std::string& name, const std::string& width,
                        const std::string& height) {
  pkg.write(name + ".css", "frame { width: " + width + "; height: " + height +
                               "; margin: 40pt; font-family: helvetica; font-size: 12pt; }\n");
  const std::string doc = pkg.write(
      name + ".xml", documentXml("<output name=\"" + name + "\"/>\n<style location=\"" + name +
                                 ".css\"/>\n<frame><region-body><p>The " + name + " page.</p></region-body></frame>"));
  const std::string pdf = pkg.path() + "output/" + name + ".pdf";
  const SToolRun r = runTool({kMorvik, doc, "-o", pdf, "-t", "0"});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  return pdf;
}

TEST(MuPdfBinding, MeasuresMorvikPagesAtEachSizeAndZoom) {
  SPackage pkg;
  const struct {
    const char* name;
    const char* width;
    const char* height;
    // Expected at 0.15, 0.3, 0.5, 1.0 (the thumbnail sizes) and 2.0 (a zoom).
    SPixelSize at[5];
  } cases[] = {
      {"a4", "595pt", "842pt", {{121, 170}, {240, 339}, {399, 563}, {795, 1125}, {1589, 2247}}},
      {"letter", "612pt", "792pt", {{124, 160}, {247, 319}, {410, 530}, {818, 1058}, {1634, 2114}}},
      {"landscape", "842pt", "595pt", {{170, 121}, {339, 240}, {563, 399}, {1125, 795}, {2247, 1589}}},
  };
  const double scales[] = {0.15, 0.3, 0.5, 1.0, 2.0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = morvikPages(pkg, c.name, c.width, c.height);
    TOpened o(pdf);
    ASSERT_TRUE(o.doc);
    EXPECT_EQ(g_mupdfCountPages(o.ctx, o.doc), 1);
    fz_page* page = o.page(0);
    ASSERT_TRUE(page);
    SPageBox box;
    ASSERT_TRUE(g_mupdfBoundPage(o.ctx, page, &box));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(g_measurePage(box, scales[i]), c.at[i]) << scales[i];
  }
}

TEST(MuPdfBinding, DrawsTheExampleAsMutoolDoes) {
  TempDir work;
  TempDir home;
  home.write(".conf.json", R"({"log": {"out": "file"}, "pathout": "$DEFAULT", "time-limit": 10})");
  EnvGuard morvikHome("MORVIK_HOME", home.path().c_str());
  std::filesystem::copy(std::string(MORVIK_OUT_DIR) + "examples/report", work / "report",
                        std::filesystem::copy_options::recursive);
  const std::string pdf = work / "report.pdf";
  const SToolRun run = runTool({kMorvik, work / "report/report.xml", "-o", pdf, "-t", "0"});
  ASSERT_EQ(run.code, 0) << run.err;

  TOpened o(pdf);
  ASSERT_TRUE(o.doc);
  fz_page* page = o.page(0);
  ASSERT_TRUE(page);
  SPageBox box;
  ASSERT_TRUE(g_mupdfBoundPage(o.ctx, page, &box));
  const SPixelSize size = g_measurePage(box, 1.0);  // 100 %
  const SPicture ours = render(o.ctx, page, box, size.width, size.height);
  const SPicture theirs = mutoolDraw(pdf, size.width, size.height, work.path());
  ASSERT_EQ(theirs.width, size.width);
  ASSERT_EQ(theirs.height, size.height);
  double diff = 0;
  long inkOurs = 0, inkBoth = 0, inkTheirs = 0, notOpaque = 0;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) {
      const unsigned char *a = ours.at(x, y), *b = theirs.at(x, y);
      for (int k = 0; k < 3; ++k) diff += std::abs(a[k] - b[k]);
      // Opaque, but for MuPDF's rounding where text is blended in.
      if (a[3] < 254) ++notOpaque;
      inkOurs += dark(a);
      inkTheirs += dark(b);
      inkBoth += dark(a) && dark(b);
    }
  diff /= 3.0 * size.width * size.height;
  EXPECT_LT(diff, 2.0);
  EXPECT_EQ(notOpaque, 0);
  std::printf("mean difference per channel %.3f; ink pixels ours %ld, mutool %ld, both %ld\n", diff, inkOurs,
              inkTheirs, inkBoth);
  ASSERT_GT(inkTheirs, 1000);  // the page has text
  EXPECT_GT(static_cast<double>(inkBoth), 0.95 * static_cast<double>(std::max(inkOurs, inkTheirs)));
  // The corners are paper: opaque white.
  EXPECT_EQ(ours.at(0, 0)[0], 255);
  EXPECT_EQ(ours.at(size.width - 1, size.height - 1)[2], 255);
}

TEST(MuPdfBinding, PartOfAPageMatchesTheSameCutOfTheWhole) {
  TempDir dir;
  const std::string pdf = g_writeSamplePdf(dir / "box.pdf", {SSamplePage{}});
  TOpened o(pdf);
  fz_page* page = o.page(0);
  ASSERT_TRUE(page);
  SPageBox box;
  ASSERT_TRUE(g_mupdfBoundPage(o.ctx, page, &box));
  const SPicture whole = render(o.ctx, page, box, 797, 1127);
  // The box's rows and columns: x 100..300 pt, y from the top 142..242 pt.
  const SPicture part = render(o.ctx, page, box, 797, 1127, 100, 150, 300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      for (int k = 0; k < 4; ++k) ASSERT_EQ(part.at(x, y)[k], whole.at(100 + x, 150 + y)[k]) << x << "," << y;
  EXPECT_TRUE(dark(whole.at(200 * 797 / 595, 190 * 1127 / 842)));  // inside the box, upright
  EXPECT_FALSE(dark(whole.at(200 * 797 / 595, 700 * 1127 / 842)));
}

TEST(MuPdfBinding, EmptyPageBoxDrawsAtScreenScale) {
  TempDir dir;
  SSamplePage empty;
  empty.width = 0;
  empty.height = 0;
  const std::string pdf = g_writeSamplePdf(dir / "empty.pdf", {empty});
  TOpened o(pdf);
  fz_page* page = o.page(0);
  ASSERT_TRUE(page);
  // MuPDF stands in a page box of its own for an empty one ...
  SPageBox box;
  ASSERT_TRUE(g_mupdfBoundPage(o.ctx, page, &box));
  EXPECT_GT(box.x1 - box.x0, 0);
  // ... and a record whose box is empty draws at the screen scale.
  const SPageBox none;
  const SRenderScale s = g_renderScale(none, 10, 10);
  EXPECT_EQ(s.sx, 1.3333334f);
  EXPECT_EQ(s.sy, 1.3333334f);
  std::vector<unsigned char> px(10 * 10 * 4, 0);
  EXPECT_TRUE(g_mupdfRenderPage(o.ctx, page, px.data(), 10, 10, s.sx, s.sy, 0, 0));
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[3], 255);
}

TEST(MuPdfBinding, BadFilesGiveNullsAndLogLines) {
  TLogLines log;
  TempDir dir;
  const std::string good = g_writeSamplePdf(dir / "three.pdf", {SSamplePage{}, SSamplePage{}, SSamplePage{}});
  const int before = g_mupdfLiveContexts();
  {
    TOpened missing(dir / "none.pdf");
    EXPECT_FALSE(missing.doc);
    TOpened text(dir.write("text.pdf", "This is no PDF at all.\n"));
    EXPECT_FALSE(text.doc);
    EXPECT_EQ(g_mupdfCountPages(text.ctx, text.doc), -1);
    EXPECT_FALSE(g_mupdfLoadPage(text.ctx, text.doc, 0));
  }
  EXPECT_TRUE(log.has("MuPDF error"));

  // Cut short: repaired or refused, never a crash; what opens has its pages counted.
  for (const std::size_t keep : {std::size_t{9}, std::size_t{200}, readFile(good).size() / 2, readFile(good).size() - 30}) {
    TOpened cut(g_cutFile(good, keep, dir / ("cut" + std::to_string(keep) + ".pdf")));
    if (!cut.doc) continue;
    const int count = g_mupdfCountPages(cut.ctx, cut.doc);
    for (int i = 0; i < count; ++i)
      if (fz_page* p = cut.page(i)) {
        std::vector<unsigned char> px(50 * 50 * 4);
        g_mupdfRenderPage(cut.ctx, p, px.data(), 50, 50, 0.1f, 0.1f, 0, 0);
      }
  }

  // A broken page is refused; the others load.
  SSamplePage broken;
  broken.broken = true;
  TOpened o(g_writeSamplePdf(dir / "broken.pdf", {SSamplePage{}, broken, SSamplePage{}}));
  ASSERT_TRUE(o.doc);
  EXPECT_EQ(g_mupdfCountPages(o.ctx, o.doc), 3);
  EXPECT_TRUE(o.page(0));
  EXPECT_TRUE(o.page(2));
  fz_page* bad = o.page(1);
  if (bad) {
    // MuPDF may stand in an empty page; drawing it must still work.
    std::vector<unsigned char> px(20 * 20 * 4);
    g_mupdfRenderPage(o.ctx, bad, px.data(), 20, 20, 0.1f, 0.1f, 0, 0);
  }
  EXPECT_FALSE(o.page(3));
  EXPECT_FALSE(o.page(-1));
  EXPECT_EQ(g_mupdfLiveContexts(), before + 1);
}

TEST(MuPdfBinding, CloneLoadsPagesOnAnotherThread) {
  TempDir dir;
  const std::string one = g_writeSamplePdf(dir / "one.pdf", {SSamplePage{}});
  const std::string many = dir / "many.pdf";
  ASSERT_TRUE(g_repeatFirstPage(one, 300, many));
  TOpened o(many);
  ASSERT_TRUE(o.doc);
  fz_context* clone = g_mupdfCloneContext(o.ctx);
  ASSERT_TRUE(clone);
  std::vector<fz_page*> loaded;
  std::thread worker([&] {
    for (int i = 0; i < g_mupdfCountPages(clone, o.doc); ++i) loaded.push_back(g_mupdfLoadPage(clone, o.doc, i));
  });
  worker.join();
  ASSERT_EQ(loaded.size(), 300u);
  // Pages from the clone draw and drop with the window's context.
  std::vector<unsigned char> px(40 * 40 * 4);
  for (fz_page* p : loaded) {
    ASSERT_TRUE(p);
    EXPECT_TRUE(g_mupdfRenderPage(o.ctx, p, px.data(), 40, 40, 0.05f, 0.05f, 0, 0));
    g_mupdfDropPage(o.ctx, p);
  }
  g_mupdfDropContext(clone);
}

}  // namespace
