/*
 * Works from the document's name and the kind the painter was opened with, which is empty when
 * there was no open record.
 */
#include "DocumentIdentity.h"

#include "DocumentKinds.h"
#include "SaveAsName.h"

std::uint16_t ReportedDocumentKind(std::u16string_view documentName, std::optional<std::uint16_t> creationKind) noexcept {
  if (!documentName.empty())
    return kindValue(WebKind::NamedDocument);
  return creationKind.value_or(0);
}

bool IsOpenedDocument(const WebOpenRecordView& asked, std::optional<std::uint16_t> creationKind,
                      std::u16string_view documentName) noexcept {
  // Without a creation kind nothing matches, even when the paths are equal.
  return creationKind && asked.Kind == *creationKind && SameDocumentName(asked.DocumentPath, documentName);
}
