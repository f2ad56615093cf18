/*
 * Holds the handlers the program installs and forwards boxes, questions, file choices, captions
 * and log lines to them. The setters store under gs_lock; the callers take a copy through copyOf
 * and run it once the lock is released. With no handler set, boxes and log lines vanish, questions
 * get a negative answer, choosers return an empty path and the caption is the product title.
 */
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

// Running the copy outside the lock lets a handler open another box or replace itself without a
// deadlock, and keeps it alive until it returns.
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

std::string g_defaultExtension(const std::string& filter) {
  const std::size_t bar = filter.find('|');
  if (bar == std::string::npos) return {};
  std::string pattern = filter.substr(bar + 1);
  // Without a ';' find gives npos and the pattern is kept whole; "*.css;*.htm" is cut to "*.css".
  pattern = pattern.substr(0, pattern.find(';'));
  if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return {};
  const std::string ext = pattern.substr(1);
  // "*.*" leaves ".*" here, which is a wildcard and not an extension to append.
  return ext.find_first_of("*?") == std::string::npos ? ext : std::string();
}

std::string g_chooseFile(EFileDialog kind, const std::string& caption, const std::string& filter,
                         const std::string& folder) {
  FileChooserFn f = copyOf(gs_chooser);
  if (!f) return {};
  std::string chosen = f(kind, caption, filter, folder);
  // A name typed without an extension gets the filter's, as the file is then known for what it is.
  if (kind == EFileDialog::Save && !chosen.empty()) {
    // Only the part after the last slash is searched for a dot, so with a "*.css" filter
    // "/my.dir/page" becomes "/my.dir/page.css", while "page.txt" stays.
    const std::size_t slash = chosen.find_last_of('/');
    const std::string name = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
    if (!name.empty() && name.find('.') == std::string::npos) chosen += g_defaultExtension(filter);
  }
  return chosen;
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
