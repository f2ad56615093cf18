#pragma once
// Resolution of the files that documents and style sheets refer to: plain paths,
// "res://" resource references (kept in the package's resource folders, which also
// cache downloaded ones) and "url(...)" addresses.
#include <string>

// The local file name (or the "url(...)" reference itself) to use for a reference; "".
// "." names the document's own file with the given extension.
std::string g_resolveDownloadFilename(const std::string& reference, const std::string& document,
                                      const std::string& extension);
// The text of the referenced file, downloaded anew for a "url(...)" reference; "" when
// missing or when the download fails (a warning is logged).
std::string g_resolveDownloadData(const std::string& reference, const std::string& document,
                                  const std::string& extension);
// The file in the right resource folder for a "res://" reference, copying or downloading
// it there when it is missing; any other reference comes back unchanged. Copying or
// saving to the target raises EFileError.
std::string g_checkFile2Resources(const std::string& reference);
// True when "url" is followed later by both "(" and ")".
bool hasURL(const std::string& value);
