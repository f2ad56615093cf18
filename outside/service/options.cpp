#include "outside/service/options.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "commons/platform.h"

namespace {

template <class T>
bool readNumber(const std::string& text, T& into, T lowest, T highest) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < lowest || value > highest) return false;
  into = value;
  return true;
}

// The first line of the file, without its line end.
bool readKeyFile(const std::string& path, std::string& key) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::getline(in, key);
  if (!key.empty() && key.back() == '\r') key.pop_back();
  return true;
}

}  // namespace

std::string serviceUsage() {
  return "Usage: morvik-service [options]\n"
         "Formats the documents of a request ZIP with the formatting library and answers a ZIP of the PDFs.\n"
         "\n"
         "  --address ADDR          the address to listen on (127.0.0.1)\n"
         "  --port N                the port; 0 lets the system choose (0); the port is printed at start\n"
         "  --home FOLDER           the service's package home (MORVIK_HOME, else ~/Morvik)\n"
         "  --key-file FILE         the API key, the first line of FILE (else MORVIK_SERVICE_KEY)\n"
         "  --cert FILE             a PEM certificate: serve https\n"
         "  --cert-key FILE         the PEM private key of the certificate\n"
         "  --max-request-bytes N   the largest request body (268435456)\n"
         "  --request-seconds N     the time a request's head and body may take to arrive (120)\n"
         "  --workers N             the requests served at once (8)\n"
         "  --max-waiting N         the connections that may wait for a worker; more are refused (32)\n"
         "  --allow-downloads       documents may download what they name, never from loopback,\n"
         "                          link-local or private addresses (off: nothing is downloaded)\n"
         "  --help                  this text\n";
}

bool parseServiceOptions(const std::vector<std::string>& args, SServiceOptions& o, std::string& error) {
  std::string keyFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) {
        error = "option '" + a + "' needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string text;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--address") {
      if (!value(o.address)) return false;
    } else if (a == "--port") {
      if (!value(text)) return false;
      if (!readNumber(text, o.port, 0, 65535)) {
        error = "the port '" + text + "' is not a number from 0 to 65535";
        return false;
      }
    } else if (a == "--home") {
      if (!value(o.home)) return false;
    } else if (a == "--key-file") {
      if (!value(keyFile)) return false;
    } else if (a == "--cert") {
      if (!value(o.certFile)) return false;
    } else if (a == "--cert-key") {
      if (!value(o.certKeyFile)) return false;
    } else if (a == "--max-request-bytes") {
      if (!value(text)) return false;
      if (!readNumber<std::uint64_t>(text, o.maxRequestBytes, 1, UINT64_MAX)) {
        error = "the size '" + text + "' is not a positive number";
        return false;
      }
    } else if (a == "--request-seconds" || a == "--workers" || a == "--max-waiting") {
      if (!value(text)) return false;
      int& into = a == "--request-seconds" ? o.requestSeconds : a == "--workers" ? o.workers : o.maxWaiting;
      if (!readNumber(text, into, a == "--max-waiting" ? 0 : 1, 1000000)) {
        error = "the value '" + text + "' of '" + a + "' is not a number from " + (a == "--max-waiting" ? "0" : "1") +
                " to 1000000";
        return false;
      }
    } else if (a == "--allow-downloads") {
      o.allowDownloads = true;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.help) return true;
  if (o.certFile.empty() != o.certKeyFile.empty()) {
    error = "https needs both --cert and --cert-key";
    return false;
  }
  if (!keyFile.empty()) {
    if (!readKeyFile(keyFile, o.key)) {
      error = "cannot read the key file '" + keyFile + "'";
      return false;
    }
  } else {
    o.key = getEnvVar("MORVIK_SERVICE_KEY");
  }
  if (o.key.empty()) {
    error = keyFile.empty() ? "no API key: name a key file with --key-file or set MORVIK_SERVICE_KEY"
                            : "the key file '" + keyFile + "' holds no API key on its first line";
    return false;
  }
  return true;
}
