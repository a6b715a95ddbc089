// The painter's selection in the IDE's UI-state stream, kept at the front of the property sheet.
#include <windows.h>

#include <algorithm>
#include <string>

#include "FrameworkStrings.h"
#include "ModuleInstance.h"
#include "PathCompare.h"
#include "UIStateText.h"
#include "ZVIGeneratorBaseImpl.h"
#include "host/ZVGBaseProperties.h"
#include "host/hostshared.h"
#include "host/hostsys.h"
#include "host/hostvm.h"
#include "zv/barrier.h"
#include "zv/wtext.h"

namespace {

constexpr std::uint32_t kCharBytes = sizeof(char16_t);
constexpr int kCaptionChars = 80;

// Reads exactly `chars` characters; false when the stream refuses or has fewer.
bool readChars(ZVIGeneratorStream* stream, char16_t* into, std::size_t chars) {
  // A short read counts as failure even when the status is good, so callers never parse a partly
  // filled buffer.
  std::uint32_t bytes = static_cast<std::uint32_t>(chars * kCharBytes);
  std::uint32_t read = 0;
  return stream->Read(into, bytes, &read) >= 0 && read == bytes;
}

bool writeText(ZVIGeneratorStream* stream, const std::u16string& text) {
  std::uint32_t bytes = static_cast<std::uint32_t>(text.size() * kCharBytes);
  std::uint32_t written = 0;
  return stream->Write(text.data(), bytes, &written) >= 0 && written == bytes;
}

// Copies the sheet's arrays into strings. A null array gives an empty list whatever its count
// says, and a null entry becomes an empty text, so the later entries keep their positions.
UIStateSelection selectionOf(const ZVGBaseProperties& sheet) {
  UIStateSelection selection;
  for (std::uint32_t i = 0; sheet.Libraries && i < sheet.LibraryCount; ++i)
    selection.Libraries.emplace_back(sheet.Libraries[i] ? sheet.Libraries[i] : u"");
  for (std::uint32_t i = 0; sheet.Objects && i < sheet.ObjectCount; ++i)
    selection.Objects.emplace_back(sheet.Objects[i] ? sheet.Objects[i] : u"");
  return selection;
}

// Host-heap copies of the texts; the count of copies made.
char16_t** hostArray(const std::vector<std::u16string>& texts, std::uint32_t& count) {
  // Set before the early returns, so a null answer comes with count 0 and a loop bounded by the
  // count never indexes it.
  count = 0;
  if (texts.empty())
    return nullptr;
  auto** array = static_cast<char16_t**>(ZVMemAlloc(static_cast<std::uint32_t>(texts.size() * sizeof(char16_t*))));
  if (!array)
    return nullptr;
  for (const std::u16string& text : texts) {
    auto* copy = static_cast<char16_t*>(ZVMemAlloc(static_cast<std::uint32_t>((text.size() + 1) * kCharBytes)));
    if (!copy)
      break;
    // The copy call returns the number of characters copied, which is the terminator's index: "ab"
    // takes 6 bytes and the zero goes to copy[2].
    copy[text.copy(copy, text.size())] = 0;
    // Counted after the copy succeeded. If an allocation fails midway, the count covers the filled
    // slots alone and the slots behind it stay unset.
    array[count++] = copy;
  }
  return array;
}

}  // namespace

ZVSTATUS ZVIGeneratorBaseImpl::SaveState(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return WriteUIState(stream); });
}

ZVSTATUS ZVIGeneratorBaseImpl::LoadState(ZVIGeneratorStream* stream) {
  return zv::Barrier(ZV_FAIL, [&] { return ReadUIState(stream); });
}

ZVSTATUS ZVIGeneratorBaseImpl::WriteUIState(ZVIGeneratorStream* stream) {
  if (!stream)
    return ZV_FAIL;
  // A state that found no sheet to go to is written back as it was read.
  std::u16string body = PropertySheet ? uistate::Body(selectionOf(*PropertySheet)) : KeptUIState;
  // The header needs the length before the body is written, so the whole body is built first.
  std::uint32_t length = static_cast<std::uint32_t>(body.size());
  if (!writeText(stream, uistate::Header(length)))
    return ZV_FAIL;
  // An empty selection is stored as the header alone, with eight zeros as length; ReadUIState
  // stops after such a header.
  return length == 0 || writeText(stream, body) ? ZV_OK : ZV_FAIL;
}

// Replaces the sheet's selection with the one in the body. The sheet must exist; ReadUIState
// checks this before the call.
void ZVIGeneratorBaseImpl::InstallUIState(const std::u16string& body) {
  UIStateSelection selection = uistate::ParseBody(body);
  // Runs while the sheet still holds its old array pointers, which the next two lines overwrite.
  PropertySheet->ClearSelection();
  PropertySheet->Libraries = hostArray(selection.Libraries, PropertySheet->LibraryCount);
  PropertySheet->Objects = hostArray(selection.Objects, PropertySheet->ObjectCount);
  PropertySheet->SelectionLoaded = 1;
  // Comes after the parsing, so KeptUIState itself could be passed as the body.
  KeptUIState.clear();
}

ZVSTATUS ZVIGeneratorBaseImpl::ReadUIState(ZVIGeneratorStream* stream) {
  if (!stream)
    return ZV_FAIL;
  char16_t tag[uistate::kTagChars] = {};
  char16_t digits[uistate::kLengthDigits] = {};
  char16_t lineEnd[2] = {};
  if (!readChars(stream, tag, uistate::kTagChars))
    return ZV_FAIL;
  // The tag decides how many characters follow the digits, so it is read on its own before the
  // rest of the header.
  std::size_t lineEndChars = uistate::LineEndChars(std::u16string_view(tag, uistate::kTagChars));
  if (lineEndChars == 0 || !readChars(stream, digits, uistate::kLengthDigits) ||
      !readChars(stream, lineEnd, lineEndChars))
    return ZV_FAIL;
  std::uint32_t length = uistate::ParseLength(std::u16string_view(digits, uistate::kLengthDigits));
  // An empty state is a success and leaves the present selection as it is.
  if (length == 0)
    return ZV_OK;

  // The length comes from the stored project: it is believed only as far as the stream holds
  // that many characters.
  std::uint32_t size = 0;
  std::uint32_t headerBytes = static_cast<std::uint32_t>((uistate::kTagChars + uistate::kLengthDigits + lineEndChars) * kCharBytes);
  // A "GENBC" header takes 15 characters or 30 bytes, so a stream of 50 bytes has room for 10
  // characters: length 10 fits, 11 does not. Testing size against headerBytes first keeps the
  // unsigned subtraction from wrapping round.
  bool fits = stream->GetSize(&size) >= 0 && size >= headerBytes && (size - headerBytes) / kCharBytes >= length;
  std::u16string body(fits ? length : 0, u'\0');
  if (fits && readChars(stream, &body[0], length)) {
    // Without a sheet the state is kept until one exists, and written back unchanged till then.
    if (PropertySheet)
      InstallUIState(body);
    else
      KeptUIState = body;
  }
  // A body that does not fit or cannot be read is no failure of the load. The check needs a sheet
  // with a loaded selection, and without one the objects are not restored.
  if (CheckSavedLibraries() == ZV_OK)
    RestoreObjects();
  return ZV_OK;
}

// Compares the saved libraries with the target's list and names the absent ones in one message.
// ZV_FAIL means that no comparison took place; absent libraries still give ZV_OK, so the caller
// goes on to restore the objects.
ZVSTATUS ZVIGeneratorBaseImpl::CheckSavedLibraries() {
  if (!PropertySheet || !PropertySheet->SelectionLoaded || !Site)
    return ZV_FAIL;
  ZVITarget* target = nullptr;
  if (Site->GetTarget(&target) < 0 || !target)
    return ZV_FAIL;
  ZVTargetInfo* info = nullptr;
  target->GetInfo(&info);
  std::int32_t count = 0;
  // Without target information the count stays 0, and the saved libraries all count as missing.
  char16_t** list = info ? ZVVMGetLibraryList(info, &count) : nullptr;

  wchar_t current[MAX_PATH] = {};
  DWORD currentLength = GetCurrentDirectoryW(MAX_PATH, current);
  // GetCurrentDirectoryW answers 0 on failure and the needed size when the buffer is too small. In
  // both cases the folder stays empty and the second comparison below is skipped.
  std::u16string folder = currentLength > 0 && currentLength < MAX_PATH ? zv::u16string(current) + u"\\" : u"";

  std::u16string missing;
  for (std::uint32_t i = 0; i < PropertySheet->LibraryCount; ++i) {
    std::u16string saved = PropertySheet->Libraries[i] ? PropertySheet->Libraries[i] : u"";
    bool found = false;
    for (std::int32_t j = 0; j < count && !found; ++j)
      found = list[j] && (SamePath(saved, list[j]) || (!folder.empty() && SamePath(folder + saved, list[j])));
    if (!found)
      missing += u"\t" + saved + u"\r\n";
  }
  if (!missing.empty()) {
    wchar_t caption[kCaptionChars] = {};
    LoadStringW(static_cast<HINSTANCE>(ModuleInstance), FrameworkMissingLibrariesCaption, caption, kCaptionChars);
    ZVMessageBox(Session, ParentWindow, zv::u16(caption), MB_ICONINFORMATION, ModuleInstance,
                 FrameworkMissingLibrariesText, missing.c_str());
  }
  ZVVMFreeStringArray(list, count);
  // Released after the last use of the information and the list obtained through it.
  target->Release();
  return ZV_OK;
}
