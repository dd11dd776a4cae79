/*
 * Reports that the browser build has no threads to use.
 */
#include "engine/platform/PlatformThreads.h"

namespace engine {

bool PlatformThreads::Available() { return false; }

}  // namespace engine
