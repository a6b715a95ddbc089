// The stand-in IDE's editor objects for the web painters: documents backed by files (UTF-8),
// the editor factory, and views that show the document's text in a wedit window of our editcore
// (an EDIT control when editcore.dll is not beside the program), so a painter edits real text.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>

#include "IdeObject.h"
#include "host/ZVEditorObjects.h"

namespace zvide {

class IdeEditorDocument final : public IdeObject<IZV_EditorDocument> {
public:
  explicit IdeEditorDocument(std::u16string path) : path_(std::move(path)) {}

  ZVSTATUS ZV_STDCALL GetDocumentDescription(ZVBSTR* out) override;
  ZVSTATUS ZV_STDCALL Open(std::int32_t* result) override;
  ZVSTATUS ZV_STDCALL GetName(ZVBSTR* out) override;

  const std::u16string& Path() const noexcept { return path_; }
  const std::u16string& Text() const noexcept { return text_; }
  // Writes the text to the document's file as UTF-8; false when it cannot.
  bool Write(const std::u16string& text);

private:
  std::u16string path_;
  std::u16string text_;
};

// The editor type of a file by its extension: ".css", ".js"/".vbs", ".htm"/".html".
std::u16string EditorTypeOfPath(const std::u16string& path);

class IdeEditorFactory final : public IdeObject<IZV_EditorFactory> {
public:
  ZVSTATUS ZV_STDCALL QueryInterface(const ZVGUID* iid, void** out) override;
  ZVSTATUS ZV_STDCALL CreateView(const char16_t* editorType, ZVIUnknown* windowSite, IZV_EditorDocument* document,
                                 IZV_EditorView** out) override;
  ZVSTATUS ZV_STDCALL GetEditorType(IZV_EditorDocument* document, ZVBSTR* out) override;
  ZVSTATUS ZV_STDCALL GetFileFilter(const char16_t* editorType, ZVBSTR* out) override;
  ZVSTATUS ZV_STDCALL GetDefaultExtension(const char16_t* editorType, ZVBSTR* out) override;

  // The edit window of the last view made; none before.
  HWND LastEditWindow() const noexcept { return lastEdit_; }

private:
  HWND lastEdit_ = nullptr;
};

}  // namespace zvide
