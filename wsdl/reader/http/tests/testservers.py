#!/usr/bin/python3
"""Servers on 127.0.0.1 for the HTTP document tests, started and stopped by process id.

  testservers.py start STATE   makes documents, a test CA and certificates in STATE, starts
                               python's http.server, a server of odd answers, three https
                               servers and tinyproxy with Basic authentication, and writes
                               their ports to STATE/servers.env
  testservers.py stop STATE    ends every process listed in STATE/pids
"""
import http.server
import os
import signal
import socket
import socketserver
import ssl
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PY = "/usr/bin/python3"
PROXY_USER, PROXY_PASSWORD = "zvproxy", "s3cretPw"

DOCUMENT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n'
    '<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" name="Calc" '
    'targetNamespace="urn:calc"><message name="AddRequest"/></definitions>\n'
)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(port):
    for _ in range(200):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return
        except OSError:
            time.sleep(0.05)
    raise SystemExit("server on port %d did not start" % port)


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates(state):
    """A test CA, a server certificate for localhost signed by it, one for another name, and a
    certificate for localhost from a CA nobody trusts."""
    def ca(name):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
                "-keyout", os.path.join(state, name + ".key"), "-out", os.path.join(state, name + ".pem"))

    def server(name, dns, signer):
        key, csr, pem = (os.path.join(state, name + ext) for ext in (".key", ".csr", ".pem"))
        ext = os.path.join(state, name + ".ext")
        with open(ext, "w") as f:
            f.write("subjectAltName=DNS:%s\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n" % dns)
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=" + dns, "-keyout", key, "-out", csr)
        openssl("x509", "-req", "-in", csr, "-days", "2", "-CA", os.path.join(state, signer + ".pem"),
                "-CAkey", os.path.join(state, signer + ".key"), "-CAcreateserial", "-extfile", ext, "-out", pem)

    ca("testca")
    ca("strangerca")
    server("localhost", "localhost", "testca")
    server("othername", "other.example", "testca")
    server("untrusted", "localhost", "strangerca")


class OddHandler(socketserver.BaseRequestHandler):
    """Answers by path, byte by byte as the tests need them."""

    def handle(self):
        sock = self.request
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = sock.recv(4096)
            if not chunk:
                return
            head += chunk
        request_line = head.split(b"\r\n", 1)[0].decode("latin-1")
        path = request_line.split(" ")[1]
        name = path.split("?")[0].rstrip("/").rsplit("/", 1)[-1]  # also for a proxy's absolute form
        doc = DOCUMENT.encode()
        if name == "echo":
            time.sleep(0.3)  # a request sent twice would have arrived by now
            rest = sock.recv(65536, socket.MSG_DONTWAIT) if self._pending(sock) else b""
            body = head + rest
            sock.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body)
        elif name == "chunked":
            sock.sendall(b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")
            for i in range(0, len(doc), 7):
                piece = doc[i:i + 7]
                sock.sendall(b"%x;ext=1\r\n%s\r\n" % (len(piece), piece))
                time.sleep(0.01)
            sock.sendall(b"0\r\nX-Trailer: yes\r\n\r\n")
        elif name == "split-head":
            # Every line end is cut between its CR and its LF.
            answer = (b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\nX-Folded: one\r\n\ttwo\r\n"
                      b"Content-Length: %d\r\n\r\n" % len(doc)) + doc
            for piece in answer.split(b"\n"):
                sock.sendall(piece + b"\n" if piece is not answer.split(b"\n")[-1] else piece)
                time.sleep(0.02)
        elif name == "drip":
            sock.sendall(b"HTTP/1.0 200 OK\r\n\r\n")
            try:
                for byte in doc * 100:
                    sock.sendall(bytes([byte]))
                    time.sleep(0.1)
            except OSError:
                pass
        elif name == "early-close":
            sock.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n" + doc)
        elif name == "keep-open":
            sock.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n" % len(doc) + doc)
            time.sleep(5)
        elif name == "keep-alive":
            # A persistent connection: the whole answer, then the server waits for a next request.
            sock.sendall(b"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nContent-Type: text/xml\r\n"
                         b"Content-Length: %d\r\n\r\n" % len(doc) + doc)
            time.sleep(30)
        elif name == "chunked-keep-alive":
            sock.sendall(b"HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n")
            sock.sendall(b"%x\r\n%s\r\n0\r\nX-Trailer: yes\r\n\r\n" % (len(doc), doc))
            time.sleep(30)
        elif name == "huge":
            sock.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n")
            block = b"<a>" + b"x" * 65530 + b"</a>"
            try:
                for _ in range(64):  # 4 MB
                    sock.sendall(block)
            except OSError:
                pass
        elif name == "huge-length":
            sock.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: 999999999999\r\n\r\n<a/>")
        elif name == "last-word":
            # The body and the close arrive together: unread data must still be read.
            sock.sendall(b"HTTP/1.0 200 OK\r\n\r\n" + doc)
            sock.shutdown(socket.SHUT_WR)
        else:
            sock.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found")

    @staticmethod
    def _pending(sock):
        import select
        return bool(select.select([sock], [], [], 0)[0])


class ThreadingTCPServer(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve_odd(port):
    ThreadingTCPServer(("127.0.0.1", port), OddHandler).serve_forever()


def serve_https(port, cert, key, docroot, log):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kw):
            super().__init__(*args, directory=docroot, **kw)

        def log_message(self, *args):
            pass

        def do_GET(self):
            # What reached the server inside TLS: the request line and every header line.
            with open(log, "a") as f:
                f.write(self.requestline + "\n" + str(self.headers))
            super().do_GET()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Quiet)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    server.serve_forever()


def start(state):
    os.makedirs(state, exist_ok=True)
    docs = os.path.join(state, "docs")
    os.makedirs(docs, exist_ok=True)
    with open(os.path.join(docs, "svc.wsdl"), "w") as f:
        f.write(DOCUMENT)
    # Imports: a relative one (resolved against the http location), a local file (which only a
    # local document may import; Wine shows the Unix root as Z:) and a missing one.
    for name, location in (("imports-http.wsdl", "svc.wsdl"),
                           ("imports-file.wsdl", "file://Z:" + os.path.join(docs, "svc.wsdl")),
                           ("imports-missing.wsdl", "missing.wsdl")):
        with open(os.path.join(docs, name), "w") as f:
            f.write('<?xml version="1.0"?>\n<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" '
                    'targetNamespace="urn:a"><import namespace="urn:calc" location="%s"/></definitions>\n'
                    % location)
    make_certificates(state)
    ports = {name: free_port() for name in ("HTTP", "ODD", "HTTPS", "HTTPS_OTHER", "HTTPS_UNTRUSTED", "PROXY")}
    # Every run starts with empty logs, so that the tests see only their own requests.
    log = open(os.path.join(state, "servers.log"), "wb")
    open(os.path.join(state, "https-requests.log"), "w").close()
    procs = [
        subprocess.Popen([PY, "-m", "http.server", str(ports["HTTP"]), "--bind", "127.0.0.1", "--directory", docs],
                         stdout=log, stderr=log),
        subprocess.Popen([PY, __file__, "serve-odd", str(ports["ODD"])], stdout=log, stderr=log),
    ]
    for name, cert in (("HTTPS", "localhost"), ("HTTPS_OTHER", "othername"), ("HTTPS_UNTRUSTED", "untrusted")):
        procs.append(subprocess.Popen([PY, __file__, "serve-https", str(ports[name]),
                                       os.path.join(state, cert + ".pem"), os.path.join(state, cert + ".key"), docs,
                                       os.path.join(state, "https-requests.log")],
                                      stdout=log, stderr=log))
    proxy_log = os.path.join(state, "proxy.log")
    open(proxy_log, "w").close()
    conf = os.path.join(state, "tinyproxy.conf")
    with open(conf, "w") as f:
        f.write('Port %d\nListen 127.0.0.1\nTimeout 30\nLogFile "%s"\nLogLevel Info\nMaxClients 20\n'
                'Allow 127.0.0.1\nBasicAuth %s %s\nConnectPort %d\nDisableViaHeader Yes\n'
                % (ports["PROXY"], proxy_log, PROXY_USER, PROXY_PASSWORD, ports["HTTPS"]))
        # No User line: the proxy keeps the rights of whoever runs the tests, so that it can write
        # its log in the build folder wherever that is.
    procs.append(subprocess.Popen(["tinyproxy", "-d", "-c", conf], stdout=log, stderr=log))
    with open(os.path.join(state, "pids"), "w") as f:
        f.write("".join("%d\n" % p.pid for p in procs))
    for port in ports.values():
        wait_for(port)
    with open(os.path.join(state, "servers.env"), "w") as f:
        for name, port in ports.items():
            f.write("%s_PORT=%d\n" % (name, port))
        f.write("PROXY_USER=%s\nPROXY_PASSWORD=%s\n" % (PROXY_USER, PROXY_PASSWORD))


def stop(state):
    try:
        with open(os.path.join(state, "pids")) as f:
            pids = [int(line) for line in f if line.strip()]
    except FileNotFoundError:
        return
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    os.remove(os.path.join(state, "pids"))


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "start":
        stop(sys.argv[2])
        start(sys.argv[2])
    elif command == "stop":
        stop(sys.argv[2])
    elif command == "serve-odd":
        serve_odd(int(sys.argv[2]))
    elif command == "serve-https":
        serve_https(int(sys.argv[2]), *sys.argv[3:7])
