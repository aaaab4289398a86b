// pogwump-fileservice: the local stand-in for the cloud file service, run by hand
// beside the game (see the README's "Cloud content" section).
//
//   pogwump-fileservice [--port N] [--key KEY] [--host ADDRESS] [--allow-origin ORIGIN] FOLDER
//
// Serves the files of FOLDER through the files query on http://ADDRESS:N until
// interrupted, printing one line per request. Port 0 (the default) takes a free
// port; the line printed at start names the address to pass to the game's
// --service option. With --allow-origin the browser build served from ORIGIN
// (e.g. http://127.0.0.1:8080) may use the service too.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "FileService.h"

namespace {

volatile std::sig_atomic_t s_bStop = 0;

void onSignal(int) { s_bStop = 1; }

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--port N] [--key KEY] [--host ADDRESS] [--allow-origin ORIGIN] FOLDER\n"
               "  --port N               port to listen on (0 = a free one, the default)\n"
               "  --key KEY              application key the queries must carry (default: any)\n"
               "  --host ADDRESS         address to listen on (default 127.0.0.1)\n"
               "  --allow-origin ORIGIN  web page origin sent in CORS headers (default: none)\n",
               program);
  return 2;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  FileService::Options options;
  options.log = true;
  options.keptRequests = 0;  // requests are logged, not kept
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end || port < 0 || port > 65535) return usage(argv[0]);
      options.port = static_cast<int>(port);
    } else if (arg == "--key" && hasValue) {
      options.key = argv[++i];
    } else if (arg == "--host" && hasValue) {
      options.host = argv[++i];
    } else if (arg == "--allow-origin" && hasValue) {
      options.allowOrigin = argv[++i];
    } else if (arg.rfind("--", 0) != 0 && options.folder.empty()) {
      options.folder = arg;
    } else {
      return usage(argv[0]);
    }
  }
  if (options.folder.empty()) return usage(argv[0]);
  if (!isDirectory(options.folder)) {
    std::fprintf(stderr, "%s: %s is not a folder\n", argv[0], options.folder.c_str());
    return 1;
  }
  FileService service(options);
  if (!service.start()) {
    std::fprintf(stderr, "%s: cannot listen on %s:%d\n", argv[0], options.host.c_str(), options.port);
    return 1;
  }
  std::printf("serving %s at %s (key: %s)\n", options.folder.c_str(), service.url().c_str(),
              options.key.empty() ? "any" : "required");
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  while (!s_bStop) pause();
  service.stop();
  return 0;
}
