"""Checks the generated prototypes and type descriptors of a document against what python3-zeep
would send for it.

For every SOAP port and operation: the parameter names that the prototype's alias carries for
the request ([in] and [in, out]) are the element names zeep writes into the request body, in
order. For every structure the proxy describes: the member names of its descriptor are the
element and attribute names zeep reads for that type, in order. Besides, the Quillon names a
prototype declares are distinct (Quillon compares identifiers without regard to case).
Usage: zeep_prototypes.py <wsdl_proxy_print program> <document>...
"""
import os
import re
import subprocess
import sys

from zeep.wsdl import Document

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'reader', 'tests'))
from zeep_model import LocalTransport, local  # noqa: E402

PROTOTYPE = re.compile(r'^(?:function \S+|subroutine ) (\S+) \((.*)\) alias for "([^(]*)\((.*?)\)(?: return [^@]*)?@')
DESCRIPTOR = re.compile(r'^\s+string __\S+ = "([^(]+)\((.*)\)@')


def split_list(text):
    """The pieces of a comma list, commas inside brackets kept."""
    pieces, depth, piece = [], 0, ''
    for c in text:
        depth += c == '['
        depth -= c == ']'
        if c == ',' and depth == 0:
            pieces.append(piece.strip())
            piece = ''
        else:
            piece += c
    return pieces + [piece.strip()] if piece.strip() else pieces


def ours(tool, document, service, port):
    source = subprocess.run([tool, document, service, port], check=True, capture_output=True,
                            text=True).stdout.split('\n---\n')[0]
    operations, structures, problems = {}, {}, []
    for line in source.splitlines():
        found = PROTOTYPE.match(line)
        if found:
            declared = [piece.split()[-1].rstrip('[]') for piece in split_list(found.group(2))]
            folded = [name.lower() for name in declared]
            if len(set(folded)) != len(folded):
                problems.append('%s declares one name twice: %s' % (found.group(1), ', '.join(declared)))
            sent = [piece.split()[-1] for piece in split_list(found.group(4)) if not piece.startswith('[out]')]
            operations[found.group(3)] = sent
            continue
        found = DESCRIPTOR.match(line)
        if found:
            structures[found.group(1)] = [piece.split()[-1] for piece in split_list(found.group(2))]
    return operations, structures, problems


def zeep_side(document, service_name, port_name):
    loaded = Document(document, LocalTransport())
    binding = loaded.services[service_name].ports[port_name].binding
    operations = {}
    for name, operation in binding._operations.items():
        body = operation.input.body
        operations[name] = ([local(getattr(element, 'qname', part)) for part, element in body.type.elements]
                            if body is not None else [])
    structures = {}
    for schema_document in loaded.types.documents:
        for qname, xsd_type in schema_document._types.items():
            if hasattr(xsd_type, 'elements'):
                structures[local(qname)] = ([local(getattr(element, 'qname', name)) for name, element in xsd_type.elements] +
                                            [local(getattr(attribute, 'qname', name)) for name, attribute in xsd_type.attributes])
    return operations, structures


def ports(document):
    for service_name, service in Document(document, LocalTransport()).services.items():
        for port_name, port in service.ports.items():
            if type(port.binding).__name__ == 'Soap11Binding' and port.binding_options.get('address'):
                yield service_name, port_name


def compare(tool, document):
    problems = []
    for service, port in ports(document):
        our_operations, our_structures, own = ours(tool, document, service, port)
        zeep_operations, zeep_structures = zeep_side(document, service, port)
        problems += own
        for operation, sent in sorted(zeep_operations.items()):
            if our_operations.get(operation) != sent:
                problems.append('%s/%s %s: the prototype sends %s, zeep %s'
                                % (service, port, operation, our_operations.get(operation), sent))
        for structure, members in sorted(our_structures.items()):
            if structure in zeep_structures and zeep_structures[structure] != members:
                problems.append('%s: the descriptor lists %s, zeep %s' % (structure, members, zeep_structures[structure]))
    for problem in problems:
        print('%s: %s' % (os.path.basename(document), problem))
    return not problems


def main():
    tool, documents = sys.argv[1], sys.argv[2:]
    results = [compare(tool, document) for document in documents]
    print('%d of %d documents agree' % (sum(results), len(results)))
    return 0 if results and all(results) else 1


if __name__ == '__main__':
    sys.exit(main())
