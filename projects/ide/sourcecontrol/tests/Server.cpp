/*
 * Starts a server program as a child process, waits for its port to answer and ends it in the
 * destructor.
 */
#include "Server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

bool accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(port);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return ok;
}

}  // namespace

int freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = loopback(0);
  socklen_t length = sizeof address;
  // Binding to port 0 lets the system choose a free port, which getsockname then reads back.
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

Server::Server(const std::vector<std::string>& argv, int port) {
  std::vector<char*> args;
  for (const std::string& arg : argv)
    args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The child inherits the current environment, including the folders SvnWorld has set.
  if (posix_spawnp(&pid_, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    pid_ = -1;
    return;
  }
  // Up to 200 tries 25 ms apart, about 5 seconds; after that the constructor returns even if
  // nothing answers.
  for (int i = 0; i < 200 && !accepts(port); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

Server::~Server() {
  // The guard matters: kill with -1 would signal every process the user may signal.
  if (pid_ <= 0)
    return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child, so it is gone before the test goes on.
  waitpid(pid_, &status, 0);
}
