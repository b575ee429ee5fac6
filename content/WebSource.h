#pragma once
// Where a load reads from: a web address (http or https), or a file the game wrote itself
// (the disk cache). Outside input only ever makes the first kind.
#include <string>
#include <utility>

struct WebSource {
  std::string url;
  bool localFile = false;

  WebSource(std::string webUrl) : url(std::move(webUrl)) {}  // NOLINT: an address reads as one
  WebSource(const char* webUrl) : url(webUrl) {}             // NOLINT
  static WebSource CacheFile(std::string path) {
    WebSource source(std::move(path));
    source.localFile = true;
    return source;
  }
};
