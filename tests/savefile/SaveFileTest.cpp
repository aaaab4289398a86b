/*
 * Points the game's files at the fixture's own directory and its analytics at a recorder, and
 * builds save-file bytes without using CSettings.
 */
#include "SaveFileTest.h"

#include <zlib.h>

#include <filesystem>

#include "globals/Globals.h"
#include "engine/FileUtils.h"
#include "zidoda/CMobFile.h"

void SaveFileTest::SetUp() {
  engine::FileUtils::instance().setWritablePath(dir_.path());
  // The document path is taken once per process; each test runs in its own.
  ASSERT_EQ(std::string(CMobFile::GetDocPath()), dir_.path());
  CMobPlatformServices::Install(&services_);
  ASSERT_TRUE(analytics_.init("TESTKEY"));
  g_pAnalytics = &analytics_;
}

void SaveFileTest::TearDown() {
  // Both globals point into this fixture, so they must be cleared before its members are
  // destroyed.
  g_pAnalytics = nullptr;
  CMobPlatformServices::Install(nullptr);
}

bool SaveFileTest::Exists(const std::string& name) const {
  return std::filesystem::exists(Path(name));
}

std::string Int32(int32_t value) {
  const uint32_t u = static_cast<uint32_t>(value);
  std::string bytes(4, '\0');
  // Lowest byte first on any machine: 258 becomes 02 01 00 00. Shifting the unsigned copy makes -1
  // four FF bytes.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return bytes;
}

std::string Record(int32_t tag, const std::string& payload) { return Int32(tag) + payload; }

std::string IntRecord(int32_t tag, int32_t value) { return Record(tag, Int32(value)); }

std::string WithCrc(const std::string& data) {
  const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()),
                          static_cast<uInt>(data.size()));
  return Int32(static_cast<int32_t>(crc)) + data;
}
