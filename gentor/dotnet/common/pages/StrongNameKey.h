// Texts of the Sign page: new key file names, the strong-name tool's command line and the
// key container a certificate's key goes into.
#pragma once

#include <string>
#include <string_view>

// The name typed for a new key, with ".snk" appended unless it ends so (any letter case).
std::u16string NewKeyFileName(std::u16string_view typed);

// The strong-name tool below the .NET tools folder (which ends in a backslash).
std::u16string StrongNameToolPath(std::u16string_view dotNetFolder);

// The command line that starts the tool directly to create `keyPath`: the tool and the path are
// each one quoted argument. Empty when the path holds a double quote, which no file name can
// and which would split the argument.
std::u16string StrongNameCommandLine(std::u16string_view toolPath, std::u16string_view keyPath);

// The container a certificate's key is imported into: "ZV_KEY_" and the key's name.
std::u16string KeyContainerFor(std::u16string_view keyName);

// The file part of a key path (after its last backslash; empty without one).
std::u16string KeyFileNamePart(std::u16string_view path);

// What kind of key file a chosen path is, by its last four characters (any letter case).
enum class KeyFileKind { StrongNameKey, Certificate, Other };
KeyFileKind KeyFileKindOf(std::u16string_view path) noexcept;
