/*
 * Registers three handlers with the core, so that code there can show a message, ask a question or
 * pick a path without touching Qt. Each handler runs a modal dialog and returns only after the
 * user has answered, so these calls block their caller.
 */
#include "editor/messagebox.h"

#include <QFileDialog>
#include <QMessageBox>

#include "editor/core/ui.h"

namespace {

QMessageBox::Icon qtIcon(EBoxIcon icon) {
  // The enum value is used directly as the index, so this order must follow EBoxIcon's.
  const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Information, QMessageBox::Critical,
                                     QMessageBox::Question};
  return icons[static_cast<int>(icon)];
}

// "Name (*.ext)|*.ext" becomes Qt's "Name (*.ext)".
QString qtFilter(const std::string& filter) {
  const std::size_t bar = filter.find('|');
  return QString::fromStdString(bar == std::string::npos ? filter : filter.substr(0, bar));
}

}  // namespace

void g_installMessageBoxes() {
  g_setMessageBox([](EBoxIcon icon, const std::string& caption, const std::string& text) {
    QMessageBox box(qtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
  });
  g_setAskBox([](EBoxIcon icon, const std::string& caption, const std::string& text, EBoxButtons buttons) {
    QMessageBox::StandardButtons b = QMessageBox::Yes | QMessageBox::No;
    if (buttons == EBoxButtons::YesNoCancel) b |= QMessageBox::Cancel;
    QMessageBox box(qtIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), b);
    const int r = box.exec();
    // Whatever is neither Yes nor No counts as Cancel, including Escape in a box that has a Cancel
    // button.
    return r == QMessageBox::Yes ? EBoxAnswer::Yes : r == QMessageBox::No ? EBoxAnswer::No : EBoxAnswer::Cancel;
  });
  g_setFileChooser([](EFileDialog kind, const std::string& caption, const std::string& filter,
                      const std::string& folder) {
    const QString c = QString::fromStdString(caption), f = QString::fromStdString(folder);
    const QString chosen = kind == EFileDialog::Open   ? QFileDialog::getOpenFileName(nullptr, c, f, qtFilter(filter))
                           : kind == EFileDialog::Save ? QFileDialog::getSaveFileName(nullptr, c, f, qtFilter(filter))
                                                       : QFileDialog::getExistingDirectory(nullptr, c, f);
    // A cancelled dialog gives a null QString, which reaches the caller as an empty string.
    return chosen.toStdString();
  });
}
