/*
 * Loads one document by a single GET. Fetch checks the location and the header values first, then
 * the proxy settings, and only then starts the exchange; a failure returns false with a text in
 * error and leaves bytes untouched. The document's host and port stay in target, while connectHost
 * and connectPort name the peer of the connection, which is the proxy when one is used. Strings
 * that hold the proxy password are wiped as soon as they have been used.
 */
#include "HttpDocumentSource.h"

#include "HttpRequestText.h"
#include "HttpTarget.h"
#include "ProxySettings.h"
#include "WMHTTPRequestSock.h"

#include <algorithm>

namespace {

std::string Reason(const char* what, long code) { return std::string(what) + " (" + std::to_string(code) + ")"; }

}  // namespace

bool WMHttpDocumentSource::Fetch(const std::string& location, const WMFetchSettings& settings,
                                 std::vector<unsigned char>& bytes, std::string& error) {
  HttpTarget target;
  if (!target.Parse(location)) {
    error = "not a valid http:// or https:// location";
    return false;
  }
  const std::string hostLine = target.host + ":" + std::to_string(target.port);
  std::string headers;
  if (!AppendHeaderLine(headers, "Host", hostLine) || !AppendHeaderLine(headers, "User-Agent", settings.userAgent) ||
      !AppendExtraHeaderLines(headers, settings.extraHeaders)) {
    error = "header text holds a line break or control character";
    return false;
  }

  ProxySettings proxy;
  proxy.Read();
  std::string connectHost = target.host;
  int connectPort = target.port;
  std::string path = target.path;
  HttpLimits limits = limits_;
  // The smaller bound wins: with 600000 ms allowed per exchange and 45000 ms left for the load,
  // this exchange gets 45000.
  limits.maxTotalMs = std::min(limits.maxTotalMs, settings.totalLimitMs);  // what is left of the whole load
  WMHTTPRequestSock request(connectPort, static_cast<long>(settings.timeoutMs), limits);
  if (proxy.use) {
    int proxyPort = 80;
    if (!IsValidHostName(proxy.host) || (!proxy.port.empty() && !ParsePort(proxy.port, proxyPort))) {
      error = "the proxy settings name no valid host and port";
      return false;
    }
    connectHost = proxy.host;
    connectPort = proxyPort;
    std::string authorization = proxy.AuthorizationLine();
    WipeSecret(proxy.password);  // the exchange below may take minutes
    if (target.secure) {
      std::string tunnelHeaders;  // both values were checked above
      AppendHeaderLine(tunnelHeaders, "Host", hostLine);
      AppendHeaderLine(tunnelHeaders, "User-Agent", settings.userAgent);
      tunnelHeaders += authorization;
      request.UseTunnel(hostLine, tunnelHeaders);
      WipeSecret(tunnelHeaders);
    } else {
      // A proxy is asked for the whole location.
      path = "http://" + hostLine + target.path;
      // Over plain HTTP the proxy reads the request itself, so its credentials travel among the
      // ordinary headers; with a tunnel they stay in the tunnel's own headers.
      headers += authorization;
    }
    WipeSecret(authorization);
  }
  // TLS is bound to the document's host even when the connection goes to a proxy.
  if (target.secure)
    request.UseTls(target.host);

  bool exchanged = request.Request(connectPort, "GET", connectHost, path, target.query, headers, std::string());
  WipeSecret(headers);
  if (!exchanged) {
    if (request.TlsStatus() != 0)
      error = Reason("TLS session or server certificate refused", request.TlsStatus());
    else if (request.GetLastError() == WMHTTPRequestSock::kTunnelRefused)
      error = Reason("the proxy refused the tunnel with status", request.GetStatusCode());
    else
      error = Reason("HTTP exchange failed", request.GetLastError());
    return false;
  }
  // Any other status, a redirect included, ends here as an error such as "HTTP status (404)".
  if (request.GetStatusCode() != 200) {
    error = Reason("HTTP status", request.GetStatusCode());
    return false;
  }
  const char* data = request.GetResponseData();
  bytes.assign(data, data + request.GetResponseLength());
  return true;
}
