/*
 * Interface for whatever handles the back key; destruction unregisters it.
 */
#pragma once

namespace engine {

class BackKeyReceiver {
 public:
  virtual ~BackKeyReceiver();
  virtual void onBackKey() = 0;
};

}  // namespace engine
