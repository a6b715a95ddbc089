// What the painters' file dialogs and saves share: the folder the dialogs start in (the one the
// frame remembers, else the loader's), remembering the folder a dialog ended in, making sure a
// chosen file can be written, and telling the frame a document was saved.
#pragma once

#include <cstdint>
#include <string>

#include "host/ZVEditorObjects.h"
#include "host/ZVHostFrame.h"

// The dialogs' filter list from the editor's filter text (a BSTR, freed).
std::u16string TakeDialogFilter(ZVBSTR text);

// One run of the IDE's open or save dialog for a painter. It starts in the folder the frame
// remembers (else the loader's default folder) and the frame remembers the folder it ended in.
struct FileDialogRun {
  void* Owner = nullptr;        // HWND
  std::u16string Filter;        // as TakeDialogFilter gives it; empty for none
  std::u16string StartName;     // cut to 259 characters
  std::uint32_t Flags = 0;      // OFN_ flags; OFN_ENABLEHOOK adds the host's hook
  bool Save = false;            // the save dialog, else the open dialog
};
struct FileDialogAnswer {
  bool Chosen = false;
  std::u16string Name;
  bool HasExtension = false;    // the dialog found an extension in the name
};
FileDialogAnswer RunFileDialog(ZVHostFrame* frame, IZV_DocumentLoader* loader, const FileDialogRun& run);
// The editor's default extension for the editor type (as it gives it); empty when it gives none.
std::u16string DefaultExtension(IZV_EditorFactory* factory, const std::u16string& editorType);
// Creates the file, or opens an existing one for reading and writing without truncating it.
bool MakeWritable(const std::u16string& name);
// The frame reads the record (a 1052-byte open record) in its current-record slot while it hears
// that a document was saved.
void NotifyFrameSaved(ZVHostFrame* frame, void* record);
