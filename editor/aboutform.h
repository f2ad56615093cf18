#pragma once
// The about box: product and build as the environment library reports them.
#include <QDialog>

class QLabel;
class TLibEnv;

class TAboutForm : public QDialog {
  Q_OBJECT

public:
  explicit TAboutForm(QWidget* parent = nullptr);
  // Fills the values from the binding; null or not loaded: empty names, build 0 and "?".
  void FormShow(const TLibEnv* env);

  QLabel* LabProduct;
  QLabel* LabBuild;
  QLabel* LabRelease;
  QLabel* LabText;
};
