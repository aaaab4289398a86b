#pragma once
// The engine's purge of cached media: sprite frames and textures nothing else
// uses, parsed fonts, and remembered file look-ups (in that order, so atlases no
// sprite shows any more lose their texture too).

namespace engine {

void purgeMediaCaches();
// Registers purgeMediaCaches with the current director's purge hooks (a fresh
// director after Director::reset needs it again); returns the hook's handle.
int installMediaPurgeHook();

}  // namespace engine
