#pragma once
// The settings dialog: the package home's configuration (log, output folder, optimisation
// values) through a working copy, and the choice of the production back-end. The main
// window fills the back-end controls before each showing and reads them after Save.
#include <QDialog>
#include <functional>
#include <string>

#include "editor/core/confcopy.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TSettingsForm : public QDialog {
  Q_OBJECT

public:
  // home: the package home that holds .conf.json.
  explicit TSettingsForm(std::string home, QWidget* parent = nullptr);

  void FormShow();
  void FormClose();
  void RdbQuietChange();
  void BtnSearchLogPathClick();
  void btnSearchPathOutClick();
  void BtnTestConnClick();
  void ChkUseCLIChange();
  void ChkUseFolvaneClick();
  void ChkUseCLIClick();
  void ChkUseRemoteClick();
  void EdMorvikCLIChange();
  void EdUrlChange();
  void BtnSaveClick();
  void BtnCLILocationClick();
  void BtnOptimizationClick();
  // The page captions: the chosen back-end's gets " (in use)".
  void UpdatePageCaptions();
  // The values the dialog holds besides its controls.
  const SConfValues& Values() const { return values_; }

  // The connection test of the remote service (url, api key); unset: nothing to test with.
  std::function<void(const std::string& url, const std::string& key)> TestConnection;
  // The optimisation dialog is modal; tests reach it through this hook before it runs.
  std::function<void(class TOptimizationsForm&)> BeforeOptimizations;

  QTabWidget* Pages;
  QCheckBox* ChkUseFolvane;
  QCheckBox* ChkUseCLI;
  QLineEdit* EdMorvikCLI;
  QPushButton* BtnCLILocation;
  QCheckBox* ChkUseRemote;
  QLineEdit* EdUrl;
  QLineEdit* EdApiKey;
  QPushButton* BtnTestConn;
  QRadioButton* RdbFile;
  QRadioButton* RdbQuiet;
  QRadioButton* RdbStdOut;
  QCheckBox* ChkInfoLevel;
  QCheckBox* ChkWarningLevel;
  QCheckBox* ChkStartEndLevel;
  QCheckBox* ChkAutoClear;
  QLabel* LabLogInfo;
  QLineEdit* EdLogPath;
  QPushButton* BtnSearchLogPath;
  QLineEdit* EdPathOut;
  QPushButton* BtnSearchPathOut;
  QCheckBox* ChkCached;
  QPushButton* BtnOptimization;
  QPushButton* BtnCancel;
  QPushButton* BtnSave;

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void levelRule();
  TLogSettings logControls() const;
  void backEndClicked(QCheckBox* clicked);

  TConfCopy conf_;
  SConfValues values_;
};
