// Object links as text: "<kind>://name=value&name=value", with "%", "&" and "=" in names and
// values written as %25, %26 and %3D, so the text can be read back into the same parameters.
#include <atomic>
#include <new>
#include <string>

#include "host/ZVILinkBuilder.h"
#include "host/hostshared.h"
#include "host/hostvm.h"

namespace {

std::u16string textOf(ZVIString* s) {
  const char16_t* text = nullptr;
  return s && s->GetText(&text) >= 0 && text ? text : u"";
}

std::u16string escaped(const std::u16string& text) {
  std::u16string out;
  // One pass over the input, so the percent signs it adds are not escaped again: "a=5%" becomes
  // "a%3D5%25".
  for (char16_t c : text)
    out += c == u'%' ? u"%25" : c == u'&' ? u"%26" : c == u'=' ? u"%3D" : std::u16string(1, c);
  return out;
}

class LinkBuilder final : public ZVILinkBuilder {
public:
  explicit LinkBuilder(std::u16string start) : text_(std::move(start)) {}
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID*, void**) override { return ZV_FAIL; }
  std::uint32_t ZV_STDCALL AddRef() override { return ++refs_; }
  std::uint32_t ZV_STDCALL Release() override {
    std::uint32_t left = --refs_;
    if (left == 0) {
      // The object was built by placement new in a ZVMemAlloc block, so it is destroyed by hand
      // and the block goes back to ZVMemFree; delete would bypass the host heap and its live
      // count.
      this->~LinkBuilder();
      ZVMemFree(this);
    }
    return left;
  }
  ZVSTATUS ZV_STDCALL SetParameter(ZVIString* name, ZVIString* value) override {
    text_ += (parameters_++ ? u"&" : u"") + escaped(textOf(name)) + u"=" + escaped(textOf(value));
    return ZV_OK;
  }
  const std::u16string& Text() const noexcept { return text_; }

private:
  std::atomic<std::uint32_t> refs_{1};
  std::u16string text_;
  int parameters_ = 0;
};

}  // namespace

ZVSTATUS ZVXmlNodeGetB(ZVIString* kind, ZVILinkBuilder** link) {
  if (!link)
    return ZV_FAIL;
  // The new builder starts with one reference, which belongs to the caller. The kind is taken as
  // it stands, without escaping.
  void* block = ZVMemAlloc(sizeof(LinkBuilder));
  *link = block ? new (block) LinkBuilder(textOf(kind)) : nullptr;
  return *link ? ZV_OK : ZV_FAIL;
}

ZVSTATUS ZVXmlNodeGetA(ZVILinkBuilder* link, ZVIString** text) {
  if (!link || !text)
    return ZV_FAIL;
  // The cast is unchecked: link must come from ZVXmlNodeGetB.
  return ZVCreateString(static_cast<LinkBuilder*>(link)->Text().c_str(), text);
}
