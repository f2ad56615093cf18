/*
 * Asks for the folder of a new package and for the resource folders to copy into it. The dialog
 * creates nothing itself: after it is accepted, the caller reads Location() and Resources() and
 * does the work.
 */
#include "editor/newpackageform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commons/files.h"

namespace {

// The two arrays and the check boxes share one index, so an entry added or moved in one must be
// matched in the other, and the count of 6 in the loops must follow.
constexpr const char* kCaptions[6] = {"Fonts", "Hyphenation", "Images", "PDF's", "Profiles", "XML's"};
constexpr const char* kResources[6] = {"fonts", "hyphenation", "images", "pdf", "profiles", "xml"};

}  // namespace

TNewPackageForm::TNewPackageForm(const std::string& currentPackage, QWidget* parent) : QDialog(parent) {
  setWindowTitle("New Morvik Package");
  auto* box = new QVBoxLayout(this);
  box->addWidget(new QLabel("Current Morvik Package location:", this));
  current_ = new QLabel(QString::fromStdString(currentPackage), this);
  current_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->addWidget(current_);
  box->addWidget(new QLabel("New Morvik Package location:", this));
  auto* row = new QHBoxLayout;
  edLocation_ = new QLineEdit(this);
  auto* btnNewLoc = new QPushButton("...", this);
  btnNewLoc->setToolTip("Choose the folder of the new package");
  row->addWidget(edLocation_);
  row->addWidget(btnNewLoc);
  box->addLayout(row);
  auto* group = new QGroupBox("Copy resources", this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < 6; ++i) {
    checks_[i] = new QCheckBox(kCaptions[i], group);
    // Three boxes to a row: index 4, "Profiles", lands in row 1, column 1.
    grid->addWidget(checks_[i], i / 3, i % 3);
  }
  box->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  btnCreate_ = buttons->addButton("Create", QDialogButtonBox::AcceptRole);
  btnCreate_->setEnabled(false);
  buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  box->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Blanks alone do not enable Create. Location() trims in the same way, so a location accepted
  // through the button is not empty.
  connect(edLocation_, &QLineEdit::textChanged, this,
          [this](const QString& t) { btnCreate_->setEnabled(!t.trimmed().isEmpty()); });
  connect(btnNewLoc, &QPushButton::clicked, this, [this] { BtnNewLocClick(); });
  // The chooser is a replaceable function, so another one can be assigned after construction
  // without opening a real dialog.
  ChooseFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(this, "New Morvik Package location", start);
  };
}

void TNewPackageForm::BtnNewLocClick() {
  // An unset chooser counts as a cancelled one, and cancelling leaves the typed location as it
  // was.
  const QString chosen = ChooseFolder ? ChooseFolder(edLocation_->text()) : QString();
  if (!chosen.isEmpty()) edLocation_->setText(QString::fromStdString(backSlash(chosen.toStdString())));
}

std::string TNewPackageForm::Location() const { return edLocation_->text().trimmed().toStdString(); }

std::vector<std::string> TNewPackageForm::Resources() const {
  std::vector<std::string> out;
  for (int i = 0; i < 6; ++i)
    if (checks_[i]->isChecked()) out.emplace_back(kResources[i]);
  return out;
}
