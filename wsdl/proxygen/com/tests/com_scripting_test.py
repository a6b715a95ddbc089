"""wsproxyobj.dll through Wine's own tools: regsvr32 registers and removes it (checked with
reg query), and cscript runs wsdl_sources.vbs, which creates the object by ProgID and prints
the generated proxy source of a document loaded from a file and from a local python3
http.server; the sources are compared with the generator's reviewed golden files.

    com_scripting_test.py <wine-run> <wsproxyobj.dll>
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
PROXYGEN_TESTS = os.path.normpath(os.path.join(HERE, "..", "..", "tests"))
READER_FIXTURES = os.path.normpath(os.path.join(HERE, "..", "..", "..", "reader", "tests", "fixtures", "generated"))
CLSID = "{5234C3C3-03E4-410e-9199-91A8A03F0927}"
LIBID = "{37E5726C-59C5-4A19-BEFD-8A007FD05E41}"
PROGID = "WMWSDLclientobj.WMWSDLclientobj.1"
PROGID_INDEPENDENT = "WMWSDLclientobj.WMWSDLclientobj"
CLASS_KEY = "HKCR\\CLSID\\" + CLSID

WINE_RUN = None
DLL = None


def wine_path(path):
    """Wine's Z: drive is the Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine(*args, check=False):
    done = subprocess.run([WINE_RUN, *args], capture_output=True, timeout=240)
    if check and done.returncode != 0:
        raise AssertionError("%s answered %d: %s" % (" ".join(args), done.returncode, done.stderr.decode(errors="replace")))
    return done


def reg_values(key):
    """The values of one key as {name: data} ("" for the default value), or None without the key."""
    done = wine("reg", "query", key)
    if done.returncode != 0:
        return None
    values = {}
    for line in done.stdout.decode("utf-8", errors="replace").splitlines():
        found = re.match(r"^\s{4}(.*?)\s{4}(REG_\w+)\s{4}?(.*)$", line.rstrip("\r"))
        if found:
            name = "" if found.group(1) == "(Default)" else found.group(1)
            values[name] = found.group(3)
    return values


def golden_proxy(name):
    """The proxy source of a golden listing: the text before the first structure."""
    with open(os.path.join(PROXYGEN_TESTS, "golden", name), "rb") as file:
        listing = file.read().decode("utf-8")
    return listing.split("\n---\n")[0].rstrip("\n")


class HttpServer:
    """python3 http.server on 127.0.0.1, on a port the system picks, stopped by its process id."""

    def __init__(self, folder):
        self.process = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", folder],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"port (\d+)", line)
        if not found:
            self.stop()
            raise AssertionError("http.server did not start: %r" % line)
        self.port = int(found.group(1))

    def stop(self):
        os.kill(self.process.pid, signal.SIGTERM)
        self.process.wait(timeout=30)
        self.process.stdout.close()


class ComServerUnderWine(unittest.TestCase):
    """One registration for the whole run; the steps run in the order of their names."""

    def run_sources_script(self, location, proxy, *selection):
        done = wine("cscript", "//nologo", wine_path(os.path.join(HERE, "wsdl_sources.vbs")), location, proxy,
                    *selection)
        output = done.stdout.decode("utf-8", errors="replace").replace("\r\n", "\n")
        self.assertEqual(done.returncode, 0, output + done.stderr.decode(errors="replace"))
        return output

    def test_1_registration_writes_every_key(self):
        wine("regsvr32", "/s", wine_path(DLL), check=True)
        expected = [
            (PROGID, {"": "WMWSDLclientobj Class"}),
            (PROGID + "\\CLSID", {"": CLSID}),
            (PROGID_INDEPENDENT, {"": "WMWSDLclientobj Class"}),
            (PROGID_INDEPENDENT + "\\CurVer", {"": PROGID}),
            (PROGID_INDEPENDENT + "\\CLSID", {"": CLSID}),
            (CLASS_KEY, {"": "WMWSDLclientobj Class"}),
            (CLASS_KEY + "\\ProgID", {"": PROGID}),
            (CLASS_KEY + "\\VersionIndependentProgID", {"": PROGID_INDEPENDENT}),
            (CLASS_KEY + "\\Programmable", {}),
            (CLASS_KEY + "\\InprocServer32", {"": wine_path(DLL), "ThreadingModel": "Apartment"}),
        ]
        for key, values in expected:
            key = key if key.startswith("HKCR") else "HKCR\\" + key
            with self.subTest(key=key):
                self.assertEqual(reg_values(key), values)
        library = reg_values("HKCR\\TypeLib\\%s\\1.0" % LIBID)
        self.assertEqual(library, {"": "wsproxylib 1.0 Type Library"})
        self.assertTrue(reg_values("HKCR\\TypeLib\\%s\\1.0\\409\\win32" % LIBID)[""].endswith("wsproxyobj.dll"))

    def test_2_registration_again_removes_stray_keys(self):
        wine("reg", "add", CLASS_KEY + "\\Stray", "/f", check=True)
        wine("reg", "add", CLASS_KEY + "\\Programmable\\Stray", "/f", check=True)
        wine("regsvr32", "/s", wine_path(DLL), check=True)
        self.assertIsNone(reg_values(CLASS_KEY + "\\Stray"))
        self.assertIsNone(reg_values(CLASS_KEY + "\\Programmable\\Stray"))
        self.assertIsNotNone(reg_values(CLASS_KEY + "\\InprocServer32"))

    def test_3_script_sources_of_a_file(self):
        document = os.path.join(READER_FIXTURES, "calc-rpc.wsdl")
        output = self.run_sources_script("file://" + wine_path(document).replace("\\", "/"), "n_proxy")
        self.assertIn("Services: calc \n", output)
        self.assertIn("Structures: 8200\n", output)
        self.assertIn("Proxy n_proxy: True\n", output)
        self.assertEqual(output.split("Proxy n_proxy: True\n", 1)[1].rstrip("\n"), golden_proxy("calc-rpc.txt"))

    def test_4_script_sources_over_http(self):
        server = HttpServer(os.path.join(PROXYGEN_TESTS, "fixtures"))
        try:
            cases = [("PeopleSoap", "n_people", "people-PeopleSoap.txt", "people.example 8080 /svc/people.asmx"),
                     ("LookupSoap", "n_lookup", "people-LookupSoap.txt", "people.example 80 /lookup")]
            for port, proxy, golden, address in cases:
                with self.subTest(port=port):
                    output = self.run_sources_script("http://127.0.0.1:%d/people.wsdl" % server.port, proxy,
                                                     "People", port)
                    self.assertIn("Services: People \n", output)
                    self.assertIn("Ports of People: ", output)
                    self.assertIn("Address: %s\n" % address, output)
                    marker = "Proxy %s: True\n" % proxy
                    self.assertIn(marker, output)
                    self.assertEqual(output.split(marker, 1)[1].rstrip("\n"), golden_proxy(golden))
        finally:
            server.stop()

    def test_5_version_independent_progid_creates_the_object(self):
        folder = tempfile.mkdtemp(prefix="wsproxyobj-")
        try:
            script = os.path.join(folder, "create.vbs")
            with open(script, "w") as file:
                file.write('Dim agent\nagent = ""\nCreateObject("%s").GetUserAgent agent\nWScript.Echo agent\n'
                           % PROGID_INDEPENDENT)
            done = wine("cscript", "//nologo", wine_path(script))
            self.assertEqual(done.stdout.decode().strip(), "ZV Proxy generator for WSDL")
        finally:
            shutil.rmtree(folder)

    def test_6_unregistration_removes_every_key(self):
        wine("regsvr32", "/u", "/s", wine_path(DLL), check=True)
        for key in [PROGID, PROGID_INDEPENDENT, "CLSID\\" + CLSID]:
            with self.subTest(key=key):
                self.assertIsNone(reg_values("HKCR\\" + key))
        self.assertIsNotNone(reg_values("HKCR\\CLSID"))
        # A second removal, of a class no longer registered, still succeeds.
        wine("regsvr32", "/u", "/s", wine_path(DLL), check=True)


if __name__ == "__main__":
    WINE_RUN, DLL = sys.argv[1], sys.argv[2]
    # The Wine runner answers 77 where this machine cannot run 32-bit code: the whole script is skipped.
    if subprocess.run([WINE_RUN, "cmd", "/c", "exit", "0"], capture_output=True, timeout=240).returncode == 77:
        print("skipped: Wine cannot run here")
        sys.exit(77)
    unittest.main(argv=sys.argv[:1], verbosity=2)
