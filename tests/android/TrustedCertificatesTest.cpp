// The Android build's HTTP client trusts the platform's certificates: the host
// gathers them into one PEM bundle, and every transfer is pointed at it.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/android/TrustedCertificates.h"
#include "support/TempDir.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/CURLRaii.h"
#include "zidoda/MobCurlGlobal.h"

namespace {

std::string block(const std::string& body) {
  return "-----BEGIN CERTIFICATE-----\n" + body + "\n-----END CERTIFICATE-----";
}

TEST(TrustedCertificates, TheFirstFolderWithCertificatesBecomesOneBundle) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.file("empty"));
  std::filesystem::create_directories(dir.file("system"));
  std::filesystem::create_directories(dir.file("older"));
  // As Android stores them: the PEM block, then a text dump of the certificate.
  dir.write("system/b1c2d3e4.0", block("QkJC") + "\nCertificate:\n    Data: ...\n");
  dir.write("system/a1b2c3d4.0", block("QUFB") + "\n" + block("QUFC") + "\n");
  dir.write("system/notes.txt", "no certificate here\n");
  dir.write("system/cut.0", "-----BEGIN CERTIFICATE-----\nQ1VU\n");  // no end: not taken
  dir.write("older/c0ffee00.0", block("T0xE"));

  const std::string bundle = dir.file("bundle.pem");
  const std::vector<std::string> folders = {dir.file("missing"), dir.file("empty"), dir.file("system"),
                                            dir.file("older")};
  EXPECT_EQ(TrustedCertificates::WriteBundle(folders, bundle), 3);
  EXPECT_EQ(testsupport::TempDir::read(bundle), block("QUFB") + "\n" + block("QUFC") + "\n" + block("QkJC") + "\n");

  // Nothing anywhere: no bundle, and an old one is left alone.
  EXPECT_EQ(TrustedCertificates::WriteBundle({dir.file("empty")}, bundle), 0);
  EXPECT_FALSE(testsupport::TempDir::read(bundle).empty());
  EXPECT_EQ(TrustedCertificates::WriteBundle({dir.file("empty")}, dir.file("none.pem")), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.pem")));
}

// A loopback port that accepts connections and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) == 0 && listen(fd_, 4) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The reason an https transfer to the silent server fails within a second.
std::string failureWith(const std::string& caBundle, int port) {
  MobSetCaBundle(caBundle);
  auto* request = new CMobHttpRequest();
  request->setRequestType(CMobHttpRequest::kMobHttpGet);
  const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/status.txt";
  request->setUrl(url.c_str());
  auto* response = new CMobHttpResponse(request);
  CURLRaii transfer;
  CURLRaii::Settings settings;
  settings.connectTimeout = 1;
  settings.readTimeout = 1;
  EXPECT_TRUE(transfer.init(request, response, settings));
  int code = 0;
  EXPECT_FALSE(transfer.perform(&code));
  const std::string why = transfer.errorText();
  response->release();
  request->release();
  MobSetCaBundle("");
  return why;
}

TEST(TrustedCertificates, EveryTransferChecksServersAgainstTheBundle) {
  ASSERT_TRUE(MobCurlGlobalInit());
  SilentServer server;
  ASSERT_NE(server.port(), 0);
  testsupport::TempDir dir;
  dir.write("junk.pem", "not a certificate\n");
  // The TLS library reads the bundle before it sends a byte: a bad one fails at once.
  const std::string withBundle = failureWith(dir.file("junk.pem"), server.port());
  const std::string without = failureWith("", server.port());
  EXPECT_NE(withBundle.find("certificate"), std::string::npos) << withBundle;
  EXPECT_EQ(without.find("certificate"), std::string::npos) << without;
  MobCurlGlobalCleanup();
}

}  // namespace
