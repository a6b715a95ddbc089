// What the desktop target's portable code asks of the world around it: the generator shared
// library's path operations, the cipher service, and the file system. The deliverable answers
// through genshared, cipherhost and Win32 (HostEnvironment.cpp); native tests answer with a
// table of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DeployedInfoXml.h"

class WinFrmEnvironment {
public:
  virtual ~WinFrmEnvironment() = default;

  // genshared: the stored form of a path relative to a folder, and the full path again.
  virtual std::u16string ResolvePath(std::u16string_view path, std::u16string_view folder) const = 0;
  virtual std::u16string CombinePath(std::u16string_view stored, std::u16string_view folder) const = 0;
  // genshared: the shown form of a library path.
  virtual std::u16string QuotePath(std::u16string_view path) const = 0;
  // genshared: a normalised path text.
  virtual std::u16string NormalizePath(std::u16string_view path) const = 0;
  // genshared: true when a referenced assembly's file name names a folder (not deployed).
  virtual bool IsFolder(std::u16string_view fileName) const = 0;

  // The cipher service: the password as storable text, and back; none when the service fails.
  virtual std::optional<std::u16string> ProtectText(std::u16string_view plain) const = 0;
  virtual std::optional<std::u16string> UnprotectText(std::u16string_view stored) const = 0;

  // Whether the file can be opened for reading (shared read access).
  virtual bool CanRead(std::u16string_view path) const = 0;
  // The file's bytes; none when it cannot be read.
  virtual std::optional<std::string> ReadBytes(std::u16string_view path) const = 0;
  // Text of the ANSI code page as UTF-16.
  virtual std::u16string FromAnsi(std::string_view bytes) const = 0;
  // The last write time of a file, or of the folder itself when `folder` is set; none when it
  // cannot be opened.
  virtual std::optional<ZVSystemTime> LastWriteTime(std::u16string_view path, bool folder) const = 0;
};
