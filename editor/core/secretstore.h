#pragma once
// The remote service's API key is kept in the settings file encrypted (AES-256-GCM) with a
// random key of the user's own, in a file only the user can read, outside the package home.
#include <optional>
#include <string>
#include <string_view>

// $XDG_CONFIG_HOME/folvane/secret.key, else ~/.config/folvane/secret.key.
std::string g_secretKeyFile();

// "enc:" + base64 of nonce, cipher text and tag; the key file is made when missing.
// Empty when no key could be had: the secret is then not stored at all.
std::string g_protectSecret(std::string_view plain, const std::string& keyFile = g_secretKeyFile());
// A value without "enc:" is an earlier plain one and is taken as it stands; nullopt when
// an encrypted value cannot be opened (other key, damaged text).
std::optional<std::string> g_unprotectSecret(std::string_view stored, const std::string& keyFile = g_secretKeyFile());
