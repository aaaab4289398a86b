#pragma once
// The engine's purge of cached media: sprite frames and textures nothing else
// uses, parsed fonts, and remembered file look-ups (in that order, so atlases no
// sprite shows any more lose their texture too).

namespace engine {

// Every director runs it as the first of its purge hooks.
void purgeMediaCaches();

}  // namespace engine
