"""Checks that the services, SOAP ports and operation names the engine lists for a document are
those python3-zeep reads from it.

Usage: zeep_engine_lists.py <wsdl_proxy_print program> <document>...
"""
import os
import subprocess
import sys

from zeep.wsdl import Document

HERE = os.path.dirname(os.path.abspath(__file__))
# The transport that serves the SOAP encoding schema locally and refuses the network.
sys.path.insert(0, os.path.join(HERE, '..', '..', 'reader', 'tests'))
from zeep_model import LocalTransport  # noqa: E402


def engine_lists(tool, document):
    output = subprocess.run([tool, '--lists', document], check=True, capture_output=True, text=True).stdout
    return set(line for line in output.splitlines() if line)


def zeep_lists(document):
    lines = set()
    for service_name, service in Document(document, LocalTransport()).services.items():
        lines.add('service\t%s' % service_name)
        for port_name, port in service.ports.items():
            if type(port.binding).__name__ != 'Soap11Binding' or not port.binding_options.get('address'):
                continue
            lines.add('port\t%s\t%s' % (service_name, port_name))
            for operation in port.binding.port_type.operations:
                lines.add('operation\t%s\t%s\t%s' % (service_name, port_name, operation))
    return lines


def main():
    tool, documents = sys.argv[1], sys.argv[2:]
    agree = 0
    for document in documents:
        ours, theirs = engine_lists(tool, document), zeep_lists(document)
        for line in sorted(ours - theirs):
            print('%s: only the engine lists %s' % (os.path.basename(document), line))
        for line in sorted(theirs - ours):
            print('%s: only zeep lists %s' % (os.path.basename(document), line))
        agree += ours == theirs
    print('%d of %d documents agree' % (agree, len(documents)))
    return 0 if agree == len(documents) else 1


if __name__ == '__main__':
    sys.exit(main())
