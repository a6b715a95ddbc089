// The host's XML document over Windows' own XML DOM (MSXML through COM). Loading refuses
// document type declarations and external entities, so a file cannot pull in other files.
#include <windows.h>
#include <msxml2.h>
#include <shlwapi.h>

#include <atomic>
#include <cstring>
#include <string>

#include "host/ZVIXml.h"
#include "host/hostshared.h"
#include "zv/wtext.h"

namespace {

const CLSID kDomDocument60 = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
const CLSID kDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
const IID kIXMLDOMDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
// Answers the wrapped DOM node of one of our wrappers, so nodes can be passed back in.
const ZVGUID kDomNodeAccess = {0x5A1C0DE1, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};

// A missing string, a failed GetText and a null text all come back as empty text, so callers pass
// their arguments on unchecked. The result owns its characters and does not depend on how long s
// lives.
std::wstring textOf(ZVIString* s) {
  const char16_t* text = nullptr;
  return s && s->GetText(&text) >= 0 && text ? zv::wstring(text) : std::wstring();
}

// Takes the BSTR over: it is freed here whether or not the host string could be made, so callers
// must not free it again. A null BSTR, COM's other form of empty text, becomes an empty string.
ZVSTATUS hostString(BSTR text, ZVIString** out) {
  ZVSTATUS status = ZVCreateString(zv::u16(text ? text : L""), out);
  SysFreeString(text);
  return status;
}

// Owns a BSTR for one scope. A VARIANT given its value only borrows it and must not be cleared, or
// the string would be freed twice.
struct Bstr {
  explicit Bstr(const std::wstring& text) : value(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(value); }
  BSTR value;
};

// Gets the DOM node back out of a wrapper through the private id; null for no wrapper or one that
// does not answer the id. The pointer carries no reference of its own, so callers must not release
// it or keep it longer than the wrapper.
IXMLDOMNode* domOf(ZVIXmlNode* node) {
  void* dom = nullptr;
  return node && node->QueryInterface(&kDomNodeAccess, &dom) == ZV_OK ? static_cast<IXMLDOMNode*>(dom) : nullptr;
}

bool readFile(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  char buffer[8192];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read)
    bytes.append(buffer, read);
  CloseHandle(file);
  return true;
}

// "<!DOCTYPE" in any letter case, as 8-bit text or as UTF-16 in either byte order.
bool declaresDocumentType(const std::string& bytes) {
  // Step 1 compares neighbouring bytes, step 2 every second byte, whatever lies between. As start
  // takes even and odd offsets, step 2 finds both byte orders: right after a two-byte mark, "<" is
  // at offset 2 in little-endian text and at 3 in big-endian. A file of 20 bytes is tried at
  // starts 0 to 11, then 0 to 2; one under 9 bytes never matches. The whole file is searched, so
  // the word inside a comment counts too.
  const char* word = "<!doctype";
  for (size_t step : {1, 2})
    for (size_t start = 0; start + 9 * step <= bytes.size(); ++start) {
      size_t i = 0;
      for (; i < 9; ++i) {
        char c = bytes[start + i * step];
        if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != word[i])
          break;
      }
      if (i == 9)
        return true;
    }
  return false;
}

// Declared ahead because DomNode's methods call them, while the classes they create derive from
// DomNode.
ZVIXmlNode* wrapNode(IXMLDOMNode* node);
ZVIXmlElement* wrapElement(IXMLDOMNode* node);

// The wrappers' reference count: the last release deletes the object.
template <typename Interface>
class Counted : public Interface {
public:
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    // Kept in a local because refs_ is gone once the object has deleted itself. The atomic
    // decrement lets just one of several releasing threads see 0.
    std::uint32_t left = --refs_;
    if (left == 0)
      delete this;
    return left;
  }

protected:
  virtual ~Counted() = default;

private:
  // Starts at 1 for the creator, so a new wrapper is handed out without a further AddRef.
  std::atomic<std::uint32_t> refs_{1};
};

// The node calls shared by the node, attribute, element and document wrappers; Interface is the
// host interface each one implements. A wrapper holds one DOM reference from constructor to
// destructor. Wrappers are not cached: asking twice for the same node gives two objects, so equal
// nodes cannot be told by comparing wrapper pointers.
template <typename Interface>
class DomNode : public Counted<Interface> {
public:
  explicit DomNode(IXMLDOMNode* node) : node_(node) { node_->AddRef(); }

  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override {
    if (!out || !iid || std::memcmp(iid, &kDomNodeAccess, sizeof(ZVGUID)) != 0)
      return ZV_FAIL;
    *out = node_;  // not counted: valid while the wrapper lives
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetName(ZVIString** name) override {
    BSTR text = nullptr;
    if (!name || FAILED(node_->get_nodeName(&text)))
      return ZV_FAIL;
    return hostString(text, name);
  }
  ZVSTATUS ZV_STDCALL GetValue(ZVIString** value) override {
    if (!value)
      return ZV_FAIL;
    *value = nullptr;
    VARIANT v;
    VariantInit(&v);
    if (FAILED(node_->get_nodeValue(&v)))
      return ZV_FAIL;
    // A node without a value, such as an element, yields a variant that is no string. The caller
    // then gets ZV_OK with a null *value, which differs from an empty string.
    if (v.vt != VT_BSTR) {
      VariantClear(&v);
      return ZV_OK;
    }
    return hostString(v.bstrVal, value);  // takes the string over
  }
  // The DOM call is an argument, so it has run and filled found_ before the body of answer() reads
  // it.
  ZVSTATUS ZV_STDCALL GetParent(ZVIXmlNode** parent) override { return answer(node_->get_parentNode(&found_), parent); }
  ZVSTATUS ZV_STDCALL GetFirstChild(ZVIXmlNode** child) override { return answer(node_->get_firstChild(&found_), child); }
  ZVSTATUS ZV_STDCALL GetChildCount(std::int32_t* count) override {
    IXMLDOMNodeList* list = nullptr;
    long n = 0;
    if (!count || FAILED(node_->get_childNodes(&list)) || !list)
      return ZV_FAIL;
    list->get_length(&n);
    list->Release();
    *count = n;
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetChild(std::int32_t index, ZVIXmlNode** child) override {
    IXMLDOMNodeList* list = nullptr;
    if (!child || FAILED(node_->get_childNodes(&list)) || !list)
      return ZV_FAIL;
    // The item comes with its own reference, so the list can be released before the node is
    // wrapped.
    HRESULT hr = list->get_item(index, &found_);
    list->Release();
    return answer(hr, child);
  }
  ZVSTATUS ZV_STDCALL AppendChild(ZVIXmlNode* child) override {
    IXMLDOMNode* dom = domOf(child);
    IXMLDOMNode* added = nullptr;
    if (!dom || FAILED(node_->appendChild(dom, &added)))
      return ZV_FAIL;
    // The DOM hands the node back with an extra reference; the child's wrapper keeps its own.
    added->Release();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL InsertBefore(ZVIXmlNode* child, ZVIXmlNode* before) override {
    IXMLDOMNode* dom = domOf(child);
    IXMLDOMNode* added = nullptr;
    VARIANT where;
    VariantInit(&where);
    // Without a node to stand before, the variant stays empty and the DOM adds the child at the
    // end. The variant only borrows the pointer, so it is not cleared.
    if (IXMLDOMNode* ref = domOf(before)) {
      where.vt = VT_UNKNOWN;
      where.punkVal = ref;
    }
    if (!dom || FAILED(node_->insertBefore(dom, where, &added)))
      return ZV_FAIL;
    added->Release();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL RemoveChild(ZVIXmlNode* child) override {
    IXMLDOMNode* dom = domOf(child);
    IXMLDOMNode* removed = nullptr;
    if (!dom || FAILED(node_->removeChild(dom, &removed)))
      return ZV_FAIL;
    removed->Release();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL AsElement(ZVIXmlElement** element) override {
    if (!element)
      return ZV_FAIL;
    // Any other kind of node is no error: ZV_OK with none. An element gets a second wrapper, which
    // the caller releases separately from this one.
    DOMNodeType type = NODE_INVALID;
    node_->get_nodeType(&type);
    *element = type == NODE_ELEMENT ? wrapElement(node_) : nullptr;
    return ZV_OK;
  }

protected:
  virtual ~DomNode() { node_->Release(); }

  // Wraps the node an operation found; none found is status 0 with none.
  ZVSTATUS answer(HRESULT hr, ZVIXmlNode** out) {
    if (!out)
      return ZV_FAIL;
    *out = nullptr;
    if (FAILED(hr))
      return ZV_FAIL;
    if (found_) {
      *out = wrapNode(found_);
      // The new wrapper has taken its own reference, so the one from the DOM call is given up.
      // Clearing the slot leaves no stale pointer for the next call.
      found_->Release();
      found_ = nullptr;
    }
    return ZV_OK;
  }

  IXMLDOMNode* node_;
  // Scratch slot between a DOM call and answer(), not a lasting link to another node.
  IXMLDOMNode* found_ = nullptr;
};

class PlainNode final : public DomNode<ZVIXmlNode> {
public:
  using DomNode::DomNode;
};

class Attribute final : public DomNode<ZVIXmlAttribute> {
public:
  using DomNode::DomNode;
  ZVSTATUS ZV_STDCALL SetValue(ZVIString* value) override {
    VARIANT v;
    v.vt = VT_BSTR;
    // Must outlive put_nodeValue, as the variant only points at this string. A null value is
    // written as empty text.
    Bstr text(textOf(value));
    v.bstrVal = text.value;
    return SUCCEEDED(node_->put_nodeValue(v)) ? ZV_OK : ZV_FAIL;
  }
};

class Element final : public DomNode<ZVIXmlElement> {
public:
  using DomNode::DomNode;
  ZVSTATUS ZV_STDCALL SetAttributeNode(ZVIXmlAttribute* attribute) override {
    IXMLDOMElement* element = nullptr;
    IXMLDOMAttribute* dom = nullptr;
    IXMLDOMNode* node = domOf(attribute);
    // Each step runs only if the one before it succeeded, and the pointers start out null, so the
    // releases below fit wherever the chain stopped.
    bool ok = node && SUCCEEDED(node_->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))) &&
              SUCCEEDED(node->QueryInterface(IID_IXMLDOMAttribute, reinterpret_cast<void**>(&dom)));
    // Receives the attribute of the same name that was replaced, if there was one, with a
    // reference to give back.
    IXMLDOMAttribute* old = nullptr;
    ok = ok && SUCCEEDED(element->setAttributeNode(dom, &old));
    if (old)
      old->Release();
    if (dom)
      dom->Release();
    if (element)
      element->Release();
    return ok ? ZV_OK : ZV_FAIL;
  }
  ZVSTATUS ZV_STDCALL GetAttribute(ZVIString* name, ZVIString** value) override {
    IXMLDOMElement* element = nullptr;
    if (!value || FAILED(node_->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(&element))))
      return ZV_FAIL;
    *value = nullptr;
    VARIANT v;
    VariantInit(&v);
    Bstr attributeName(textOf(name));
    HRESULT hr = element->getAttribute(attributeName.value, &v);
    element->Release();
    if (FAILED(hr))
      return ZV_FAIL;
    // An attribute the element lacks gives ZV_OK with a null *value; one that is present but empty
    // gives an empty string.
    if (v.vt != VT_BSTR) {
      VariantClear(&v);
      return ZV_OK;
    }
    return hostString(v.bstrVal, value);
  }
};

class Document final : public DomNode<ZVIXmlDocument> {
public:
  // document_ takes no reference of its own: the base class holds one on the same object until the
  // wrapper is destroyed.
  explicit Document(IXMLDOMDocument* document) : DomNode(document), document_(document) {}

  ZVSTATUS ZV_STDCALL SetRoot(ZVIString* name, ZVIXmlElement** root) override {
    IXMLDOMElement* element = nullptr;
    Bstr tag(textOf(name));
    // The order matters: element is used only after createElement succeeded and is null before
    // that, so the cleanup releases it just when it exists. A root already in place is replaced.
    if (!root || FAILED(document_->createElement(tag.value, &element)) || FAILED(document_->putref_documentElement(element))) {
      if (element)
        element->Release();
      return ZV_FAIL;
    }
    *root = wrapElement(element);
    element->Release();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL GetRoot(ZVIXmlElement** root) override {
    IXMLDOMElement* element = nullptr;
    // A document that has no root yet is no error: ZV_OK with none.
    if (!root || FAILED(document_->get_documentElement(&element)))
      return ZV_FAIL;
    *root = element ? wrapElement(element) : nullptr;
    if (element)
      element->Release();
    return ZV_OK;
  }
  ZVSTATUS ZV_STDCALL CreateDeclaration(ZVIString* version, ZVIString* encoding, ZVIString* standalone) override {
    // With 1.0, UTF-8 and yes this gives version="1.0" encoding="UTF-8" standalone="yes".
    std::wstring data = L"version=\"" + textOf(version) + L"\" encoding=\"" + textOf(encoding) + L"\" standalone=\"" +
                        textOf(standalone) + L"\"";
    IXMLDOMProcessingInstruction* pi = nullptr;
    Bstr target(L"xml"), text(data);
    if (FAILED(document_->createProcessingInstruction(target.value, text.value, &pi)))
      return ZV_FAIL;
    // XML allows the declaration only at the very start, so it goes before whatever comes first
    // now, and the root may already be set. In an empty document the variant stays empty and the
    // declaration is simply added.
    IXMLDOMNode* first = nullptr;
    document_->get_firstChild(&first);
    VARIANT where;
    VariantInit(&where);
    if (first) {
      where.vt = VT_UNKNOWN;
      where.punkVal = first;
    }
    IXMLDOMNode* added = nullptr;
    HRESULT hr = document_->insertBefore(pi, where, &added);
    if (added)
      added->Release();
    if (first)
      first->Release();
    pi->Release();
    return SUCCEEDED(hr) ? ZV_OK : ZV_FAIL;
  }
  ZVSTATUS ZV_STDCALL CreateElement(ZVIString* name, ZVIXmlElement** out) override {
    return create(&IXMLDOMDocument::createElement, name, out, [](IXMLDOMNode* n) { return wrapElement(n); });
  }
  ZVSTATUS ZV_STDCALL CreateText(ZVIString* text, ZVIXmlNode** out) override {
    return create(&IXMLDOMDocument::createTextNode, text, out, [](IXMLDOMNode* n) { return wrapNode(n); });
  }
  ZVSTATUS ZV_STDCALL CreateAttribute(ZVIString* name, ZVIXmlAttribute** out) override {
    return create(&IXMLDOMDocument::createAttribute, name, out, [](IXMLDOMNode* n) { return new Attribute(n); });
  }
  // The declaration in front of the document names the encoding the DOM writes.
  ZVSTATUS ZV_STDCALL Save(ZVIString* path, ZVIString*) override {
    VARIANT target;
    target.vt = VT_BSTR;
    Bstr file(textOf(path));
    target.bstrVal = file.value;
    return SUCCEEDED(document_->save(target)) ? ZV_OK : ZV_FAIL;
  }
  // The file is read once, checked and parsed from memory: a document type declaration (and with
  // it any entity) is refused here, whatever the DOM's own settings do.
  ZVSTATUS ZV_STDCALL Load(ZVIString* path) override {
    std::string bytes;
    if (!readFile(textOf(path), bytes) || declaresDocumentType(bytes))
      return ZV_FAIL;
    IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    if (!stream)
      return ZV_FAIL;
    VARIANT source;
    source.vt = VT_UNKNOWN;
    source.punkVal = stream;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    HRESULT hr = document_->load(source, &loaded);
    // Loading is synchronous, as CreateDocument set it up, so parsing is over and the stream is no
    // longer needed.
    stream->Release();
    // A file that does not parse can still come back with a success code (S_FALSE), so the loaded
    // flag has to be checked as well.
    return SUCCEEDED(hr) && loaded == VARIANT_TRUE ? ZV_OK : ZV_FAIL;
  }

private:
  // A new node of the document from a name or text, handed out wrapped.
  template <typename Dom, typename Out, typename Wrap>
  ZVSTATUS create(HRESULT (STDMETHODCALLTYPE IXMLDOMDocument::*make)(BSTR, Dom**), ZVIString* text, Out** out,
                  Wrap wrap) {
    // The make argument picks the DOM method to run and wrap the wrapper for its result. The
    // wrapper adds its own reference, so the one from creation is released afterwards. The new
    // node belongs to the document but has no place in its tree until it is appended, inserted or
    // set as an attribute.
    Dom* node = nullptr;
    Bstr value(textOf(text));
    if (!out || FAILED((document_->*make)(value.value, &node)))
      return ZV_FAIL;
    *out = wrap(node);
    node->Release();
    return ZV_OK;
  }

  IXMLDOMDocument* document_;  // the same object as the wrapped node
};

ZVIXmlNode* wrapNode(IXMLDOMNode* node) {
  DOMNodeType type = NODE_INVALID;
  // If the type cannot be read it stays NODE_INVALID and the node gets the plain wrapper, as text
  // and comments do.
  node->get_nodeType(&type);
  if (type == NODE_ELEMENT)
    return new Element(node);
  if (type == NODE_ATTRIBUTE)
    return new Attribute(node);
  return new PlainNode(node);
}

// Does not check the node's type: callers must pass an element, as AsElement makes sure of by
// testing first.
ZVIXmlElement* wrapElement(IXMLDOMNode* node) { return new Element(node); }

class DocumentFactory final : public Counted<ZVIXmlDocumentFactory> {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  ZVSTATUS ZV_STDCALL CreateDocument(ZVIXmlDocument** out) override {
    if (!out)
      return ZV_FAIL;
    *out = nullptr;
    // Every thread that writes or reads the record needs COM; a thread that has it keeps its own.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IXMLDOMDocument* document = nullptr;
    // Tried in the order listed; once one class could be created, the other is not asked for.
    for (const CLSID* clsid : {&kDomDocument60, &kDomDocument30})
      if (!document && FAILED(CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                               reinterpret_cast<void**>(&document))))
        document = nullptr;
    if (!document)
      return ZV_FAIL;
    // These must be set before the document is handed out. Load counts on async being off, since
    // it reads the result as soon as the call returns.
    document->put_async(VARIANT_FALSE);
    document->put_resolveExternals(VARIANT_FALSE);
    document->put_validateOnParse(VARIANT_FALSE);
    IXMLDOMDocument2* settings = nullptr;
    // The property can only be set through this second interface; without it the step is skipped.
    // Load's own scan for a document type does not depend on it.
    if (SUCCEEDED(document->QueryInterface(kIXMLDOMDocument2, reinterpret_cast<void**>(&settings)))) {
      VARIANT on;
      on.vt = VT_BOOL;
      on.boolVal = VARIANT_TRUE;
      Bstr prohibitDtd(L"ProhibitDTD");
      settings->setProperty(prohibitDtd.value, on);
      settings->Release();
    }
    *out = new Document(document);
    document->Release();
    return ZV_OK;
  }
};

}  // namespace

// Hands out a factory, not a document: the caller calls CreateDocument on it and releases it when
// done. Documents keep no link to the factory and may outlive it.
ZVSTATUS ZVXmlCreateDocument(ZVIXmlDocumentFactory** factory) {
  if (!factory)
    return ZV_FAIL;
  *factory = new DocumentFactory();
  return ZV_OK;
}
