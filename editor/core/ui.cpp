#include "editor/core/ui.h"

#include <mutex>

namespace {

// Set once by the program (or a test) on the main thread; read from any thread.
std::mutex gs_lock;
MessageBoxFn gs_box;
CaptionFn gs_caption;
LogLineFn gs_info;
LogLineFn gs_warning;
AskBoxFn gs_ask;
FileChooserFn gs_chooser;

template <class F>
F copyOf(const F& f) {
  std::lock_guard<std::mutex> lock(gs_lock);
  return f;
}

}  // namespace

void g_setMessageBox(MessageBoxFn box) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_box = std::move(box);
}

void g_messageBox(EBoxIcon icon, const std::string& caption, const std::string& text) {
  if (MessageBoxFn box = copyOf(gs_box)) box(icon, caption, text);
}

void g_setAskBox(AskBoxFn ask) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_ask = std::move(ask);
}

EBoxAnswer g_askBox(EBoxIcon icon, const std::string& caption, const std::string& text, EBoxButtons buttons) {
  if (AskBoxFn ask = copyOf(gs_ask)) return ask(icon, caption, text, buttons);
  return buttons == EBoxButtons::YesNoCancel ? EBoxAnswer::Cancel : EBoxAnswer::No;
}

void g_setFileChooser(FileChooserFn chooser) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_chooser = std::move(chooser);
}

std::string g_chooseFile(EFileDialog kind, const std::string& caption, const std::string& filter,
                         const std::string& folder) {
  if (FileChooserFn f = copyOf(gs_chooser)) return f(kind, caption, filter, folder);
  return {};
}

void g_setMainCaption(CaptionFn caption) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_caption = std::move(caption);
}

std::string g_mainCaption() {
  CaptionFn caption = copyOf(gs_caption);
  return caption ? caption() : kProductTitle;
}

void g_setEditorLog(LogLineFn info, LogLineFn warning) {
  std::lock_guard<std::mutex> lock(gs_lock);
  gs_info = std::move(info);
  gs_warning = std::move(warning);
}

void g_editorLogInfo(const std::string& text) {
  if (LogLineFn f = copyOf(gs_info)) f(text);
}

void g_editorLogWarning(const std::string& text) {
  if (LogLineFn f = copyOf(gs_warning)) f(text);
}
