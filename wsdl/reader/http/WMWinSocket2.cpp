/*
 * Drives one non-blocking socket from connection to close within a single Connect call, which
 * waits on the event and passes notifications to the handlers. Once the socket exists, each way
 * out goes through End, which closes it and turns failed_ into the result. Send writes what it can
 * at once and leaves the rest in queue_, which the next write notification flushes before OnWrite
 * runs.
 */
#include "WMWinSocket2.h"

#include <windows.h>

#include <algorithm>

WMWinSocket2::WMWinSocket2(long timeout, uint32_t totalLimit)
    : timeout_(timeout > 0 ? static_cast<uint32_t>(timeout) : kDefaultTimeout), totalLimit_(totalLimit) {
  WSADATA data;
  int error = WSAStartup(MAKEWORD(2, 0), &data);
  if (error != 0) {
    lastError_ = error;
    return;
  }
  if (data.wVersion != MAKEWORD(2, 0)) {
    lastError_ = WSAVERNOTSUPPORTED;
    // A successful WSAStartup needs its own WSACleanup, and the destructor makes that call only
    // when started_ is true.
    WSACleanup();
    return;
  }
  event_ = WSACreateEvent();
  if (event_ == WSA_INVALID_EVENT) {
    lastError_ = WSAGetLastError();
    WSACleanup();
    return;
  }
  started_ = true;
}

WMWinSocket2::~WMWinSocket2() {
  if (socket_ != INVALID_SOCKET)
    closesocket(socket_);
  if (started_) {
    WSACloseEvent(event_);
    WSACleanup();
  }
}

bool WMWinSocket2::Fail(int error) noexcept {
  failed_ = true;
  lastError_ = error;
  return false;
}

bool WMWinSocket2::End(bool success) {
  // An error set by Fail is kept; otherwise the socket's error is read before closesocket can
  // change it.
  if (!success && !failed_)
    Fail(WSAGetLastError());
  if (socket_ != INVALID_SOCKET)
    closesocket(socket_);
  socket_ = INVALID_SOCKET;
  connected_ = false;
  return !failed_;
}

bool WMWinSocket2::Connect(const sockaddr_in& address) {
  if (!started_) {
    lastError_ = WSANOTINITIALISED;
    return false;
  }
  if (connected_) {
    lastError_ = WSAEISCONN;
    return false;
  }
  failed_ = peerClosed_ = false;
  socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (socket_ == INVALID_SOCKET) {
    lastError_ = WSAGetLastError();
    return false;
  }
  // All four notifications from the start: a write notification then always follows the
  // connection, and data that arrives with it is not missed.
  if (WSAEventSelect(socket_, event_, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE) == SOCKET_ERROR)
    return End(false);
  // WSAEventSelect made the socket non-blocking, so WSAEWOULDBLOCK means the connection is under
  // way; FD_CONNECT brings its outcome.
  if (connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR &&
      WSAGetLastError() != WSAEWOULDBLOCK)
    return End(false);

  // The notifications in the order they are handled; a handler that answers false ends the
  // exchange (failed when it called Fail).
  static const struct {
    long bit;
    int index;
    bool (WMWinSocket2::*handle)();
  } kSteps[] = {
      {FD_CONNECT, FD_CONNECT_BIT, &WMWinSocket2::Connected},
      {FD_WRITE, FD_WRITE_BIT, &WMWinSocket2::Writable},
      {FD_READ, FD_READ_BIT, &WMWinSocket2::OnRead},
      {FD_CLOSE, FD_CLOSE_BIT, &WMWinSocket2::Closed},
  };
  const ULONGLONG deadline = GetTickCount64() + totalLimit_;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    // With a time-out of 100000 and a limit of 150000, a wait begun after 100000 ms gets at most
    // 50000. At the deadline it is 0, which times out without waiting.
    DWORD wait = now >= deadline ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(timeout_, deadline - now));
    DWORD woke = wait == 0 ? WSA_WAIT_TIMEOUT : WSAWaitForMultipleEvents(1, &event_, FALSE, wait, FALSE);
    if (woke == WSA_WAIT_TIMEOUT) {
      Fail(kTimeoutError);
      return End(false);
    }
    WSANETWORKEVENTS events;
    // Passing the event object also resets it, so the next wait sleeps until something new
    // happens.
    if (woke == WSA_WAIT_FAILED || WSAEnumNetworkEvents(socket_, event_, &events) == SOCKET_ERROR)
      return End(false);
    for (const auto& step : kSteps) {
      if ((events.lNetworkEvents & step.bit) == 0)
        continue;
      if (events.iErrorCode[step.index] != 0)
        return End(Fail(events.iErrorCode[step.index]));
      if (!(this->*step.handle)())
        return End(true);
    }
  }
}

bool WMWinSocket2::Connected() {
  connected_ = true;
  return OnConnect();
}

bool WMWinSocket2::Writable() {
  if (!FlushQueue())
    return Fail(WSAGetLastError());
  return OnWrite();
}

// Data that came before the close is still waiting: it is read before the exchange ends.
bool WMWinSocket2::Closed() {
  // One OnRead takes at most one block, so it repeats until the peer's end, a failure or an empty
  // receive.
  while (!peerClosed_ && !failed_)
    if (!OnRead() || lastReceiveEmpty_)
      break;
  OnClose();
  return false;
}

bool WMWinSocket2::Send(const char* bytes, size_t count) {
  // Bytes already waiting must go first, so new ones join the end of the queue.
  if (!queue_.empty()) {
    queue_.emplace_back(bytes, count);
    return true;
  }
  while (count > 0) {
    // Keeps the length within an int: 2500000 bytes go as 1048576, 1048576 and 402848 if each
    // chunk is taken whole.
    int chunk = static_cast<int>(std::min<size_t>(count, 1u << 20));
    int sent = send(socket_, bytes, chunk, 0);
    if (sent == SOCKET_ERROR) {
      int error = WSAGetLastError();
      if (error == WSAEWOULDBLOCK) {
        queue_.emplace_front(bytes, count);
        return true;
      }
      lastError_ = error;
      return false;
    }
    bytes += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}

bool WMWinSocket2::FlushQueue() {
  while (!queue_.empty()) {
    std::string block = std::move(queue_.front());
    queue_.pop_front();
    size_t at = 0;
    while (at < block.size()) {
      int sent = send(socket_, block.data() + at, static_cast<int>(std::min<size_t>(block.size() - at, 1u << 20)), 0);
      if (sent == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEWOULDBLOCK)
          return false;
        // The unsent tail returns to the front, ahead of later blocks, to keep the byte order.
        queue_.emplace_front(block.substr(at));
        return true;
      }
      at += static_cast<size_t>(sent);
    }
  }
  return true;
}

bool WMWinSocket2::Receive(char* buffer, int capacity, int& count) {
  count = 0;
  // Stays true on would-block, close and error, which stops the loop in Closed.
  lastReceiveEmpty_ = true;
  int got = recv(socket_, buffer, capacity, 0);
  if (got == SOCKET_ERROR) {
    int error = WSAGetLastError();
    if (error == WSAEWOULDBLOCK)
      return true;
    lastError_ = error;
    return false;
  }
  if (got == 0)
    peerClosed_ = true;
  count = got;
  lastReceiveEmpty_ = got == 0;
  return true;
}
