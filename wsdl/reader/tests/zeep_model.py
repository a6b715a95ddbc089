"""What python3-zeep reads from a WSDL document, in the dump format of wsdl_model_dump.

Only facts both readers expose are written: services and their SOAP 1.1 ports with binding and
address, portType operations, message parts in document order (name and type, or the element as
written), the members of named complex types whose particles are plain elements with named
types, and the types of top-level elements that name one. No network: the SOAP encoding schema
that documents import comes from a small stand-in, every other remote location is refused.
"""
import sys

from zeep.transports import Transport
from zeep.wsdl import Document

SOAP_ENCODING = 'http://schemas.xmlsoap.org/soap/encoding/'
XSD = 'http://www.w3.org/2001/XMLSchema'

ENCODING_SCHEMA = b"""<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema"
    xmlns:tns="http://schemas.xmlsoap.org/soap/encoding/"
    targetNamespace="http://schemas.xmlsoap.org/soap/encoding/">
  <xsd:attribute name="arrayType" type="xsd:string"/>
  <xsd:complexType name="Array">
    <xsd:sequence><xsd:any minOccurs="0" maxOccurs="unbounded" processContents="lax"/></xsd:sequence>
    <xsd:attribute ref="tns:arrayType"/>
  </xsd:complexType>
</xsd:schema>"""


class LocalTransport(Transport):
    def load(self, url):
        if url.startswith(SOAP_ENCODING):
            return ENCODING_SCHEMA
        if '://' in url and not url.startswith('file://'):
            raise IOError('no network in tests: ' + url)
        return super().load(url)


def local(key):
    return str(key).split('}')[-1]


def qname_text(qname):
    return '{%s}%s' % (qname.namespace or '', qname.localname) if qname is not None else '-'


def main(location):
    document = Document(location, LocalTransport())
    lines = []
    for service_name, service in document.services.items():
        lines.append('service\t%s' % service_name)
        for port_name, port in service.ports.items():
            address = port.binding_options.get('address', '')
            if type(port.binding).__name__ == 'Soap11Binding' and address:
                lines.append('port\t%s\t%s\t%s\t%s' % (service_name, port_name, local(port.binding.name), address))
    for definition in document._definitions.values():
        for port_type_name, port_type in definition.port_types.items():
            for operation_name in port_type.operations:
                lines.append('operation\t%s\t%s' % (local(port_type_name), operation_name))
        for message_name, message in definition.messages.items():
            for part_name, part in message.parts.items():
                if part.element is not None:
                    lines.append('element-part\t%s\t%s' % (local(message_name), qname_text(part.element.qname)))
                else:
                    lines.append('part\t%s\t%s\t%s' % (local(message_name), part_name, qname_text(part.type.qname)))
    for schema_document in document.types.documents:
        for qname, xsd_type in schema_document._types.items():
            if (not hasattr(xsd_type, 'elements') or xsd_type.attributes or getattr(xsd_type, '_extension_types', None)
                    or getattr(xsd_type, '_restriction', None)):
                continue
            members = []
            for name, element in xsd_type.elements:
                element_type = getattr(element, 'type', None)
                if type(element).__name__ != 'Element' or not getattr(element_type, 'is_global', False):
                    members = None
                    break
                members.append('member\t%s\t%s\t%s' % (qname, name, qname_text(element_type.qname)))
            lines.extend(members or [])
        for qname, element in schema_document._elements.items():
            element_type = getattr(element, 'type', None)
            if element_type is None or str(qname).startswith('{%s}' % XSD):
                continue
            written = qname_text(element_type.qname) if element_type.is_global else 'anonymous'
            lines.append('element\t%s\t%s' % (qname, written))
    sys.stdout.write(''.join(line + '\n' for line in sorted(set(lines))))


if __name__ == '__main__':
    main(sys.argv[1])
