#pragma once
// "Morvik Packages and Fonts": the package list, new and deleted packages, the families of
// the chosen package's fonts catalogue with their aliases, and the font search. Every
// change is kept on a working copy and temporary files until Save; Cancel undoes it.
#include <QDialog>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editor/core/fontfamily.h"
#include "editor/core/packagechanges.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class TNewPackageForm;

// What the dialog needs of the main window and the libraries.
struct TFontsServices {
  std::string home;          // the package home, ending in "/"
  bool firstStart = false;
  std::string openDocument;  // the main window's document, "" when none
  std::string loginName;     // names the working copy
  std::function<std::string()> workingFolder;
  std::function<void(const std::string& folder)> loadLibraries;
  std::function<bool(const std::string& folder)> isKnownPackage;
  std::function<bool(const std::string& folder)> isValidPackageFolder;
  std::function<bool(const std::string& folder)> initNewPackage;
  std::function<void(const std::string& resource, const std::string& sourcePackage)> copyResource;
  std::function<bool(const std::string& package, bool refresh, const std::string& catalogName)> initFontSettings;
  std::function<void(const std::string& folder)> openFolder;
  std::function<void(const std::string& text)> logInfo;
};

class TFontsForm : public QDialog {
  Q_OBJECT

public:
  TFontsForm(TFontsServices services, std::vector<std::string> packages, QWidget* parent = nullptr);
  ~TFontsForm() override;

  const std::vector<std::string>& Packages() const { return packages_; }
  std::string CurrentPackage() const;
  const std::string& WorkingCopy() const { return workingCopy_; }
  const std::vector<TFontFamily>& Families() const { return families_; }
  int SearchCount() const { return searchCount_; }

  void CbxPackagesChange();
  void LbxFontFamiliesSelectionChange();
  void EdAliasChange();
  void BtnSearchClick();
  void BtnNewPackClick();
  void BtnDelPackClick();
  void BtnSaveClick();
  void BtnCancelClick();
  // The families of the working copy with the package's aliases; true when there are any.
  bool ReadCatalog();
  std::string AliasesJson() const { return g_aliasesJson(families_); }

  QComboBox* CbxPackages() const { return cbxPackages_; }
  QListWidget* LbxFontFamilies() const { return lbxFamilies_; }
  QLineEdit* EdAlias() const { return edAlias_; }
  QCheckBox* Style(int index) const { return styles_[index]; }
  QPushButton* BtnNewPack() const { return btnNewPack_; }
  QPushButton* BtnDelPack() const { return btnDelPack_; }
  QPushButton* BtnSearch() const { return btnSearch_; }
  QPushButton* BtnSave() const { return btnSave_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QRadioButton* RdbSystem() const { return rdbSystem_; }
  QRadioButton* RdbLocal() const { return rdbLocal_; }

  // Shows the new-package prompt modally (tests fill it in and answer).
  std::function<int(TNewPackageForm& form)> RunNewPackageForm;

public Q_SLOTS:
  void done(int result) override;
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void formShow();
  void fillPackages(int select);
  void showStyles();
  std::string fontsFolder() const { return CurrentPackage() + "resources/fonts/"; }

  TFontsServices services_;
  std::vector<std::string> packages_;
  std::vector<std::string> created_;
  std::vector<std::string> deleted_;
  // Everything each package made in this showing added to its folder, by folder.
  std::map<std::string, TPackageCreation> creations_;
  std::vector<std::string> searched_;  // packages whose fonts folder a search filled
  std::vector<TFontFamily> families_;
  std::string workingCopy_;
  int searchCount_ = 0;
  bool shown_ = false;
  bool filling_ = false;
  bool settingStyles_ = false;
  QComboBox* cbxPackages_;
  QListWidget* lbxFamilies_;
  QLineEdit* edAlias_;
  QCheckBox* styles_[4];
  QPushButton* btnNewPack_;
  QPushButton* btnDelPack_;
  QPushButton* btnSearch_;
  QPushButton* btnSave_;
  QPushButton* btnCancel_;
  QRadioButton* rdbSystem_;
  QRadioButton* rdbLocal_;
};
