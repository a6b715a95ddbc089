/*
 * Keeps the painter's status panes and passes them to the host's status bar. A new text or width
 * for one pane is stored in panes_ and sent on for that pane alone, while SetPanes and a new total
 * width go through Rebuild, which lays out all panes and hands the host a fresh record.
 * totalWidth_ keeps the last width for SetPanes to reuse.
 */
#include "CWeb_StatusPanes.h"

#include <cstring>
#include <vector>

#include "PainterHelpers.h"
#include "host/ZVDebugObjects.h"
#include "host/hostshared.h"
#include "host/hostsys.h"

namespace {

constexpr std::size_t kPaneTextUnits = kMaxPaneTextChars + 1;

void put32(unsigned char* record, std::size_t offset, std::uint32_t value) { std::memcpy(record + offset, &value, sizeof value); }

}  // namespace

CWeb_StatusPanes::CWeb_StatusPanes(IUnknown& painter, ZVHostFrame* frame, IUnknown* services, HWND window)
    : DispatchThroughTypeInfo(AsIid(zvguid::IID_IStatusPanes)), painter_(painter), frame_(frame), services_(services), window_(window) {
  if (services_)
    services_->AddRef();
}

CWeb_StatusPanes::~CWeb_StatusPanes() {
  if (services_)
    services_->Release();
}

HRESULT STDMETHODCALLTYPE CWeb_StatusPanes::SetPanes(LONG count, LONG* widths) {
  if (count < 0 || (count > 0 && !widths))
    return E_INVALIDARG;
  std::vector<std::int32_t> copied(widths, widths + count);
  panes_.SetPanes(static_cast<std::size_t>(count), copied.data());
  Rebuild(totalWidth_);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_StatusPanes::SetPaneText(LONG index, BSTR text) {
  if (index < 0 || !panes_.SetText(static_cast<std::size_t>(index), text ? std::u16string(AsText(text)) : std::u16string()))
    return E_INVALIDARG;
  // A null text is stored as an empty one but reaches the host as a null string object.
  ZVIString* shown = text ? MakeHostString(AsText(text)) : nullptr;
  ZVStatusSetText(frame_, window_, index, shown);
  ReleaseAndClear(shown);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_StatusPanes::SetPaneWidth(LONG index, LONG width) {
  if (index < 0 || !panes_.SetWidth(static_cast<std::size_t>(index), width))
    return E_INVALIDARG;
  ZVStatusSetWidth(frame_, window_, index, width);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CWeb_StatusPanes::GetPaneCount(LONG* count) {
  if (!count)
    return E_POINTER;
  *count = static_cast<LONG>(panes_.Count());
  return S_OK;
}

void CWeb_StatusPanes::Rebuild(std::int32_t totalWidth) {
  totalWidth_ = totalWidth;
  const StatusLayout layout = LayOutStatusPanes(totalWidth, panes_.Panes());
  void* pool = frame_ ? frame_->Pool : nullptr;
  // A head of 8 bytes (free width, pane count) is followed by 16 bytes for each pane: three panes
  // take 8 + 16 * 3 = 56 bytes, and the third starts at 40.
  const std::size_t bytes = 8 + 16 * layout.Panes.size();
  auto* record = static_cast<unsigned char*>(pool ? ZVPoolAlloc(pool, static_cast<std::uint32_t>(bytes)) : nullptr);
  if (!record)
    return;
  std::memset(record, 0, bytes);
  put32(record, 0, static_cast<std::uint32_t>(layout.FreeWidth));
  put32(record, 4, static_cast<std::uint32_t>(layout.Panes.size()));
  for (std::size_t i = 0; i < layout.Panes.size(); ++i) {
    const StatusLayoutPane& pane = layout.Panes[i];
    auto* text = static_cast<char16_t*>(ZVPoolAlloc(pool, kPaneTextUnits * sizeof(char16_t)));
    // copy answers how many units it wrote, at most kMaxPaneTextChars, so the terminator lands in
    // the extra unit at the latest. If the allocation fails, the pane's text address is 0.
    if (text)
      text[pane.Text.copy(text, kMaxPaneTextChars)] = 0;
    const std::size_t at = 8 + 16 * i;
    put32(record, at, static_cast<std::uint32_t>(pane.Left));
    put32(record, at + 4, static_cast<std::uint32_t>(pane.Width));
    put32(record, at + 8, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text)));
    put32(record, at + 12, static_cast<std::uint32_t>(pane.Flag));
  }
  ZVStatusCreate(frame_, window_, record);
}
