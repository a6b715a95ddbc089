#!/bin/sh
# The golden settings documents read by xmllint and Python's xml.etree: $1 writes them into $2.
set -e
mkdir -p "$2"
"$1" "$2"
for form in full publish; do
  xmllint --noout "$2/$form.xml"
  /usr/bin/python3 -c 'import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "PublishProperty", root.tag
print(sys.argv[1], len(root))' "$2/$form.xml"
done
