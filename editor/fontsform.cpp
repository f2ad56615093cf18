/*
 * Runs the dialog in which a package is chosen, made or marked for deletion and its fonts are
 * searched and given aliases. A package change copies the package's catalogue to a working copy,
 * which ReadCatalog turns into families_ and the visible list; a search writes to the same copy.
 * Alias edits wait in families_ and deletions in deleted_ until Save, while a new package is made
 * on disk at once and recorded in creations_ so that Cancel can undo it. Save, Cancel and Escape
 * end in done, which removes the working copy.
 */
#include "editor/fontsform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>

#include "commons/files.h"
#include "commons/platform.h"
#include "commons/userinfo.h"
#include "editor/busyforms.h"
#include "editor/core/ui.h"
#include "editor/newpackageform.h"

namespace {

// Aliases are lower case without blanks: typed capitals become small letters.
class TAliasValidator : public QValidator {
public:
  using QValidator::QValidator;
  // QLineEdit refuses an edit judged Invalid, so a blank never gets in. The input is passed by
  // reference, so typing "Times" leaves "times" in the field.
  State validate(QString& input, int&) const override {
    for (QChar c : input)
      if (c.isSpace()) return Invalid;
    input = input.toLower();
    // Measured after lowering, because lower-casing can lengthen a text.
    return input.size() > kMaxAliasLength ? Invalid : Acceptable;
  }
};

void addOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

void removeAll(std::vector<std::string>& list, const std::string& item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// Only builds and connects the widgets; the package list is filled at the first showing, by
// formShow.
TFontsForm::TFontsForm(TFontsServices services, std::vector<std::string> packages, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), packages_(std::move(packages)) {
  setWindowTitle("Morvik Packages and Fonts");
  // No close box: the dialog ends through Save or Cancel.
  setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
  // The parameter has been moved from, so the body must use services_. The name is needed later,
  // when the working copy's file name is built from it.
  if (services_.loginName.empty()) services_.loginName = loginName();
  auto* box = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  cbxPackages_ = new QComboBox(this);
  cbxPackages_->setMinimumWidth(360);
  btnNewPack_ = new QPushButton("New Package", this);
  btnDelPack_ = new QPushButton("Delete Package", this);
  top->addWidget(cbxPackages_, 1);
  top->addWidget(btnNewPack_);
  top->addWidget(btnDelPack_);
  box->addLayout(top);

  auto* middle = new QHBoxLayout;
  auto* typeface = new QGroupBox("Typeface", this);
  auto* typefaceBox = new QVBoxLayout(typeface);
  lbxFamilies_ = new QListWidget(typeface);
  typefaceBox->addWidget(lbxFamilies_);
  middle->addWidget(typeface, 1);
  auto* right = new QVBoxLayout;
  auto* stylesGroup = new QGroupBox("Styles", this);
  auto* stylesBox = new QVBoxLayout(stylesGroup);
  // The order must match the indices that showStyles uses: normal, bold, italic, bold italic.
  const char* captions[4] = {"Regular", "Bold", "Italic", "Bold Italic"};
  for (int i = 0; i < 4; ++i) {
    styles_[i] = new QCheckBox(captions[i], stylesGroup);
    stylesBox->addWidget(styles_[i]);
    // Display only: a click is undone at once.
    connect(styles_[i], &QCheckBox::toggled, this, [this] {
      if (!settingStyles_) showStyles();
    });
  }
  right->addWidget(stylesGroup);
  right->addWidget(new QLabel("Alias:", this));
  edAlias_ = new QLineEdit(this);
  edAlias_->setMaxLength(kMaxAliasLength);
  edAlias_->setValidator(new TAliasValidator(edAlias_));
  edAlias_->setEnabled(false);
  edAlias_->setToolTip("A short alias for the family, such as times; only needed when the font is not recognised");
  right->addWidget(edAlias_);
  auto* searchGroup = new QGroupBox(this);
  auto* searchBox = new QVBoxLayout(searchGroup);
  rdbSystem_ = new QRadioButton("System", searchGroup);
  rdbSystem_->setToolTip("Find all compatible fonts from your operating system and copy them in the font folder of the package");
  rdbLocal_ = new QRadioButton("Package fonts", searchGroup);
  rdbLocal_->setToolTip("Update the font catalog from the package fonts");
  rdbSystem_->setChecked(true);
  btnSearch_ = new QPushButton("Search", searchGroup);
  searchBox->addWidget(rdbSystem_);
  searchBox->addWidget(rdbLocal_);
  searchBox->addWidget(btnSearch_);
  right->addWidget(searchGroup);
  right->addStretch(1);
  middle->addLayout(right);
  box->addLayout(middle, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnSave_ = new QPushButton("Save", this);
  btnCancel_ = new QPushButton("Cancel", this);
  btnSave_->setEnabled(false);
  bottom->addWidget(btnSave_);
  bottom->addWidget(btnCancel_);
  box->addLayout(bottom);
  resize(720, 460);

  // filling_ silences the signals sent while code refills a list, which would otherwise run the
  // handlers on half-built contents.
  connect(cbxPackages_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) CbxPackagesChange();
  });
  connect(lbxFamilies_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_) LbxFontFamiliesSelectionChange();
  });
  // textEdited stays silent on setText, so merely showing a family's alias does not enable Save.
  connect(edAlias_, &QLineEdit::textEdited, this, [this] { EdAliasChange(); });
  // Radio buttons with the same parent exclude each other, so watching this one catches a switch
  // in either direction.
  connect(rdbLocal_, &QRadioButton::toggled, this,
          [this](bool local) { btnSearch_->setText(local ? "Update" : "Search"); });
  connect(btnSearch_, &QPushButton::clicked, this, [this] { BtnSearchClick(); });
  connect(btnNewPack_, &QPushButton::clicked, this, [this] { BtnNewPackClick(); });
  connect(btnDelPack_, &QPushButton::clicked, this, [this] { BtnDelPackClick(); });
  connect(btnSave_, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  RunNewPackageForm = [](TNewPackageForm& form) { return form.exec(); };
}

// Covers a dialog that is destroyed without having passed through done.
TFontsForm::~TFontsForm() {
  if (!workingCopy_.empty()) removeFile(workingCopy_);
}

// Callers append "resources/fonts/" directly, so a result that is not empty has to end in a slash.
// With nothing selected the main window's working folder stands in, or an empty string when there
// is no such service.
std::string TFontsForm::CurrentPackage() const {
  const int i = cbxPackages_->currentIndex();
  if (i >= 0) return backSlash(cbxPackages_->itemText(i).toStdString());
  return services_.workingFolder ? backSlash(services_.workingFolder()) : std::string();
}

void TFontsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A later show event must not run formShow again: it would set searchCount_ back to 0 and refill
  // the list.
  if (shown_) return;
  shown_ = true;
  formShow();
}

void TFontsForm::formShow() {
  btnDelPack_->setEnabled(false);
  searchCount_ = 0;
  // With no packages workingCopy_ stays empty, the case for which BtnSearchClick builds the name
  // itself.
  if (packages_.empty()) return;
  if (services_.firstStart) {
    g_messageBox(EBoxIcon::Information, "Fonts",
                 "When you launch the Folvane application for the first time, click the Search button to find all "
                 "compatible fonts on your operating system. You can also save the fonts you want to the Fonts "
                 "directory and click the Update button. \r\n\r\nTimes New Roman and Arial fonts in particular should "
                 "be available for the examples.");
    // On a first start Search is the way forward, so making a package and cancelling are both
    // closed off.
    btnNewPack_->setEnabled(false);
    btnCancel_->setEnabled(false);
  }
  fillPackages(0);
  CbxPackagesChange();
  btnDelPack_->setEnabled(CurrentPackage() != backSlash(services_.home));
}

// Does not load the chosen package: the handler is silenced here, so callers follow up with one
// CbxPackagesChange of their own.
void TFontsForm::fillPackages(int select) {
  filling_ = true;
  cbxPackages_->clear();
  for (const std::string& p : packages_) cbxPackages_->addItem(QString::fromStdString(p));
  // With three packages a select of 5 becomes 2. An empty list gives -1, which sends
  // CurrentPackage to its fallback.
  cbxPackages_->setCurrentIndex(packages_.empty() ? -1 : std::clamp(select, 0, static_cast<int>(packages_.size()) - 1));
  filling_ = false;
}

void TFontsForm::CbxPackagesChange() {
  // Must come before workingCopy_ is given its new name, or the previous package would keep a
  // stray copy in its fonts folder.
  if (!workingCopy_.empty() && fileExists(workingCopy_)) removeFile(workingCopy_);
  const std::string package = CurrentPackage();
  workingCopy_ = package + "resources/fonts/" + g_catalogWorkingCopyName(services_.loginName);
  const std::string catalog = package + "resources/fonts/catalog.json";
  // A package without a catalogue gets no working copy here, and ReadCatalog then shows an empty
  // list.
  if (fileExists(catalog)) copyFileKeep(catalog, workingCopy_);
  if (services_.loadLibraries) services_.loadLibraries(package);
  ReadCatalog();
  // The first entry and the home's own "Package/" folder cannot be marked for deletion.
  btnDelPack_->setEnabled(cbxPackages_->currentIndex() > 0 && package != backSlash(services_.home) + "Package/");
}

// Rebuilds families_ and the list together, so that a list row is also the index into families_;
// the other methods rely on that.
bool TFontsForm::ReadCatalog() {
  filling_ = true;
  lbxFamilies_->clear();
  families_.clear();
  edAlias_->clear();
  edAlias_->setEnabled(false);
  if (fileExists(workingCopy_)) {
    families_ = g_readCatalog(workingCopy_);
    // Aliases come from the package's saved file, not from the working copy, so each re-read
    // replaces alias edits that were not saved.
    g_applyAliases(families_, fontsFolder() + "aliases.json");
  }
  for (const TFontFamily& f : families_) lbxFamilies_->addItem(QString::fromStdString(f.Caption()));
  filling_ = false;
  showStyles();
  return !families_.empty();
}

// setChecked fires toggled, whose handler calls this method again; settingStyles_ stops that loop.
// When the user clicks a box, the handler runs with the flag off and puts the true state back.
void TFontsForm::showStyles() {
  settingStyles_ = true;
  const int row = lbxFamilies_->currentRow();
  // A row can be current without being selected, and then no style is shown. The row test comes
  // first because currentItem is null when there is no current row.
  const TFontFamily* f = row >= 0 && row < static_cast<int>(families_.size()) && lbxFamilies_->currentItem()->isSelected()
                             ? &families_[static_cast<std::size_t>(row)]
                             : nullptr;
  styles_[0]->setChecked(f && !f->normal.empty());
  styles_[1]->setChecked(f && !f->bold.empty());
  styles_[2]->setChecked(f && !f->italic.empty());
  styles_[3]->setChecked(f && !f->boldItalic.empty());
  settingStyles_ = false;
}

void TFontsForm::LbxFontFamiliesSelectionChange() {
  const int row = lbxFamilies_->currentRow();
  if (row < 0 || row >= static_cast<int>(families_.size())) return;
  edAlias_->setEnabled(true);
  edAlias_->setText(QString::fromStdString(families_[static_cast<std::size_t>(row)].alias));
  showStyles();
}

// The edit goes to families_ and the list caption only; the alias file is written in BtnSaveClick.
void TFontsForm::EdAliasChange() {
  const int row = lbxFamilies_->currentRow();
  if (row < 0 || row >= static_cast<int>(families_.size())) return;
  TFontFamily& f = families_[static_cast<std::size_t>(row)];
  f.alias = edAlias_->text().toLower().toStdString();
  lbxFamilies_->item(row)->setText(QString::fromStdString(f.Caption()));
  btnSave_->setEnabled(true);
}

void TFontsForm::BtnSearchClick() {
  // Counted before the search runs, so even a failed one lets a first-start dialog close.
  ++searchCount_;
  TSearchFontsForm busy(this);
  busy.move(mapToGlobal(rect().center()) - busy.rect().center());
  busy.show();
  // The search below blocks this thread, so the busy window has to be painted now.
  QApplication::processEvents();
  if (services_.logInfo) services_.logInfo("Loading system fonts");
  const bool refresh = rdbLocal_->isChecked();
  const std::string package = CurrentPackage();
  // Without a listed package the search still writes a working copy, never the catalogue.
  if (workingCopy_.empty()) workingCopy_ = package + "resources/fonts/" + g_catalogWorkingCopyName(services_.loginName);
  // Noted before the search starts, so Cancel also clears temporary fonts left by one that failed
  // halfway.
  addOnce(searched_, package);
  const bool ok = services_.initFontSettings &&
                  services_.initFontSettings(package, refresh, workingCopy_.substr(workingCopy_.rfind('/') + 1));
  if (ok) {
    if (ReadCatalog()) {
      btnSave_->setEnabled(true);
    } else if (!refresh) {
      g_messageBox(EBoxIcon::Information, "Fonts",
                   "For the app to work properly, there should be compatible fonts in the Morvik package.");
    } else {
      g_messageBox(EBoxIcon::Information, "Fonts",
                   "Place the fonts you want in the Morvik package's font directory and click the Update button "
                   "again.");
      if (services_.openFolder) services_.openFolder(fontsFolder());
    }
  }
  busy.close();
}

void TFontsForm::BtnNewPackClick() {
  TNewPackageForm form(CurrentPackage(), this);
  if (RunNewPackageForm(form) != QDialog::Accepted || form.Location().empty()) return;
  const std::string folder = backSlash(absolutePath(form.Location()));
  // A folder already known as a package is left untouched, and the dialog stays as it was.
  if (services_.isKnownPackage && services_.isKnownPackage(folder)) return;
  // The environment library forgets the new package at a reload: bind first, then make it.
  if (services_.loadLibraries) services_.loadLibraries(folder);
  // A folder marked for deletion and now made again must leave deleted_, or Save would remove it.
  removeAll(deleted_, folder);
  removeAll(created_, folder);
  // The first record of a folder knows what it held before this showing touched it.
  auto record = creations_.try_emplace(folder, folder).first;
  if (services_.initNewPackage) services_.initNewPackage(folder);
  // Resources are copied from the main window's working folder, which need not be the package
  // selected here.
  const std::string source = services_.workingFolder ? services_.workingFolder() : std::string();
  for (const std::string& resource : form.Resources())
    if (services_.copyResource) services_.copyResource(resource, source);
  // Closes the record after the package and its resources have been set up. Undo is later called
  // on this same record, by Cancel or by a Save that deletes the package.
  record->second.Finish();
  addOnce(packages_, folder);
  addOnce(created_, folder);
  // addOnce may have found the folder already listed, so its position is looked up and not taken
  // to be the last.
  const auto at = std::find(packages_.begin(), packages_.end(), folder);
  fillPackages(static_cast<int>(at - packages_.begin()));
  CbxPackagesChange();
  btnSave_->setEnabled(true);
}

// Only marks the package and takes it off the list; the folder stays on disk until Save.
void TFontsForm::BtnDelPackClick() {
  const std::string package = CurrentPackage();
  if (!folderExists(package)) return;
  if (g_askBox(EBoxIcon::Question, "Delete Package?", "Are you sure you want to delete the packaging directory?",
               EBoxButtons::YesNo) != EBoxAnswer::Yes)
    return;
  addOnce(deleted_, package);
  removeAll(created_, package);
  removeAll(packages_, package);
  fillPackages(0);
  CbxPackagesChange();
  btnSave_->setEnabled(true);
}

// Writes the catalogue, fonts and aliases of the selected package first and handles marked
// deletions afterwards. Failures are gathered and shown at the end, so one of them does not stop
// the remaining steps.
void TFontsForm::BtnSaveClick() {
  if (services_.firstStart && searchCount_ == 0) return done(QDialog::Accepted);  // refused there, with a word
  const std::string fonts = fontsFolder();
  std::vector<std::string> problems;
  if (fileExists(workingCopy_)) {
    if (!copyFileKeep(workingCopy_, fonts + "catalog.json")) problems.push_back(fonts + "catalog.json");
    for (const std::string& name : g_keepTempFonts(fonts)) problems.push_back(fonts + name);
  }
  const std::string aliases = AliasesJson();
  const std::string aliasesPath = fonts + "aliases.json";
  if (!aliases.empty()) {
    if (!writeFileReplacing(aliasesPath, aliases)) problems.push_back(aliasesPath);
  } else if (pathExists(aliasesPath)) {
    // With no alias text the file has to go, or ReadCatalog would bring the old aliases back next
    // time.
    removeFile(aliasesPath);
  }
  std::string refused;
  for (const std::string& folder : deleted_) {
    const auto record = creations_.find(folder);
    if (record != creations_.end()) {
      // Made in this showing: only what the showing added goes.
      record->second.Undo();
      continue;
    }
    const std::string why =
        g_packageDeletionRefusal(folder, services_.home, services_.openDocument, services_.isValidPackageFolder);
    // The tree is removed only if no reason against it was found. A refusal with a reason and a
    // removal that fails both fall through to the report, each with its own wording.
    if (why.empty() && g_removeFolderTree(folder)) continue;
    refused += "\r\n" + folder + (why.empty() ? std::string(": it could not be deleted completely") : ": " + why);
  }
  if (!problems.empty()) {
    std::string text = "These files could not be written:";
    for (const std::string& p : problems) text += "\r\n" + p;
    g_messageBox(EBoxIcon::Warning, "Fonts", text);
  }
  if (!refused.empty()) g_messageBox(EBoxIcon::Warning, "Delete Package?", "These folders were not deleted:" + refused);
  done(QDialog::Accepted);
}

void TFontsForm::BtnCancelClick() {
  // Everything made in this showing, also a package made and then marked for deletion.
  for (const auto& [folder, record] : creations_) record.Undo();
  // The selected package is included even when it was not searched, so its fonts folder is cleared
  // of temporary fonts too.
  addOnce(searched_, CurrentPackage());
  for (const std::string& package : searched_) g_dropTempFonts(package + "resources/fonts/");
  done(QDialog::Rejected);
}

void TFontsForm::reject() {
  // Escape counts as Cancel where Cancel is offered, or once a first start has searched.
  if (btnCancel_->isEnabled() || (services_.firstStart && searchCount_ > 0)) BtnCancelClick();
  else if (services_.firstStart) done(QDialog::Rejected);  // says why it stays
}

// The gate for closing: returning without QDialog::done leaves the dialog open.
void TFontsForm::done(int result) {
  if (services_.firstStart && searchCount_ == 0) {
    // Refused, but never without a word: the way on is the Search button.
    g_messageBox(EBoxIcon::Information, "Fonts",
                 "Click Search once first: on the first start this dialog closes after the fonts of this computer "
                 "have been searched.");
    return;
  }
  // Save has already copied from the working copy by this point, so it must not be removed any
  // earlier.
  if (!workingCopy_.empty()) removeFile(workingCopy_);
  QDialog::done(result);
}
