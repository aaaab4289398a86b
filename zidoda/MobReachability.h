#pragma once
// Non-zero when the network is reachable; 0 when it cannot be asked. The host name
// is not used: the question is about the device's connection.
int CheckReachability(const char* host = nullptr);
