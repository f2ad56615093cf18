#pragma once
// "Edit Variables": the variables files of a package's resources/xml/ folder, edited in a
// grid; nothing reaches the disk until SaveAll after the dialog closed with Save.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/variablesfiles.h"

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTableWidget;
class TNewFileForm;

class TVariablesForm : public QDialog {
  Q_OBJECT

public:
  explicit TVariablesForm(QWidget* parent = nullptr);
  ~TVariablesForm() override;

  void LoadFolder(const std::string& folder);
  // Writes every modified file and deletes the removed ones; a file that cannot be written
  // stays modified and is named in one box. False when some file failed.
  bool SaveAll();

  void CbxFilesChange();
  void CmAddNewVarClick();
  void CmDelVarClick();
  void BtnNewFileClick();
  void BtnDelFileClick();
  void PopupMenu1Popup();

  const std::vector<TXmlFile>& Files() const { return files_; }
  const std::vector<TXmlFile>& Removed() const { return removed_; }
  TXmlFile* Shown();
  QComboBox* CbxFiles() const { return cbxFiles_; }
  QTableWidget* GridVars() const { return grid_; }
  QPushButton* BtnNewFile() const { return btnNewFile_; }
  QPushButton* BtnDelFile() const { return btnDelFile_; }
  QPushButton* BtnSave() const { return btnSave_; }
  QAction* CmAddNewVar() const { return cmAddNewVar_; }
  QAction* CmDelVar() const { return cmDelVar_; }

  // Shows the file-name prompt modally (tests fill it in and answer).
  std::function<int(TNewFileForm& form)> RunNewFileForm;

public Q_SLOTS:
  void done(int result) override;

private:
  void fillFiles(int select);
  void fillGrid();
  void gridEdited(int row, int column);

  std::string folder_;
  std::vector<TXmlFile> files_;
  std::vector<TXmlFile> removed_;
  bool filling_ = false;
  QComboBox* cbxFiles_;
  QTableWidget* grid_;
  QPushButton* btnNewFile_;
  QPushButton* btnDelFile_;
  QPushButton* btnSave_;
  QMenu* popup_;
  QAction* cmAddNewVar_;
  QAction* cmDelVar_;
};
