#include "editor/core/fingerprint.h"

#include <openssl/evp.h>

#include <memory>

#include "commons/files.h"
#include "commons/textutil.h"

std::string g_textsFingerprint(const std::vector<std::string_view>& texts) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
  for (std::string_view t : texts)
    if (ok && !t.empty()) ok = EVP_DigestUpdate(context.get(), t.data(), t.size()) == 1;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest, &len) != 1 || len != 16) return "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(32, '0');
  for (unsigned i = 0; i < 16; ++i) {
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 15];
  }
  return out;
}

std::string g_fileFingerprint(const std::string& path) { return asciiLower(md5OfFile(path)); }
