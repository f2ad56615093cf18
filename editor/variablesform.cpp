/*
 * Edits the variables files of one folder in memory: a combo box chooses the file and a grid shows
 * its variables. LoadFolder fills files_, and Shown maps the combo index to the entry that the
 * grid and the menu commands work on, so both lists must keep the same order. Edits mark a file as
 * modified, and deleted files move to removed_. The disk is changed only in SaveAll, a separate
 * call from closing the dialog; done just refuses to accept while a modified file has duplicate
 * ids.
 */
#include "editor/variablesform.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/paths.h"
#include "editor/core/ui.h"
#include "editor/newfileform.h"

TVariablesForm::TVariablesForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Edit Variables");
  auto* box = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  cbxFiles_ = new QComboBox(this);
  btnNewFile_ = new QPushButton("+", this);
  btnNewFile_->setToolTip("Add new variables file");
  btnDelFile_ = new QPushButton("-", this);
  btnDelFile_->setToolTip("Delete selected file");
  btnDelFile_->setEnabled(false);
  for (QPushButton* b : {btnNewFile_, btnDelFile_}) b->setFixedWidth(32);
  top->addWidget(cbxFiles_, 1);
  top->addWidget(btnNewFile_);
  top->addWidget(btnDelFile_);
  box->addLayout(top);
  grid_ = new QTableWidget(0, 3, this);
  grid_->setHorizontalHeaderLabels({"N.", "ID", "Value"});
  grid_->verticalHeader()->setVisible(false);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(0, 48);
  grid_->setColumnWidth(1, 200);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  box->addWidget(grid_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  btnSave_ = new QPushButton("Save", this);
  auto* btnCancel = new QPushButton("Cancel", this);
  bottom->addWidget(btnSave_);
  bottom->addWidget(btnCancel);
  box->addLayout(bottom);
  resize(640, 480);

  popup_ = new QMenu(this);
  cmAddNewVar_ = popup_->addAction("Add New Variable");
  cmDelVar_ = popup_->addAction("Delete Variable");
  connect(cmAddNewVar_, &QAction::triggered, this, [this] { CmAddNewVarClick(); });
  connect(cmDelVar_, &QAction::triggered, this, [this] { CmDelVarClick(); });
  connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupMenu1Popup();
    popup_->popup(grid_->viewport()->mapToGlobal(at));
  });
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) { gridEdited(row, column); });
  // Clearing and refilling the combo box also emits this signal; filling_ keeps those steps from
  // redrawing the grid halfway.
  connect(cbxFiles_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) CbxFilesChange();
  });
  connect(btnNewFile_, &QPushButton::clicked, this, [this] { BtnNewFileClick(); });
  connect(btnDelFile_, &QPushButton::clicked, this, [this] { BtnDelFileClick(); });
  connect(btnSave_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  RunNewFileForm = [](TNewFileForm& form) { return form.exec(); };
}

TVariablesForm::~TVariablesForm() = default;

void TVariablesForm::LoadFolder(const std::string& folder) {
  folder_ = backSlash(folder);
  SVariablesFolder loaded = g_loadVariablesFolder(folder_);
  for (const std::string& error : loaded.errors) g_messageBox(EBoxIcon::Warning, g_mainCaption(), error);
  files_ = std::move(loaded.files);
  fillFiles(0);
}

// The pointer leads into files_, so it must not be kept across a push_back or erase on that list.
TXmlFile* TVariablesForm::Shown() {
  const int i = cbxFiles_->currentIndex();
  return i >= 0 && i < static_cast<int>(files_.size()) ? &files_[static_cast<std::size_t>(i)] : nullptr;
}

// Rebuilds the combo box and selects an entry near the wanted one: with three files, select 3 is
// clamped to 2, and an empty list gives -1. As the signal is held off meanwhile, the grid and the
// delete button are updated explicitly afterwards.
void TVariablesForm::fillFiles(int select) {
  filling_ = true;
  cbxFiles_->clear();
  for (const TXmlFile& f : files_) cbxFiles_->addItem(QString::fromStdString(g_fileNameOf(f.path)));
  cbxFiles_->setCurrentIndex(files_.empty() ? -1 : std::clamp(select, 0, static_cast<int>(files_.size()) - 1));
  filling_ = false;
  if (files_.empty()) {
    fillGrid();
    btnDelFile_->setEnabled(false);
  } else {
    CbxFilesChange();
  }
}

void TVariablesForm::CbxFilesChange() {
  fillGrid();
  btnDelFile_->setEnabled(Shown() != nullptr);
}

void TVariablesForm::fillGrid() {
  // Filling the cells emits cellChanged, and filling_ stops gridEdited from taking that for a
  // user's edit and marking the file as modified. It is a plain flag, not a counter, so fillFiles
  // lowers it before calling here.
  filling_ = true;
  const TXmlFile* f = Shown();
  const int rows = f ? static_cast<int>(f->vars.size()) : 0;
  grid_->setRowCount(rows);
  for (int r = 0; r < rows; ++r) {
    const TKeyVar& v = f->vars[static_cast<std::size_t>(r)];
    auto* number = new QTableWidgetItem(QString::asprintf("%d.", r + 1));
    number->setFlags(number->flags() & ~Qt::ItemIsEditable);
    grid_->setItem(r, 0, number);
    grid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(v.id)));
    grid_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(v.value)));
  }
  filling_ = false;
}

void TVariablesForm::gridEdited(int row, int column) {
  TXmlFile* f = Shown();
  if (filling_ || !f || row < 0 || row >= static_cast<int>(f->vars.size()) || column < 1) return;
  const std::string text = grid_->item(row, column)->text().toStdString();
  TKeyVar& v = f->vars[static_cast<std::size_t>(row)];
  (column == 1 ? v.id : v.value) = text;
  f->modified = true;
}

void TVariablesForm::PopupMenu1Popup() {
  const TXmlFile* f = Shown();
  cmAddNewVar_->setEnabled(f != nullptr);
  cmDelVar_->setEnabled(f && grid_->currentRow() >= 0 && grid_->currentRow() < static_cast<int>(f->vars.size()));
}

void TVariablesForm::CmAddNewVarClick() {
  TXmlFile* f = Shown();
  if (!f) return;
  // The number comes from the count, not from the ids in use: three variables give "Id-4", but
  // after deleting Id-2 of three, the next is a second "Id-3". The duplicate check in done covers
  // that case.
  f->vars.push_back({"Id-" + std::to_string(f->vars.size() + 1), ""});
  f->modified = true;
  fillGrid();
}

void TVariablesForm::CmDelVarClick() {
  TXmlFile* f = Shown();
  const int row = grid_->currentRow();
  if (!f || row < 0 || row >= static_cast<int>(f->vars.size())) return;
  f->vars.erase(f->vars.begin() + row);
  f->modified = true;
  fillGrid();
}

void TVariablesForm::BtnNewFileClick() {
  TNewFileForm form(this);
  if (RunNewFileForm(form) != QDialog::Accepted || form.FileName().isEmpty()) return;
  const std::string name = g_variablesFileName(form.FileName().toStdString());
  const std::string path = folder_ + name;
  // A file added in this dialog is not on disk before SaveAll, so the list is searched as well as
  // the folder.
  const bool listed = std::any_of(files_.begin(), files_.end(), [&](const TXmlFile& f) { return f.path == path; });
  if (pathExists(path) || listed) {
    g_messageBox(EBoxIcon::Warning, "Variables", "File \"" + name + "\" is already exists");
    return;
  }
  TXmlFile file;
  file.path = path;
  // Set at once, so SaveAll writes the new file even if no variable is added to it.
  file.modified = true;
  const int previous = cbxFiles_->currentIndex();
  files_.push_back(std::move(file));
  // The entry after the one chosen before is shown: the new file when the last was chosen.
  fillFiles(previous + 1);
}

void TVariablesForm::BtnDelFileClick() {
  const int i = cbxFiles_->currentIndex();
  if (i < 0 || i >= static_cast<int>(files_.size())) return;
  TXmlFile& f = files_[static_cast<std::size_t>(i)];
  if (g_askBox(EBoxIcon::Question, g_fileNameOf(f.path), "Are you sure you want to delete file?", EBoxButtons::YesNo) !=
      EBoxAnswer::Yes)
    return;
  f.deleted = true;
  // The entry is moved out before the erase, which ends the life of what f refers to.
  removed_.push_back(std::move(f));
  files_.erase(files_.begin() + i);
  fillFiles(0);
}

// Both buttons come through here, and so does Escape, which QDialog turns into a rejection that
// passes unchecked. On acceptance each modified file with a duplicate id gets its own message, and
// the dialog then stays open. Unmodified files are not checked, so an old duplicate does not block
// saving.
void TVariablesForm::done(int result) {
  if (result == QDialog::Accepted) {
    bool duplicate = false;
    for (const TXmlFile& f : files_) {
      if (!f.modified) continue;
      if (const std::optional<std::string> id = f.FindDuplicateId()) {
        g_messageBox(EBoxIcon::Warning, "Variables",
                     "File \"" + g_fileNameOf(f.path) + "\" contains several variables with same ID \"" + *id + "\"");
        duplicate = true;
      }
    }
    if (duplicate) return;
  }
  QDialog::done(result);
}

// A file that fails to write stays modified, so another call tries it again, and the others are
// still written. The existence test covers removed files that were added here and never saved.
bool TVariablesForm::SaveAll() {
  std::string failed;
  for (TXmlFile& f : files_) {
    if (!f.modified) continue;
    if (g_writeVariablesFile(f))
      f.modified = false;
    else
      failed += "\r\n" + f.path;
  }
  for (const TXmlFile& f : removed_)
    if (pathExists(f.path)) removeFile(f.path);
  if (!failed.empty()) g_messageBox(EBoxIcon::Warning, "Variables", "These variables files could not be written:" + failed);
  return failed.empty();
}
