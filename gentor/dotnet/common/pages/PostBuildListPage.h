// The window of a Post-build page: two ordered lists of command lines (0 Debug, 1 Release), one
// shown at a time in a list edited in place, with Add, Delete, Edit and the two moves. A sheet's
// page supplies its dialog, its control ids and where the lines live.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/ZVGBaseProperties.h"

struct PostBuildControls {
  int List;
  int TypeList;
  int Add;
  int Delete;
  int Edit;
  int Up;
  int Down;
};

class PostBuildListPage : public PropBasePage {
public:
  // A page over two plain lists of texts (Debug, Release); a page whose lines are kept otherwise
  // passes none and overrides Lines and StoreLines.
  PostBuildListPage(void* generator, std::int32_t dialogTemplate, std::int32_t helpNumber,
                    const PostBuildControls& controls, std::vector<std::u16string>* debugLines = nullptr,
                    std::vector<std::u16string>* releaseLines = nullptr);

  std::int32_t Loaded = 0;
  std::int32_t ShownType = -1;  // 0 Debug, 1 Release

  std::int32_t LoadPage() override;
  void OnCommand(std::int32_t code, std::int32_t id, ZVHWND control) override;
  std::int32_t SavePage() override;
  std::intptr_t OnPageNotify(void* header) override;
  // Switching the shown list changes nothing to apply.
  std::int32_t IsAllowChanges(std::uint32_t message, std::uintptr_t first, std::intptr_t second) override;

  static LRESULT CALLBACK EditSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR data);

protected:
  // The stored lines of a build type, and their replacement.
  virtual std::vector<std::u16string> Lines(std::int32_t type) const;
  virtual void StoreLines(std::int32_t type, const std::vector<std::u16string>& lines);

private:
  PostBuildControls Ids;
  std::vector<std::u16string>* TypeLines[2];

  HWND list() const;
  std::vector<std::u16string> entries() const;
  void showLines();
  void storeLines();
  void updateButtons();
  void move(int step);
};
