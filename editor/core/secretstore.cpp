/*
 * Encrypts a secret for the settings file and opens it again. Both directions get the key through
 * readKey, but only g_protectSecret lets it create one. The stored bytes run nonce, cipher text,
 * tag, and g_unprotectSecret cuts them by the same sizes, so a change of layout has to be made in
 * both. A failure gives an empty string when protecting and nullopt when opening.
 */
#include "editor/core/secretstore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "commons/core/encoding.h"
#include "commons/files.h"
#include "commons/platform.h"
#include "editor/core/paths.h"

namespace {

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::string_view kPrefix = "enc:";

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Each missing level of the folder, made readable by the user only.
bool makeFolders(const std::string& folder) {
  // For "/a/b" this handles "/a", then "/a/b"; starting at 1 skips the leading slash, which would
  // give an empty part.
  for (std::size_t i = 1; i <= folder.size(); ++i)
    if (i == folder.size() || folder[i] == '/') {
      const std::string part = folder.substr(0, i);
      if (!folderExists(part) && !createFolder(part)) return false;
    }
  return true;
}

std::optional<std::string> readKey(const std::string& keyFile, bool create) {
  if (fileExists(keyFile)) {
    std::string key = getFileContents(keyFile);
    if (key.size() == kKeySize) return key;
    return std::nullopt;  // never overwrite a key we do not understand
  }
  // Opening a value must not create a key: a fresh one could not decrypt what another key sealed.
  if (!create || !makeFolders(g_folderOf(keyFile))) return std::nullopt;
  std::string key(kKeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(kKeySize)) != 1) return std::nullopt;
  // A key that could not be written is not returned, since nothing sealed with it could be opened
  // later.
  if (!writeFileReplacing(keyFile, key, 0600)) return std::nullopt;
  return key;
}

}  // namespace

std::string g_secretKeyFile() {
  std::string base = getEnvVar("XDG_CONFIG_HOME");
  if (base.empty()) {
    base = profileFolder();
    if (base.empty()) return {};
    if (base.back() != '/') base += '/';
    base += ".config";
  }
  if (base.back() != '/') base += '/';
  return base + "folvane/secret.key";
}

std::string g_protectSecret(std::string_view plain, const std::string& keyFile) {
  if (plain.empty()) return {};
  if (keyFile.empty()) return {};
  const auto key = readKey(keyFile, true);
  if (!key) return {};
  // GCM adds no padding, so the cipher text is as long as the plain text: 20 characters need 12 +
  // 20 + 16 = 48 bytes.
  std::string out(kNonceSize + plain.size() + kTagSize, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(out.data());
  // Each call draws a new nonce; repeating one under the same key would break GCM's protection.
  if (RAND_bytes(bytes, static_cast<int>(kNonceSize)) != 1) return {};
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key->data()), bytes) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes + kNonceSize, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes + kNonceSize + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          bytes + kNonceSize + plain.size()) != 1)
    return {};
  return std::string(kPrefix) + base64Encode(out);
}

std::optional<std::string> g_unprotectSecret(std::string_view stored, const std::string& keyFile) {
  if (stored.substr(0, kPrefix.size()) != kPrefix) return std::string(stored);
  const std::string raw = base64Decode(stored.substr(kPrefix.size()));
  // Fewer than 28 bytes cannot hold nonce and tag, and the subtraction for n below would wrap
  // around.
  if (raw.size() < kNonceSize + kTagSize || keyFile.empty()) return std::nullopt;
  const auto key = readKey(keyFile, false);
  if (!key) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(raw.data());
  const std::size_t n = raw.size() - kNonceSize - kTagSize;
  std::string plain(n, '\0');
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int len = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  // The tag is set before the final call because that call checks it; until it succeeds the
  // decrypted text is unverified and must not be returned.
  if (!ctx ||
      EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, reinterpret_cast<const unsigned char*>(key->data()),
                         bytes) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out, &len, bytes + kNonceSize, static_cast<int>(n)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                          const_cast<unsigned char*>(bytes + kNonceSize + n)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), out + len, &len) != 1)
    return std::nullopt;
  return plain;
}
