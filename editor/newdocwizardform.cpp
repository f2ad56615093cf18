/*
 * Builds a window whose controls describe a new document, and turns their state into XML and CSS
 * text. Choices() takes a snapshot of the controls; the generators and OnApply() work from that
 * snapshot, and OnApply() uses it to decide which controls and buttons are enabled. The selected
 * package fixes the target path and, through its font catalog, the font list, so a change of
 * package reloads the fonts before the controls are updated. Saving and previewing are handed to
 * the main window, which stays disabled while the wizard is shown.
 */
#include "editor/newdocwizardform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "commons/platform.h"
#include "editor/core/fontfamily.h"
#include "editor/core/ui.h"
#include "editor/mainform.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

}  // namespace

// The window gets no parent, so disabling the main window in showEvent() does not disable the
// wizard with it. Signals are connected only after all controls exist, because the handlers lead
// to OnApply(), which reads nearly every control through Choices().
TNewDocWizardForm::TNewDocWizardForm(TMainForm& main) : QWidget(nullptr, Qt::Window), main_(main) {
  setWindowTitle("Create new document");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  auto* box = new QVBoxLayout(this);

  auto* page = new QGroupBox("Document", this);
  auto* pg = new QGridLayout(page);
  int row = 0;
  // Puts a caption in one column and the control in the next; the caption takes the control's own
  // parent, so the control must already have been created inside the right group.
  auto label = [&](QGridLayout* g, const char* text, QWidget* w, int r, int col = 0) {
    g->addWidget(new QLabel(text, w->parentWidget()), r, col);
    g->addWidget(w, r, col + 1);
  };
  EdDocName = new QLineEdit(page);
  EdDocName->setPlaceholderText("my-document-name");
  label(pg, "Name", EdDocName, row++);
  CbxDefPageSize = new QComboBox(page);
  for (const std::string& size : g_newDocPageSizes()) CbxDefPageSize->addItem(q(size));
  CbxDefPageSize->setCurrentIndex(0);
  label(pg, "Page size", CbxDefPageSize, row++);
  auto* orientation = new QWidget(page);
  auto* ob = new QHBoxLayout(orientation);
  ob->setContentsMargins(0, 0, 0, 0);
  RdbPortrait = new QRadioButton("Portrait", orientation);
  RdbLandscape = new QRadioButton("Landscape", orientation);
  RdbPortrait->setChecked(true);
  ob->addWidget(RdbPortrait);
  ob->addWidget(RdbLandscape);
  label(pg, "Orientation", orientation, row++);
  EdMarginSize = new QLineEdit("2.83pt", page);
  EdMarginSize->setPlaceholderText("5mm, 1cm, 0.5in and if empty => No marginal");
  EdMarginSize->setToolTip(EdMarginSize->placeholderText());
  label(pg, "Margin", EdMarginSize, row++);
  CbxColorSpace = new QComboBox(page);
  CbxColorSpace->addItems({"Auto", "RGB", "CMYK", "Grayscale"});
  label(pg, "Colour space", CbxColorSpace, row++);
  ChkEvenPages = new QCheckBox("Even page count", page);
  pg->addWidget(ChkEvenPages, row++, 1);
  CbxFontFamily = new QComboBox(page);
  label(pg, "Font family", CbxFontFamily, row++);
  CbxFontSize = new QComboBox(page);
  CbxFontSize->addItems({"8pt", "10pt", "12pt", "14pt", "16pt", "20pt", "32pt"});
  CbxFontSize->setCurrentText("12pt");
  label(pg, "Font size", CbxFontSize, row++);

  auto* frames = new QGroupBox("Frames", this);
  auto* fg = new QGridLayout(frames);
  row = 0;
  ChkFrontPage = new QCheckBox("Front page (<page>)", frames);
  fg->addWidget(ChkFrontPage, row++, 0, 1, 2);
  ChkTocFrame = new QCheckBox("Table of contents (<toc>)", frames);
  // The row is not advanced here, so that the example box lands beside its parent option.
  fg->addWidget(ChkTocFrame, row, 0);
  ChkTocExample = new QCheckBox("Example", frames);
  ChkTocExample->setEnabled(false);
  fg->addWidget(ChkTocExample, row++, 1);
  ChkFrame = new QCheckBox("Normal frame (<frame>)", frames);
  ChkFrame->setChecked(true);
  fg->addWidget(ChkFrame, row++, 0, 1, 2);
  ChkRegionBefore = new QCheckBox("Before", frames);
  ChkRegionAfter = new QCheckBox("After", frames);
  ChkRegionStart = new QCheckBox("Start", frames);
  ChkRegionEnd = new QCheckBox("End", frames);
  ChkRegionBody = new QCheckBox("Body", frames);
  ChkRegionBody->setChecked(true);
  fg->addWidget(ChkRegionBefore, row, 0);
  fg->addWidget(ChkRegionAfter, row++, 1);
  fg->addWidget(ChkRegionStart, row, 0);
  fg->addWidget(ChkRegionEnd, row++, 1);
  fg->addWidget(ChkRegionBody, row++, 0);
  EdExtent = new QLineEdit("34pt", frames);
  EdExtent->setPlaceholderText("12mm, 1cm, 0.4in");
  EdExtent->setToolTip(EdExtent->placeholderText());
  EdExtent->setEnabled(false);
  label(fg, "Extent", EdExtent, row++);
  ChkPrecedence = new QCheckBox("Precedence", frames);
  ChkPrecedence->setEnabled(false);
  fg->addWidget(ChkPrecedence, row, 0);
  ChkOddEvenRegions = new QCheckBox("Odd/Even regions", frames);
  ChkOddEvenRegions->setEnabled(false);
  fg->addWidget(ChkOddEvenRegions, row++, 1);
  CbxColumns = new QComboBox(frames);
  CbxColumns->addItems({"1", "2", "3", "4"});
  label(fg, "Columns", CbxColumns, row++);

  auto* sides = new QHBoxLayout;
  sides->addWidget(page);
  sides->addWidget(frames);
  box->addLayout(sides);

  GrpPackage = new QGroupBox("Save to Morvik Package", this);
  auto* pk = new QHBoxLayout(GrpPackage);
  CbxPackages = new QComboBox(GrpPackage);
  CbxPackages->setMinimumContentsLength(40);
  BtnNewPack = new QPushButton("New Morvik Package", GrpPackage);
  pk->addWidget(CbxPackages, 1);
  pk->addWidget(BtnNewPack);
  box->addWidget(GrpPackage);

  auto* buttons = new QHBoxLayout;
  BtnPreview = new QPushButton("Preview", this);
  BtnSave = new QPushButton("Save", this);
  BtnSave->setEnabled(false);
  BtnClose = new QPushButton("Cancel", this);
  buttons->addWidget(BtnPreview);
  buttons->addStretch(1);
  buttons->addWidget(BtnSave);
  buttons->addWidget(BtnClose);
  box->addLayout(buttons);

  // Leaving a field or pressing Enter applies it; the event filter sees the keys before the field
  // does.
  for (QLineEdit* e : {EdDocName, EdExtent, EdMarginSize}) {
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this] { OnApply(); });
  }
  // The name and the extent decide whether Save is available: each keystroke counts.
  connect(EdDocName, &QLineEdit::textChanged, this, [this] { OnApply(); });
  connect(EdExtent, &QLineEdit::textChanged, this, [this] { OnApply(); });
  for (QCheckBox* c : {ChkEvenPages, ChkFrontPage, ChkTocExample, ChkFrame, ChkRegionBefore, ChkRegionAfter,
                       ChkRegionStart, ChkRegionEnd, ChkPrecedence, ChkOddEvenRegions})
    connect(c, &QCheckBox::toggled, this, [this] { OnApply(); });
  for (QRadioButton* r : {RdbPortrait, RdbLandscape}) connect(r, &QRadioButton::toggled, this, [this] { OnApply(); });
  for (QComboBox* c : {CbxDefPageSize, CbxColorSpace, CbxFontFamily, CbxFontSize, CbxColumns})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { OnApply(); });
  connect(ChkTocFrame, &QCheckBox::toggled, this, [this] { ChkTocFrameChange(); });
  connect(ChkRegionBody, &QCheckBox::toggled, this, [this] { ChkRegionBodyChange(); });
  connect(CbxPackages, &QComboBox::currentIndexChanged, this, [this] { CbxPackagesChange(); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(BtnPreview, &QPushButton::clicked, this, [this] { BtnPreviewClick(); });
  connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
  connect(BtnNewPack, &QPushButton::clicked, this, [this] { BtnNewPackClick(); });

  // Filling the font list sends no signal, so OnApply() has to follow it to give the buttons and
  // dependent fields their first state.
  LoadFonts();
  OnApply();
  adjustSize();
  setFixedSize(sizeHint());
}

void TNewDocWizardForm::SetPackages(const std::vector<std::string>& packages) {
  // Keeps the selection by text, since indexes may shift: the text is read before clear() wipes
  // it, and findText() gives -1 when the package is gone, leaving nothing selected. With signals
  // blocked the font list is not reloaded here; a caller that needs it must run
  // CbxPackagesChange(), as BtnNewPackClick() does.
  const QSignalBlocker block(CbxPackages);
  const QString chosen = CbxPackages->currentText();
  CbxPackages->clear();
  for (const std::string& p : packages) CbxPackages->addItem(q(p));
  CbxPackages->setCurrentIndex(CbxPackages->findText(chosen));
}

void TNewDocWizardForm::ApplySettings(const TWindowPlace& place) {
  // The stored position is read just once, at the first showing, so settings applied later no
  // longer move the window.
  place_ = place;
  used_ = place.used;
}

void TNewDocWizardForm::StoreSettings(TWindowPlace& place) const {
  place.used = used_;
  // Only the corner is written; the other geometry values in place stay as the caller passed them.
  place.geometry.left = x();
  place.geometry.top = y();
}

void TNewDocWizardForm::SetBusy(bool busy) {
  busy_ = busy;
  OnApply();
}

SNewDocChoices TNewDocWizardForm::Choices() const {
  SNewDocChoices c;
  c.docName = s(EdDocName->text());
  c.pageSize = s(CbxDefPageSize->currentText());
  c.landscape = RdbLandscape->isChecked();
  c.margin = s(EdMarginSize->text());
  c.colorSpace = s(CbxColorSpace->currentText());
  c.evenPages = ChkEvenPages->isChecked();
  // An empty family stands for "no font selected", which happens when the package offers no
  // catalog.
  c.fontFamily = CbxFontFamily->currentIndex() >= 0 ? s(CbxFontFamily->currentText()) : std::string();
  c.fontSize = s(CbxFontSize->currentText());
  c.frontPage = ChkFrontPage->isChecked();
  c.toc = ChkTocFrame->isChecked();
  c.tocExample = ChkTocExample->isChecked();
  c.frame = ChkFrame->isChecked();
  c.regionBefore = ChkRegionBefore->isChecked();
  c.regionAfter = ChkRegionAfter->isChecked();
  c.regionStart = ChkRegionStart->isChecked();
  c.regionEnd = ChkRegionEnd->isChecked();
  c.extent = s(EdExtent->text());
  c.precedence = ChkPrecedence->isChecked();
  c.oddEvenRegions = ChkOddEvenRegions->isChecked();
  // The list holds 1 to 4 in order, so index 0 means one column and index 3 means four.
  c.columns = CbxColumns->currentIndex() + 1;
  return c;
}

std::string TNewDocWizardForm::GenerateXml(const std::string& inlineStyle) const {
  return g_generateNewDocXml(Choices(), inlineStyle);
}
std::string TNewDocWizardForm::GenerateCss() const { return g_generateNewDocCss(Choices(), false); }
std::string TNewDocWizardForm::XmlFileName() const { return g_newDocXmlFileName(s(EdDocName->text())); }
std::string TNewDocWizardForm::CssFileName() const { return g_newDocCssFileName(s(EdDocName->text())); }

// Callers append file names directly to this result, so it has to end with a separator. Without a
// selected package an empty name is passed along with the working folder.
std::string TNewDocWizardForm::PackagePath() const {
  return g_newDocPackagePath(CbxPackages->currentIndex() >= 0 ? s(CbxPackages->currentText()) : std::string(),
                             main_.WorkingFolder());
}

void TNewDocWizardForm::LoadFonts() {
  // Clearing and refilling would otherwise fire currentIndexChanged and run OnApply() on a
  // half-filled list. The caller runs OnApply() afterwards.
  const QSignalBlocker block(CbxFontFamily);
  CbxFontFamily->clear();
  const std::string catalog = PackagePath() + "resources/fonts/catalog.json";
  std::vector<std::string> families;
  if (fileExists(catalog)) families = g_catalogFamilyNames(catalog);
  for (const std::string& f : families) CbxFontFamily->addItem(q(f));
  // The preferred index refers to families, so the items must have been added in that same order.
  CbxFontFamily->setCurrentIndex(g_preferredFontFamily(families));
}

// Recomputes the enabled state of the dependent controls from the current choices. It changes no
// values, so it sends no toggled or textChanged signal and cannot call itself again, which lets
// every handler call it freely. A running request holds back Save and Preview alone; the fields
// remain editable.
void TNewDocWizardForm::OnApply() {
  const SNewDocControls on = g_newDocControls(Choices());
  EdExtent->setEnabled(on.extent);
  ChkOddEvenRegions->setEnabled(on.oddEvenRegions);
  ChkPrecedence->setEnabled(on.precedence);
  ChkTocExample->setEnabled(on.tocExample);
  BtnSave->setEnabled(on.save && !busy_);
  BtnPreview->setEnabled(on.preview && !busy_);
}

void TNewDocWizardForm::ChkTocFrameChange() {
  // The example is meaningless without a table of contents, so its tick is cleared before the box
  // is disabled; otherwise Choices() would still report it, since it reads disabled boxes too.
  if (!ChkTocFrame->isChecked()) ChkTocExample->setChecked(false);
  ChkTocExample->setEnabled(ChkTocFrame->isChecked());
  OnApply();
}

void TNewDocWizardForm::ChkRegionBodyChange() {
  // The body region cannot be switched off: unticking it shows the message and puts the tick back.
  // The blocker keeps that correction from running this handler again, and nothing else needs
  // updating because Choices() does not read this box.
  if (ChkRegionBody->isChecked()) return;
  g_messageBox(EBoxIcon::Information, kProductTitle, "Frame must contain at least region-body");
  const QSignalBlocker block(ChkRegionBody);
  ChkRegionBody->setChecked(true);
}

void TNewDocWizardForm::CbxPackagesChange() {
  LoadFonts();
  OnApply();
}

void TNewDocWizardForm::BtnSaveClick() {
  // Save is offered only for a name whose files stay inside the package; a click that
  // arrives otherwise writes nothing.
  if (!g_newDocControls(Choices()).save || busy_) return;
  // An existing document is replaced only after a Yes; any other answer returns before a file is
  // touched and leaves the wizard open. The style sheet of the same name is removed along with it,
  // so the old pair goes together.
  const std::string target = PackagePath() + XmlFileName();
  if (fileExists(target)) {
    if (g_askBox(EBoxIcon::Question, kProductTitle,
                 "File " + XmlFileName() + " alrady exists, do you want to overwrite it?",
                 EBoxButtons::YesNo) != EBoxAnswer::Yes)
      return;
    removeFile(target);
    const std::string css = PackagePath() + CssFileName();
    if (fileExists(css)) removeFile(css);
  }
  main_.SaveWizardDocument();
  // close() delivers closeEvent() before it returns, so the flag needs to be set just around this
  // call; it keeps closeEvent() from dropping the preview.
  saving_ = true;
  close();
  saving_ = false;
}

void TNewDocWizardForm::BtnPreviewClick() {
  if (busy_) return;
  // The preview carries its style inside the XML, so no style sheet file is needed for it;
  // GenerateCss() passes false to the same generator for the separate sheet.
  const std::string css = g_generateNewDocCss(Choices(), true);
  main_.PreviewWizardDocument(GenerateXml(css));
}

void TNewDocWizardForm::BtnCloseClick() { close(); }

void TNewDocWizardForm::BtnNewPackClick() {
  const std::optional<std::vector<std::string>> packages = main_.RunPackagesDialog(this);
  // No value means there is no new list to take over, so the present list and selection stay.
  if (!packages) return;
  SetPackages(*packages);
  // If the earlier choice has vanished, or there was none, the first package is taken. The
  // explicit call below is still needed, because when the selection survives no signal is sent,
  // although the catalog behind it may differ.
  if (CbxPackages->currentIndex() < 0 && CbxPackages->count() > 0) CbxPackages->setCurrentIndex(0);
  CbxPackagesChange();
}

void TNewDocWizardForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placement happens once, so later showings keep the spot where the user left the window. used_
  // still holds the stored value here, as it is set only at the end: a wizard never used before is
  // centred on the primary screen. On a 1920x1080 area at the origin, a 600x500 window goes to
  // (959-299, 539-249) = (660, 290).
  if (!placed_) {
    placed_ = true;
    if (used_) {
      move(place_.geometry.left, place_.geometry.top);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      move(screen->availableGeometry().center() - rect().center());
    }
  }
  // Each showing starts again at the first package. The signal is blocked so that the single call
  // below does the reload, also when the list is empty.
  if (CbxPackages->count() > 0) {
    const QSignalBlocker block(CbxPackages);
    CbxPackages->setCurrentIndex(0);
  }
  CbxPackagesChange();
  main_.setEnabled(false);
  used_ = true;
}

void TNewDocWizardForm::closeEvent(QCloseEvent* event) {
  // Cancel and the window's own close alike end a preview: its text must not stay behind
  // as what the next Format runs.
  if (!saving_) main_.DropWizardPreview();
  QWidget::closeEvent(event);
}

// Closing hides the window, so the main window disabled in showEvent() is released here whichever
// way the wizard was closed.
void TNewDocWizardForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  main_.setEnabled(true);
}

bool TNewDocWizardForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Enter applies the fields without being consumed: the event goes on to the base class and
    // then to the field itself.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) OnApply();
  }
  return QWidget::eventFilter(watched, event);
}
