// The component's own non-validating XML 1.0 parser with namespaces.
//
// Parse takes a whole document as bytes (UTF-16 with a byte order mark, otherwise UTF-8),
// reports it to a WMXMLEventHandler and throws the line number (int32_t) of the first syntax
// error. Only the five predefined entities are known; a document type declaration is skipped.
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
  int32_t LineAt(const char16_t* at) const;

  char16_t Peek(size_t ahead = 0) const noexcept {
    return static_cast<size_t>(end_ - pos_) > ahead ? pos_[ahead] : u'\0';
  }
  bool LookingAt(const char16_t* text) const noexcept;
  void Expect(const char16_t* text);
  void SkipWhitespace() noexcept;
  bool SkipMisc();  // whitespace, comments and processing instructions; true if anything was skipped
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
  static bool HasDuplicateKeys(const WMXMLAttributeMap& attributes);
  bool ProcessNamespaces(WMXMLElement& element, const WMXMLElement* parent);
  void ReadContent(WMXMLElement& element, int depth);

  std::u16string text_;
  const char16_t* start_ = nullptr;
  const char16_t* pos_ = nullptr;
  const char16_t* end_ = nullptr;
  WMXMLEventHandler* handler_ = nullptr;

  // One element object per depth, reused from element to element: a child is finished with
  // once its events are sent, and reuse keeps the capacity of its strings and map nodes.
  // slots_[1] is the root, which stays until the next parse.
  std::vector<std::unique_ptr<WMXMLElement>> slots_;
  bool hasRoot_ = false;
};
