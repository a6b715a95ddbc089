#include "XMLElement.h"

#include <algorithm>

namespace {

// Whether the pieces a run together equal the pieces b run together.
template <size_t N, size_t M>
bool SameText(const std::u16string_view (&a)[N], const std::u16string_view (&b)[M]) {
  size_t ai = 0, bi = 0, ao = 0, bo = 0;
  for (;;) {
    while (ai < N && ao == a[ai].size()) {
      ++ai;
      ao = 0;
    }
    while (bi < M && bo == b[bi].size()) {
      ++bi;
      bo = 0;
    }
    if (ai == N || bi == M)
      return ai == N && bi == M;
    size_t run = std::min(a[ai].size() - ao, b[bi].size() - bo);
    if (a[ai].compare(ao, run, b[bi].substr(bo, run)) != 0)
      return false;
    ao += run;
    bo += run;
  }
}

}  // namespace

WMXMLAttributeMap::KeyPieces WMXMLAttributeMap::PiecesOf(const WMXMLAttribute& attribute) const {
  if (keyedByQualifiedName)
    return {{attribute.qualifiedName, {}, {}}};
  // Only a prefixed attribute has a namespace of its own (a prefix bound to no namespace gives
  // the same text either way: both element fields are empty for it).
  if (attribute.namespaceURI.empty())
    return {{attribute.elementNamespaceURI, attribute.elementLocalName, attribute.localName}};
  return {{attribute.namespaceURI, attribute.localName, {}}};
}

const WMXMLAttribute* WMXMLAttributeMap::find(std::u16string_view ns, std::u16string_view rest) const {
  const std::u16string_view query[2] = {ns, rest};
  const size_t length = ns.size() + rest.size();
  for (const WMXMLAttribute& attribute : items) {
    KeyPieces pieces = PiecesOf(attribute);
    // Most keys differ in length or in their attribute name at the end: test those first.
    std::u16string_view last = !pieces.piece[2].empty() ? pieces.piece[2] : pieces.piece[1];
    if (pieces.piece[0].size() + pieces.piece[1].size() + pieces.piece[2].size() != length)
      continue;
    if (!last.empty() && !rest.empty() && last.back() != rest.back())
      continue;
    if (SameText(pieces.piece, query))
      return &attribute;
  }
  return nullptr;
}

bool WMXMLAttributeMap::SameKey(const WMXMLAttribute& a, const WMXMLAttribute& b) const {
  KeyPieces first = PiecesOf(a), second = PiecesOf(b);
  size_t firstLength = 0, secondLength = 0;
  bool sameLayout = true;
  for (size_t i = 0; i < 3; ++i) {
    firstLength += first.piece[i].size();
    secondLength += second.piece[i].size();
    sameLayout = sameLayout && first.piece[i].size() == second.piece[i].size();
  }
  if (firstLength != secondLength)
    return false;
  if (!sameLayout)
    return SameText(first.piece, second.piece);
  // Keys of one element share their leading namespace: the names at the end differ first.
  for (size_t i = 3; i-- > 0;)
    if (first.piece[i] != second.piece[i])
      return false;
  return true;
}

std::u16string WMXMLAttributeMap::KeyOf(const WMXMLAttribute& attribute) const {
  KeyPieces pieces = PiecesOf(attribute);
  std::u16string key;
  for (std::u16string_view piece : pieces.piece)
    key += piece;
  return key;
}
