// A run bounded by --frames ends by itself, so nobody is there to close a message
// box: a notice must not hold it up (two benchmark runs sharing a data folder
// used to wait for ever on the second copy's box).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "desktop_x11/X11HostFixture.h"
#include "platform/desktop/DesktopNotice.h"

namespace x11test {
namespace {

class UnattendedNoticeTest : public X11HostFixture {};

TEST_F(UnattendedNoticeTest, ABoundedRunTellsStderrAndGoesOn) {
  DesktopOptions options;
  options.frames = 5;
  auto shown = std::make_shared<std::promise<void>>();
  std::future<void> done = shown->get_future();
  // Detached: a box that waits would keep the thread until the process ends.
  std::thread([options, shown] {
    desktop::TellPlayer(options, "a notice nobody will read");
    shown->set_value();
  }).detach();
  EXPECT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
}

}  // namespace
}  // namespace x11test
