/*
 * Runs the package dialog: the chosen folder and the hash-tag filter produce the document list,
 * and the checks in that list decide what can be zipped. Changes to the folder or the filter go
 * through ListDocuments, which ends in updateCounters, the place where the two action buttons and
 * the counter follow the list. Format and Zip runs share one path: check the input, start the busy
 * window, store the back-end in run_, call setRunning(true), then Run. The back-end's callback
 * later undoes this in OnDone or OnZipDone. While listing_ is set, signals caused by the code's
 * own changes to the combo box and the list are ignored.
 */
#include "editor/packageformatform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/busyforms.h"
#include "editor/core/packageformat.h"
#include "editor/core/ui.h"
#include "editor/usagercli.h"
#include "editor/usagerzippac.h"

// Builds the widgets first and connects their signals last, so the starting states set here
// trigger no handler. The thread range and the document list are filled in by FormShow, when the
// dialog is shown.
TPackageFormatForm::TPackageFormatForm(TPackageFormatServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setWindowTitle("Format or compress a Morvik package");
  auto* box = new QVBoxLayout(this);

  auto* packageRow = new QHBoxLayout;
  cbxPackages_ = new QComboBox(this);
  cbxPackages_->setMinimumWidth(360);
  btnSearchPack_ = new QPushButton("Search", this);
  btnSearchPack_->setToolTip("Find a valid packaging directory");
  packageRow->addWidget(cbxPackages_, 1);
  packageRow->addWidget(btnSearchPack_);
  box->addLayout(packageRow);

  auto* tags = new QGroupBox("Hash tags", this);
  auto* tagsRow = new QHBoxLayout(tags);
  edHashTags_ = new QLineEdit(tags);
  edHashTags_->setPlaceholderText("#tag1 #tag2 #tag3");
  edHashTags_->setToolTip(
      "You can select specific documents and their associated resources if you have tagged them using "
      "<tags>#tag</tags>");
  rdbHashOr_ = new QRadioButton("OR", tags);
  rdbHashAnd_ = new QRadioButton("And", tags);
  rdbHashOr_->setChecked(true);
  tagsRow->addWidget(edHashTags_, 1);
  tagsRow->addWidget(rdbHashOr_);
  tagsRow->addWidget(rdbHashAnd_);
  box->addWidget(tags);

  auto* threads = new QGroupBox("Threads", this);
  auto* threadsRow = new QHBoxLayout(threads);
  labThreads_ = new QLabel(threads);
  labThreads_->setMinimumWidth(40);
  chkThreads_ = new QCheckBox("Use config setting", threads);
  chkThreads_->setChecked(true);
  threadsBar_ = new QSlider(Qt::Horizontal, threads);
  // A placeholder range until FormShow asks for the supported maximum.
  threadsBar_->setRange(1, 1);
  threadsBar_->setTickPosition(QSlider::TicksBelow);
  threadsBar_->setEnabled(false);
  threadsRow->addWidget(labThreads_);
  threadsRow->addWidget(chkThreads_);
  threadsRow->addWidget(threadsBar_, 1);
  box->addWidget(threads);

  labDocs_ = new QLabel("0/0", this);
  box->addWidget(labDocs_);
  listBox_ = new QListWidget(this);
  listBox_->setContextMenuPolicy(Qt::CustomContextMenu);
  listMenu_ = new QMenu(listBox_);
  QAction* selectAll = listMenu_->addAction("Select All");
  QAction* unselectAll = listMenu_->addAction("Unselect All");
  box->addWidget(listBox_, 1);

  auto* buttons = new QHBoxLayout;
  btnFormat_ = new QPushButton("Format", this);
  btnZipPac_ = new QPushButton("Compress to Zip", this);
  btnCancel_ = new QPushButton("Close", this);
  btnFormat_->setEnabled(false);
  btnZipPac_->setEnabled(false);
  buttons->addWidget(btnFormat_);
  buttons->addWidget(btnZipPac_);
  buttons->addStretch(1);
  buttons->addWidget(btnCancel_);
  box->addLayout(buttons);
  const TGeometry designed = TDesignedValues{}.packageFormat;
  resize(designed.width, designed.height);

  // An index change made by the code while listing_ is set must not list the documents a second
  // time; the code that set the flag does the listing itself.
  connect(cbxPackages_, &QComboBox::currentIndexChanged, this, [this] {
    if (!listing_) CbxPackagesChange();
  });
  connect(btnSearchPack_, &QPushButton::clicked, this, [this] { BtnSearchPackClick(); });
  // Enter and leaving the box both end an edit.
  connect(edHashTags_, &QLineEdit::editingFinished, this, [this] { EdHashTagsExit(); });
  // Switching between the two radio buttons toggles both of them. Reacting just to the one that
  // goes on gives one new listing for a switch, not two.
  connect(rdbHashAnd_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RdbHashAndChange();
  });
  connect(rdbHashOr_, &QRadioButton::toggled, this, [this](bool on) {
    if (on) RdbHashOrChange();
  });
  connect(listBox_, &QListWidget::itemChanged, this, [this] {
    if (!listing_) ListBoxClickCheck();
  });
  // The position arrives in viewport coordinates, so it is the viewport that must map it to the
  // screen.
  connect(listBox_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { listMenu_->popup(listBox_->viewport()->mapToGlobal(at)); });
  connect(selectAll, &QAction::triggered, this, [this] { CmSelAllClick(); });
  connect(unselectAll, &QAction::triggered, this, [this] { CmUnSelAllClick(); });
  connect(chkThreads_, &QCheckBox::toggled, this, [this] { ChkThreadsChange(); });
  connect(threadsBar_, &QSlider::valueChanged, this, [this] { ThreadsBarChange(); });
  connect(btnFormat_, &QPushButton::clicked, this, [this] { BtnFormatClick(); });
  connect(btnZipPac_, &QPushButton::clicked, this, [this] { BtnZipPacClick(); });
  // reject() ends in done(), which refuses to close while a run is working.
  connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

// A run still working reports to nobody; its back-end waits for its worker as it goes.
TPackageFormatForm::~TPackageFormatForm() {
  // The callbacks capture this dialog, so they are cleared before run_ itself is destroyed after
  // this body. A ZIP run reports through its own OnZipDone, which needs clearing as well.
  if (run_) {
    run_->OnDone = nullptr;
    if (auto* zip = qobject_cast<TUsagerZIPPac*>(run_.get())) zip->OnZipDone = nullptr;
  }
}

void TPackageFormatForm::SetPackages(const std::vector<std::string>& packages) {
  if (cbxPackages_->count() > 0) return;  // folders added by Search stay
  // The first item added to an empty combo box becomes the current one and emits a change;
  // listing_ keeps that from listing documents before the dialog is shown.
  listing_ = true;
  for (const std::string& p : packages) cbxPackages_->addItem(QString::fromStdString(p));
  listing_ = false;
}

std::vector<std::string> TPackageFormatForm::Packages() const {
  std::vector<std::string> out;
  for (int i = 0; i < cbxPackages_->count(); ++i) out.push_back(cbxPackages_->itemText(i).toStdString());
  return out;
}

std::string TPackageFormatForm::SelectedPackage() const {
  const int i = cbxPackages_->currentIndex();
  return i < 0 ? std::string() : backSlash(cbxPackages_->itemText(i).toStdString());
}

// Without a stored place the centring is left to showEvent through centre_, since the size of the
// window frame is not known yet.
void TPackageFormatForm::ApplySettings(const TWindowPlace& place) {
  used_ = place.used;
  centre_ = !used_;
  if (used_) setGeometry(place.geometry.left, place.geometry.top, place.geometry.width, place.geometry.height);
}

void TPackageFormatForm::StoreSettings(TWindowPlace& place) const {
  place.used = used_;
  // geometry() leaves out the window frame, just as setGeometry in ApplySettings expects, so
  // storing and restoring does not shift the window.
  const QRect g = geometry();
  place.geometry = {g.left(), g.top(), g.width(), g.height()};
}

// Passes the check box, the configuration's text and the bar together to g_runThreads, which makes
// the choice between them.
std::string TPackageFormatForm::RunThreads() const {
  return g_runThreads(chkThreads_->isChecked(), threadsText_, threadsBar_->value());
}

// ---- showing, listing, counters ----------------------------------------------------

void TPackageFormatForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous event comes from the window system, for example when a minimised window is
  // restored. Setting the dialog up again then would select the first package and lose the checks.
  if (event->spontaneous()) return;
  // Centred with its frame, which is known once the window is shown.
  if (centre_) {
    // Cleared at once, so a later showing stays where the user left the window.
    centre_ = false;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      // A frame of 800 x 600 on an available area of 1920 x 1080 at the origin gets its corner at
      // 560, 240.
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  FormShow();
}

// Prepares the dialog for a showing: selects the first package and lists it, reads the thread
// settings afresh, makes a new busy window and binds the libraries to the package.
void TPackageFormatForm::FormShow() {
  if (cbxPackages_->count() > 0) {
    // If the index really changes, its signal would list the documents too; silenced, the explicit
    // call below is the one listing, and it also runs when the index was 0 already.
    listing_ = true;
    cbxPackages_->setCurrentIndex(0);
    listing_ = false;
    ListDocuments();
  }
  // A service that is not set, or one that answers 0 or less, counts as one thread, so the range
  // never ends below its start.
  const int max = std::max(1, services_.maxSupportedThreads ? services_.maxSupportedThreads() : 1);
  threadsBar_->setRange(1, max);
  threadsText_ = services_.configThreads ? services_.configThreads() : std::string();
  {
    // The bar is placed quietly; ChkThreadsChange below writes the label and the enabled state in
    // one go.
    const QSignalBlocker quiet(threadsBar_);
    threadsBar_->setValue(g_threadsBarPosition(threadsText_, max, threadsBar_->value()));
  }
  ChkThreadsChange();
  // One busy window for each showing.
  delete busy_;
  // The run handlers use busy_ without a null check, so the dialog must have been shown before a
  // run can start.
  busy_ = new TCLIForm(this);
  bindLibraries();
  used_ = true;
}

// Does nothing when no package is selected, the folder is gone or no service is set; the libraries
// then stay bound as they were.
void TPackageFormatForm::bindLibraries() {
  const std::string folder = SelectedPackage();
  if (!folder.empty() && folderExists(folder) && services_.loadLibraries) services_.loadLibraries(folder);
}

void TPackageFormatForm::ListDocuments() {
  // Changing an item's flags or check state emits itemChanged, and the handler would recount the
  // whole list for it. With listing_ set, the counters are brought up to date once, at the end.
  listing_ = true;
  listBox_->clear();
  for (const std::string& name :
       g_packageDocuments(SelectedPackage(), edHashTags_->text().toStdString(), rdbHashAnd_->isChecked(),
                          services_.documentMatchesTags)) {
    auto* item = new QListWidgetItem(QString::fromStdString(name), listBox_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // New items start unchecked, so listing again drops earlier checks and Compress to Zip goes
    // off until something is checked.
    item->setCheckState(Qt::Unchecked);
  }
  listing_ = false;
  updateCounters();
}

// Keeps the order of the list; BtnZipPacClick takes its proposed file name from the last entry.
std::vector<std::string> TPackageFormatForm::checkedDocuments() const {
  std::vector<std::string> out;
  for (int i = 0; i < listBox_->count(); ++i)
    if (listBox_->item(i)->checkState() == Qt::Checked) out.push_back(listBox_->item(i)->text().toStdString());
  return out;
}

// Zip needs at least one checked document, while Format needs just a non-empty list: with 12
// listed and none checked, Format is on and Zip is off. The list stays usable during a run, so
// running_ is tested here to keep a check or a new filter from switching the buttons back on.
void TPackageFormatForm::updateCounters() {
  const int checked = static_cast<int>(checkedDocuments().size());
  btnZipPac_->setEnabled(checked > 0 && !running_);
  btnFormat_->setEnabled(listBox_->count() > 0 && !running_);
  labDocs_->setText(QString::fromStdString(g_documentCounter(checked, listBox_->count())));
}

// Sets the checks with listing_ on, so a list of 200 documents is recounted once and not up to 200
// times.
void TPackageFormatForm::setChecks(bool checked) {
  listing_ = true;
  for (int i = 0; i < listBox_->count(); ++i) listBox_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  listing_ = false;
  updateCounters();
}

void TPackageFormatForm::ListBoxClickCheck() { updateCounters(); }
void TPackageFormatForm::CmSelAllClick() { setChecks(true); }
void TPackageFormatForm::CmUnSelAllClick() { setChecks(false); }
void TPackageFormatForm::EdHashTagsExit() { ListDocuments(); }
void TPackageFormatForm::RdbHashAndChange() { ListDocuments(); }
void TPackageFormatForm::RdbHashOrChange() { ListDocuments(); }

// Also called directly by BtnSearchPackClick, which silences the combo box's signal while it adds
// a folder.
void TPackageFormatForm::CbxPackagesChange() {
  ListDocuments();
  bindLibraries();
}

// ---- threads -----------------------------------------------------------------------

void TPackageFormatForm::ChkThreadsChange() {
  // With the configuration in charge the label shows its text unchanged; otherwise it shows the
  // number on the bar.
  const bool useConfig = chkThreads_->isChecked();
  threadsBar_->setEnabled(!useConfig);
  labThreads_->setText(useConfig ? QString::fromStdString(threadsText_) : QString::number(threadsBar_->value()));
}

void TPackageFormatForm::ThreadsBarChange() {
  // While the bar is disabled the label belongs to the configuration's text. A new range set by
  // FormShow can still move the bar then, and that must not overwrite the label.
  if (threadsBar_->isEnabled()) labThreads_->setText(QString::number(threadsBar_->value()));
}

// ---- Search ------------------------------------------------------------------------

void TPackageFormatForm::BtnSearchPackClick() {
  const std::string chosen =
      g_chooseFile(EFileDialog::Folder, "Select a Morvik packaging directory", "", SelectedPackage());
  if (chosen.empty()) return;
  // Both sides of the comparison below go through backSlash, so a folder chosen with or without
  // its final separator is found as the same entry.
  const std::string folder = backSlash(chosen);
  // Without a validity service no folder is accepted.
  if (!services_.isValidPackageFolder || !services_.isValidPackageFolder(folder)) {
    g_messageBox(EBoxIcon::Information, kProductTitle,
                 "The selected directory is not a valid Morvik packaging directory.");
    return;
  }
  for (int i = 0; i < cbxPackages_->count(); ++i)
    if (backSlash(cbxPackages_->itemText(i).toStdString()) == folder) {
      ListDocuments();
      return;
    }
  // Adding and selecting could each emit an index change; silenced, they are followed by a single
  // CbxPackagesChange.
  listing_ = true;
  cbxPackages_->addItem(QString::fromStdString(folder));
  cbxPackages_->setCurrentIndex(cbxPackages_->count() - 1);
  listing_ = false;
  CbxPackagesChange();
}

// ---- runs --------------------------------------------------------------------------

void TPackageFormatForm::setRunning(bool on) {
  running_ = on;
  // Choosing another package or closing the dialog rebinds the libraries.
  for (QWidget* w : {static_cast<QWidget*>(cbxPackages_), static_cast<QWidget*>(btnSearchPack_),
                     static_cast<QWidget*>(btnCancel_)})
    w->setEnabled(!on);
  if (on) {
    // Remembered for the end of the run. A ZIP run gets the Format button back as it was; for a
    // Format run the button is already off here, and OnDone decides its state.
    formatWasEnabled_ = btnFormat_->isEnabled();
    btnFormat_->setEnabled(false);
    btnZipPac_->setEnabled(false);
  } else {
    btnFormat_->setEnabled(formatWasEnabled_);
    // Worked out from the checks as they are now, since they can change while the run works.
    btnZipPac_->setEnabled(!checkedDocuments().empty());
  }
}

// Checks the formatter's location and the package folder, then hands the tags, the AND/OR mode and
// the thread count to a command-line run. The checked documents play no part: the run is given the
// package folder.
void TPackageFormatForm::BtnFormatClick() {
  if (running_) return;
  const std::string cli = services_.cliLocation ? services_.cliLocation() : std::string();
  if (cli.empty() || !fileExists(cli)) {
    g_messageBox(EBoxIcon::Information, "Mass formatting feature",
                 "In the application settings, specify the location of the morvik application.");
    return;
  }
  btnFormat_->setEnabled(false);
  const std::string folder = SelectedPackage();
  if (folder.empty() || !folderExists(folder)) {
    g_messageBox(EBoxIcon::Warning, "Formatting Package", "Package folder \"" + folder + "\" does not exists.");
    return;
  }
  busy_->Start();
  auto cliRun = std::make_unique<TUsagerMorvikCLI>(
      QString::fromStdString(cli), QString::fromStdString(g_packageTagsArgument(edHashTags_->text().toStdString())),
      rdbHashAnd_->isChecked(), QString::fromStdString(RunThreads()));
  // Set before Run, so that the report has somewhere to go however early it comes.
  cliRun->OnDone = [this](bool success, const QString& message) { OnDone(success, message); };
  cliRun->SetParams(QString::fromStdString(folder), services_.logMode ? services_.logMode() : 0);
  cliRun->SetDocument(QString::fromStdString(folder), nullptr);
  // This also frees the previous run. A finished run is kept until here or the destructor, as its
  // callback must not destroy the object that holds it.
  run_ = std::move(cliRun);
  // Before Run: a report that came during Run would otherwise be followed by setRunning(true), and
  // the dialog would stay locked.
  setRunning(true);
  run_->Run();
}

// Releases the busy window and the controls before any message is shown. The back-end's message
// text is not used.
void TPackageFormatForm::OnDone(bool success, const QString&) {
  busy_->Finish();
  formatWasEnabled_ = false;  // a failed run leaves Format off until the list is refreshed
  setRunning(false);
  if (!success) return;
  // Needed after setRunning, which has just switched Format off through the cleared flag.
  btnFormat_->setEnabled(true);
  g_messageBox(EBoxIcon::Information, "Format done", "The selected documents have been formatted.");
}

// Packs the checked documents. The target is settled first, so leaving the file dialog or
// declining to replace a file ends the method before anything has been started.
void TPackageFormatForm::BtnZipPacClick() {
  if (running_) return;
  const std::vector<std::string> documents = checkedDocuments();
  if (documents.empty()) return;
  const std::string folder = SelectedPackage();
  // The folder already ends in a separator: "/docs/pack/" gives "/docs/pack/output/" if that
  // subfolder exists, else "/docs/pack/" itself.
  const std::string start = folderExists(folder + "output") ? folder + "output/" : folder;
  const std::string zip = g_chooseFile(EFileDialog::Save, "Save the Zip file of the documents",
                                       "Zip files (*.zip)|*.zip", start + g_proposedZipName(documents.back()));
  if (zip.empty()) return;
  // Any answer but Yes keeps the existing file.
  if (fileExists(zip) &&
      g_askBox(EBoxIcon::Question, "Compress Zip file of documents",
               "The \"" + zip + "\" file already exists. Do you want to replace it?",
               EBoxButtons::YesNo) != EBoxAnswer::Yes)
    return;
  busy_->Start();
  auto zipRun = std::make_unique<TUsagerZIPPac>(services_.pacLib ? services_.pacLib() : nullptr,
                                                QString::fromStdString(folder), QString::fromStdString(zip));
  for (const std::string& d : documents) zipRun->AddFile(QString::fromStdString(d));
  const QString zipPath = QString::fromStdString(zip);
  // The path is captured by value because the report outlives this method. It stands in when the
  // back-end sends no message, so the success box has a text to show.
  zipRun->OnZipDone = [this, zipPath](bool success, const QString& message) {
    OnZipDone(success, message.isEmpty() ? zipPath : message);
  };
  run_ = std::move(zipRun);
  setRunning(true);
  run_->Run();
}

// Leaves formatWasEnabled_ alone, unlike OnDone, so Format returns to its state from before the
// run. A failure shows a fixed text in place of the message.
void TPackageFormatForm::OnZipDone(bool success, const QString& message) {
  busy_->Finish();
  setRunning(false);
  if (success)
    g_messageBox(EBoxIcon::Information, "Zip file compressed", message.toStdString());
  else
    g_messageBox(EBoxIcon::Warning, "Zip file", "Zip compresson failed!");
}

// ---- closing -----------------------------------------------------------------------

void TPackageFormatForm::done(int result) {
  // The Close button and the Escape key both arrive here through reject().
  if (running_) return;  // the run's back-end has not reported back yet
  QDialog::done(result);
}

void TPackageFormatForm::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}
