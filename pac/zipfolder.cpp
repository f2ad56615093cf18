/*
 * Packs a folder's tree into a new ZIP archive with libzip, taking the entries from walkTree.
 * Adding members only registers them; the file contents are read when zip_close writes the
 * archive.
 */
#include "pac/zipfolder.h"

#include <zip.h>

#include "pac/zip/tree.h"
#include "commons/files.h"
#include "commons/log.h"

namespace pac {

bool zipFolder(const std::string& folder, const std::string& zipFile, bool removeAfter) {
  // Member paths are appended to root with no separator between, so it has to end in one.
  const std::string root = backSlash(folder);
  int error = 0;
  zip_t* archive = zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    g_exclamation("The archive '%s' cannot be written: %s", zipFile, std::string(zip_error_strerror(&e)));
    zip_error_fini(&e);
    return false;
  }
  bool ok = true;
  // A failed entry does not end the loop, but one failure is enough to discard the whole archive
  // below.
  for (const STreeEntry& entry : walkTree(root)) {
    if (entry.folder) {
      if (zip_dir_add(archive, (entry.relative + "/").c_str(), ZIP_FL_ENC_UTF_8) < 0) ok = false;
      continue;
    }
    zip_source_t* source = zip_source_file(archive, (root + entry.relative).c_str(), 0, 0);
    if (!source) {
      ok = false;
      continue;
    }
    const zip_int64_t index = zip_file_add(archive, entry.relative.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      // zip_file_add takes over the source only on success, so after a failure it is freed here.
      zip_source_free(source);
      ok = false;
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }
  if (!ok) {
    g_exclamation("The archive '%s' cannot be written: %s", zipFile, std::string(zip_strerror(archive)));
    zip_discard(archive);
    return false;
  }
  if (zip_close(archive) != 0) {
    g_exclamation("The archive '%s' cannot be written: %s", zipFile, std::string(zip_strerror(archive)));
    // A failed zip_close leaves the handle open, so it still has to be discarded.
    zip_discard(archive);
    return false;
  }
  // Must come after zip_close, which still reads the files from the folder.
  if (removeAfter) removeTree(root);
  return true;
}

}  // namespace pac
