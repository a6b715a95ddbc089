// The XML parser beside expat (with namespace processing) on the same bytes: the same elements,
// attributes, namespaces and character data, or both reject.
#include "TextConversions.h"
#include "XMLParser.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One element as both parsers see it, written as text: {ns}local, sorted attributes, the
// element's own character data, then its children.
struct Node {
  std::string name;
  std::vector<std::string> attributes;
  std::string text;
  std::vector<std::unique_ptr<Node>> children;

  // Sorts a copy of the attributes, because their order carries no meaning and the two parsers may
  // report it differently. The element's text is written once, ahead of the children, so its
  // position between them is not compared: <a>x<b/>y</a> gives text=[xy].
  void Write(std::ostringstream& out, int depth) const {
    std::vector<std::string> sorted = attributes;
    std::sort(sorted.begin(), sorted.end());
    out << std::string(depth * 2, ' ') << name;
    for (const std::string& attribute : sorted)
      out << " @" << attribute;
    out << " text=[" << text << "]\n";
    for (const auto& child : children)
      child->Write(out, depth + 1);
  }
};

// Expat hands out UTF-8 and the parser under test UTF-16, so names and values are converted before
// the dumps are compared.
std::string Utf8(const std::u16string& text) {
  std::string out;
  WStringToLenientUtf8(text, out);
  return out;
}

class OurTree : public WMXMLEventHandler {
public:
  std::unique_ptr<Node> root;
  // Path from the root to the element being read. The pointers do not own: each node belongs to
  // its parent, or to root, and stays at its address when siblings are added.
  std::vector<Node*> open;
  void StartElement(const std::u16string& ns, const std::u16string& local, const std::u16string&,
                    const WMXMLAttributeMap& attributes) override {
    auto node = std::make_unique<Node>();
    node->name = "{" + Utf8(ns) + "}" + Utf8(local);
    for (const WMXMLAttribute& attribute : attributes)
      node->attributes.push_back("{" + Utf8(attribute.namespaceURI) + "}" + Utf8(attribute.localName) + "=" +
                                 Utf8(attribute.value));
    // Taken before the move, which leaves node empty.
    Node* raw = node.get();
    if (open.empty())
      root = std::move(node);
    else
      open.back()->children.push_back(std::move(node));
    open.push_back(raw);
  }
  bool EndElement(const std::u16string&, const std::u16string&, const std::u16string&) override {
    open.pop_back();
    return true;
  }
  // Assigns where the expat side appends, so the dumps agree only if the last call for an element
  // carries all of its own text, including what follows a child.
  void Characters(const std::u16string& text) override { open.back()->text = Utf8(text); }
};

struct ExpatTree {
  std::unique_ptr<Node> root;
  std::vector<Node*> open;

  // Expat joins namespace and local name with the separator given at creation, and leaves the
  // separator out for a name in no namespace. U+0001 is not a legal XML character, so it cannot
  // occur in either half. The two forms become {urn:p}b and {}y.
  static std::string Name(const XML_Char* name) {
    std::string text = name;
    size_t separator = text.find('\x01');
    return separator == std::string::npos ? "{}" + text
                                          : "{" + text.substr(0, separator) + "}" + text.substr(separator + 1);
  }
  static void XMLCALL Start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* tree = static_cast<ExpatTree*>(data);
    auto node = std::make_unique<Node>();
    node->name = Name(name);
    // The array alternates names and values and ends with a null name. With namespace processing
    // on, expat leaves xmlns declarations out of it.
    for (; *attributes; attributes += 2)
      node->attributes.push_back(Name(attributes[0]) + "=" + attributes[1]);
    Node* raw = node.get();
    if (tree->open.empty())
      tree->root = std::move(node);
    else
      tree->open.back()->children.push_back(std::move(node));
    tree->open.push_back(raw);
  }
  static void XMLCALL End(void* data, const XML_Char*) { static_cast<ExpatTree*>(data)->open.pop_back(); }
  // Expat may deliver one run of text in several calls, for instance around a reference or a line
  // end, so the pieces are appended.
  static void XMLCALL Text(void* data, const XML_Char* text, int length) {
    auto* tree = static_cast<ExpatTree*>(data);
    if (!tree->open.empty())
      tree->open.back()->text.append(text, static_cast<size_t>(length));
  }
};

std::string Dump(const Node* root) {
  std::ostringstream out;
  if (root)
    root->Write(out, 0);
  return out.str();
}

// The tree as our parser reads it, or "rejected".
std::string Ours(const std::string& bytes) {
  OurTree tree;
  WMXMLParser parser;
  // A syntax error arrives as a thrown int32_t. The tree is half built by then and is dropped, so
  // only the fact of the rejection is compared, not its place.
  try {
    parser.Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &tree);
  } catch (int32_t) {
    return "rejected";
  }
  return Dump(tree.root.get());
}

std::string Expat(const std::string& bytes) {
  ExpatTree tree;
  XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
  XML_SetUserData(parser, &tree);
  XML_SetElementHandler(parser, &ExpatTree::Start, &ExpatTree::End);
  XML_SetCharacterDataHandler(parser, &ExpatTree::Text);
  // The last argument marks these bytes as the whole document, so an element still open at the end
  // is an error. Freeing the parser before the dump is fine, as the nodes hold their own copies of
  // the strings.
  bool ok = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return ok ? Dump(tree.root.get()) : "rejected";
}

std::string Read(const std::filesystem::path& path) {
  // Binary mode keeps CR LF pairs as they are on disk, so line-end handling is left to the
  // parsers.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ExpatDifferential, FixturesReadTheSame) {
  int compared = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZV_TEST_SOURCE_DIR "/fixtures")) {
    std::string extension = entry.path().extension().string();
    if (extension != ".wsdl" && extension != ".xsd" && extension != ".xml")
      continue;
    std::string bytes = Read(entry.path());
    EXPECT_EQ(Ours(bytes), Expat(bytes)) << entry.path();
    ++compared;
  }
  // Without this, a folder with no matching files would pass with nothing compared.
  EXPECT_GT(compared, 5);
}

TEST(ExpatDifferential, SmallDocumentsReadTheSame) {
  // The first five and the last are well formed. The others each break one rule: mismatched end
  // tag, repeated attribute, undeclared prefix, ]]> in text, and a double hyphen in a comment.
  const char* documents[] = {
      "<a xmlns='urn:a' xmlns:p='urn:p' p:x='1' y='2'><p:b>t&amp;u</p:b>v<![CDATA[<w>]]></a>",
      "<a>&#x1F600;&#233;\xC3\xA9</a>",
      "<a>\r\nline\rnext\r\n</a>",
      "<a><b xmlns='urn:x'><c xmlns=''/></b></a>",
      "<a x='&lt;&#10;'/>",
      "<a></b>",
      "<a x='1' x='2'/>",
      "<q:a/>",
      "<a>]]></a>",
      "<a><!-- bad -- comment --></a>",
      "<?xml version='1.0'?><!-- c --><a/><!-- after --><?pi x?>",
  };
  for (const char* document : documents)
    EXPECT_EQ(Ours(document), Expat(document)) << document;
}

TEST(ExpatDifferential, LargeDocumentBeyondAsciiReadsTheSame) {
  // A megabyte of nested elements with names, values and texts of one- to four-byte
  // characters, references, CDATA and CR LF line ends in the texts.
  std::string document = "<?xml version='1.0' encoding='UTF-8'?>\r\n<t\xC3\xA4 xmlns='urn:\xE2\x82\xAC' xmlns:q='urn:q'>\r\n";
  // The size ends the loop, at the first element that reaches 1 MiB; i only makes the ids and
  // texts differ.
  for (int i = 0; document.size() < (1u << 20); ++i) {
    std::string n = std::to_string(i);
    document += "<q:r\xC3\xA9 id='" + n + "' q:v='\xF0\x9F\x98\x80 &amp; \xD0\xB4" + n + "'><s>" + n +
                " caf\xC3\xA9\r\n&#x20AC;<![CDATA[<\xE2\x82\xAC>]]></s>\xE4\xB8\xAD</q:r\xC3\xA9>\r\n";
  }
  document += "</t\xC3\xA4>\r\n";
  const std::string ours = Ours(document);
  // Two rejections would compare equal below, so acceptance is checked first.
  EXPECT_NE(ours, "rejected");
  EXPECT_EQ(ours, Expat(document));
}
