// WPGSelCompSheet: the modal "Web Service Selection" dialog. It loads the document in its own
// engine, shows its services, structures and ports as a tree with three-state marks (the marks
// live in a SelectionTree; the tree control mirrors them) and on OK or Apply turns the marks
// into the project's selection list.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SelectionTree.h"
#include "ZVGWPGDialog.h"
#include "ZVGWPGEngine.h"

class ZVGWPGSelectionList;

class WPGSelCompSheet : public ZVGWPGDialog {
public:
  WPGSelCompSheet(ZVSession* session, HWND owner);
  ~WPGSelCompSheet() override;

  // Set-up, in this order, before the dialog runs.
  void SetAssemblyName(const std::u16string& name) { assemblyName_ = name; }
  std::int32_t SetWsdl(const std::u16string& location, std::int32_t useDotNet, const std::u16string& assembly,
                       std::int32_t firewall);
  void SetSelection(ZVGWPGSelectionList* selection) { selection_ = selection; }
  void SetPrefix(const std::u16string& prefix) { prefix_ = prefix; }
  void SetAssembly(const std::u16string& assembly) { assembly_ = assembly; }

  INT_PTR DoModal() override;
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  INT_PTR OnInitDialog() override;
  INT_PTR OnCommand(UINT code, UINT id, HWND control) override;
  INT_PTR OnApply() override;

  // True once OK or Apply committed the marks (the selection list may then have been replaced).
  bool WasApplied() const { return applied_ != 0; }

private:
  INT_PTR OnTreeNotify(const NMHDR* header);
  bool FillTree();
  void Mirror();  // every item's state image, images and expansion from the model
  void AddItems(std::int32_t item, HTREEITEM parent);
  void Toggle(std::int32_t item, bool propagate);
  void OfferContextMenu();
  void ShowImage(std::int32_t item);
  void Commit();
  std::int32_t ModelItem(HTREEITEM item) const;
  SelectionTree::PortLister Ports();

  HWND ownerWindow_ = nullptr;
  ZVGWPGEngine engine_;
  ZVGWPGSelectionList* selection_ = nullptr;
  SelectionTree tree_;
  std::vector<HTREEITEM> handles_;
  HWND treeWindow_ = nullptr;
  HIMAGELIST stateImages_ = nullptr;
  HIMAGELIST itemImages_ = nullptr;
  HMENU menu_ = nullptr;           // the "Popmenu" resource; its first popup is offered
  std::int32_t contextItem_ = -1;  // the item under the cursor at the last right click
  std::u16string location_;
  std::u16string prefix_;
  std::u16string assembly_;
  std::u16string assemblyName_;
  std::int32_t applied_ = 0;
  std::int32_t useDotNet_ = 0;
};

constexpr unsigned SelectionDialogTemplate = 106;
enum SelectionDialogControl : int { SelectionTreeControl = 943, SelectionApply = 944, SelectionHelp = 949 };
