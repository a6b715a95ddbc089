/*
 * Holds the selection tree as a flat vector of items linked by index, with a parallel vector of
 * expansion states. Fill builds it from the document and an existing selection, Toggle and the
 * context commands change marks, and Collect turns the marks back into a selection list. Items are
 * only appended until the next Fill, so an index stays valid while sorting merely reorders the
 * child lists. The expansion digit in a tag and the expanded_ entry are separate records and may
 * differ.
 */
#include "SelectionTree.h"

#include <algorithm>

namespace {

constexpr std::size_t kProxyNameLength = 40;

// Folds A to Z only; other letters compare by their code, so accented capitals stay distinct from
// their small forms.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool lessIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char16_t x, char16_t y) { return folded(x) < folded(y); });
}

// Null equals only null, so a missing text differs from an empty one.
bool sameText(const char16_t* a, const char16_t* b) {
  if (!a || !b)
    return !a && !b;
  return std::u16string_view(a) == std::u16string_view(b);
}

// An expanded, checked service is 2 * 100 + 1 * 10 + 3 = 213. Each part must stay a single digit
// for KindOf, MarkOf and ExpansionOf to read it back.
std::int32_t tagOf(std::int32_t kind, std::int32_t mark, std::int32_t expansion) {
  return expansion * 100 + mark * 10 + kind;
}

}  // namespace

std::u16string SelectionProxyName(const std::u16string& prefix, std::u16string_view port) {
  std::u16string name = prefix;
  name += port;
  // The prefix counts towards the limit: with 38 characters of prefix, only "Qu" remains of port
  // "Quote".
  if (name.size() > kProxyNameLength)
    name.resize(kProxyNameLength);
  return name;
}

bool SameSelection(const ZVGWPGSelectionList* current, const ZVGWPGSelectionList& fresh) {
  // A missing current list counts as empty and so equals a fresh list without entries; the loop
  // then never touches the null pointer.
  const std::int32_t count = current ? current->Count : 0;
  if (count != fresh.Count)
    return false;
  for (std::int32_t i = 0; i < count; ++i)
    if (!sameText(current->Services[i], fresh.Services[i]) || !sameText(current->Ports[i], fresh.Ports[i]) ||
        !sameText(current->ProxyNames[i], fresh.ProxyNames[i]))
      return false;
  return true;
}

std::int32_t SelectionTree::ImageOf(std::int32_t tag, bool expanded) {
  constexpr std::int32_t images[] = {2, 3, 3, 0, 1};  // by kind
  const std::int32_t kind = KindOf(tag);
  // The remainder keeps kinds 5 to 9 inside the five-element array.
  const std::int32_t image = images[kind % 5];
  return (kind == ItemServices || kind == ItemStructures) && expanded ? image + 1 : image;
}

std::int32_t SelectionTree::Insert(std::int32_t parent, std::u16string text, std::int32_t tag) {
  const auto index = static_cast<std::int32_t>(items_.size());
  items_.push_back(SelectionTreeItem{std::move(text), tag, parent, {}});
  // Both vectors must grow together, as one index addresses both.
  expanded_.push_back(false);
  if (parent >= 0)
    items_[static_cast<std::size_t>(parent)].Children.push_back(index);
  return index;
}

std::int32_t SelectionTree::Find(std::int32_t parent, std::u16string_view text) const {
  for (std::int32_t child : Item(parent).Children)
    if (Item(child).Text == text)
      return child;
  return -1;
}

void SelectionTree::SortChildren(std::int32_t item) {
  std::vector<std::int32_t>& children = items_[static_cast<std::size_t>(item)].Children;
  // Stable, so names that differ only in case keep the order in which they were inserted.
  std::stable_sort(children.begin(), children.end(),
                   [&](std::int32_t a, std::int32_t b) { return lessIgnoringCase(Item(a).Text, Item(b).Text); });
}

void SelectionTree::Fill(const std::u16string& location, const ZVGStringList& services, const ZVGStringList& structures,
                         const PortLister& ports, const ZVGWPGSelectionList& selection) {
  items_.clear();
  expanded_.clear();
  const std::int32_t root = Insert(-1, location, tagOf(ItemRoot, MarkUnchecked, 2));
  // The root must be inserted first and these two folders next, because ServicesFolder and
  // StructuresFolder return the fixed indices 1 and 2 and Collect starts at 0.
  Insert(root, u"Services", ItemServices);
  Insert(root, u"Structures", ItemStructures);
  expanded_[static_cast<std::size_t>(root)] = true;
  for (const auto& [folder, names] : {std::pair{ServicesFolder(), &services}, std::pair{StructuresFolder(), &structures}})
    for (std::int32_t i = 0; i < names->Count; ++i) {
      const char16_t* name = names->GetAt(i);
      const bool whole = selection.FindService(name) >= 0;
      const std::int32_t item = Insert(folder, name, tagOf(ItemService, whole ? MarkChecked : MarkUnchecked, 0));
      // The item's mark must be set before this call, which derives the marks of the ports from
      // it.
      LoadChildren(item, ports, selection);
    }
  SortChildren(ServicesFolder());
  SortChildren(StructuresFolder());
  expanded_[static_cast<std::size_t>(ServicesFolder())] = true;
  // Ports of a checked service are marked included, so such a service opens too. Structures are
  // not looked at and start closed.
  for (std::int32_t service : Item(ServicesFolder()).Children)
    for (std::int32_t port : Item(service).Children)
      if (MarkOf(Item(port).Tag) != MarkUnchecked)
        expanded_[static_cast<std::size_t>(service)] = true;
}

void SelectionTree::LoadChildren(std::int32_t item, const PortLister& ports, const ZVGWPGSelectionList& selection) {
  // Children are only ever appended at the end, so the old ones stay as unreachable items.
  items_[static_cast<std::size_t>(item)].Children.clear();
  const bool checked = MarkOf(Item(item).Tag) == MarkChecked;
  ZVGStringList names;
  if (ports)
    ports(Item(item).Text.c_str(), names);
  // A copy, because Insert can reallocate items_ and would leave a reference or pointer to the
  // item's text dangling.
  const std::u16string service = Item(item).Text;
  for (std::int32_t i = 0; i < names.Count; ++i) {
    // Under a checked item the ports are covered by it; otherwise each port is looked up in the
    // selection by itself.
    std::int32_t mark = MarkIncluded;
    if (!checked)
      mark = selection.Find(service.c_str(), names.GetAt(i)) >= 0 ? MarkChecked : MarkUnchecked;
    Insert(item, names.GetAt(i), tagOf(ItemPort, mark, 0));
  }
  // Expansion 1 records that the children are loaded, even when the lister gave none.
  items_[static_cast<std::size_t>(item)].Tag = tagOf(ItemService, checked ? MarkChecked : MarkUnchecked, 1);
  SortChildren(item);
}

void SelectionTree::OnExpanding(std::int32_t item, bool expanding) {
  SelectionTreeItem& entry = items_[static_cast<std::size_t>(item)];
  expanded_[static_cast<std::size_t>(item)] = expanding;
  switch (KindOf(entry.Tag)) {
  case ItemRoot:
    entry.Tag = tagOf(ItemRoot, MarkOf(entry.Tag), expanding ? 2 : 1);
    break;
  case ItemService:
    entry.Tag = tagOf(ItemService, MarkOf(entry.Tag), expanding ? 2 : 1);
    break;
  default:
    break;  // folders change their image only; ports stay as they are
  }
}

void SelectionTree::SetMark(std::int32_t item, std::int32_t mark, std::int32_t expansion) {
  SelectionTreeItem& entry = items_[static_cast<std::size_t>(item)];
  entry.Tag = tagOf(KindOf(entry.Tag), mark, expansion);
}

// Flips one item's mark and carries the change to related items. With propagate, the second
// marking also clears the expansion digit: an unchecked service with tag 203 becomes 213 and then
// 13, while without it the tag stays 213.
void SelectionTree::Toggle(std::int32_t item, bool propagate) {
  ApplyEnabled = true;
  const std::int32_t tag = Item(item).Tag;
  // Only ports carry this mark. An included port follows its service and cannot be switched off
  // alone.
  if (MarkOf(tag) == MarkIncluded)
    return;
  const bool nowChecked = MarkOf(tag) == MarkUnchecked;
  SetMark(item, nowChecked ? MarkChecked : MarkUnchecked, ExpansionOf(tag) == 2 ? 2 : 1);
  if (propagate)
    SetItemCheck(item, nowChecked);
  const std::int32_t parent = Item(item).Parent;
  switch (KindOf(tag)) {
  case ItemService:
    // A folder or root must not stay checked above an unchecked service. A service always has both
    // above it, so neither parent needs a test.
    if (!nowChecked) {
      SetItemCheck(parent, false);
      SetItemCheck(Item(parent).Parent, false);
    }
    SetPortsImplied(item, nowChecked);
    break;
  case ItemPort:
    break;  // a port changes alone
  default:
    // The root and the folders pass their new mark down; clearing also unchecks the parent, which
    // the root does not have.
    if (nowChecked) {
      CheckDescendants(item);
    } else {
      if (parent >= 0)
        SetItemCheck(parent, false);
      UncheckDescendants(item);
    }
    break;
  }
}

void SelectionTree::SetItemCheck(std::int32_t item, bool checked) {
  ApplyEnabled = true;
  // Expansion 0 is what lets an unchecked root or service offer the context menu afterwards.
  SetMark(item, checked ? MarkChecked : MarkUnchecked, 0);
}

// Changes port tags only, to 24 when included or 4 when cleared, which also drops a port's own
// check. Items between are walked and expanded but keep their marks.
void SelectionTree::SetPortsImplied(std::int32_t item, bool include) {
  ApplyEnabled = true;
  for (std::int32_t child : Item(item).Children) {
    if (KindOf(Item(child).Tag) == ItemPort)
      items_[static_cast<std::size_t>(child)].Tag = include ? tagOf(ItemPort, MarkIncluded, 0) : ItemPort;
    else
      SetPortsImplied(child, include);
  }
  expanded_[static_cast<std::size_t>(item)] = true;
}

void SelectionTree::MarkDescendants(std::int32_t item, bool checked) {
  for (std::int32_t child : Item(item).Children) {
    const std::int32_t kind = KindOf(Item(child).Tag);
    // Ports are left to SetPortsImplied, which gives them the included mark rather than a check of
    // their own.
    if (kind == ItemPort)
      continue;
    SetItemCheck(child, checked);
    if (kind == ItemService)
      SetPortsImplied(child, checked);
    else
      MarkDescendants(child, checked);
  }
}

bool SelectionTree::RunContextCommand(std::int32_t item, std::uint32_t command) {
  // The range test must come first, since Item does not check its index.
  if (item < 0 || item >= Size() || !OffersContextMenu(Item(item).Tag))
    return false;
  switch (command) {
  case ContextCheckAll:
  case ContextUncheckAll:
    SetPortsImplied(item, command == ContextCheckAll);
    return true;
  case ContextExpandChildren:
  case ContextCollapseChildren:
    SetExpansion(item, command == ContextExpandChildren);
    return true;
  default:
    return false;
  }
}

// Expanding shows the item; collapsing only records it, leaving the screen as it is.
void SelectionTree::SetExpansion(std::int32_t item, bool expand) {
  SelectionTreeItem& entry = items_[static_cast<std::size_t>(item)];
  // Tag 3 becomes 203 or 103, so the item stops offering the menu until a mark change clears the
  // digit again.
  entry.Tag = tagOf(KindOf(entry.Tag), MarkOf(entry.Tag), expand ? 2 : 1);
  if (expand)
    expanded_[static_cast<std::size_t>(item)] = true;
  for (std::int32_t child : entry.Children)
    if (OffersContextMenu(Item(child).Tag))
      SetExpansion(child, expand);
}

// Adds to the list without emptying it first. The marks of the root and folders yield no entries;
// only services, structures and ports do.
void SelectionTree::Collect(ZVGWPGSelectionList& list, const std::u16string& prefix) const {
  if (!items_.empty())
    CollectFrom(0, nullptr, list, prefix);
  list.Recount();
}

void SelectionTree::CollectFrom(std::int32_t item, const char16_t* path, ZVGWPGSelectionList& list,
                                const std::u16string& prefix) const {
  for (std::int32_t child : Item(item).Children) {
    const SelectionTreeItem& entry = Item(child);
    const bool checked = MarkOf(entry.Tag) == MarkChecked;
    switch (KindOf(entry.Tag)) {
    case ItemService:
      if (checked)
        list.AddService(entry.Text.c_str(), false);
      // Ports are visited even below an unchecked service, as each may be checked alone. The path
      // points into the item's text, which stays put because nothing is inserted during the walk.
      CollectFrom(child, entry.Text.c_str(), list, prefix);
      break;
    case ItemPort:
      // Included ports fail this test, so a whole-service entry is not repeated port by port.
      if (checked && path)
        list.Add(path, entry.Text.c_str(), SelectionProxyName(prefix, entry.Text).c_str(), false);
      break;
    default:
      CollectFrom(child, nullptr, list, prefix);
      break;
    }
  }
}
