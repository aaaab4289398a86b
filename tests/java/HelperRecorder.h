#pragma once
// Talks to the recording ZidOdaHelper with plain JNI calls (not through the bridge
// under test): scripts answers and reads back the calls it received.
#include <string>
#include <vector>

namespace javatest {

// Starts the VM with ZidOdaHelper and BridgeProbe on the class path, the helper
// with no answers and no calls. False when the test cannot go on in this process
// (testsupport::startJvm): it returns.
bool startWithHelper();
// Starts the VM with BridgeProbe only: ZidOdaHelper is missing. False as above.
bool startWithoutHelper();

void setAnswer(const std::string& method, const std::string& value);
// Forgets every answer and every recorded call.
void reset();
// Each call as its method name followed by "|arg" per argument ("<null>" for null).
std::vector<std::string> takeCalls();

}  // namespace javatest
