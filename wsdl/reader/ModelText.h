// The texts of the description model: names, namespaces and attribute values, each held once
// per load.
//
// A document repeats a few texts very often: its namespaces above all, and values such as "0",
// "1", "unbounded" or "encoded". While a document is parsed, the text table of its load is
// current on the thread (WMTextTable::Scope), and a WMText assigned then points at the table's
// one copy of its text: a pointer instead of a string and a heap block of its own. The
// descriptions of one load share the table (an imported document is parsed while its importer's
// table is current), and each holds it, so it outlives every handler that points into it. A
// WMText assigned while no table is current keeps a copy of its own, as a string would.
//
// A WMText reads as a const std::u16string& (str() where a conversion cannot be implied); it is
// written whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

class WMTextTable : public std::enable_shared_from_this<WMTextTable> {
public:
  WMTextTable() = default;
  WMTextTable(const WMTextTable&) = delete;
  WMTextTable& operator=(const WMTextTable&) = delete;

  // The table's copy of text, added on first use; it stays in place as long as the table.
  const std::u16string& Intern(std::u16string_view text);

  // The table current on this thread, or null.
  static WMTextTable* Current() noexcept;

  // Makes a table current on this thread for the scope's lifetime (scopes nest).
  class Scope {
  public:
    explicit Scope(WMTextTable& table) noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    WMTextTable* previous_;
  };

private:
  // Keyed by a view of the held text itself, so that a lookup builds no string.
  std::unordered_map<std::u16string_view, std::unique_ptr<const std::u16string>> texts_;
};

class WMText {
  template <class Text>
  using IfText = std::enable_if_t<std::is_convertible_v<const Text&, std::u16string_view>>;

public:
  WMText() noexcept;
  WMText(std::u16string_view text);
  WMText(const std::u16string& text) : WMText(std::u16string_view(text)) {}
  WMText(const char16_t* text) : WMText(std::u16string_view(text)) {}
  WMText(const WMText& other);
  WMText(WMText&& other) noexcept : bits_(other.bits_) { other.bits_ = WMText().bits_; }
  WMText& operator=(const WMText& other);
  WMText& operator=(WMText&& other) noexcept;
  WMText& operator=(std::u16string_view text) { return *this = WMText(text); }
  WMText& operator=(const std::u16string& text) { return *this = WMText(text); }
  WMText& operator=(const char16_t* text) { return *this = WMText(text); }
  ~WMText();

  void clear() noexcept { *this = WMText(); }
  const std::u16string& str() const noexcept { return *reinterpret_cast<const std::u16string*>(bits_ & ~kOwned); }
  operator const std::u16string&() const noexcept { return str(); }

  bool empty() const noexcept { return str().empty(); }
  size_t size() const noexcept { return str().size(); }

  friend bool operator==(const WMText& a, const WMText& b) noexcept {
    return a.bits_ == b.bits_ || a.str() == b.str();
  }
  friend bool operator!=(const WMText& a, const WMText& b) noexcept { return !(a == b); }
  // Against a string, a view or a literal, on either side.
  template <class Text, class = IfText<Text>>
  friend bool operator==(const WMText& a, const Text& b) noexcept {
    return std::u16string_view(a.str()) == std::u16string_view(b);
  }
  template <class Text, class = IfText<Text>>
  friend bool operator==(const Text& a, const WMText& b) noexcept {
    return b == a;
  }
  template <class Text, class = IfText<Text>>
  friend bool operator!=(const WMText& a, const Text& b) noexcept {
    return !(a == b);
  }
  template <class Text, class = IfText<Text>>
  friend bool operator!=(const Text& a, const WMText& b) noexcept {
    return !(b == a);
  }
  friend std::u16string operator+(const WMText& a, const WMText& b) { return a.str() + b.str(); }
  friend std::u16string operator+(const WMText& a, const std::u16string& b) { return a.str() + b; }
  friend std::u16string operator+(const std::u16string& a, const WMText& b) { return a + b.str(); }
  friend std::u16string operator+(const WMText& a, const char16_t* b) { return a.str() + b; }
  friend std::u16string operator+(const char16_t* a, const WMText& b) { return a + b.str(); }

private:
  static constexpr uintptr_t kOwned = 1;  // the text is this object's own copy, not the table's
  static uintptr_t Own(std::u16string_view text);
  uintptr_t bits_;
};
