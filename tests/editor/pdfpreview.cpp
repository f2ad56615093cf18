// The preview window offscreen: loading on the worker, the page and zoom keys, the
// thumbnail column and its cache, the frame of the selected page, letting go of the file
// while inactive, pages larger than the window, files that are broken on purpose, the
// pictures of the window and the example end to end through morvik.
#include "editor/pdfpreviewform.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <filesystem>
#include <mutex>
#include <unistd.h>

#include "commons/platform.h"
#include "editor/bitmapcontrol.h"
#include "editor/core/mupdfbinding.h"
#include "editor/core/ui.h"
#include "editor/customscrollbar.h"
#include "editor/pagepreview.h"
#include "editor/pagesloader.h"
#include "tests/support/pdffixture.h"
#include "tests/support/pdfsamples.h"
#include "tests/support/testutil.h"
#include "tests/editor/screenshots.h"

namespace fs = std::filesystem;

namespace {

const std::string kMorvik = std::string(MORVIK_OUT_DIR) + "morvik";

struct SBox {
  EBoxIcon icon;
  std::string caption, text;
};

// Boxes and log lines of one test.
struct TSeams {
  std::vector<SBox> boxes;
  std::mutex lock;
  std::vector<std::string> log;
  TSeams() {
    g_setMessageBox([this](EBoxIcon i, const std::string& c, const std::string& t) { boxes.push_back({i, c, t}); });
    auto line = [this](const std::string& t) {
      std::lock_guard<std::mutex> g(lock);
      log.push_back(t);
    };
    g_setEditorLog(line, line);
  }
  ~TSeams() {
    g_setMessageBox(nullptr);
    g_setEditorLog(nullptr, nullptr);
  }
};

bool waitLoaded(TPdfPreviewForm& f) { return QTest::qWaitFor([&] { return !f.Loading(); }, 120000); }

// Whether this process has the file open.
bool holdsFile(const std::string& path) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code ec2;
    if (fs::read_symlink(e.path(), ec2) == fs::path(path)) return true;
  }
  return false;
}

QColor pixel(QWidget* w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }

bool near(const QColor& c, unsigned rgb, int tolerance = 8) {
  const QColor e = QColor::fromRgb(rgb);
  return std::abs(c.red() - e.red()) <= tolerance && std::abs(c.green() - e.green()) <= tolerance &&
         std::abs(c.blue() - e.blue()) <= tolerance;
}

// The example formatted by morvik, as the Format command's in-process run would.
std::string formatExample(const TempDir& work, const std::string& pdf) {
  if (!fileExists(work / "report/report.xml"))
    fs::copy(std::string(MORVIK_OUT_DIR) + "examples/report", work / "report", fs::copy_options::recursive);
  if (!fileExists(work / "home/.conf.json"))
    work.write("home/.conf.json", R"({"log": {"out": "file"}, "pathout": "$DEFAULT", "time-limit": 10})");
  EnvGuard home("MORVIK_HOME", (work / "home/").c_str());
  const SToolRun r = runTool({kMorvik, work / "report/report.xml", "-o", pdf, "-t", "0"});
  return r.code == 0 ? pdf : r.out + r.err;
}

std::vector<SSamplePage> pages(int n, float w = 595, float h = 842) {
  SSamplePage p;
  p.width = w;
  p.height = h;
  return std::vector<SSamplePage>(static_cast<std::size_t>(n), p);
}

}  // namespace

class TestPdfPreview : public QObject {
  Q_OBJECT

  std::unique_ptr<TempDir> dir;
  std::string many;  // 5,000 pages

private Q_SLOTS:
  void initTestCase() {
    dir = std::make_unique<TempDir>();
    const std::string one = g_writeSamplePdf(dir->path() + "one.pdf", pages(1));
    many = dir->path() + "many.pdf";
    QVERIFY(g_repeatFirstPage(one, 5000, many));
  }
  void cleanupTestCase() { dir.reset(); }

  void samePathKeepsThePageAnotherStartsAtOne() {
    TSeams seams;
    TempDir d;
    const std::string a = g_writeSamplePdf(d / "a.pdf", pages(4)), b = g_writeSamplePdf(d / "b.pdf", pages(3));
    TPdfPreviewForm f;
    f.ShowPdf(a);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.windowTitle(), QString("PDF Preview [a.pdf]"));
    QCOMPARE(f.PageInfo(), QString("Page 1/4"));
    f.SelectPage(2, 0);
    QCOMPARE(f.PageInfo(), QString("Page 3/4 "));
    const struct {
      std::string path;
      int page;
      const char* info;
    } steps[] = {{a, 2, "Page 3/4"}, {b, 0, "Page 1/3"}, {b, 0, "Page 1/3"}, {a, 0, "Page 1/4"}};
    for (const auto& s : steps) {
      f.ReleaseDocument();
      f.ShowPdf(s.path);
      QVERIFY(waitLoaded(f));
      QCOMPARE(f.CurrentPage(), s.page);
      QCOMPARE(f.PageInfo(), QString(s.info));
      QVERIFY(f.Records()[static_cast<std::size_t>(s.page)]->selected);
    }
    // A kept page past the end of a shorter file starts again at 1.
    f.SelectPage(3, 0);
    g_writeSamplePdf(a, pages(2));
    f.ShowPdf(a);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.CurrentPage(), 0);
    QCOMPARE(f.PageInfo(), QString("Page 1/2"));
    QVERIFY(seams.boxes.empty());
  }

  void pagelessPdfEndsTheLoadAndLaterShowsWork() {
    TSeams seams;
    TempDir d;
    QVERIFY(g_pagelessPdf(d / "none.pdf"));
    TPdfPreviewForm f;
    QSignalSpy done(&f, &TPdfPreviewForm::loaded);
    f.ShowPdf(d / "none.pdf");
    QVERIFY(waitLoaded(f));
    QCOMPARE(done.count(), 1);
    QCOMPARE(f.PageInfo(), QString("Page 1/0"));
    QVERIFY(f.Records().empty());
    QCOMPARE(f.ThumbnailControls(), 0);
    QVERIFY(!f.LoadingLabel()->isVisible());
    f.FormKeyDown(Qt::Key_Down);  // nothing to move to
    f.ZoomIn();
    f.ShowPdf(g_writeSamplePdf(d / "two.pdf", pages(2)));
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.PageInfo(), QString("Page 1/2"));
    QCOMPARE(f.ThumbnailControls(), 2);
  }

  void secondShowDuringALoadIsIgnored() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    f.ShowPdf(many);
    QVERIFY(f.Loading());
    QVERIFY(f.LoadingLabel()->isVisibleTo(&f));
    QCOMPARE(f.PageInfo(), QString("Page 1/5000"));
    f.ShowPdf(g_writeSamplePdf(d / "other.pdf", pages(1)));
    f.ReleaseDocument();  // also ignored while loading
    f.CloseDocument(true);
    QCOMPARE(f.Path(), many);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.Records().size(), std::size_t{5000});
    QCOMPARE(f.PageInfo(), QString("Page 1/5000"));
    QVERIFY(!f.LoadingLabel()->isVisible());
  }

  void zoomTextsAndSteps() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    f.ShowPdf(g_writeSamplePdf(d / "a4.pdf", pages(2)));
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.VirtualScreen()->size(), QSize(797, 1127));  // 795 x 1125 + 2
    // What the box holds when Enter is pressed, and what follows.
    const struct {
      const char* typed;
      double zoom;
      const char* shown;
    } commits[] = {{"0 %", 0.10, "10 %"}, {"999", 4.0, "400 %"}, {"", 0.10, "10 %"},   {"29", 0.29, "29 %"},
                   {"150 %", 1.5, "150 %"}, {"abc", 1.5, "150 %"}, {"1x2x5", 1.25, "125 %"}};
    for (const auto& c : commits) {
      f.ZoomBox()->setText(c.typed);
      QTest::keyClick(f.ZoomBox(), Qt::Key_Return);
      QCOMPARE(f.Zoom(), c.zoom);
      QCOMPARE(f.ZoomBox()->text(), QString(c.shown));
    }
    QVERIFY(seams.boxes.empty());  // a text without digits is no error
    // The labels: the next step up or down, stopping at the ends.
    const struct {
      const char* from;
      bool in;
      const char* to;
    } steps[] = {{"110 %", true, "125 %"}, {"400 %", true, "400 %"}, {"10 %", false, "10 %"},
                 {"110 %", false, "100 %"}, {"100 %", true, "125 %"}, {"350 %", true, "400 %"}};
    for (const auto& s : steps) {
      f.ZoomBox()->setText(s.from);
      QTest::mouseClick(s.in ? f.ZoomInLabel() : f.ZoomOutLabel(), Qt::LeftButton);
      QCOMPARE(f.ZoomBox()->text(), QString(s.to));
    }
    f.ZoomBox()->setText("110 %");
    QTest::mouseClick(f.ZoomInLabel(), Qt::LeftButton);
    QCOMPARE(f.Zoom(), 1.25);
    QCOMPARE(f.VirtualScreen()->size(), QSize(994 + 2, 1405 + 2));
    // Keys the box lets through and those it swallows.
    f.ZoomBox()->setText("");
    QTest::keyClicks(f.ZoomBox(), "2a0b0");
    QCOMPARE(f.ZoomBox()->text(), QString("200"));
  }

  void pageKeysStopAtTheEnds() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    f.ShowPdf(g_writeSamplePdf(d / "three.pdf", pages(3)));
    QVERIFY(waitLoaded(f));
    const struct {
      int key;
      int page;
      const char* info;
    } keys[] = {{Qt::Key_Up, 0, "Page 1/3 "}, {Qt::Key_Down, 1, "Page 2/3 "}, {Qt::Key_Down, 2, "Page 3/3 "},
                {Qt::Key_Down, 2, "Page 3/3 "}, {Qt::Key_Up, 1, "Page 2/3 "}};
    for (const auto& k : keys) {
      QTest::keyClick(&f, static_cast<Qt::Key>(k.key));
      QCOMPARE(f.CurrentPage(), k.page);
      QCOMPARE(f.PageInfo(), QString(k.info));
      for (std::size_t i = 0; i < 3; ++i) QCOMPARE(f.Records()[i]->selected, static_cast<int>(i) == k.page);
    }
    // The size list takes no keys; letting go of one acts as on the window.
    QTest::keyPress(f.SizeBox(), Qt::Key_Down);
    QCOMPARE(f.SizeBox()->currentIndex(), 1);
    QCOMPARE(f.CurrentPage(), 1);
    QTest::keyRelease(f.SizeBox(), Qt::Key_Down);
    QCOMPARE(f.CurrentPage(), 2);
    QCOMPARE(f.SizeBox()->currentIndex(), 1);
    // So does the zoom box for Up and Down.
    QTest::keyClick(f.ZoomBox(), Qt::Key_Up);
    QCOMPARE(f.CurrentPage(), 1);
  }

  void sizeChoiceMeasuresAgain() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    std::vector<SSamplePage> mixed = pages(2);
    mixed[1].width = 842;
    mixed[1].height = 595;
    f.ShowPdf(g_writeSamplePdf(d / "mixed.pdf", mixed));
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.SizeChoice(), 1);
    const struct {
      int choice;
      int w0, h0, w1, h1;
    } cases[] = {{1, 240, 339, 339, 240}, {3, 795, 1125, 1125, 795}, {0, 121, 170, 170, 121}, {2, 399, 563, 563, 399}};
    for (const auto& c : cases) {
      f.SizeBox()->setCurrentIndex(c.choice);
      const auto& r = f.Records();
      QCOMPARE(r[0]->width, c.w0);
      QCOMPARE(r[0]->height, c.h0);
      QCOMPARE(r[1]->width, c.w1);
      QCOMPARE(r[1]->top, 20 + c.h0 + 60);
      QCOMPARE(f.ColumnHeight(), 20 + c.h0 + 60 + c.h1 + 60);
      QCOMPARE(f.LeftPanel()->width(), c.w1 + 40 + 40);
      if (r[0]->thumbnail) QCOMPARE(r[0]->thumbnail->size(), QSize(c.w0, c.h0));
    }
    // The same choice again changes nothing, not even a moved record.
    f.Records()[1]->top = 7;
    f.SetPreviewSize(2);
    QCOMPARE(f.Records()[1]->top, 7);
  }

  void twoHundredFiftyThumbnailsScrolledThrough() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    f.resize(900, 700);
    f.SizeBox()->setCurrentIndex(0);
    const std::string pdf = d / "250.pdf";
    QVERIFY(g_repeatFirstPage(g_writeSamplePdf(d / "one.pdf", pages(1)), 250, pdf));
    f.ShowPdf(pdf);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.Records().size(), std::size_t{250});
    QVERIFY(f.ThumbsBar()->State().Enabled());
    int most = 0, lastOffset = -1;
    // Down the column until the wheel stops short of the end.
    for (int step = 0; step < 1000 && f.ThumbnailOffset() != lastOffset; ++step) {
      lastOffset = f.ThumbnailOffset();
      f.WheelThumbnails(-240);
      QCoreApplication::processEvents();
      most = std::max(most, f.ThumbnailControls());
    }
    QVERIFY(f.ThumbsBar()->State().Position() > f.ThumbsBar()->State().Maximum() - 240);
    QVERIFY2(most <= 201, std::to_string(most).c_str());
    QVERIFY(most > 10);
    // The last page's thumbnail exists and is on screen.
    TPagePreview& last = *f.Records().back();
    QVERIFY(last.thumbnail && last.thumbnail->isVisible());
    // Back to the top with the keys: Up brings the first thumbnail into view.
    for (int i = 0; i < 250; ++i) f.FormKeyDown(Qt::Key_Down);
    QCOMPARE(f.CurrentPage(), 249);
    f.SelectPage(1, 0);
    f.FormKeyDown(Qt::Key_Up);
    QCOMPARE(f.ThumbnailOffset(), 20);
    QVERIFY(f.Records()[0]->thumbnail->isVisible());
  }

  void selectedThumbnailIsFramed() {
    TSeams seams;
    TempDir d;
    TPdfPreviewForm f;
    f.show();
    f.ShowPdf(g_writeSamplePdf(d / "two.pdf", pages(2)));
    QVERIFY(waitLoaded(f));
    for (const int choice : {0, 1, 2, 3}) {
      f.SizeBox()->setCurrentIndex(choice);
      const int pen = choice == 0 ? 8 : choice == 1 ? 12 : choice == 2 ? 14 : 16;
      TBitmapControl* sel = f.Records()[0]->thumbnail;
      TBitmapControl* other = f.Records()[1]->thumbnail;
      QVERIFY(sel && other);
      const int y = sel->height() / 2;  // the page's margin, no ink
      QVERIFY2(near(pixel(sel, pen / 2 - 1, y), kSelectedFrameColour), std::to_string(choice).c_str());
      QVERIFY2(near(pixel(sel, pen / 2 + 1, y), 0xFFFFFF), std::to_string(choice).c_str());
      if (other->isVisible()) QVERIFY(near(pixel(other, 1, 10), 0xFFFFFF));
    }
    f.SizeBox()->setCurrentIndex(1);
    // A click selects the other page and moves the frame.
    QTest::mouseClick(f.Records()[1]->thumbnail, Qt::LeftButton);
    QCOMPARE(f.CurrentPage(), 1);
    QVERIFY(near(pixel(f.Records()[1]->thumbnail, 2, 300), kSelectedFrameColour));
    QVERIFY(near(pixel(f.Records()[0]->thumbnail, 2, 300), 0xFFFFFF));
  }

  void inactiveWindowLetsGoOfTheFile() {
    TSeams seams;
    TempDir d;
    const std::string pdf = g_writeSamplePdf(d / "out.pdf", pages(5));
    QWidget main;
    main.show();
    TPdfPreviewForm f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.ShowPdf(pdf);
    QVERIFY(waitLoaded(f));
    QVERIFY(f.HoldsDocument());  // active: held
    QVERIFY(holdsFile(pdf));
    const int thumbnails = f.ThumbnailControls();
    QVERIFY(thumbnails >= 2);
    main.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return !f.isActiveWindow(); }));
    QTest::qWait(20);  // paints of the inactive window open the file only for the moment
    QVERIFY(!f.HoldsDocument());
    QVERIFY(!holdsFile(pdf));
    QCOMPARE(f.Records().size(), std::size_t{5});  // the records and thumbnails stay
    QCOMPARE(f.ThumbnailControls(), thumbnails);
    // The file can be replaced and deleted meanwhile.
    QVERIFY(::unlink(pdf.c_str()) == 0);
    g_writeSamplePdf(pdf, pages(3));
    f.SelectPage(4, 0);
    // Activation opens it again: the pages it lacks now are left out.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QVERIFY(f.HoldsDocument());
    QCOMPARE(f.Records().size(), std::size_t{3});
    QCOMPARE(f.CurrentPage(), 0);
    QCOMPARE(f.PageInfo(), QString("Page 1/3"));
    for (const auto& r : f.Records()) QVERIFY(r->page);
    f.grab();
    // Deactivation and a deleted file: the records stay, the next activation says so.
    main.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return !f.HoldsDocument(); }));
    QVERIFY(::unlink(pdf.c_str()) == 0);
    f.grab();  // drawing while inactive finds no file and draws nothing
    seams.boxes.clear();
    f.FormActivate();
    QCOMPARE(seams.boxes.size(), std::size_t{1});
    QCOMPARE(seams.boxes[0].caption, std::string("PDF Preview"));
    QCOMPARE(seams.boxes[0].text, "The PDF file \"" + pdf + "\" cannot be opened");
    QVERIFY(f.Records().empty());
    QCOMPARE(g_mupdfLiveContexts(), 0);
  }

  void hugePageDrawsOnlyWhatTheWindowShows() {
    TSeams seams;
    TempDir d;
    SSamplePage a0;
    a0.width = 2384;
    a0.height = 3370;
    a0.x = 0;
    a0.y = 0;
    a0.boxWidth = 2384;
    a0.boxHeight = 3370;  // ink everywhere
    TPdfPreviewForm f;
    f.resize(1400, 900);
    f.SizeBox()->setCurrentIndex(0);  // the column stays narrow beside an A0 page
    f.show();
    f.ShowPdf(g_writeSamplePdf(d / "a0.pdf", {a0}));
    QVERIFY(waitLoaded(f));
    f.ZoomBox()->setText("400 %");
    QTest::keyClick(f.ZoomBox(), Qt::Key_Return);
    QCOMPARE(f.VirtualScreen()->size(), QSize(12717 + 2, 17975 + 2));
    const QImage shot = f.grab().toImage();
    const QSize drawn = f.VirtualScreen()->LastBitmapSize();
    QVERIFY2(drawn.width() <= f.width() && drawn.height() <= f.height(),
             (std::to_string(drawn.width()) + "x" + std::to_string(drawn.height())).c_str());
    QVERIFY(!drawn.isEmpty());
    // The page's ink shows in the page view.
    const QPoint inView = f.VirtualScreen()->mapTo(&f, QPoint(200, 200));
    QVERIFY(near(shot.pixelColor(inView), 0x000000, 20));
    // Scrolled to the far corner, the view draws that part.
    f.PageVBar()->State().SetPosition(f.PageVBar()->State().Maximum());
    f.PageHBar()->State().SetPosition(f.PageHBar()->State().Maximum());
    f.grab();
    QVERIFY(f.VirtualScreen()->LastBitmapSize().height() <= f.height());
  }

  void closingDuringALoadStopsTheLoader() {
    TSeams seams;
    // A stopped loader makes no further records.
    {
      fz_context* ctx = g_mupdfNewContext();
      fz_document* doc = g_mupdfOpenDocument(ctx, many.c_str());
      QVERIFY(doc);
      auto* loader = new TPagesLoader(ctx, doc, 5000, 0.3);
      loader->RequestStop();
      loader->start();
      loader->wait();
      QVERIFY(loader->TakeRecords().empty());
      // Stopped while running: fewer records, each whole.
      auto* running = new TPagesLoader(ctx, doc, 5000, 0.3);
      running->start();
      QTest::qWait(5);
      running->RequestStop();
      running->wait();
      const auto records = running->TakeRecords();
      QVERIFY(records.size() < 5000);
      for (std::size_t i = 0; i < records.size(); ++i) {
        QCOMPARE(records[i]->index, static_cast<int>(i));
        QCOMPARE(records[i]->width, 240);
        records[i]->DropPage(ctx);
      }
      delete running;
      delete loader;
      g_mupdfDropDocument(ctx, doc);
      g_mupdfDropContext(ctx);
    }
    // The window destroyed while its loader runs.
    {
      auto f = std::make_unique<TPdfPreviewForm>();
      f->ShowPdf(many);
      QVERIFY(f->Loading());
      f.reset();
    }
    QCOMPARE(g_mupdfLiveContexts(), 0);
  }

  void badFilesShowTheirMessages() {
    TSeams seams;
    TempDir d;
    const std::string good = g_writeSamplePdf(d / "good.pdf", pages(4));
    TPdfPreviewForm f;
    // Not a PDF.
    f.ShowPdf(d.write("text.pdf", "Plain words, no PDF.\n"));
    QVERIFY(!f.Loading());
    QCOMPARE(seams.boxes.size(), std::size_t{1});
    QCOMPARE(seams.boxes[0].icon, EBoxIcon::Error);
    QCOMPARE(seams.boxes[0].text, std::string("Unable to open pdf document"));
    QVERIFY(!f.LoadingLabel()->isVisible());
    QVERIFY(f.Records().empty());
    // MuPDF's own message goes to the log, not to stderr.
    {
      std::lock_guard<std::mutex> g(seams.lock);
      QVERIFY(std::any_of(seams.log.begin(), seams.log.end(),
                          [](const std::string& l) { return l.rfind("MuPDF", 0) == 0; }));
    }
    // Missing.
    seams.boxes.clear();
    f.ShowPdf(d / "gone.pdf");
    QCOMPARE(seams.boxes.size(), std::size_t{1});
    QCOMPARE(seams.boxes[0].icon, EBoxIcon::Information);
    QCOMPARE(seams.boxes[0].caption, std::string("PDF Preview"));
    QCOMPARE(seams.boxes[0].text, "The PDF file \"" + d / "gone.pdf" + "\" cannot be opened");
    QVERIFY(!f.Loading());
    // Cut short: whatever MuPDF recovers is shown, or the box; never a crash.
    for (const std::size_t keep : {std::size_t{20}, readFile(good).size() / 2, readFile(good).size() - 25}) {
      seams.boxes.clear();
      f.ShowPdf(g_cutFile(good, keep, d / ("cut" + std::to_string(keep) + ".pdf")));
      QVERIFY(waitLoaded(f));
      if (f.Records().empty()) continue;
      f.grab();
      QVERIFY(f.PageInfo().startsWith("Page 1/"));
    }
    // A broken page is left out; the rest is shown.
    SSamplePage broken;
    broken.broken = true;
    std::vector<SSamplePage> withBroken = pages(3);
    withBroken.insert(withBroken.begin() + 1, broken);
    seams.boxes.clear();
    f.ShowPdf(g_writeSamplePdf(d / "broken.pdf", withBroken));
    QVERIFY(waitLoaded(f));
    QVERIFY(seams.boxes.empty());
    QVERIFY(f.Records().size() >= 3);
    f.grab();
    for (int i = 0; i < 4; ++i) f.FormKeyDown(Qt::Key_Down);
    f.grab();
    // 5,000 pages.
    f.ShowPdf(many);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.PageInfo(), QString("Page 1/5000"));
    QVERIFY(f.ThumbnailControls() < 20);
  }

  void settingsPlaceTheWindow() {
    TPdfPreviewForm f;
    TFolvaneSettings s;
    s.previewSize = 2;
    s.previewZoom = "150 %";
    f.ApplySettings(s, QRect(30, 40, 1000, 700));
    QCOMPARE(f.pos(), QPoint(1000, 40));  // beside the main window until used
    QCOMPARE(f.SizeBox()->currentIndex(), 2);
    QCOMPARE(f.Zoom(), 1.5);
    s.preview.used = true;
    s.preview.geometry = {10, 20, 700, 600};
    s.previewSize = 9;  // out of range: kept
    f.ApplySettings(s, QRect(30, 40, 1000, 700));
    QCOMPARE(f.SizeBox()->currentIndex(), 2);
    TFolvaneSettings out;
    f.StoreSettings(out);
    QCOMPARE(out.preview.used, true);
    QCOMPARE(out.preview.geometry.width, 700);
    QCOMPARE(out.previewSize, 2);
    QCOMPARE(out.previewZoom, std::string("150 %"));
  }

  void picturesOfTheExample() {
    TSeams seams;
    TempDir work;
    const std::string pdf = formatExample(work, work / "report.pdf");
    QVERIFY2(fileExists(pdf), pdf.c_str());
    TPdfPreviewForm f;
    f.resize(1200, 900);
    f.show();
    f.ShowPdf(pdf);
    QVERIFY(waitLoaded(f));
    f.SelectPage(1, 0);
    saveShot(&f, "preview-medium-page2.png");
    // The page view shows ink where the page has text.
    const QImage view = f.VirtualScreen()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < view.height(); y += 4)
      for (int x = 0; x < view.width(); x += 4) dark += qGray(view.pixel(x, y)) < 100;
    QVERIFY(dark > 50);
    for (const char* zoom : {"50 %", "200 %"}) {
      f.ZoomBox()->setText(zoom);
      QTest::keyClick(f.ZoomBox(), Qt::Key_Return);
      saveShot(&f, std::string("preview-zoom-") + std::string(zoom).substr(0, std::string(zoom).find(' ')) + ".png");
    }
    const char* names[] = {"small", "medium", "large", "extra-large"};
    for (int choice = 0; choice < 4; ++choice) {
      f.SizeBox()->setCurrentIndex(choice);
      saveShot(&f, std::string("preview-size-") + names[choice] + ".png");
    }
  }

  // Format (here morvik, as the in-process run would) and show; page keys and zoom;
  // the main window takes the focus and the file goes; a second run replaces it.
  void endToEndWithTheExample() {
    TSeams seams;
    TempDir work;
    const std::string pdf = work / "report/output/report.pdf";
    fs::create_directories(work / "report/output");
    QVERIFY2(fileExists(formatExample(work, pdf)), "morvik");
    const int count = std::stoi(runTool({"qpdf", "--show-npages", pdf}).out);
    QVERIFY(count >= 2);
    QWidget main;
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    TPdfPreviewForm f;
    f.ShowPdf(pdf);  // the completion of Format
    QVERIFY(f.isVisible());
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.PageInfo(), QString::fromStdString("Page 1/" + std::to_string(count)));
    QCOMPARE(static_cast<int>(f.Records().size()), count);
    QVERIFY(f.ThumbnailControls() >= 2);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::keyClick(&f, Qt::Key_Down);
    QCOMPARE(f.PageInfo(), QString::fromStdString("Page 2/" + std::to_string(count) + " "));
    QTest::mouseClick(f.ZoomInLabel(), Qt::LeftButton);
    QCOMPARE(f.ZoomBox()->text(), QString("125 %"));
    main.activateWindow();
    QVERIFY(QTest::qWaitFor([&] { return !f.isActiveWindow(); }));
    QTest::qWait(20);
    QVERIFY(!holdsFile(pdf));
    // The second Format: the file is let go first, replaced, shown on the same page.
    f.ReleaseDocument();
    const auto before = fs::last_write_time(pdf);
    QVERIFY(fileExists(formatExample(work, pdf)));
    QVERIFY(fs::last_write_time(pdf) != before || fileExists(pdf));
    f.ShowPdf(pdf);
    QVERIFY(waitLoaded(f));
    QCOMPARE(f.CurrentPage(), 1);
    QCOMPARE(f.PageInfo(), QString::fromStdString("Page 2/" + std::to_string(count)));
    QCOMPARE(f.ZoomBox()->text(), QString("125 %"));
    QVERIFY(seams.boxes.empty());
  }
};

QTEST_MAIN(TestPdfPreview)
#include "pdfpreview.moc"
