#include "editor/messagebox.h"

#include <QMessageBox>

#include "editor/core/ui.h"

void g_installMessageBoxes() {
  g_setMessageBox([](EBoxIcon icon, const std::string& caption, const std::string& text) {
    const QMessageBox::Icon icons[] = {QMessageBox::Warning, QMessageBox::Information, QMessageBox::Critical,
                                       QMessageBox::Question};
    QMessageBox box(icons[static_cast<int>(icon)], QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
  });
}
