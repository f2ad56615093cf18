#pragma once
// Which PDF files of the output folder a run wrote, and putting the one written where
// the user asked.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct SFileStamp {
  std::filesystem::file_time_type time;
  std::uintmax_t size = 0;
  bool operator==(const SFileStamp&) const = default;
};

// The PDF files (extension in any letter case) of the folder by name.
using TFolderStamps = std::map<std::string, SFileStamp>;
TFolderStamps stampPdfFiles(const std::string& folder);

// Full names of the PDF files that are new or changed against the earlier stamps.
std::vector<std::string> changedPdfFiles(const std::string& folder, const TFolderStamps& before);

// Moves the file to the target (a file name, or an existing folder to put it in); a
// target on another file system gets a whole copy first. Answers the path written, or
// "" with the reason in error; the source stays where it was then.
std::string placeFile(const std::string& from, const std::string& to, std::string& error);
