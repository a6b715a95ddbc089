// The component's own non-validating XML 1.0 parser with namespaces.
//
// Parse takes a whole document as bytes (UTF-16 with a byte order mark, otherwise UTF-8),
// reports it to a WMXMLEventHandler and throws the line number (int32_t) of the first syntax
// error. Only the five predefined entities are known; a document type declaration is skipped.
//
// UTF-8 is read in place: the bytes are checked once, and only the names and texts handed to
// the handler are decoded, as they are delivered. A UTF-16 document is first encoded as UTF-8.
// The document ends at its first U+0000 or invalid sequence (lenient UTF-8, TextConversions.h).
#pragma once

#include "XMLElement.h"
#include "XMLEventHandler.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WMXMLParser {
public:
  // Elements nested deeper than this are a syntax error, so that no document can exhaust the stack.
  static constexpr int kMaxDepth = 256;

  WMXMLParser() = default;
  WMXMLParser(const WMXMLParser&) = delete;
  WMXMLParser& operator=(const WMXMLParser&) = delete;

  void Parse(const unsigned char* bytes, size_t count, WMXMLEventHandler* handler);

  // The root element of the last parse (null before one, or after a parse that failed).
  const WMXMLElement* Root() const noexcept { return hasRoot_ ? slots_[1].get() : nullptr; }

private:
  [[noreturn]] void SyntaxError();
  int32_t LineAt(const unsigned char* at) const;

  unsigned char Peek(size_t ahead = 0) const noexcept {
    return static_cast<size_t>(end_ - pos_) > ahead ? pos_[ahead] : 0;
  }
  bool LookingAt(const char* text) const noexcept;
  void Expect(const char* text);
  void SkipWhitespace() noexcept;
  bool SkipMisc();  // whitespace, comments and processing instructions; true if anything was skipped
  // Passes over a name, answering where it starts and whether it is all ASCII.
  const unsigned char* SkipName(bool& ascii);
  void ReadName(std::u16string& name);
  void ReadComment();
  void ReadProcessingInstruction();
  void ReadDoctype();
  void ReadReference(std::u16string& out);
  void ReadAttributeValue(std::u16string& out);
  void ReadCData(std::u16string& out);
  void ReadElement(const WMXMLElement* parent, int depth);
  WMXMLElement& ElementSlot(int depth);
  WMXMLAttribute& NextAttribute(std::vector<WMXMLAttribute>& attributes, size_t count);
  void KeepAttributes(std::vector<WMXMLAttribute>& attributes, size_t count);
  static bool HasDuplicateKeys(const WMXMLAttributeMap& attributes);
  // Sets declaresDefault when the element declares a default namespace.
  bool ProcessNamespaces(WMXMLElement& element, const WMXMLElement* parent, bool& declaresDefault);
  void ReadContent(WMXMLElement& element, int depth);

  // The document's checked bytes, during a parse.
  const unsigned char* start_ = nullptr;
  const unsigned char* pos_ = nullptr;
  const unsigned char* end_ = nullptr;
  WMXMLEventHandler* handler_ = nullptr;

  // One element object per depth, reused from element to element: a child is finished with
  // once its events are sent, and reuse keeps the capacity of its strings and map nodes.
  // slots_[1] is the root, which stays until the next parse.
  std::vector<std::unique_ptr<WMXMLElement>> slots_;
  bool hasRoot_ = false;
  // Attributes an element needed no longer, kept with the capacity of their strings for the
  // next element that has more attributes than the one before it at its depth.
  std::vector<WMXMLAttribute> spareAttributes_;
};
