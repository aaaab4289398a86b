#pragma once
// Talks to the recording ZidOdaHelper with plain JNI calls (not through the bridge
// under test): scripts answers and reads back the calls it received.
#include <string>
#include <vector>

namespace javatest {

// Starts the VM with ZidOdaHelper and BridgeProbe on the class path.
void startWithHelper();
// Starts the VM with BridgeProbe only: ZidOdaHelper is missing.
void startWithoutHelper();

void setAnswer(const std::string& method, const std::string& value);
// Forgets every answer and every recorded call.
void reset();
// Each call as its method name followed by "|arg" per argument ("<null>" for null).
std::vector<std::string> takeCalls();

}  // namespace javatest
