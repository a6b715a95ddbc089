// The Web Service Selection dialog's tree without a window: the document, its "Services" and
// "Structures" folders, each service or structure with its ports, and the three-state marks that
// become the project's selection list. Each item carries a tag of three decimal digits: units the
// kind, tens the mark, hundreds the expansion (0 children not loaded, 1 collapsed, 2 expanded).
// The dialog mirrors every item's text, state image and expansion into the tree control.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ZVGStringList.h"
#include "ZVGWPGSelectionList.h"

enum SelectionItemKind : std::int32_t { ItemRoot = 0, ItemServices = 1, ItemStructures = 2, ItemService = 3, ItemPort = 4 };
enum SelectionMark : std::int32_t { MarkUnchecked = 0, MarkChecked = 1, MarkIncluded = 2 };

struct SelectionTreeItem {
  std::u16string Text;
  std::int32_t Tag = 0;
  std::int32_t Parent = -1;
  std::vector<std::int32_t> Children;
};

class SelectionTree {
public:
  using PortLister = std::function<std::int32_t(const char16_t* name, ZVGStringList& ports)>;

  static std::int32_t KindOf(std::int32_t tag) { return tag % 10; }
  static std::int32_t MarkOf(std::int32_t tag) { return tag / 10 % 10; }
  static std::int32_t ExpansionOf(std::int32_t tag) { return tag / 100 % 10; }
  // The state image of a mark: 1 unchecked box, 2 checked box, 3 grey check.
  static std::int32_t StateImageOf(std::int32_t tag) { return MarkOf(tag) + 1; }
  // The item image: 0 service or structure, 1 port, 2 document, 3 closed and 4 open folder.
  static std::int32_t ImageOf(std::int32_t tag, bool expanded);

  // Builds the tree from the document's services and structures, marked from `selection`; each
  // service's and structure's ports come from `ports` at once. Items are sorted by text (case
  // ignored) within their parent; "Services" and every service holding a marked port expand.
  void Fill(const std::u16string& location, const ZVGStringList& services, const ZVGStringList& structures,
            const PortLister& ports, const ZVGWPGSelectionList& selection);
  // Loads an item's ports again (marks from the item and `selection`).
  void LoadChildren(std::int32_t item, const PortLister& ports, const ZVGWPGSelectionList& selection);

  void OnExpanding(std::int32_t item, bool expanding);
  void Toggle(std::int32_t item, bool propagate);
  void SetItemCheck(std::int32_t item, bool checked);
  void SetPortsImplied(std::int32_t item, bool include);
  void CheckDescendants(std::int32_t item) { MarkDescendants(item, true); }

  // The context menu is offered for a root or service item whose expansion digit a mark change
  // cleared (whole tag 0 or 3). Commands: include or clear the ports below without changing the
  // item's own mark (so included ports of an unchecked service are not collected), or record the
  // item and such children as expanded or collapsed. False when the command does not apply.
  static bool OffersContextMenu(std::int32_t tag) { return tag == ItemRoot || tag == ItemService; }
  bool RunContextCommand(std::int32_t item, std::uint32_t command);
  void UncheckDescendants(std::int32_t item) { MarkDescendants(item, false); }

  // The selection the marks describe: a whole-service entry for every checked service or
  // structure, a port entry for every port checked by itself (included ports are not entries).
  void Collect(ZVGWPGSelectionList& list, const std::u16string& prefix) const;

  const SelectionTreeItem& Item(std::int32_t index) const { return items_[static_cast<std::size_t>(index)]; }
  std::int32_t Size() const { return static_cast<std::int32_t>(items_.size()); }
  bool Expanded(std::int32_t item) const { return expanded_[static_cast<std::size_t>(item)]; }
  std::int32_t ServicesFolder() const { return 1; }
  std::int32_t StructuresFolder() const { return 2; }
  std::int32_t Find(std::int32_t parent, std::u16string_view text) const;  // -1 when none
  bool ApplyEnabled = false;

private:
  std::int32_t Insert(std::int32_t parent, std::u16string text, std::int32_t tag);
  void SortChildren(std::int32_t item);
  void SetMark(std::int32_t item, std::int32_t mark, std::int32_t expansion);
  void MarkDescendants(std::int32_t item, bool checked);
  void SetExpansion(std::int32_t item, bool expand);
  void CollectFrom(std::int32_t item, const char16_t* path, ZVGWPGSelectionList& list, const std::u16string& prefix) const;

  std::vector<SelectionTreeItem> items_;
  std::vector<bool> expanded_;
};

enum SelectionContextCommand : std::uint32_t {
  ContextCheckAll = 3001,
  ContextUncheckAll = 3002,
  ContextExpandChildren = 3003,
  ContextCollapseChildren = 3004
};

// The proxy name of a port: the prefix followed by the port name, cut to 40 characters.
std::u16string SelectionProxyName(const std::u16string& prefix, std::u16string_view port);
// True when both lists hold the same entries in the same order (service, port, proxy name).
bool SameSelection(const ZVGWPGSelectionList* current, const ZVGWPGSelectionList& fresh);
