#include "engine/TouchReceiver.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

// A receiver that goes away unregisters, so the dispatcher never calls a dead object.
TouchReceiver::~TouchReceiver() { Director::get().getTouchDispatcher().forgetReceiver(this); }

}  // namespace engine
