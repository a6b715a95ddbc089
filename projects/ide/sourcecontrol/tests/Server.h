// An outside server for a test (svnserve, Apache, a proxy) on 127.0.0.1: started by the test,
// stopped by its process id.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class Server {
public:
  // Starts the program and waits until the port accepts connections.
  Server(const std::vector<std::string>& argv, int port);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  bool running() const { return pid_ > 0; }

private:
  pid_t pid_ = -1;
};

// A port on 127.0.0.1 that nothing listens on right now.
int freePort();
