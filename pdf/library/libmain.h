#pragma once
// The formatting library's process-wide state and the work behind its C interface:
// creating and releasing the singletons, loading the package's resource files and the
// road of one document from XML bytes to a saved PDF file.
#include <cstdint>
#include <string>

#include "commons/log.h"

// The package folder given at initialisation (ending in "/"); "" before and after.
extern std::string g_packagePath;

// Creates the singletons (replacing earlier ones). maxThreads "" keeps the settings' count.
bool initInstances(const std::string& packagePath, LogOut logOut, const std::string& maxThreads,
                   std::int32_t timeLimit);
// libpdf_init: the package path checked and made absolute, then initInstances.
bool libInit(const char* packagePath, std::int32_t logOut, std::int32_t timeLimit);
// lib_uninit: releases the settings (and log), files, fonts and image bindings.
void releaseInstances();
// True when the singletons exist.
bool isInitialised();

// The package's hyphenation pattern files ("*.json" in name order) and colour profiles,
// registered with the resource registry once (relative to the current directory).
void loadHyphenFilesFromPackage();
void loadColorProfileFileFromPackage();
// Changes to the package folder, loads fonts, hyphenation files and profiles.
void loadResources(bool preload);
// Removes the files of one session from the package folder; how many were removed.
std::uint32_t cleanSessionFiles(const std::string& session);

// libpdf_processXMLData: formats one document held in memory; true when its PDF was saved.
// The caller's current directory is back when it returns, on every path.
bool processXMLData(const char* fileName, const char* data, std::int32_t size, bool validate);

// Reports a problem of a C call: on the library's log, or on standard error without one.
void reportInterfaceProblem(const std::string& text);
