// Merging the view's menus into the frame's menu for the painter window, with the accelerators
// the menu entries bring.
#include "CWeb_Painter.h"
#include "CommandInformation.h"
#include "MenuMerge.h"
#include "PainterHelpers.h"
#include "host/hostsys.h"
#include "zv/wtext.h"

// Merges the view's top-level menus in one pass: a menu whose name stands for a group has its
// children placed at that group's entry in the frame's menu, while the others become popups of
// their own. A top-level element without children is skipped.
void CWeb_Painter::buildMenus() {
  frameMenu_ = static_cast<HMENU>(ZVRegisterView(frame_, Window()));
  MenuAccelerators accelerators;
  IZV_Command* menus = nullptr;
  // Popups go in from position 1, behind the frame's first menu. Only a menu inserted as a popup
  // moves the position on, so group menus leave no gaps.
  UINT position = 1;
  if (frameMenu_ && editorView_->GetMenus(&menus) == 0 && menus) {
    IZV_Command* top = nullptr;
    while (menus->Next(&top) == 0 && top) {
      if (IZV_Command* children = ChildrenOf(top)) {
        auto information = AskCommand(top, kInfoName);
        const auto group = information ? MenuGroupEntry(information->Name) : std::nullopt;
        if (!group) {
          insertMenuElement({frameMenu_, position++, TRUE}, top, accelerators);
        } else {
          IZV_Command* child = nullptr;
          while (children->Next(&child) == 0 && child) {
            // FALSE makes the place a command identifier: each child goes in directly before the
            // group's entry, so the children keep their order.
            insertMenuElement({frameMenu_, *group, FALSE}, child, accelerators);
            ReleaseAndClear(child);
          }
        }
        children->Release();
      }
      ReleaseAndClear(top);
    }
    menus->Release();
  }
  // Removed only after the loop, because an insertion by command needs its entry still in the
  // menu.
  if (frameMenu_)
    RemoveMenu(frameMenu_, kPrintGroupEntry, MF_BYCOMMAND);
  if (hasSave_)
    accelerators.Add({FVIRTKEY | FNOINVERT | FCONTROL, 'S', kCommandSave});
  std::vector<ACCEL> table;
  for (const MenuAccelerator& entry : accelerators.Entries())
    table.push_back({entry.Flags, entry.Key, entry.Command});
  // With no entries no table is created, and accelerators_ stays as it was.
  if (!table.empty())
    accelerators_ = CreateAcceleratorTableW(table.data(), static_cast<int>(table.size()));
  ZVRegisterViewOptions(frame_, Window(), frameMenu_, accelerators_);
}

// One element (with its children as a popup) into a menu; an entry with a command takes the next
// painter identifier.
void CWeb_Painter::insertMenuElement(const MenuPlace& place, IZV_Command* element, MenuAccelerators& accelerators) {
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_TYPE;
  item.fType = MFT_STRING;
  std::wstring text;
  // A key is held open only while its own entry is being built: Start opens it, Complete ties it
  // to the identifier, and Drop discards it on the paths that give no command.
  accelerators.Drop();
  if (auto information = AskCommand(element, kInfoChecked | kInfoName | kInfoAccelerator)) {
    text = zv::wstring(information->Name);
    if (information->Checked) {
      item.fMask |= MIIM_STATE;
      item.fState = MFS_CHECKED;
    }
    if (auto key = AcceleratorOf(information->Accelerator))
      accelerators.Start(*key);
  }
  // The item only points into text, which therefore has to live until InsertMenuItemW below.
  item.dwTypeData = text.data();
  if (IZV_Command* children = ChildrenOf(element)) {
    accelerators.Drop();
    item.fMask |= MIIM_SUBMENU;
    // Once inserted, the popup belongs to its parent menu and is destroyed with it.
    item.hSubMenu = CreatePopupMenu();
    IZV_Command* child = nullptr;
    for (UINT at = 0; children->Next(&child) == 0 && child; ++at) {
      insertMenuElement({item.hSubMenu, at, TRUE}, child, accelerators);
      ReleaseAndClear(child);
    }
    children->Release();
  } else {
    std::int32_t hostId = 0;
    if (element->GetId(&hostId) == 0) {
      item.fMask |= MIIM_ID;
      // A host identifier of 0 or -1 marks a separator, which takes no painter identifier and no
      // key.
      if (hostId == 0 || hostId == -1) {
        item.fType = MFT_SEPARATOR;
        item.wID = static_cast<UINT>(-1);
        accelerators.Drop();
      } else if (auto id = TakeCommandId(nextCommandId_, 1)) {
        item.wID = *id;
        // Registered under the painter's identifier rather than the host's, so that a WM_COMMAND
        // carrying it can be traced to this element.
        if (commandTable_)
          commandTable_->AddCommand(*id, element);
        accelerators.Complete(*id);
      } else {
        accelerators.Drop();
        return;  // no identifier left: the entry is left out
      }
    }
  }
  accelerators.Drop();
  InsertMenuItemW(place.Menu, place.Item, place.ByPosition, &item);
}
