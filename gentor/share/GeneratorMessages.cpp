// The three message lists of a build, as the IDE fetches them or has them shown.
#include <windows.h>

#include <string>

#include "HostObject.h"
#include "HostText.h"
#include "SessionService.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVGuids.h"
#include "host/ZVIOutputManager.h"
#include "host/hostsys.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

namespace {

// An item of the fetched list holds at most 2047 characters: its prefix and 2045 of the text.
constexpr size_t kItemTextChars = 2045;

void append(GeneratorMessageList& list, const char16_t* text, const char16_t* link) {
  GeneratorMessage message;
  message.Text = CZV_String(text ? text : u"");
  message.Link = CZV_String(link);
  list.push_back(message);
}

}  // namespace

void ZVIGeneratorBaseImpl::AddWarning(const char16_t* text, const char16_t* link) { append(WarningList, text, link); }
void ZVIGeneratorBaseImpl::AddError(const char16_t* text, const char16_t* link) { append(ErrorList, text, link); }
void ZVIGeneratorBaseImpl::AddUnsupported(const char16_t* text, const char16_t* link) {
  append(UnsupportedList, text, link);
}

void ZVIGeneratorBaseImpl::ClearMessages() {
  WarningList.clear();
  ErrorList.clear();
  UnsupportedList.clear();
}

int ZVIGeneratorBaseImpl::ReportError(ZVHWND owner, const char16_t* text, const char16_t* caption, unsigned style) {
  if (Site) {
    AddError(text, caption);
    return 0;
  }
  // The active window handed in may already be gone (a box just closed, whose activation has not
  // moved on yet); an owner that is no window would make the box fail unseen, so the error is shown unowned.
  HWND window = static_cast<HWND>(owner);
  if (window && !IsWindow(window))
    window = nullptr;
  return MessageBoxW(window, zv::wide(text ? text : u""), zv::wide(caption ? caption : u""), style);
}

void ZVIGeneratorBaseImpl::ReportErrorText(const char16_t* text) {
  ReportError(GetActiveWindow(), text, u"", MB_ICONERROR);
}

void ZVIGeneratorBaseImpl::ReportWarning(const char16_t* text, const char16_t* link) {
  if (Site)
    AddWarning(text, link);
}

// Each call hands out a list made afresh, so a second fetch does not repeat the messages.
ZVSTATUS ZVIGeneratorBaseImpl::GetMessages(ZVINameList** out) {
  if (out)
    *out = nullptr;
  if (MessageListCache)
    MessageListCache->Release();
  MessageListCache = nullptr;
  return zv::Barrier(ZV_FAIL, [&] {
    HostReference<ZVINameList> list;
    ZVSTATUS status = CreateZVINameList(list.put());
    if (status < 0 || !list)
      return status < 0 ? status : ZV_FAIL;
    const std::pair<const char16_t*, const GeneratorMessageList*> lists[] = {
        {u"E>", &ErrorList}, {u"W>", &WarningList}, {u"U>", &UnsupportedList}};
    for (const auto& [prefix, messages] : lists)
      for (const GeneratorMessage& message : *messages) {
        if (message.Text.IsEmpty())
          continue;
        std::u16string item = prefix + std::u16string(TextOf(message.Text)).substr(0, kItemTextChars);
        CZV_String host = HostText(item.c_str());
        if (!host.IsEmpty())
          list->Add(host.Get());
      }
    std::int32_t count = 0;
    list->GetCount(&count);
    if (count < 1)
      return status;
    MessageListCache = list.get();
    MessageListCache->AddRef();
    if (out) {
      *out = list.get();
      (*out)->AddRef();
    }
    return status;
  });
}

ZVSTATUS ZVIGeneratorBaseImpl::ShowMessages() {
  return zv::Barrier(ZV_FAIL, [&] {
    HostReference<ZVIOutputManager> manager(sessionService<ZVIOutputManager>(Session, zvguid::SID_OutputWindow));
    if (!manager)
      return ZV_FAIL;
    CZV_String tabs[3] = {HostText(ZVGetOutputTextC()), HostText(ZVGetOutputTextB()), HostText(ZVGetOutputTextA())};
    for (CZV_String& tab : tabs)
      if (!manager->HasTab(tab.Get()))
        manager->AddTab(tab.Get());
    const struct {
      const GeneratorMessageList* messages;
      CZV_String* tab;
      const char16_t* title;
    } fills[] = {{&UnsupportedList, &tabs[0], u"Unsupported features"},
                 {&WarningList, &tabs[1], u"Warning messages"},
                 {&ErrorList, &tabs[2], u"Error messages"}};
    CZV_String empty = HostText(u"");
    for (const auto& fill : fills) {
      HostReference<ZVIOutputList> list;
      if (fill.messages->empty() || manager->GetList(fill.tab->Get(), 0, list.put()) < 0 || !list)
        continue;
      CZV_String title = HostText(fill.title);
      list->SetTitle(title.Get(), empty.Get());
      list->Begin(empty.Get(), 0);
      for (const GeneratorMessage& message : *fill.messages)
        list->AddMessage(message.Text.Get(), message.Link.Get(), Session);
      list->End();
      list->Show();
    }
    return ZV_OK;
  });
}
