#pragma once
// "Format or compress a Morvik package": lists a package's documents by hash tags, formats
// the package through the command-line formatter or packs the checked documents with
// their resources into one ZIP file. While a run works the dialog stays open: closing it
// rebinds the libraries, which would pull the packaging library from under its worker.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/core/folvanesettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class TCLIForm;
class TLibPac;
class TUsager;

// What the dialog needs of the main window and the libraries.
struct TPackageFormatServices {
  // Binds the libraries to a package folder.
  std::function<void(const std::string& folder)> loadLibraries;
  std::function<bool(const std::string& folder)> isValidPackageFolder;
  std::function<int()> maxSupportedThreads;
  std::function<bool(const std::string& file, const std::string& hashTags, bool andMode)> documentMatchesTags;
  std::function<std::string()> configThreads;  // the configuration's "threads" text
  std::function<int()> logMode;
  std::function<std::string()> cliLocation;    // the command-line formatter
  std::function<TLibPac*()> pacLib;
};

class TPackageFormatForm : public QDialog {
  Q_OBJECT

public:
  explicit TPackageFormatForm(TPackageFormatServices services, QWidget* parent = nullptr);
  ~TPackageFormatForm() override;

  // The main window's packages, taken only while the dialog has none of its own.
  void SetPackages(const std::vector<std::string>& packages);
  std::vector<std::string> Packages() const;
  // The selected package folder, ending in "/"; "" when none.
  std::string SelectedPackage() const;
  // Geometry from the settings file when the dialog was used before, else centred.
  void ApplySettings(const TWindowPlace& place);
  void StoreSettings(TWindowPlace& place) const;
  bool Used() const { return used_; }
  // A Format or Zip run is between its start and its back-end's report.
  bool Running() const { return running_; }
  // The thread count the next Format hands the formatter.
  std::string RunThreads() const;
  std::string ThreadsText() const { return threadsText_; }

  void FormShow();
  void CbxPackagesChange();
  void BtnSearchPackClick();
  void EdHashTagsExit();
  void RdbHashAndChange();
  void RdbHashOrChange();
  void ListBoxClickCheck();
  void CmSelAllClick();
  void CmUnSelAllClick();
  void ChkThreadsChange();
  void ThreadsBarChange();
  void BtnFormatClick();
  void BtnZipPacClick();
  void OnDone(bool success, const QString& message);
  void OnZipDone(bool success, const QString& message);
  // Empties the list and lists the selected package's documents that match the filter.
  void ListDocuments();

  QComboBox* CbxPackages() const { return cbxPackages_; }
  QPushButton* BtnSearchPack() const { return btnSearchPack_; }
  QLineEdit* EdHashTags() const { return edHashTags_; }
  QRadioButton* RdbHashOr() const { return rdbHashOr_; }
  QRadioButton* RdbHashAnd() const { return rdbHashAnd_; }
  QLabel* LabThreads() const { return labThreads_; }
  QCheckBox* ChkThreads() const { return chkThreads_; }
  QSlider* ThreadsBar() const { return threadsBar_; }
  QLabel* LabDocs() const { return labDocs_; }
  QListWidget* ListBox() const { return listBox_; }
  QMenu* ListMenu() const { return listMenu_; }
  QPushButton* BtnFormat() const { return btnFormat_; }
  QPushButton* BtnZipPac() const { return btnZipPac_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  TCLIForm* BusyForm() const { return busy_; }

public Q_SLOTS:
  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void bindLibraries();
  void updateCounters();
  void setChecks(bool checked);
  void setRunning(bool on);
  std::vector<std::string> checkedDocuments() const;

  TPackageFormatServices services_;
  std::string threadsText_;
  bool used_ = false;
  bool centre_ = false;
  bool running_ = false;
  bool listing_ = false;
  bool formatWasEnabled_ = false;
  std::unique_ptr<TUsager> run_;
  TCLIForm* busy_ = nullptr;
  QComboBox* cbxPackages_;
  QPushButton* btnSearchPack_;
  QLineEdit* edHashTags_;
  QRadioButton* rdbHashOr_;
  QRadioButton* rdbHashAnd_;
  QLabel* labThreads_;
  QCheckBox* chkThreads_;
  QSlider* threadsBar_;
  QLabel* labDocs_;
  QListWidget* listBox_;
  QMenu* listMenu_;
  QPushButton* btnFormat_;
  QPushButton* btnZipPac_;
  QPushButton* btnCancel_;
};
