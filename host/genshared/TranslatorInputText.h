// The texts of the two files genshared writes for the translator before a build: the assembly
// information source (C#) and the project information file (one "Key=Value" line each, the
// file as UTF-16 little-endian after a byte-order mark, so that every name the project may
// hold reaches the translator as it is). Portable, so both are tested natively; the exports
// that write them (TranslatorInputFiles.cpp) serve both .NET targets.
#pragma once

#include <cstdint>
#include <string>

struct AssemblyInfoValues {
  std::u16string ProductName, CompanyName, Description, Copyright;
  std::u16string AssemblyVersion, FileVersion, ProductVersion;  // "a.b.c.d"
  bool SignAssembly = false;
};

// The kinds of project the translator knows, by the record's leading number.
constexpr std::int32_t kProjectKindWebForm = 0;
constexpr std::int32_t kProjectKindWinForm = 1;

struct ProjectInfoValues {
  std::int32_t Kind = kProjectKindWebForm;
  std::u16string LibraryList;     // Web Forms: the target's library list; desktop: the target as the IDE names it
  std::u16string TargetBaseName;  // the name the translator gives the program or application
  bool DebugBuild = false, EnableDebugSymbol = false, DashesInIdentifiers = false;
  std::u16string OutputFolder;
  std::u16string ReferenceAssemblies;  // full paths joined with ";"
  std::u16string VirtualDirectoryName;
  std::u16string Manifest;  // desktop: "<kind>;<execution level>;<ui access>"
  bool IsFullBuild = false;
  std::u16string StrongnameKeyfile;
  bool DelaySignOnly = false;
  std::u16string KeyContainerName;
  std::u16string SecurityFile;  // the permission set's file; empty without custom security
};

std::u16string AssemblyInfoSource(const AssemblyInfoValues& values);
std::u16string ProjectInfoText(const ProjectInfoValues& values);

// The bytes of a text file as the translator reads it: the byte-order mark, then UTF-16
// little-endian.
std::string Utf16FileBytes(const std::u16string& text);
// The bytes of a C# source: UTF-8 after its byte-order mark, as the compiler reads it.
std::string Utf8SourceBytes(const std::u16string& text);
