#include "host/LocalPictureServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace velmo {

namespace fs = std::filesystem;

namespace {

void SendAll(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    const ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client went away
    off += static_cast<size_t>(n);
  }
}

std::string TypeOf(const fs::path& p) {
  const std::string e = p.extension().string();
  if (e == ".png") return "image/png";
  if (e == ".jpg" || e == ".jpeg") return "image/jpeg";
  if (e == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

// Plain names only: letters, digits, '-', '_', '.', '/' between them, no name starting with '.'.
bool SafePath(const std::string& p) {
  if (p.size() < 2 || p[0] != '/') return false;
  char prev = '/';
  for (size_t i = 1; i < p.size(); ++i) {
    const char c = p[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '/';
    if (!ok || (prev == '/' && (c == '.' || c == '/'))) return false;
    prev = c;
  }
  return true;
}

}  // namespace

bool LocalPictureServer::Start(fs::path folder) {
  Stop();
  folder_ = std::move(folder);
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    Log::Warn("picture server: cannot listen on 127.0.0.1");
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
    return false;
  }
  port_ = ntohs(addr.sin_port);
  stop_ = false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void LocalPictureServer::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
  ::close(listen_);
  listen_ = -1;
}

void LocalPictureServer::Route(const std::string& path, Response r) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(r);
}

void LocalPictureServer::Serve() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    Answer(fd);
    ::close(fd);
  }
}

void LocalPictureServer::Answer(int fd) {
  std::string req;
  char buf[1024];
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (req.find("\r\n\r\n") == std::string::npos && req.size() < 8192 && !stop_ &&
         std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return;
    req.append(buf, static_cast<size_t>(n));
  }
  const size_t sp1 = req.find(' '), sp2 = sp1 == std::string::npos ? sp1 : req.find(' ', sp1 + 1);
  if (sp2 == std::string::npos || req.compare(0, sp1, "GET") != 0) {
    SendAll(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return;
  }
  const std::string path = req.substr(sp1 + 1, sp2 - sp1 - 1);
  Response r;
  bool found = false;
  {
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) r = it->second, found = true;
  }
  if (!found) {
    std::error_code ec;
    const fs::path file = folder_ / path.substr(1);
    if (!folder_.empty() && SafePath(path) && fs::is_regular_file(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      r.contentType = TypeOf(file);
    } else {
      r.status = 404;
    }
  }
  for (int waited = 0; waited < r.delayMs && !stop_; waited += 20)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (stop_) return;
  std::string head = "HTTP/1.1 " + std::to_string(r.status) +
                     (r.status < 300   ? " OK"
                      : r.status < 400 ? " Found"
                                       : " Error") +
                     "\r\nContent-Type: " + r.contentType + "\r\nContent-Length: " + std::to_string(r.body.size()) +
                     "\r\nConnection: close\r\n";
  if (!r.location.empty()) head += "Location: " + r.location + "\r\n";
  SendAll(fd, head + "\r\n" + r.body);
}

}  // namespace velmo
