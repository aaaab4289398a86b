#pragma once
// The document directory of the browser build: Emscripten's IndexedDB file
// system mounted at kDirectory. The game writes its files there as on any other
// platform (the save's atomic replace included: the bytes go to a temporary file
// that is renamed over the old one); the browser's database gets what changed
// when flush() runs after a frame or a lifecycle change in which a file was
// renamed into place, all of it in one database transaction.
namespace web {

class WebStorage {
 public:
  static constexpr const char* kDirectory = "/save";

  // Mounts the database and reads what earlier visits stored, then calls the
  // exported PogwumpWebStorageReady(). Should the database not open (private
  // windows may refuse it), the game still starts; its files last for the visit.
  static void open();
  // Starts writing to the database if a file was replaced since the last write;
  // a replace during a write under way is written by one more write after it.
  static void flush();
  // Writes finished and failed since open (the test page reads them).
  static int writesDone();
  static int writesFailed();
};

}  // namespace web
