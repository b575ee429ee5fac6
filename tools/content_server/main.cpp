// content_server: serves a content folder on 127.0.0.1 until SIGINT or SIGTERM.
//   content_server --root out/content --port 0 --delay-ms 200 --status 500 --truncate --garbage --hang
#include "tools/content_server/ContentServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  CLI::App app{"Serves the downloadable content from a folder on 127.0.0.1."};
  content_server::Options options;
  std::string root;
  int delayMs = 0;
  app.add_option("--root", root, "folder to serve")->required()->check(CLI::ExistingDirectory);
  app.add_option("--port", options.port, "port to listen on; 0 picks a free one (printed)")->check(CLI::Range(0, 65535));
  app.add_option("--delay-ms", delayMs, "wait this long before every answer")->check(CLI::Range(0, 600'000));
  app.add_option("--status", options.status, "answer every request with this HTTP status")->check(CLI::Range(100, 599));
  app.add_flag("--truncate", options.truncate, "announce the full length, send half the body, close");
  app.add_flag("--garbage", options.garbage, "send meaningless bytes instead of the file");
  app.add_flag("--hang", options.hang, "never answer");
  CLI11_PARSE(app, argc, argv);
  options.root = root;
  options.delay = std::chrono::milliseconds(delayMs);

  // Block the stop signals before any thread starts, so that only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  content_server::ContentServer server(options);
  if (!server.start()) return 1;
  std::printf("%s\n", server.baseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  server.stop();
  return 0;
}
