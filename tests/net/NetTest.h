#pragma once
// Fixture of the network tests: a fresh engine driven by the headless host, a
// temporary document directory, the transfer library set up, and the local file
// service on loopback.
// The HTTP client is destroyed (worker joined) before the next test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FileService.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/headless/HeadlessHost.h"
#include "support/TempDir.h"
#include "zidoda/CMobHttpClient.h"
#include "zidoda/CMobHttpRequest.h"
#include "zidoda/CMobHttpResponse.h"
#include "zidoda/MobCurlGlobal.h"

// What a completion callback saw.
struct Delivery {
  unsigned long frame;
  std::thread::id thread;
  bool succeed;
  int code;
  std::string body;
  std::string header;
  std::string error;
  std::string tag;
  int userValue;
};

// A completion target that records every response it gets.
class Receiver : public engine::Object {
 public:
  void OnResponse(CMobHttpClient*, CMobHttpResponse* response) {
    const CMobHttpRequest* request = response->getHttpRequest();
    const std::vector<char>& body = *response->getResponseData();
    const std::vector<char>& header = *response->getResponseHeader();
    got.push_back({engine::Director::get().getFrameCount(), std::this_thread::get_id(), response->isSucceed(),
                   response->getResponseCode(), std::string(body.begin(), body.end()),
                   std::string(header.begin(), header.end()), response->getErrorBuffer(), request->getTag(),
                   request->getUserValue()});
    if (then) then();
  }
  std::vector<Delivery> got;
  std::function<void()> then;  // runs after recording
};

class NetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Director::reset();
    engine::FileUtils::instance().setWritablePath(docs.path());
    ASSERT_TRUE(MobCurlGlobalInit());
  }
  void TearDown() override {
    CMobHttpClient::destroyInstance();
    MobCurlGlobalCleanup();
    engine::Director::reset();
  }

  // Steps frames until pred() holds; false once `seconds` of real time have passed.
  bool framesUntil(const std::function<bool()>& pred, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > end) return false;
      host.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // A new request of `type` to `url` answered to receiver (the caller's reference
  // is released by send below).
  CMobHttpRequest* makeRequest(int type, const std::string& url, const char* tag = "") {
    auto* request = new CMobHttpRequest();
    request->setRequestType(type);
    request->setUrl(url.c_str());
    request->setTag(tag);
    request->setResponseCallback(&receiver, MobHttpResponseSelector(&Receiver::OnResponse));
    return request;
  }
  void send(CMobHttpRequest* request) {
    CMobHttpClient::getInstance()->send(request);
    request->release();
  }

  testsupport::TempDir docs;
  FileService server;  // the local file service, on a free loopback port
  engine::HeadlessHost host;
  Receiver receiver;  // a member: never released to zero by the requests
};
