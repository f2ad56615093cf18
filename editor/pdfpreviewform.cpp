/*
 * Shows a PDF as a column of thumbnails beside one zoomable page. ShowPdf opens the file and
 * starts a TPagesLoader; loaderDone takes its records, lays out the column and sizes the page
 * view. While loading_ is set, opening, closing, layout and drawing are refused, because the
 * worker is using the document. The window keeps the file open while active and drops the handles
 * on deactivation, but keeps the records with their sizes, so FormActivate can load the pages
 * again. current_ is a position in records_, which can differ from the page number when a page
 * could not be loaded.
 */
#include "editor/pdfpreviewform.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "commons/platform.h"
#include "editor/bitmapcontrol.h"
#include "editor/core/paths.h"
#include "editor/core/previewmetrics.h"
#include "editor/core/ui.h"
#include "editor/customscrollbar.h"
#include "editor/pagepreview.h"
#include "editor/pagesloader.h"

namespace {

constexpr int kBarPanel = 40;
constexpr int kTopPanelHeight = 72;
const char* kSilver = "color: silver;";
const char* kWhite = "color: white;";

QWidget* panel(QWidget* parent, unsigned rgb) {
  auto* w = new QWidget(parent);
  // Without this a child widget does not paint the palette's window colour.
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(rgb));
  w->setPalette(pal);
  return w;
}

// A plain label that serves as a button; eventFilter handles its clicks and hover colours.
QLabel* zoomLabel(QWidget* parent, const char* text) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setPointSize(16);
  f.setBold(true);
  l->setFont(f);
  l->setStyleSheet(kSilver);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

}  // namespace

TPdfPreviewForm::TPdfPreviewForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("PDF Preview");
  setFocusPolicy(Qt::StrongFocus);
  resize(TDesignedValues{}.preview.width, TDesignedValues{}.preview.height);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  topPanel_ = panel(this, 0x444444);
  topPanel_->setFixedHeight(kTopPanelHeight);
  topPanel_->installEventFilter(this);
  auto* top = new QHBoxLayout(topPanel_);
  top->setContentsMargins(16, 8, 16, 8);
  labPageInfo_ = new QLabel(topPanel_);
  labPageInfo_->setStyleSheet(kWhite);
  labLoading_ = new QLabel("(Loading...)", topPanel_);
  labLoading_->setStyleSheet("color: silver; font-style: italic;");
  labLoading_->hide();
  auto* zoomPanel = new QWidget(topPanel_);
  auto* zoom = new QHBoxLayout(zoomPanel);
  zoom->setContentsMargins(0, 0, 0, 0);
  labZoomOut_ = zoomLabel(zoomPanel, "-");
  edZoom_ = new QLineEdit("100 %", zoomPanel);
  edZoom_->setFrame(false);
  edZoom_->setAlignment(Qt::AlignCenter);
  edZoom_->setFixedWidth(80);
  edZoom_->setStyleSheet("QLineEdit { background: #444444; color: silver; }");
  labZoomIn_ = zoomLabel(zoomPanel, "+");
  zoom->addWidget(labZoomOut_);
  zoom->addWidget(edZoom_);
  zoom->addWidget(labZoomIn_);
  top->addWidget(labPageInfo_);
  top->addWidget(labLoading_);
  top->addStretch(1);
  top->addWidget(zoomPanel);
  outer->addWidget(topPanel_);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  panelLeft_ = panel(this, 0x444444);
  panelLeft_->setFixedWidth(368);
  auto* left = new QVBoxLayout(panelLeft_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  cbxPreviewSize_ = new QComboBox(panelLeft_);
  cbxPreviewSize_->addItems({"Small", "Medium", "Large", "Extra Large"});
  // Set before the signal is connected below, so SetPreviewSize does not run during construction.
  cbxPreviewSize_->setCurrentIndex(sizeChoice_);
  panelPages_ = panel(panelLeft_, 0x444444);
  scrollBarThumbsPanel_ = new QWidget(panelPages_);
  left->addWidget(cbxPreviewSize_);
  left->addWidget(panelPages_, 1);
  mainPagePanel_ = panel(this, 0x606060);
  virtualScreen_ = new TBitmapControl(mainPagePanel_);
  virtualScreen_->move(48, kPageViewTop);
  virtualScreen_->resize(0, 0);
  virtualScreen_->onRedraw = [this](QImage& b, const QRect& part) { virtualScreenRedraw(b, part); };
  scrollBarVPanel_ = new QWidget(mainPagePanel_);
  scrollBarHPanel_ = new QWidget(mainPagePanel_);
  body->addWidget(panelLeft_);
  body->addWidget(mainPagePanel_, 1);
  outer->addLayout(body, 1);

  // The bars are built on their host panels, so those must exist first.
  thumbsBar_ = std::make_unique<TCustomVerticalScrollBar>(scrollBarThumbsPanel_);
  vBar_ = std::make_unique<TCustomVerticalScrollBar>(scrollBarVPanel_);
  hBar_ = std::make_unique<TCustomHorizontalScrollBar>(scrollBarHPanel_);
  // Scrolling changes which records fall inside the panel, so the column is laid out again rather
  // than just moved.
  thumbsBar_->State().onChange = [this](int p) {
    thumbOffset_ = p;
    LayoutThumbnails();
  };
  // A higher position moves the view up: at position 100 it lies 100 pixels above its resting
  // place.
  vBar_->State().onChange = [this](int p) { virtualScreen_->move(virtualScreen_->x(), kPageViewTop - p); };
  hBar_->State().onChange = [this](int p) { virtualScreen_->move(kPageViewMinLeft - p, virtualScreen_->y()); };

  // Installed after the bars are made, since a resize event caught by the filter lays out the
  // panels and uses them.
  for (QObject* o : std::initializer_list<QObject*>{panelPages_, mainPagePanel_, virtualScreen_, cbxPreviewSize_,
                                                    edZoom_, labZoomIn_, labZoomOut_})
    o->installEventFilter(this);
  connect(cbxPreviewSize_, &QComboBox::currentIndexChanged, this, [this](int i) { SetPreviewSize(i); });
  setPageInfo(0, 0, false);
}

TPdfPreviewForm::~TPdfPreviewForm() {
  // At program exit a load may still run: it stops between pages and is waited for.
  if (loader_) {
    loader_->RequestStop();
    loader_->wait();
    // Deleting the loader drops the pages nobody took, with the window's context, so it must come
    // before CloseDocument drops that context.
    delete loader_;
    loader_ = nullptr;
  }
  // CloseDocument returns at once while this is set.
  loading_ = false;
  CloseDocument(true);
}

// ---- the document ----

bool TPdfPreviewForm::OpenDocument() {
  // True means that this call opened the file. A document that is already open gives false as
  // well, so callers that just need an open one also test ctx_ and doc_.
  if (loading_ || (ctx_ && doc_)) return false;
  if (!path_.empty() && fileExists(path_)) {
    if (!ctx_) ctx_ = g_mupdfNewContext();
    if (!ctx_) {
      g_messageBox(EBoxIcon::Error, kProductTitle,
                   std::string("Unable to create context. Maybe version is wrong. Expected version is \"") +
                       g_mupdfVersion() + "\"");
      return false;
    }
    doc_ = g_mupdfOpenDocument(ctx_, path_.c_str());
    if (!doc_) {
      // Dropped again so that a failed opening does not leave a context without a document.
      g_mupdfDropContext(ctx_);
      ctx_ = nullptr;
      g_messageBox(EBoxIcon::Error, kProductTitle, "Unable to open pdf document");
      return false;
    }
    return true;
  }
  // No path, or a file that is gone: whatever was held is let go, and an empty path gives no
  // message.
  CloseDocument(true);
  if (!path_.empty())
    g_messageBox(EBoxIcon::Information, "PDF Preview", "The PDF file \"" + path_ + "\" cannot be opened");
  return false;
}

// Needs ctx_, so it must run before dropDocument. The records keep their box and size.
void TPdfPreviewForm::dropPages() {
  for (auto& r : records_) r->DropPage(ctx_);
}

void TPdfPreviewForm::dropDocument() {
  // The document goes first, because dropping it takes the context.
  g_mupdfDropDocument(ctx_, doc_);
  doc_ = nullptr;
  g_mupdfDropContext(ctx_);
  ctx_ = nullptr;
  openedForDrawing_ = false;
}

// The order matters: the handles are dropped while the context still exists, and cache_ holds
// plain pointers into records_, so it is emptied before the records are destroyed.
void TPdfPreviewForm::freeRecords() {
  dropPages();
  cache_.clear();
  records_.clear();
}

// Ends the preview of a file, records included. With resetPage false the current page is kept,
// which ShowPdf uses to show the same file again at the same place.
void TPdfPreviewForm::CloseDocument(bool resetPage) {
  if (loading_) return;
  thumbOffset_ = 0;
  columnHeight_ = 0;
  thumbsBar_->State().SetPosition(0);
  vBar_->State().SetPosition(0);
  if (resetPage) current_ = 0;
  freeRecords();
  dropDocument();
}

void TPdfPreviewForm::ReleaseDocument() {
  // Notes the call; the window's own releases go to releaseNow directly and leave no entry.
  calls_.push_back("ReleaseDocument");
  releaseNow();
}

// Lets go of the file but, unlike CloseDocument, keeps the records, the scroll offset and the
// current page, so the layout survives until the next activation.
void TPdfPreviewForm::releaseNow() {
  if (loading_) return;
  dropPages();
  dropDocument();
}

bool TPdfPreviewForm::HoldsDocument() const {
  if (ctx_ || doc_) return true;
  return std::any_of(records_.begin(), records_.end(), [](const auto& r) { return r->page != nullptr; });
}

// Opens the file again for an active window, loads the missing page handles and redraws. If the
// file was already held for a reason other than a passing paint, there is nothing to do.
void TPdfPreviewForm::FormActivate() {
  if (loading_) return;
  // Opened for a drawing just before counts as opened now; held from now on.
  const bool forDrawing = openedForDrawing_ && ctx_ && doc_;
  openedForDrawing_ = false;
  if (!OpenDocument() && !forDrawing) return;
  const int count = g_mupdfCountPages(ctx_, doc_);
  // A file replaced meanwhile by a shorter one: the pages it lacks are left out.
  if (count >= 0 && !records_.empty() && records_.back()->index >= count) {
    // The cache goes first, as it may point to records erased next. If a file of 10 pages now has
    // 6, the records with index 6 to 9 are removed, and a current_ of 8 falls back to 0.
    cache_.clear();
    std::erase_if(records_, [count](const auto& r) { return r->index >= count; });
    if (current_ >= static_cast<int>(records_.size())) current_ = 0;
    if (!records_.empty()) records_[static_cast<std::size_t>(current_)]->selected = true;
    // The column is shorter now, so the tops, the bar and the page view are worked out again.
    restack();
    LayoutThumbnails();
    resizePageView();
    setPageInfo(current_, static_cast<int>(records_.size()), false);
  }
  for (auto& r : records_) {
    r->owner = this;
    // Has no effect on a record that still holds its page.
    r->LoadPage(ctx_, doc_);
  }
  for (auto& r : records_)
    if (r->thumbnail) r->thumbnail->RedrawBitmap();
  virtualScreen_->RedrawBitmap();
}

void TPdfPreviewForm::FormDeactivate() { releaseNow(); }

// Gives the paint code a context with the document open, or null, on which the callers draw
// nothing. Null during a load keeps painting away from the document the worker is reading.
fz_context* TPdfPreviewForm::DrawingContext() {
  if (loading_) return nullptr;
  if (!ctx_ || !doc_) {
    // An inactive window still paints: the file is opened for the moment, quietly, and
    // let go once the pending paints are done.
    if (path_.empty() || !fileExists(path_)) return nullptr;
    if (!ctx_) ctx_ = g_mupdfNewContext();
    if (ctx_ && !doc_) doc_ = g_mupdfOpenDocument(ctx_, path_.c_str());
    if (!doc_) {
      // Also drops a context that was just made for a file that would not open.
      dropDocument();
      return nullptr;
    }
    // The flag tells FormActivate that the file was opened for a paint alone. The zero timer fires
    // from the event loop, so paints handled before then share this one opening.
    openedForDrawing_ = true;
    QTimer::singleShot(0, this, [this] { releaseAfterDrawing(); });
  }
  return ctx_;
}

// If the window was activated in the meantime, FormActivate has cleared the flag and the file
// stays open.
void TPdfPreviewForm::releaseAfterDrawing() {
  if (openedForDrawing_ && !isActiveWindow()) releaseNow();
  openedForDrawing_ = false;
}

// With no document open the record stays without a page, and the caller skips the drawing.
void TPdfPreviewForm::LoadRecordPage(TPagePreview& record) {
  if (record.index >= 0 && ctx_ && doc_) record.LoadPage(ctx_, doc_);
}

// ---- showing and loading ----

void TPdfPreviewForm::ShowPdf(const std::string& path) {
  calls_.push_back("ShowPdf " + path);
  // A request during a load is noted in calls_ and otherwise ignored.
  if (loading_) return;
  used_ = true;
  ApplyZoomText();
  labLoading_->show();
  setWindowTitle(QString::fromStdString("PDF Preview [" + g_fileNameOf(path) + "]"));
  // Compared before path_ is replaced: the same path keeps the current page, another one starts at
  // the first. Closing first also makes OpenDocument open the file afresh.
  CloseDocument(path != path_);
  path_ = path;
  if (!OpenDocument() && !(ctx_ && doc_)) {
    // Nothing to load: the window stays empty.
    labLoading_->hide();
    setPageInfo(0, 0, false);
    return;
  }
  // Set before show(), whose activation and paint events would otherwise reach the document.
  loading_ = true;
  openedForDrawing_ = false;
  // loaderDone needs to know whether the window was already open, to decide about releasing the
  // file.
  shownBefore_ = isVisible();
  if (!shownBefore_) show();
  sizeChoice_ = cbxPreviewSize_->currentIndex();
  // Counted before the worker starts, since the window leaves the document alone from then on. A
  // failed count becomes 0 and yields no records.
  int count = g_mupdfCountPages(ctx_, doc_);
  if (count < 0) {
    g_editorLogWarning("The pages of \"" + path + "\" cannot be counted");
    count = 0;
  }
  setPageInfo(current_, count, false);
  loader_ = new TPagesLoader(ctx_, doc_, count, g_thumbnailScale(sizeChoice_));
  // Queued, so loaderDone runs from the window's event loop and not on the worker.
  connect(loader_, &QThread::finished, this, [this] { loaderDone(); }, Qt::QueuedConnection);
  loader_->start();
}

void TPdfPreviewForm::loaderDone() {
  TPagesLoader* loader = loader_;
  if (!loader) return;
  // The finished signal is sent from the thread just before it ends; waiting makes sure run() is
  // over before the records are taken.
  loader->wait();
  freeRecords();
  records_ = loader->TakeRecords();
  cache_.clear();
  labLoading_->hide();
  loader_ = nullptr;
  loader->deleteLater();  // not from inside the thread's own notice
  if (!records_.empty()) {
    // The kept page may not exist any more: with current_ at 7 and 5 records the view starts at
    // the first.
    if (current_ >= static_cast<int>(records_.size())) current_ = 0;
    for (auto& r : records_) {
      r->owner = this;
      r->selected = false;
      r->LoadPage(ctx_, doc_);
    }
    records_[static_cast<std::size_t>(current_)]->selected = true;
    restack();
  }
  // Must come before the layout below, which returns at once while a load is marked as running.
  loading_ = false;
  mainPagePanelResize();
  LayoutThumbnails();
  resizePageView();
  if (!records_.empty()) setPageInfo(current_, static_cast<int>(records_.size()), false);
  // Shown beside the window that started the run: let go of the file, as on deactivation.
  // The active preview keeps it, since it holds the file exactly while active.
  if (shownBefore_ && !isActiveWindow()) releaseNow();
  // Last, so that a receiver finds the load finished and the layout in place.
  Q_EMIT loaded();
}

// The column from the top, a gap between thumbnails; the left panel as wide as the widest.
void TPdfPreviewForm::restack() {
  int top = kThumbFirstTop, widest = 0;
  for (auto& r : records_) {
    r->top = top;
    // A height of 140 puts the next thumbnail 140 pixels plus the gap further down. The gap after
    // the last one counts towards the column height.
    top += r->height + kThumbGap;
    widest = std::max(widest, r->width);
  }
  columnHeight_ = top;
  // A widest thumbnail of 200 gives a panel of 200 + 40 + 40 = 280 pixels.
  panelLeft_->setFixedWidth(widest + kBarPanel + 40);
  // Makes the new width take effect now, because the callers go on to read panel sizes.
  QApplication::sendPostedEvents(this, QEvent::LayoutRequest);
  if (layout()) layout()->activate();
}

// ---- thumbnails ----

// A bar over content longer than the panel shows: enabled with its range, else reset.
void TPdfPreviewForm::placeBar(TScrollBarState& s, int content, int extent, int hostExtent) {
  // A content of 1000 in an extent of 600 gives a maximum of 400 and a page size of 600. Content
  // that fits exactly needs no bar.
  if (content > extent) {
    s.SetEnabled(true);
    s.SetMaximum(content - extent);
    s.SetPageSize(extent);
    s.KeepThumbInside(hostExtent);
  } else {
    s.SetMaximum(0);
    s.SetPosition(0);
    s.SetEnabled(false);
  }
}

// Places the thumbnails that fall inside the panel at the current offset, making their widgets on
// first need, and hides the others. Records that were shown are collected in cache_, whose size
// decides when widgets and pages are given up again.
void TPdfPreviewForm::LayoutThumbnails() {
  if (loading_ || records_.empty()) return;
  const int panelHeight = panelPages_->height();
  placeBar(thumbsBar_->State(), columnHeight_, panelHeight, scrollBarThumbsPanel_->height());
  // A column that fits cannot be scrolled, so an offset left from a smaller panel is dropped.
  if (columnHeight_ <= panelHeight) thumbOffset_ = 0;
  // Pages of a released document load when their thumbnails draw.
  std::vector<TPagePreview*> visible;
  for (auto& r : records_) {
    if (g_thumbnailInColumn(r->top, r->height, thumbOffset_, panelHeight)) {
      r->LoadPage(ctx_, doc_);
      // The search keeps a record from being entered twice, as the length of the list is what
      // triggers the clean-up.
      if (std::find(cache_.begin(), cache_.end(), r.get()) == cache_.end()) cache_.push_back(r.get());
      visible.push_back(r.get());
    } else {
      if (r->thumbnail && r->thumbnail->isVisible()) r->thumbnail->hide();
      if (r->label && r->label->isVisible()) r->label->hide();
    }
  }
  for (TPagePreview* r : visible) {
    // From column to panel coordinates: a top of 900 at offset 700 is drawn at 200.
    const int d = r->top - thumbOffset_;
    if (!r->thumbnail) {
      r->thumbnail = new TBitmapControl(panelPages_);
      r->thumbnail->setGeometry(kThumbLeft, -100, r->width, r->height);
      // The record owns the thumbnail and deletes it in its destructor, so the pointer r stays
      // valid for the callbacks.
      r->thumbnail->onRedraw = [r](QImage& b, const QRect& part) { r->DrawThumbnail(b, part); };
      r->thumbnail->onClick = [this, r] {
        if (loading_) return;
        // The position is looked up at the click and not captured, since r->index is the page in
        // the document and need not match the place in records_.
        const auto it = std::find_if(records_.begin(), records_.end(), [r](const auto& x) { return x.get() == r; });
        if (it != records_.end()) SelectPage(static_cast<int>(it - records_.begin()), 0);
      };
    }
    r->thumbnail->move(kThumbLeft, d);
    r->thumbnail->show();
    if (!r->label) {
      // Shows the number in the document, so pages after a skipped one keep their true number.
      r->label = new QLabel(QString::number(r->index + 1), panelPages_);
      QFont f = r->label->font();
      f.setPointSize(10);
      r->label->setFont(f);
      r->label->setStyleSheet(kWhite);
      r->label->adjustSize();
    }
    // Centres the number under the thumbnail: a width of 200 and a text 20 wide give 100 - 10 + 16
    // = 106.
    r->label->move(r->width / 2 - r->label->fontMetrics().horizontalAdvance(r->label->text()) / 2 + 16,
                   d + r->height + kThumbLabelGap);
    r->label->show();
  }
  // Newly made thumbnails would otherwise lie over the bar.
  scrollBarThumbsPanel_->raise();
  panelPages_->update();
  // Once the limit is reached, records outside the panel lose widgets and page handle. The visible
  // ones keep theirs and enter the emptied list again at the next layout.
  if (static_cast<int>(cache_.size()) > kThumbCacheLimit - 1) {
    for (TPagePreview* r : cache_) {
      if (std::find(visible.begin(), visible.end(), r) != visible.end()) continue;
      r->DropControls();
      r->DropPage(ctx_);
    }
    cache_.clear();
  }
}

// Counts hidden thumbnails too, as they exist until the clean-up.
int TPdfPreviewForm::ThumbnailControls() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return r->thumbnail; }));
}

// Without an enabled bar the column fits and the wheel does nothing.
void TPdfPreviewForm::WheelThumbnails(int delta) {
  if (!thumbsBar_->State().Enabled()) return;
  int offset = 0;
  if (!thumbsBar_->State().Wheel(delta, kThumbGap, &offset)) return;
  thumbOffset_ = offset;
  LayoutThumbnails();
}

// ---- the page view ----

void TPdfPreviewForm::virtualScreenRedraw(QImage& bitmap, const QRect& part) {
  // Nothing is drawn before there are records, which also keeps current_ from being used as an
  // index into an empty list.
  if (records_.empty() || current_ >= static_cast<int>(records_.size())) return;
  TPagePreview& r = *records_[static_cast<std::size_t>(current_)];
  if (!r.selected) return;
  fz_context* ctx = DrawingContext();
  if (!ctx) return;
  // The handle is missing after a release or a clean-up, so the page is loaded for this paint.
  if (!r.page) LoadRecordPage(r);
  if (r.page) g_renderPagePart(ctx, r.page, r.box, bitmap, part, virtualScreen_->size());
}

void TPdfPreviewForm::resizePageView() {
  if (records_.empty() || current_ >= static_cast<int>(records_.size())) return;
  const SPixelSize s = g_measurePage(records_[static_cast<std::size_t>(current_)]->box, zoom_);
  virtualScreen_->resize(s.width + 2, s.height + 2);
  // Requested explicitly because two pages of equal size cause no resize, yet show different
  // content.
  virtualScreen_->RedrawBitmap();
  mainPagePanelResize();
}

// Puts the two bars along the edges, places the view horizontally and then sets the bar ranges
// from its size. Called when the panel, the page or the zoom changes.
void TPdfPreviewForm::mainPagePanelResize() {
  const int w = mainPagePanel_->width(), h = mainPagePanel_->height();
  // Each bar stops short of the corner: in a panel of 800 x 600 the vertical one takes x 760 and a
  // height of 560, the horizontal one y 560 and a width of 760.
  scrollBarVPanel_->setGeometry(w - kBarPanel, 0, kBarPanel, h - kBarPanel);
  scrollBarHPanel_->setGeometry(0, h - kBarPanel, w - kBarPanel, kBarPanel);
  scrollBarVPanel_->raise();
  scrollBarHPanel_->raise();
  const int viewW = virtualScreen_->width(), viewH = virtualScreen_->height();
  virtualScreen_->move(g_pageViewLeft(w, kBarPanel, viewW), virtualScreen_->y());
  // The panel less its bar must hold the view's far edge; the bars' range is what it lacks.
  TScrollBarState& v = vBar_->State();
  placeBar(v, kPageViewTop + viewH + kBarPanel, h, scrollBarVPanel_->height());
  placeBar(hBar_->State(), virtualScreen_->x() + viewW + kBarPanel, w, scrollBarHPanel_->width());
  // After placeBar, which may have put the position back to 0.
  virtualScreen_->move(virtualScreen_->x(), kPageViewTop - v.Position());
}

// Moves the view itself with the offset that Wheel reports; a false result leaves it where it is.
void TPdfPreviewForm::WheelPageView(int delta) {
  TScrollBarState& v = vBar_->State();
  if (!v.Enabled()) return;
  int offset = 0;
  if (!v.Wheel(delta, kPageViewTop, &offset)) return;
  virtualScreen_->move(virtualScreen_->x(), kPageViewTop - offset);
}

// ---- pages, zoom and size ----

void TPdfPreviewForm::setPageInfo(int page, int count, bool trailingBlank) {
  // Pages count from 0 inside and from 1 on the label: page 2 of 9 records reads "Page 3/9".
  labPageInfo_->setText(QString::fromStdString("Page " + std::to_string(page + 1) + "/" + std::to_string(count) +
                                               (trailingBlank ? " " : "")));
}

QString TPdfPreviewForm::PageInfo() const { return labPageInfo_->text(); }

// Makes a record the current page, moving the frame from the old thumbnail to the new one and
// resizing the page view. The key says how the page was chosen; with 0, as from a click, the
// column does not scroll.
void TPdfPreviewForm::SelectPage(int index, int key) {
  const int count = static_cast<int>(records_.size());
  if (index < 0 || index >= count) return;
  if (current_ < count) {
    TPagePreview& prev = *records_[static_cast<std::size_t>(current_)];
    if (prev.selected) {
      prev.selected = false;
      if (prev.thumbnail) prev.thumbnail->RedrawBitmap();
    }
  }
  current_ = index;
  TPagePreview& r = *records_[static_cast<std::size_t>(index)];
  r.selected = true;
  if (r.thumbnail) r.thumbnail->RedrawBitmap();
  resizePageView();
  mainPagePanelResize();
  setPageInfo(index, count, true);
  if ((key == Qt::Key_Up || key == Qt::Key_Down) &&
      !g_thumbnailOnScreen(r.top, r.height, thumbOffset_, panelPages_->height())) {
    // Moving down brings the thumbnail to the lower edge, moving up to the upper one. With top
    // 1000, height 200 and a panel of 600 the offset is 655, so the thumbnail ends at 545 and
    // leaves 55 pixels below it.
    thumbOffset_ = key == Qt::Key_Down ? r.top + r.height - panelPages_->height() + 55 : r.top;
    thumbsBar_->State().SetPosition(thumbOffset_);
    LayoutThumbnails();
  }
}

// Stops at the first and the last record. With no records the index becomes -1 or 0, and
// SelectPage rejects both.
void TPdfPreviewForm::FormKeyDown(int key) {
  if (key == Qt::Key_Down) SelectPage(std::min(current_ + 1, static_cast<int>(records_.size()) - 1), key);
  else if (key == Qt::Key_Up) SelectPage(std::max(current_ - 1, 0), key);
}

void TPdfPreviewForm::ApplyZoomText() {
  if (edZoom_->text().isEmpty()) edZoom_->setText("100 %");
  // A text without digits leaves the zoom as it was.
  if (const std::optional<double> z = g_zoomFactor(edZoom_->text().toStdString())) zoom_ = *z;
}

void TPdfPreviewForm::ZoomIn() { zoomStep(true); }
void TPdfPreviewForm::ZoomOut() { zoomStep(false); }

// Steps from the number in the box, not from zoom_; a text without a number changes nothing.
void TPdfPreviewForm::zoomStep(bool in) {
  const std::optional<int> n = g_zoomNumber(edZoom_->text().toStdString());
  if (!n) return;
  edZoom_->setText(QString::fromStdString(g_zoomText(in ? g_zoomStepUp(*n) : g_zoomStepDown(*n))));
  ApplyZoomText();
  resizePageView();
}

void TPdfPreviewForm::CommitZoomBox() {
  edZoom_->setStyleSheet("QLineEdit { background: #444444; color: silver; }");
  edZoom_->setEnabled(false);  // gives up the focus
  edZoom_->setEnabled(true);
  // An emptied box becomes 10 % here, before ApplyZoomText could fill in its own 100 %.
  if (edZoom_->text().isEmpty()) edZoom_->setText("10 %");
  else if (!edZoom_->text().contains('%')) edZoom_->setText(edZoom_->text() + " %");
  // Typing 75 gives "75 %" and resizes the page. The box is then written from zoom_, so a text
  // that could not be read is replaced by the zoom still in force.
  ApplyZoomText();
  resizePageView();
  // Rounded: 0.29 x 100 is just below 29 in binary.
  edZoom_->setText(QString::fromStdString(g_zoomText(static_cast<int>(std::lround(zoom_ * 100)))));
}

void TPdfPreviewForm::SetPreviewSize(int choice) {
  // Takes the keyboard away from the combo box, even when the size stays the same.
  setFocus();
  if (choice == sizeChoice_) return;
  sizeChoice_ = choice;
  if (cbxPreviewSize_->currentIndex() != choice) {
    // Keeps the index change from calling this method again.
    const QSignalBlocker block(cbxPreviewSize_);
    cbxPreviewSize_->setCurrentIndex(choice);
  }
  const double scale = g_thumbnailScale(choice);
  for (std::size_t i = 0; i < records_.size(); ++i) {
    TPagePreview* r = records_[i].get();
    // Measured from the stored box, so the size can change while the file is released.
    const SPixelSize s = g_measurePage(r->box, scale);
    r->width = s.width;
    r->height = s.height;
    r->selected = static_cast<int>(i) == current_;
    if (r->thumbnail) {
      r->thumbnail->resize(r->width, r->height);
      r->thumbnail->RedrawBitmap();
    }
  }
  if (records_.empty()) return;
  restack();
  LayoutThumbnails();
}

// ---- settings ----

void TPdfPreviewForm::ApplySettings(const TFolvaneSettings& s, const QRect& mainGeometry) {
  used_ = s.preview.used;
  if (used_)
    setGeometry(s.preview.geometry.left, s.preview.geometry.top, s.preview.geometry.width, s.preview.geometry.height);
  else
    move(mainGeometry.width(), mainGeometry.top());
  // The range matches the four entries of the combo box; any other stored value leaves the size as
  // it is.
  if (s.previewSize >= 0 && s.previewSize <= 3) {
    // Without the blocker the change would run SetPreviewSize, which also takes the focus.
    const QSignalBlocker block(cbxPreviewSize_);
    cbxPreviewSize_->setCurrentIndex(s.previewSize);
    sizeChoice_ = s.previewSize;
  }
  edZoom_->setText(QString::fromStdString(s.previewZoom.empty() ? "100 %" : s.previewZoom));
  ApplyZoomText();
}

void TPdfPreviewForm::StoreSettings(TFolvaneSettings& s) const {
  s.preview.used = used_;
  const QRect g = geometry();
  s.preview.geometry = {g.left(), g.top(), g.width(), g.height()};
  s.previewSize = cbxPreviewSize_->currentIndex();
  // Stores the text of the box; ApplySettings reads it back through ApplyZoomText.
  s.previewZoom = edZoom_->text().toStdString();
}

// ---- events ----

void TPdfPreviewForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // This is where the file is taken and let go as the window gains and loses activation.
  if (isActiveWindow())
    FormActivate();
  else
    FormDeactivate();
}

void TPdfPreviewForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    FormKeyDown(event->key());
    return;
  }
  QWidget::keyPressEvent(event);
}

void TPdfPreviewForm::closeEvent(QCloseEvent* event) {
  // Before the base class, so the file is no longer held once the window has closed, unless a load
  // is still working.
  CloseDocument(true);
  QWidget::closeEvent(event);
}

// Handles the events of the child widgets in one place. Returning true consumes an event, false
// lets the widget have it as well.
bool TPdfPreviewForm::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (watched == topPanel_ && t == QEvent::Paint) {
    QPainter p(topPanel_);
    p.fillRect(0, 0, topPanel_->width(), 4, QColor(0x22, 0x22, 0x22));
    p.fillRect(0, topPanel_->height() - 4, topPanel_->width(), 4, QColor(0x22, 0x22, 0x22));
    return false;
  }
  if (watched == panelPages_ && t == QEvent::Resize) {
    // The bar panel is in no layout, so it is fitted to the right edge by hand before the column
    // is laid out.
    scrollBarThumbsPanel_->setGeometry(panelPages_->width() - kBarPanel, 0, kBarPanel, panelPages_->height());
    LayoutThumbnails();
    return false;
  }
  if (watched == mainPagePanel_ && t == QEvent::Resize) {
    mainPagePanelResize();
    return false;
  }
  if (t == QEvent::Wheel && (watched == panelPages_ || watched == mainPagePanel_ || watched == virtualScreen_)) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (watched == panelPages_) WheelThumbnails(delta);
    else WheelPageView(delta);
    // Consumed, so that the wheel does not travel on to a parent widget and scroll twice.
    return true;
  }
  if (watched == cbxPreviewSize_ && (t == QEvent::KeyPress || t == QEvent::KeyRelease)) {
    // Typing in the list changes nothing; letting go of a key acts as on the window.
    if (t == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
      FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    return true;
  }
  if (watched == edZoom_ && t == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Handled here because Tab would otherwise move the focus away before the text is committed.
    if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
      CommitZoomBox();
      return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      FormKeyDown(key);
      return true;
    }
    // Digits and the basic editing keys reach the box. A typed percent sign does not, which is why
    // CommitZoomBox adds it.
    const bool through = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left ||
                         key == Qt::Key_Right || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return !through;
  }
  if (watched == edZoom_ && t == QEvent::FocusIn) edZoom_->setStyleSheet("QLineEdit { background: #444444; color: white; }");
  if (watched == labZoomIn_ || watched == labZoomOut_ || watched == edZoom_) {
    auto* w = static_cast<QWidget*>(watched);
    if (t == QEvent::Enter) w->setStyleSheet(watched == edZoom_ ? "QLineEdit { background: #444444; color: white; }" : kWhite);
    // While the box has the focus it keeps its white text, even when the mouse leaves it.
    if (t == QEvent::Leave && !(watched == edZoom_ && edZoom_->hasFocus()))
      w->setStyleSheet(watched == edZoom_ ? "QLineEdit { background: #444444; color: silver; }" : kSilver);
    if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      if (watched == labZoomIn_) ZoomIn();
      if (watched == labZoomOut_) ZoomOut();
    }
  }
  return QWidget::eventFilter(watched, event);
}
