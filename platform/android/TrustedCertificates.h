#pragma once
// The certificates an Android device trusts, as the one PEM file libcurl reads.
// Android keeps its trusted roots as one file per certificate (PEM, often followed
// by a text dump) in a folder named by the old OpenSSL subject hash, which
// libcurl's CA path lookup does not use; gathering the PEM blocks into a bundle
// works with any TLS backend.
#include <string>
#include <vector>

class TrustedCertificates {
 public:
  // Where the platform keeps them, newest first: the updatable module of
  // Android 14 on, then the system image.
  static std::vector<std::string> SystemFolders();

  // Writes every certificate block of the first of `folders` that has any to
  // `bundlePath` (replaced whole). The number written; 0 leaves no file.
  static int WriteBundle(const std::vector<std::string>& folders, const std::string& bundlePath);
};
