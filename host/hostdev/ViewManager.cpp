// The IDE's view manager for a debugger window: makes views through the registered factory,
// opens the views a layout names, arranges them (the first view on the left, the others stacked
// on the right), each under a caption that shows the title its view gives (a static control of
// the debugger window), and writes the layout back. The debugger's "Layouts" command (121), which
// reaches it through PreTranslateMessage, puts the views back as the registered default layout
// has them.
//
// A layout is "ZVTR{0 " then, for each node, "CODE{0 }share " and a closing "}"; containers
// ("ZVTR", "ZVTV") may nest. A text of another form is refused.
#include <windows.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "host/ZVDebugObjects.h"
#include "IdeObject.h"
#include "host/hostdev.h"
#include "host/hostshared.h"

namespace {

constexpr ZVSTATUS kRefused = static_cast<ZVSTATUS>(E_INVALIDARG);
constexpr std::uint16_t kLayoutsCommand = 121;
constexpr LONG kCaptionHeight = 18;

std::u16string textOf(ZVIString* string) {
  const char16_t* text = nullptr;
  return string && string->GetText(&text) >= 0 && text ? std::u16string(text) : std::u16string();
}

// The view types of the debugger and the caption a view has before it gives a title of its own.
const struct {
  const char16_t* Code;
  const char16_t* Caption;
} kViewTypes[] = {{u"WDS", u"Source"}, {u"WDW", u"Watch"}, {u"WDCS", u"Call Stack"}};

const char16_t* captionOf(const std::u16string& code) {
  for (const auto& type : kViewTypes)
    if (code == type.Code)
      return type.Caption;
  return nullptr;
}

bool isView(const std::u16string& code) { return captionOf(code) != nullptr; }

// The view codes of a layout in order; false for a text of another form.
bool viewsOf(const std::u16string& layout, std::vector<std::u16string>& views) {
  if (layout.compare(0, 5, u"ZVTR{") != 0)
    return false;
  int depth = 0;
  std::u16string word;
  for (char16_t c : layout) {
    if (c == u'{') {
      if (!isView(word) && word != u"ZVTR" && word != u"ZVTV")
        return false;
      if (isView(word))
        views.push_back(word);
      ++depth;
      word.clear();
    } else if (c == u'}') {
      if (--depth < 0)
        return false;
      word.clear();
    } else if ((c >= u'A' && c <= u'Z')) {
      word += c;
    } else {
      word.clear();
    }
  }
  return depth == 0;
}

class ViewManager;

class ViewSite final : public zvide::IdeObject<IVS_ViewSite> {
public:
  ViewSite(ViewManager& manager, std::u16string code, HWND parent) : manager_(&manager), code_(std::move(code)) {
    caption_ = CreateWindowExW(0, L"Static", reinterpret_cast<const wchar_t*>(captionOf(code_)),
                               WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_SUNKEN, 0, 0, 0, 0, parent, nullptr,
                               nullptr, nullptr);
  }
  ZVSTATUS ZV_STDCALL IsShown(std::int32_t* shown) override {
    if (shown)
      *shown = manager_ ? 1 : 0;
    return 0;
  }
  ZVSTATUS ZV_STDCALL SetTitle(ZVIString* title) override {
    title_ = textOf(title);
    if (caption_ && !title_.empty())
      SetWindowTextW(caption_, reinterpret_cast<const wchar_t*>(title_.c_str()));
    return 0;
  }
  ZVSTATUS ZV_STDCALL NotifyChanged() override { return 0; }
  ZVSTATUS ZV_STDCALL NotifyClosed() override;
  ZVSTATUS ZV_STDCALL RequestRefresh() override { return 0; }
  ZVSTATUS ZV_STDCALL SetDescription(ZVIString* description) override {
    description_ = textOf(description);
    return 0;
  }

  const std::u16string& Code() const noexcept { return code_; }
  HWND Caption() const noexcept { return caption_; }
  // The site's view is gone: its caption goes with it.
  void Forget() noexcept {
    manager_ = nullptr;
    if (caption_ && IsWindow(caption_))
      DestroyWindow(caption_);
    caption_ = nullptr;
  }

private:
  ~ViewSite() override { Forget(); }
  ViewManager* manager_;
  HWND caption_ = nullptr;
  std::u16string code_;
  std::u16string title_;
  std::u16string description_;
};

class ViewManager final : public zvide::IdeObject<IVS_ViewManager> {
public:
  explicit ViewManager(HWND window) : window_(window) {}


  ZVSTATUS ZV_STDCALL RegisterFactory(IVS_ViewFactory* factory) override {
    if (!factory)
      return static_cast<ZVSTATUS>(E_POINTER);
    factory->AddRef();
    if (factory_)
      factory_->Release();
    factory_ = factory;
    return 0;
  }

  ZVSTATUS ZV_STDCALL OpenView(ZVIString* typeCode, std::int32_t, IVS_ViewSite** site) override {
    const std::u16string code = textOf(typeCode);
    if (site) {
      *site = nullptr;
      for (auto& view : views_)
        if (view.Site->Code() == code) {
          view.Site->AddRef();
          *site = view.Site;
          return 0;
        }
    }
    ViewSite* made = open(code);
    if (!made)
      return static_cast<ZVSTATUS>(E_FAIL);
    arrange();
    if (site) {
      made->AddRef();
      *site = made;
    }
    return 0;
  }

  ZVSTATUS ZV_STDCALL ApplyLayout(ZVIString* layout) override {
    std::vector<std::u16string> codes;
    const std::u16string text = textOf(layout);
    if (!viewsOf(text, codes) || !factory_)
      return kRefused;
    while (!views_.empty())
      closeView(views_.back());
    for (const auto& code : codes)
      open(code);
    layout_ = text;
    arrange();
    return 0;
  }

  ZVSTATUS ZV_STDCALL GetLayout(ZVIString** layout) override {
    std::vector<std::u16string> codes;
    viewsOf(layout_, codes);
    bool same = codes.size() == views_.size();
    for (std::size_t i = 0; same && i < codes.size(); ++i)
      same = codes[i] == views_[i].Site->Code();
    std::u16string text = layout_;
    if (!same) {
      const std::string share = std::to_string(views_.empty() ? 0 : 100 / views_.size());
      text = u"ZVTR{0 ";
      for (const auto& view : views_)
        text += view.Site->Code() + u"{0 }" + std::u16string(share.begin(), share.end()) + u" ";
      text += u"}";
    }
    return ZVCreateString(text.c_str(), layout);
  }

  ZVSTATUS ZV_STDCALL PreTranslateMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t, std::intptr_t* result) override {
    if (result)
      *result = 0;
    if (message == WM_SIZE)
      arrange();
    if (message == WM_COMMAND && LOWORD(wParam) == kLayoutsCommand && !default_.empty()) {
      ZVIString* layout = nullptr;
      if (ZVCreateString(default_.c_str(), &layout) >= 0) {
        ApplyLayout(layout);
        layout->Release();
      }
      if (result)
        *result = 1;  // carried out here: the debugger does nothing more with it
    }
    return 0;
  }

  ZVSTATUS ZV_STDCALL RegisterLayout(ZVIString*, ZVIString* defaultLayout) override {
    default_ = textOf(defaultLayout);
    return 0;
  }

  void Closed(ViewSite* site) {
    for (auto it = views_.begin(); it != views_.end(); ++it)
      if (it->Site == site) {
        View view = *it;
        views_.erase(it);
        view.Site->Forget();
        view.Window->Release();
        view.Site->Release();
        arrange();
        return;
      }
  }

private:
  struct View {
    ViewSite* Site;
    IVS_ViewWindow* Window;
  };

  ~ViewManager() override {
    for (auto& view : views_) {
      view.Site->Forget();
      view.Window->Release();
      view.Site->Release();
    }
    if (factory_)
      factory_->Release();
  }

  ViewSite* open(const std::u16string& code) {
    if (!factory_)
      return nullptr;
    auto* site = new (std::nothrow) ViewSite(*this, code, window_);
    if (!site)
      return nullptr;
    ZVIString* name = nullptr;
    IVS_ViewWindow* window = nullptr;
    const ZVSTATUS made = ZVCreateString(code.c_str(), &name) >= 0
                              ? factory_->CreateView(site, reinterpret_cast<std::uintptr_t>(window_), name, &window)
                              : static_cast<ZVSTATUS>(E_FAIL);
    if (name)
      name->Release();
    if (made < 0 || !window) {
      site->Release();
      return nullptr;
    }
    views_.push_back({site, window});
    return site;
  }

  void closeView(View view) {
    // The view's window tells its site when it goes; a view without a window is let go here.
    view.Window->AddRef();
    view.Window->DestroyView();
    Closed(view.Site);
    view.Window->Release();
  }

  void arrange() {
    RECT area{};
    GetClientRect(window_, &area);
    const LONG split = views_.size() > 1 ? area.right * 65 / 100 : area.right;
    const LONG others = static_cast<LONG>(views_.size()) - 1;
    for (std::size_t i = 0; i < views_.size(); ++i) {
      RECT box = area;
      if (i == 0) {
        box.right = split;
      } else {
        box.left = split;
        box.top = area.bottom * static_cast<LONG>(i - 1) / others;
        box.bottom = area.bottom * static_cast<LONG>(i) / others;
      }
      // The caption across the top of the box, the view below it.
      MoveWindow(views_[i].Site->Caption(), box.left, box.top, box.right - box.left, kCaptionHeight, TRUE);
      box.top = std::min(box.top + kCaptionHeight, box.bottom);
      views_[i].Window->MoveView(&box);
    }
  }

  HWND window_;
  IVS_ViewFactory* factory_ = nullptr;
  std::vector<View> views_;
  std::u16string layout_;
  std::u16string default_;
};

ZVSTATUS ViewSite::NotifyClosed() {
  if (ViewManager* manager = manager_)
    manager->Closed(this);
  return 0;
}

}  // namespace

ZVSTATUS ZVDevDebugCommand(IZV_ServiceProvider*, ZVHWND debuggerWindow, IVS_ViewManager** out) {
  if (!out)
    return static_cast<ZVSTATUS>(E_POINTER);
  *out = new (std::nothrow) ViewManager(static_cast<HWND>(debuggerWindow));
  return *out ? 0 : static_cast<ZVSTATUS>(E_OUTOFMEMORY);
}
