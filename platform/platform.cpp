/*
 * Defines a process-wide machine pointer that starts out null.
 */
#include "platform/platform.h"

namespace pc {

namespace detail {
Machine* boundMachine = nullptr;
}

}  // namespace pc
