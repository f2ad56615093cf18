#pragma once
// What the editor's core shows the user goes through these seams, so the core stays free
// of the toolkit: the program sets them to its message boxes and log, tests script them.
#include <functional>
#include <string>

enum class EBoxIcon { Warning, Information, Error, Question };

using MessageBoxFn = std::function<void(EBoxIcon icon, const std::string& caption, const std::string& text)>;
using CaptionFn = std::function<std::string()>;
using LogLineFn = std::function<void(const std::string& text)>;

// The product title every box of the editor is captioned with unless it names another.
inline constexpr const char* kProductTitle = "Folvane";

void g_setMessageBox(MessageBoxFn box);   // an empty function drops the boxes
void g_messageBox(EBoxIcon icon, const std::string& caption, const std::string& text);

// Questions and file choosers take the same road, so tests answer them.
enum class EBoxButtons { YesNo, YesNoCancel };
enum class EBoxAnswer { Yes, No, Cancel };
using AskBoxFn = std::function<EBoxAnswer(EBoxIcon icon, const std::string& caption, const std::string& text,
                                          EBoxButtons buttons)>;
// Folder: a folder chooser; the filter is not used.
enum class EFileDialog { Open, Save, Folder };
// Returns the chosen full path, "" when cancelled.
using FileChooserFn = std::function<std::string(EFileDialog kind, const std::string& caption,
                                                const std::string& filter, const std::string& folder)>;
void g_setAskBox(AskBoxFn ask);            // unset: every question is answered No (or Cancel)
EBoxAnswer g_askBox(EBoxIcon icon, const std::string& caption, const std::string& text, EBoxButtons buttons);
void g_setFileChooser(FileChooserFn chooser);  // unset: every chooser is cancelled
// A save chooser's name without an extension gets the filter's first one ("Name (*.css)|*.css").
std::string g_chooseFile(EFileDialog kind, const std::string& caption, const std::string& filter,
                         const std::string& folder);

// The extension of a filter's first pattern (".css"), "" when it names none.
std::string g_defaultExtension(const std::string& filter);

// The main window's current caption (the product title until a window says otherwise).
void g_setMainCaption(CaptionFn caption);
std::string g_mainCaption();

// The editor's information and warning log lines.
void g_setEditorLog(LogLineFn info, LogLineFn warning);
void g_editorLogInfo(const std::string& text);
void g_editorLogWarning(const std::string& text);
