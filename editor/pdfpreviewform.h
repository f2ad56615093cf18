#pragma once
// The PDF preview window. For now a plain window that names the file it shows; the
// renderer takes its place behind the same two operations.
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

class TPdfPreviewForm : public QWidget {
  Q_OBJECT

public:
  explicit TPdfPreviewForm(QWidget* parent = nullptr);
  // Shows the PDF at the path.
  void ShowPdf(const std::string& path);
  // Lets go of the shown file, so that a formatting run can replace it.
  void ReleaseDocument();

  // What was asked of the window, in order: "ShowPdf <path>" and "ReleaseDocument".
  const std::vector<std::string>& Calls() const { return calls_; }
  QString ShownText() const;

private:
  QLabel* label_;
  std::vector<std::string> calls_;
};
