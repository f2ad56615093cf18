#pragma once
// The preview window: a column of page thumbnails beside the current page at a chosen
// zoom, with its own scroll bars. Pages are measured on a worker; the window holds the
// PDF open only while it is active, so a new run can replace the file meanwhile.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/folvanesettings.h"
#include "editor/core/mupdfbinding.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TBitmapControl;
class TCustomHorizontalScrollBar;
class TCustomVerticalScrollBar;
class TPagePreview;
class TPagesLoader;
class TScrollBarState;

class TPdfPreviewForm : public QWidget {
  Q_OBJECT

public:
  explicit TPdfPreviewForm(QWidget* parent = nullptr);
  ~TPdfPreviewForm() override;

  // Shows the PDF at path; ignored while a load runs. The same path again keeps the page.
  void ShowPdf(const std::string& path);
  // Drops the MuPDF objects; the records and their thumbnails stay.
  void ReleaseDocument();
  // The next ShowPdf then counts as a new file.
  void ForgetPath() { path_.clear(); }
  // What was asked of the window, in order: "ShowPdf <path>" and "ReleaseDocument".
  const std::vector<std::string>& Calls() const { return calls_; }

  // Folvane.ini's "PdfPreviewForm" section; the window sits beside the main window until
  // it has been used.
  void ApplySettings(const TFolvaneSettings& settings, const QRect& mainGeometry);
  void StoreSettings(TFolvaneSettings& settings) const;

  // True only when it opened the document now.
  bool OpenDocument();
  void CloseDocument(bool resetPage);
  void FormActivate();
  void FormDeactivate();
  void FormKeyDown(int key);
  void SelectPage(int index, int key);
  void ZoomIn();
  void ZoomOut();
  void ApplyZoomText();
  // Tab or Enter in the zoom box.
  void CommitZoomBox();
  void SetPreviewSize(int choice);
  void LayoutThumbnails();
  void WheelThumbnails(int delta);
  void WheelPageView(int delta);

  // What the drawing of a record needs.
  bool Loading() const { return loading_; }
  int SizeChoice() const { return sizeChoice_; }
  // The context for drawing: opened for the moment when the window is inactive.
  fz_context* DrawingContext();
  void LoadRecordPage(TPagePreview& record);

  const std::string& Path() const { return path_; }
  int CurrentPage() const { return current_; }
  double Zoom() const { return zoom_; }
  bool Used() const { return used_; }
  int ThumbnailOffset() const { return thumbOffset_; }
  int ColumnHeight() const { return columnHeight_; }
  bool HoldsDocument() const;  // a context, the document or a page
  int ThumbnailControls() const;
  const std::vector<std::unique_ptr<TPagePreview>>& Records() const { return records_; }
  QString PageInfo() const;
  QLineEdit* ZoomBox() const { return edZoom_; }
  QComboBox* SizeBox() const { return cbxPreviewSize_; }
  QLabel* LoadingLabel() const { return labLoading_; }
  QLabel* ZoomInLabel() const { return labZoomIn_; }
  QLabel* ZoomOutLabel() const { return labZoomOut_; }
  QWidget* PagesPanel() const { return panelPages_; }
  QWidget* LeftPanel() const { return panelLeft_; }
  QWidget* MainPagePanel() const { return mainPagePanel_; }
  TBitmapControl* VirtualScreen() const { return virtualScreen_; }
  TCustomVerticalScrollBar* ThumbsBar() const { return thumbsBar_.get(); }
  TCustomVerticalScrollBar* PageVBar() const { return vBar_.get(); }
  TCustomHorizontalScrollBar* PageHBar() const { return hBar_.get(); }

Q_SIGNALS:
  // The loader has reported back and the pages are laid out.
  void loaded();

protected:
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // ReleaseDocument's work, for the window's own reasons (not recorded as a call).
  void releaseNow();
  void loaderDone();
  void freeRecords();
  void dropPages();
  void dropDocument();
  void restack();
  void resizePageView();
  void mainPagePanelResize();
  static void placeBar(TScrollBarState& bar, int content, int extent, int hostExtent);
  void zoomStep(bool in);
  void virtualScreenRedraw(QImage& bitmap, const QRect& part);
  void setPageInfo(int page, int count, bool trailingBlank);
  void releaseAfterDrawing();

  fz_context* ctx_ = nullptr;
  fz_document* doc_ = nullptr;
  std::string path_;
  std::vector<std::unique_ptr<TPagePreview>> records_;
  std::vector<TPagePreview*> cache_;
  int current_ = 0;
  int thumbOffset_ = 0;
  int columnHeight_ = 0;
  double zoom_ = 1.0;
  bool loading_ = false;
  bool shownBefore_ = false;
  int sizeChoice_ = 1;
  bool used_ = false;
  bool openedForDrawing_ = false;
  TPagesLoader* loader_ = nullptr;

  QWidget* topPanel_;
  QLabel* labPageInfo_;
  QLabel* labLoading_;
  QLabel* labZoomOut_;
  QLineEdit* edZoom_;
  QLabel* labZoomIn_;
  QWidget* panelLeft_;
  QComboBox* cbxPreviewSize_;
  QWidget* panelPages_;
  QWidget* scrollBarThumbsPanel_;
  QWidget* mainPagePanel_;
  TBitmapControl* virtualScreen_;
  QWidget* scrollBarVPanel_;
  QWidget* scrollBarHPanel_;
  std::unique_ptr<TCustomVerticalScrollBar> thumbsBar_;
  std::unique_ptr<TCustomVerticalScrollBar> vBar_;
  std::unique_ptr<TCustomHorizontalScrollBar> hBar_;
  std::vector<std::string> calls_;
};
