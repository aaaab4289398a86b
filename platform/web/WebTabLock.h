#pragma once
// One running game per browser profile and site: a Web Lock held by the page for
// as long as it is open (the browser drops it when the tab closes or crashes). A
// second tab says that the game is already running and never opens the save.
namespace web {

class WebTabLock {
 public:
  // Asks for the lock; with it, `start` runs. Without Web Locks in the browser
  // the game starts at once, unguarded.
  static void acquireThen(void (*start)());
};

}  // namespace web
