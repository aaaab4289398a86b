#pragma once
// Fixture of the cloud client tests: a fresh engine on the headless host, a
// temporary document directory holding a save and its backup, the transfer library,
// and the local file service serving a folder of the test's files. The client is
// the real CAppceleratorWrapper pointed at that service.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "online/CAppceleratorWrapper.h"
#include "FileService.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/headless/HeadlessHost.h"
#include "support/TempDir.h"
#include "zidoda/CMobHttpClient.h"
#include "zidoda/MobCurlGlobal.h"
#include "zidoda/MobLocalName.h"

namespace cloudtest {

constexpr const char* kKey = "PGWtestkey0123456789abcdefghijkl";

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::FileUtils::instance().setWritablePath(docs.path());
    ASSERT_TRUE(MobCurlGlobalInit());
    MobReserveLocalName("pogwump.dat");
    MobReserveLocalName("backup_pogwump.dat");
    docs.write("pogwump.dat", kSave);
    docs.write("backup_pogwump.dat", kBackup);
    ASSERT_TRUE(service.start());
    wrapper = new CAppceleratorWrapper();
    wrapper->SetEndpoint(service.url().c_str());
    wrapper->Init(kKey, 5, 3);
  }
  void TearDown() override {
    CMobHttpClient::destroyInstance();
    if (wrapper) wrapper->release();
    MobCurlGlobalCleanup();
    engine::Director::reset();
    // Whatever the service answered, the save and its backup are as they were.
    EXPECT_EQ(testsupport::TempDir::read(docs.file("pogwump.dat")), kSave);
    EXPECT_EQ(testsupport::TempDir::read(docs.file("backup_pogwump.dat")), kBackup);
  }

  // A file the service stores.
  void store(const std::string& name, const std::string& bytes) { served.write(name, bytes); }
  // Starts a sequence and steps frames until the client is idle (bounded real time).
  bool fetch(const char* name, CAppceleratorWrapper::eFileType type) {
    wrapper->DownloadFile(name, type, nullptr);
    return idle();
  }
  bool idle(double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (wrapper->IsBusy()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  std::string content(const std::string& name) const { return docs.file(name); }

  static constexpr const char* kSave = "the player's progress";
  static constexpr const char* kBackup = "the player's progress, backed up";

  testsupport::TempDir docs;
  testsupport::TempDir served;
  FileService service{FileService::Options{served.path(), kKey}};
  engine::HeadlessHost host;
  CAppceleratorWrapper* wrapper = nullptr;
};

}  // namespace cloudtest
