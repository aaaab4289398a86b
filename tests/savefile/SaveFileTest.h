#pragma once
// Fixture of the save-file tests: a document directory of its own, the analytics
// events the game sends recorded, and helpers to build file images by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "zidoda/CMobAnalytics.h"
#include "zidoda/CMobPlatformServices.h"

// Stands in for the platform: keeps every analytics event.
class RecordingServices : public CMobPlatformServices {
 public:
  void OpenURL(const char*) override {}
  int CheckReachability() override { return 1; }
  void InitAnalytics(const char*) override {}
  void LogEvent(const char* event) override { events.push_back(event); }
  void LogEventWithParam(const char* event, const char*, const char*) override {
    events.push_back(event);
  }
  const char* CachePath() override { return "/tmp/"; }

  std::vector<std::string> events;
};

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string Path(const std::string& name) const { return dir_.file(name); }
  std::string Read(const std::string& name) const { return testsupport::TempDir::read(Path(name)); }
  void Write(const std::string& name, const std::string& bytes) const { dir_.write(name, bytes); }
  bool Exists(const std::string& name) const;

  std::vector<std::string>& Events() { return services_.events; }

  testsupport::TempDir dir_;
  RecordingServices services_;
  CMobAnalytics analytics_;
};

// Little-endian pieces of hand-made save files.
std::string Int32(int32_t value);
std::string Record(int32_t tag, const std::string& payload);
std::string IntRecord(int32_t tag, int32_t value);
// A whole file: the CRC-32 of `data` (zlib's, as an independent check), then `data`.
std::string WithCrc(const std::string& data);
