#pragma once
// QScintilla's headers use Qt's bare keywords, which this program turns off (a library
// has a member named emit): they get the Q_ forms while the headers are read.
#define slots Q_SLOTS
#define signals Q_SIGNALS
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>
#undef slots
#undef signals
