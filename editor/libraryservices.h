#pragma once
// The main window's services bound to the editor's loaded libraries.
#include "editor/mainform.h"

class TLibraries;

TMainServices g_libraryServices(TLibraries& libraries);
