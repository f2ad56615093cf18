#pragma once
// The packages dialog's services bound to the editor's libraries and the desktop.
#include "editor/mainform.h"

class TLibraries;

// Sets the new-package, resource-copy, font-search and folder-opening services.
void g_bindPackageServices(TMainServices& services, TLibraries& libraries);
