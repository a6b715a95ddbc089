// The open, save and font dialogs that the file and font messages show, owned by the editor
// window; file names go into the window's 256-character file-name buffer.
#pragma once

namespace zv {

class EditBuf;

// true when a name was chosen.
bool ShowOpenDialog(EditBuf& edit, const wchar_t* title);
bool ShowSaveDialog(EditBuf& edit);
void ShowFontDialog(EditBuf& edit);

}  // namespace zv
