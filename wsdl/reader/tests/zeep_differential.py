"""Compares the reader's model of each document with what python3-zeep reads from it.

Services, SOAP 1.1 ports, operations, message parts and top-level element types must agree
exactly; members are compared for the complex types that zeep lists as plain sequences of
elements with named types.
Usage: zeep_differential.py <wsdl_model_dump program> <document>...
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def facts(command):
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return set(line for line in output.splitlines() if line)


def compare(dump, document):
    ours = facts([dump, 'file://' + document])
    theirs = facts([sys.executable, os.path.join(HERE, 'zeep_model.py'), document])
    plain_types = {line.split('\t')[1] for line in theirs if line.startswith('member\t')}
    ours = {line for line in ours if not line.startswith('member\t') or line.split('\t')[1] in plain_types}
    problems = ['only in the reader: ' + line for line in sorted(ours - theirs)]
    problems += ['only in zeep: ' + line for line in sorted(theirs - ours)]
    for problem in problems:
        print('%s: %s' % (os.path.basename(document), problem))
    return not problems


def main():
    dump, documents = sys.argv[1], sys.argv[2:]
    results = [compare(dump, os.path.abspath(document)) for document in documents]
    print('%d of %d documents agree' % (sum(results), len(results)))
    return 0 if all(results) else 1


if __name__ == '__main__':
    sys.exit(main())
