// How a document painter names its document to the IDE, and whether a document the IDE is about
// to open is the one it already shows (then the IDE brings that painter forward instead).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "WebOpenRecord.h"

// The kind a painter reports: a named document is 1200, a new one keeps the kind it was opened
// with (0 without an open record).
std::uint16_t ReportedDocumentKind(std::u16string_view documentName, std::optional<std::uint16_t> creationKind) noexcept;

// Same kind as the painter was opened with, and the same path (letter case ignored).
bool IsOpenedDocument(const WebOpenRecordView& asked, std::optional<std::uint16_t> creationKind,
                      std::u16string_view documentName) noexcept;
