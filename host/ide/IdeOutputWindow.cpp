/*
 * Keeps output in memory under named tabs: AddTab makes a list for a new name, GetList hands it
 * out, and the caller then adds text and link pairs to it. Tab names are looked up by exact match.
 */
#include "IdeOutputWindow.h"

#include "IdeSite.h"

namespace zvide {

ZVSTATUS IdeOutputList::AddMessage(ZVIString* text, ZVIString* link, ZVSession*) {
  Messages.emplace_back(TextOf(text), TextOf(link));
  return ZV_OK;
}

ZVSTATUS IdeOutputList::SetTitle(ZVIString* title, ZVIString*) {
  Title = TextOf(title);
  return ZV_OK;
}

ZVSTATUS IdeOutputList::Show() {
  Calls += u'S';
  return ZV_OK;
}

ZVSTATUS IdeOutputList::Begin(ZVIString*, std::int32_t) {
  Calls += u'B';
  // Only the messages start afresh here; Title and the Calls log carry over.
  Messages.clear();
  return ZV_OK;
}

ZVSTATUS IdeOutputList::End() {
  Calls += u'E';
  return ZV_OK;
}

IdeOutputWindow::~IdeOutputWindow() {
  for (auto& tab : tabs_)
    tab.second->Release();
}

IdeOutputList* IdeOutputWindow::Tab(const std::u16string& name) const {
  for (auto& tab : tabs_)
    if (tab.first == name)
      return tab.second;
  return nullptr;
}

std::vector<std::u16string> IdeOutputWindow::TabNames() const {
  std::vector<std::u16string> names;
  for (auto& tab : tabs_)
    names.push_back(tab.first);
  return names;
}

ZVSTATUS IdeOutputWindow::GetList(ZVIString* tab, std::int32_t, ZVIOutputList** list) {
  if (!list)
    return ZV_FAIL;
  *list = Tab(TextOf(tab));
  if (!*list)
    return ZV_FAIL;
  (*list)->AddRef();
  return ZV_OK;
}

std::int32_t IdeOutputWindow::HasTab(ZVIString* tab) { return Tab(TextOf(tab)) ? 1 : 0; }

ZVSTATUS IdeOutputWindow::AddTab(ZVIString* tab) {
  if (Tab(TextOf(tab)))
    return ZV_FAIL;
  // The new list starts with one reference, which the tab keeps until the window's destructor
  // releases it; GetList adds another for its caller.
  tabs_.emplace_back(TextOf(tab), new IdeOutputList());
  return ZV_OK;
}

}  // namespace zvide
