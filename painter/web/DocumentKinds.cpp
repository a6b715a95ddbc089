/*
 * Looks up editor types and kind codes in two fixed tables, one keyed by creation kind for new
 * documents, the other by editor type for named ones. A number can mean different things in the
 * two roles, so they must not be mixed.
 */
#include "DocumentKinds.h"

namespace {

struct NewDocumentKind {
  std::uint32_t CreationKind;
  EditorKind Kind;
};

// A new script arrives as 1052 and gets kind code 1051, which as a creation kind would mean a new
// CSS document.
constexpr NewDocumentKind kNewDocuments[] = {
    {kindValue(WebKind::NewCssOrScript), {u"Editor.CSS", kindValue(WebKind::Css)}},
    {kindValue(WebKind::NewScript), {u"Editor.Script", kindValue(WebKind::NewCssOrScript)}},
    {kindValue(WebKind::NewFrameOrDebugger), {u"Editor.HTMLFrame", kindValue(WebKind::DebuggerOrFrame)}},
};

constexpr EditorKind kHtml = {u"Editor.HTML", kindValue(WebKind::Html)};

// Kind codes of named documents, in the order the types are compared.
constexpr EditorKind kNamedDocuments[] = {
    kHtml,
    {u"Editor.CSS", kindValue(WebKind::Css)},
    {u"Editor.HTMLFrame", kindValue(WebKind::DebuggerOrFrame)},
    {u"Editor.Script", kindValue(WebKind::NewCssOrScript)},
};

}  // namespace

PainterClass PainterForCreationKind(std::uint32_t creationKind) noexcept {
  return creationKind == kindValue(WebKind::DebuggerOrFrame) ? PainterClass::Debugger : PainterClass::Document;
}

EditorKind EditorKindForNewDocument(std::uint32_t creationKind) noexcept {
  for (const NewDocumentKind& entry : kNewDocuments)
    if (entry.CreationKind == creationKind)
      return entry.Kind;
  // A creation kind outside the table, such as 1049, falls back to the HTML editor.
  return kHtml;
}

std::uint16_t KindCodeForEditorType(std::u16string_view editorType) noexcept {
  for (const EditorKind& entry : kNamedDocuments)
    if (entry.EditorType == editorType)
      return entry.KindCode;
  return 0;
}
