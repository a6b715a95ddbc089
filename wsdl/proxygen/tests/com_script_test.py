"""wsproxyobj.dll as the IDE meets it, under Wine: registered by regsvr32 (every key checked with
reg query, and gone again after regsvr32 /u), created by its ProgID from VBScript run by cscript,
loading a WSDL document from a file and from a local python3 http.server; the sources it returns
are compared with the generator's golden files.

Wine's VBScript cannot index an array of BSTR, so the script's listing holds the proxy source
only; the structure sources are checked through the C++ interface elsewhere.
Usage: com_script_test.py <wine-run> <wsproxyobj.dll>
"""
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', 'demo', 'proxy-listing.vbs')
FIXTURES = os.path.join(HERE, 'fixtures')
GOLDEN = os.path.join(HERE, 'golden', 'people-PeopleSoap.txt')
CLSID = '{5234C3C3-03E4-410e-9199-91A8A03F0927}'
LIBID = '{37E5726C-59C5-4A19-BEFD-8A007FD05E41}'


def windows_path(path):
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


class Wine:
    def __init__(self, wine_run):
        self.wine_run = wine_run

    def run(self, *arguments):
        return subprocess.run([self.wine_run] + list(arguments), capture_output=True, text=True, timeout=120)

    def query(self, key):
        """The output of reg query for the key, or None when the key is missing."""
        result = self.run('reg', 'query', 'HKCR\\' + key)
        return result.stdout if result.returncode == 0 else None


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def start_server(directory):
    port = free_port()
    server = subprocess.Popen([sys.executable, '-m', 'http.server', str(port), '--bind', '127.0.0.1',
                               '--directory', directory], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            urllib.request.urlopen('http://127.0.0.1:%d/' % port, timeout=1)
            return server, port
        except OSError:
            time.sleep(0.05)
    server.kill()
    raise RuntimeError('the HTTP server did not start')


def main():
    wine, dll = Wine(sys.argv[1]), sys.argv[2]
    failures = []

    def check(condition, what):
        print(('ok      ' if condition else 'FAILED  ') + what)
        if not condition:
            failures.append(what)

    expected_keys = {
        'WMWSDLclientobj.WMWSDLclientobj.1': 'WMWSDLclientobj Class',
        'WMWSDLclientobj.WMWSDLclientobj.1\\CLSID': CLSID,
        'WMWSDLclientobj.WMWSDLclientobj': 'WMWSDLclientobj Class',
        'WMWSDLclientobj.WMWSDLclientobj\\CurVer': 'WMWSDLclientobj.WMWSDLclientobj.1',
        'CLSID\\' + CLSID: 'WMWSDLclientobj Class',
        'CLSID\\' + CLSID + '\\ProgID': 'WMWSDLclientobj.WMWSDLclientobj.1',
        'CLSID\\' + CLSID + '\\VersionIndependentProgID': 'WMWSDLclientobj.WMWSDLclientobj',
        'CLSID\\' + CLSID + '\\Programmable': '',
        'CLSID\\' + CLSID + '\\InprocServer32': windows_path(dll),
    }
    golden = open(GOLDEN, encoding='utf-8').read()
    proxy_part = golden[:golden.index('---\n')]
    server = None
    work = tempfile.mkdtemp()
    try:
        check(wine.run('regsvr32', '/s', windows_path(dll)).returncode == 0, 'regsvr32 registers the server')
        for key, value in expected_keys.items():
            found = wine.query(key)
            check(found is not None and value.lower() in found.lower(), 'registered: %s = %s' % (key, value))
        threading = wine.query('CLSID\\' + CLSID + '\\InprocServer32') or ''
        check('ThreadingModel' in threading and 'Apartment' in threading, 'threading model Apartment')
        check(wine.query('TypeLib\\' + LIBID + '\\1.0') is not None, 'type library 1.0 registered')

        server, port = start_server(FIXTURES)
        locations = {
            'file': 'file://' + windows_path(os.path.join(FIXTURES, 'people.wsdl')).replace('\\', '/'),
            'http': 'http://127.0.0.1:%d/people.wsdl' % port,
        }
        for kind, location in locations.items():
            listing = os.path.join(work, kind + '.txt')
            result = wine.run('cscript', '//nologo', windows_path(SCRIPT), location, 'People', 'PeopleSoap',
                              'n_people', windows_path(listing))
            check(result.returncode == 0 and 'Services: People' in result.stdout,
                  'VBScript loads the %s document and lists its services' % kind)
            written = open(listing, encoding='ascii').read() if os.path.exists(listing) else ''
            check(written in (proxy_part, golden), 'VBScript gets the golden proxy source over %s' % kind)

        result = wine.run('cscript', '//nologo', windows_path(SCRIPT), 'http://127.0.0.1:%d/x.wsdl' % free_port(),
                          'People', 'PeopleSoap', 'n_people', windows_path(os.path.join(work, 'none.txt')))
        check(result.returncode == 1 and 'did not load' in result.stdout, 'an unreachable document does not load')
    finally:
        if server:
            server.kill()
            server.wait()
        unregistered = wine.run('regsvr32', '/s', '/u', windows_path(dll)).returncode == 0
    check(unregistered, 'regsvr32 /u unregisters the server')
    for key in ('WMWSDLclientobj.WMWSDLclientobj.1', 'WMWSDLclientobj.WMWSDLclientobj', 'CLSID\\' + CLSID):
        check(wine.query(key) is None, 'removed: ' + key)
    check(wine.query('CLSID') is not None, 'the CLSID root stays')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
