/*
 * Unregisters a receiver as it dies, leaving the dispatcher no dangling pointer.
 */
#include "engine/BackKeyReceiver.h"

#include "engine/BackKeyDispatcher.h"
#include "engine/Director.h"

namespace engine {

BackKeyReceiver::~BackKeyReceiver() { Director::get().getBackKeyDispatcher().removeReceiver(this); }

}  // namespace engine
