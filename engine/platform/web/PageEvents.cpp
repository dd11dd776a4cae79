// The page's visibility, told by the page itself: a hidden tab gets no more
// animation frames, so the pause notice cannot wait for the next frame's events.
#include <emscripten.h>

#include "engine/platform/AppEvents.h"
#include "engine/platform/web/BrowserStorage.h"

extern "C" EMSCRIPTEN_KEEPALIVE void mk_page_hidden(int hidden) {
  engine::AppEvents::NotifyPause(hidden != 0);
  // What the pause wrote goes to the browser's storage before the tab may be closed.
  engine::BrowserStorage::Sync();
}
