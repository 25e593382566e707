// A small HTTP server on 127.0.0.1 that serves the files of one folder: the desktop host's stand-in
// for the ad network's picture addresses, and the tests' server for picture downloads.
// - Listens on 127.0.0.1 only, on a port the system picks (port() after Start); one thread answers
//   one request at a time (GET only, the connection closed after each answer).
// - A path is served only when it names a plain file inside the folder ("..", hidden names and other
//   characters answer 404). Routes added by the caller answer before the folder (tests).
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace velmo {

class LocalPictureServer {
 public:
  struct Response {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    std::string location;  // a redirect's target
    int delayMs = 0;       // wait this long before answering (a slow server)
  };

  LocalPictureServer() = default;
  ~LocalPictureServer() { Stop(); }
  LocalPictureServer(const LocalPictureServer&) = delete;
  LocalPictureServer& operator=(const LocalPictureServer&) = delete;

  // False with a log line when the socket cannot be opened.
  bool Start(std::filesystem::path folder);
  void Stop();
  bool running() const { return thread_.joinable(); }
  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  // Answers GET `path` (with its leading "/") before the folder is looked at.
  void Route(const std::string& path, Response r);

 private:
  void Serve();
  void Answer(int fd);
  std::filesystem::path folder_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
};

}  // namespace velmo
