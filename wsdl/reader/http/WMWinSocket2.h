// Event-driven TCP client over Windows Sockets 2.
//
// Connect opens the connection and then runs the event loop: it waits on one event object for
// the socket's notifications and calls OnConnect when the connection is established, OnWrite
// when data can be written, OnRead when data can be read and OnClose when the peer has closed.
// The loop ends when a callback answers false, the peer closes, a socket call fails, a wait
// passes its time-out or the whole exchange passes its time limit. A callback that finds the
// exchange broken calls Fail, which makes Connect answer false.
#pragma once

#include <winsock2.h>

#include <cstdint>
#include <deque>
#include <string>

class WMWinSocket2 {
  int lastError_ = 0;              // a Windows Sockets error code, or 258 for a time-out
  bool started_ = false;           // Windows Sockets started and the event object created
  bool connected_ = false;
  uint32_t timeout_;               // each wait, in milliseconds
  uint32_t totalLimit_;            // the whole exchange, in milliseconds
  SOCKET socket_ = INVALID_SOCKET;
  WSAEVENT event_ = WSA_INVALID_EVENT;
  std::deque<std::string> queue_;  // bytes that would have blocked, sent when writing is possible
  bool failed_ = false;
  bool peerClosed_ = false;
  bool lastReceiveEmpty_ = false;  // the last Receive found nothing to read

public:
  static constexpr uint32_t kDefaultTimeout = 100000;
  static constexpr int kTimeoutError = 258;  // WAIT_TIMEOUT

  // A time-out of 0 or less waits the default time, never not at all or for ever.
  WMWinSocket2(long timeout, uint32_t totalLimit);
  virtual ~WMWinSocket2();
  WMWinSocket2(const WMWinSocket2&) = delete;
  WMWinSocket2& operator=(const WMWinSocket2&) = delete;

  bool Connect(const sockaddr_in& address);
  // Sends all bytes, queueing what would block; false when the socket fails.
  bool Send(const char* bytes, size_t count);
  // One receive. count is 0 when nothing is waiting or the peer has closed (PeerClosed).
  bool Receive(char* buffer, int capacity, int& count);

  int GetLastError() const noexcept { return lastError_; }
  bool Started() const noexcept { return started_; }
  bool PeerClosed() const noexcept { return peerClosed_; }

protected:
  virtual bool OnConnect() { return true; }
  virtual bool OnRead() { return true; }
  virtual bool OnWrite() { return true; }
  virtual void OnClose() {}

  void SetLastError(int error) noexcept { lastError_ = error; }
  // Marks the exchange failed with the error; the callback then answers false.
  bool Fail(int error) noexcept;
  void DiscardQueue() { queue_.clear(); }

private:
  bool Connected();
  bool Writable();
  bool Closed();
  bool FlushQueue();
  bool End(bool success);
};
