/*
 * Records the node an action starts on, without retaining it.
 */
#include "engine/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

}  // namespace engine
