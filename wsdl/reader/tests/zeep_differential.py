"""Compares the reader's model of every WSDL and schema fixture of the WSDL component with what
python3-zeep reads from it.

Services, SOAP 1.1 ports, operations, message parts and top-level element types must agree
exactly; members are compared for the complex types that zeep lists as plain sequences of
elements with named types. A document that both refuse agrees. Where the reader must answer
differently, the case is listed in DIFFERENCES with the reason, never skipped.
Usage: zeep_differential.py <wsdl_model_dump program> [<document>...]
Without documents, every *.wsdl and *.xsd under a tests/fixtures folder of wsdl/ is compared.
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
COMPONENT = os.path.normpath(os.path.join(HERE, '..', '..'))

# Document (relative to wsdl/) -> {fact the reader answers differently: the reason}. A fact
# "refuses" stands for the whole load.
_KEEP = ("A definition of the importing document or schema wins over an imported or included one of the "
         "same name; zeep keeps the one it read last.")
_CYCLE = ("The two schemas include each other; zeep drops the element that comes back through the cycle, "
          "the reader keeps every definition once.")
_SERVICE = ("abstract.wsdl and main.wsdl import each other: the reader's model holds the definitions of "
            "every document of the load, main's service too; zeep lists the asked document's services only.")
_ANY = "zeep's xsd:anyType carries no qualified name ('-'); the reader names it."
_SCOPE = ("WSDL 1.1 brings the definitions of every document of a load into one scope: the imported "
          "interface's messages name elements of the importing document's schema. zeep reads an import "
          "before the importing document's types, warns and drops those parts and the operation.")
_UNDECLARED = ("On its own the interface names elements that no document declares: the reader refuses it; "
               "zeep warns, drops the parts and loads the rest.")
_XML_NAME = ("An rpc operation named 'odd one' is no XML name: zeep refuses the whole document; the engine "
             "maps the name to an identifier and keeps the operation.")
DIFFERENCES = {
    'proxygen/tests/fixtures/content/arrays.wsdl': {'refuses': _XML_NAME},
    'proxygen/com/tests/fixtures/unmappable.wsdl': {
        'member\t{urn:u}Bag\titem\t{http://www.w3.org/2001/XMLSchema}anyType': _ANY,
        'member\t{urn:u}Bag\titem\t-': _ANY,
        'part\tputIn\textra\t{http://www.w3.org/2001/XMLSchema}anyType': _ANY,
        'part\tputIn\textra\t-': _ANY,
    },
    'reader/tests/fixtures/imports/abstract.wsdl': {
        'member\t{urn:orders}Address\tmine\t{http://www.w3.org/2001/XMLSchema}string': _KEEP,
        'service\tOrderService': _SERVICE,
        'port\tOrderService\tOrdersPort\tOrdersSoap\thttp://127.0.0.1/orders': _SERVICE,
        'member\t{urn:orders}Address\ttheirs\t{http://www.w3.org/2001/XMLSchema}string': _KEEP,
        'part\tPing\treplaced\t{http://www.w3.org/2001/XMLSchema}int': _KEEP,
    },
    'reader/tests/fixtures/imports/main.wsdl': {
        'member\t{urn:orders}Address\tmine\t{http://www.w3.org/2001/XMLSchema}string': _KEEP,
        'member\t{urn:orders}Address\ttheirs\t{http://www.w3.org/2001/XMLSchema}string': _KEEP,
        'part\tPing\treplaced\t{http://www.w3.org/2001/XMLSchema}int': _KEEP,
    },
    'reader/tests/fixtures/modular/interface.wsdl': {'refuses': _UNDECLARED},
    'reader/tests/fixtures/modular/service.wsdl': {
        'element-part\tPlaceIn\t{urn:t}Place': _SCOPE,
        'element-part\tPlaceOut\t{urn:t}PlaceResponse': _SCOPE,
        'operation\tShopPort\tPlace': _SCOPE,
    },
    'reader/tests/fixtures/imports/common.xsd': {'element\t{urn:orders}PlaceOrder\tanonymous': _CYCLE},
    'reader/tests/fixtures/imports/types.xsd': {'element\t{urn:orders}PlaceOrder\tanonymous': _CYCLE},
}


# What the generated proxy says differently from what zeep would send, where the model agrees;
# printed with every run so that each stays in view.
GENERATOR_DIFFERENCES = {
    'proxygen/tests/fixtures/content/two-items.wsdl': {
        'the wrapper member p:Item goes out as Item in the wrapper namespace urn:t':
            "The element's name is kept (its Quillon parameter alone is Item_2); its namespace is that of the "
            "wrapper, as for o:Item below. zeep sends {urn:p}Item.",
        'the wrapper member o:Item goes out in the wrapper namespace urn:t':
            "No generated form can say a member element's own namespace: the prototype names the wrapper once "
            "(*Get*urn:t at the end of its alias) and its members go out in that namespace; a parameter's "
            "alias is 'prefix:type' with the prefix of the member's type (xsd:string), not of its element; "
            "a member descriptor is 'prefix:type suffix name' with the type's prefix and one '@prefix#QUALIFIED' "
            "for the whole structure. A structure of its own in urn:o would not help: its '@prefix#QUALIFIED' "
            "places the structure's members, not the element that holds it, and for a simple type such as "
            "xsd:string it would send a child element where the schema has text. The only element name with a "
            "prefix, [ElementName=prefix:name], names the items of an array. zeep sends {urn:o}Item.",
    },
    'proxygen/tests/fixtures/content/arrays.wsdl': {
        'Grid (xsd:double[,]) is declared as a one-dimensional array':
            "Quillon declares unbounded arrays in one dimension; the alias carries both dimensions "
            "([SoapElementName=...] twice) for the run time, which zeep reads as arrayType double[,].",
        'the structure Odd and the operation odd one are left out':
            "xsd:anyType has no Quillon form: the structure and what uses it are left out, the prototype block "
            "says why; zeep reads any value.",
        'the inline array of arrays Jagged (xsd:string[][]) keeps its item text string[] in the alias':
            "The alias form names the array's item type as the schema writes it.",
    },
}


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        return None
    return set(line for line in done.stdout.splitlines() if line)


def fixtures():
    found = []
    for folder, _, files in os.walk(COMPONENT):
        if os.sep + 'fixtures' not in folder + os.sep or os.sep + 'tests' + os.sep not in folder + os.sep:
            continue
        found += [os.path.join(folder, name) for name in files if name.endswith(('.wsdl', '.xsd'))]
    return sorted(found)


def compare(dump, document):
    name = os.path.relpath(document, COMPONENT)
    expected = DIFFERENCES.get(name, {})
    ours = run([dump, 'file://' + document])
    theirs = run([sys.executable, os.path.join(HERE, 'zeep_model.py'), document])
    problems = []
    if ours is None or theirs is None:
        if (ours is None) != (theirs is None) and 'refuses' not in expected:
            problems.append('only %s refuses the document' % ('the reader' if ours is None else 'zeep'))
    else:
        plain_types = {line.split('\t')[1] for line in theirs if line.startswith('member\t')}
        ours = {line for line in ours if not line.startswith('member\t') or line.split('\t')[1] in plain_types}
        problems += ['only in the reader: ' + line for line in sorted(ours - theirs) if line not in expected]
        problems += ['only in zeep: ' + line for line in sorted(theirs - ours) if line not in expected]
    for problem in problems:
        print('%s: %s' % (name, problem))
    return not problems


def main():
    dump, documents = sys.argv[1], [os.path.abspath(d) for d in sys.argv[2:]] or fixtures()
    results = [compare(dump, document) for document in documents]
    for document, facts in sorted(GENERATOR_DIFFERENCES.items()):
        for fact, reason in sorted(facts.items()):
            print('known difference in %s: %s. %s' % (document, fact, reason))
    print('%d of %d documents agree' % (sum(results), len(results)))
    return 0 if results and all(results) else 1


if __name__ == '__main__':
    sys.exit(main())
