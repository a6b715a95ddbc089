// The kinds of web documents that the IDE names when it opens a painter, and the editor types of
// the IDE's editor that show them. A kind is read two ways: as the creation kind given to
// Web_Create, and as the document kind code a painter reports back.
#pragma once

#include <cstdint>
#include <string_view>

enum class WebKind : std::uint16_t {
  Html = 1049,           // HTML document (kind code)
  Css = 1050,            // CSS document (kind code)
  NewCssOrScript = 1051, // creation: new CSS document; kind code: script document
  NewScript = 1052,      // creation: new script document
  NewFrameOrDebugger = 1053,  // creation: new HTML frame document; kind code: the web debugger
  DebuggerOrFrame = 1054,     // creation: the web debugger; kind code: HTML frame document
  NamedDocument = 1200,  // answer of a document painter whose document has a file name
  DebuggerAnswer = 1205, // answer and match value of the web debugger
};

constexpr std::uint16_t kindValue(WebKind kind) noexcept { return static_cast<std::uint16_t>(kind); }

// Which painter a creation kind opens.
enum class PainterClass { Document, Debugger };
PainterClass PainterForCreationKind(std::uint32_t creationKind) noexcept;

struct EditorKind {
  std::u16string_view EditorType;  // "Editor.HTML", ...
  std::uint16_t KindCode;          // document kind code
};

// A new document's editor type and kind code by its creation kind.
EditorKind EditorKindForNewDocument(std::uint32_t creationKind) noexcept;

// A named document's kind code by the editor type its factory reported; 0 for a type not listed.
std::uint16_t KindCodeForEditorType(std::u16string_view editorType) noexcept;
