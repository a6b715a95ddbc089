// Decisions of a painter's Save As after the dialog: the name to save under, and whether it is
// the document's own name again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t kMaxPathChars = 259;

// The chosen name, with the editor's default extension appended as it comes when the dialog
// reported none; the name stays within kMaxPathChars (the extension is cut, never the name).
std::u16string SaveAsName(std::u16string_view chosen, bool dialogReportedExtension, std::u16string_view defaultExtension);

// Whether two document names are the same file name (letter case ignored).
bool SameDocumentName(std::u16string_view a, std::u16string_view b) noexcept;

// What Save As does with the name once it is known.
enum class SaveAsStep {
  AskOverwrite,  // the extension was appended and a file of that name exists: ask first
  SaveInPlace,   // the document's own name: an ordinary Save
  SaveUnderName, // make sure the file can be written, then save into a new document
};
SaveAsStep NextSaveAsStep(bool extensionAppended, bool fileExists, std::u16string_view name,
                          std::u16string_view documentName) noexcept;
