// The switches every stand-in outside tool answers to, so that a test can make it fail or hang
// and can see how it was called. For a tool named NAME (upper case in variable names):
//
//   ZV_TOOL_FAIL_NAME=<code>  the tool fails with that exit code (a marker file "NAME.fail"
//                             beside the program does the same; it holds the code, empty: 1);
//   ZV_TOOL_SLOW_NAME=1       the tool waits until it is ended from outside (a cancel test);
//   ZV_TOOL_START_NAME=<path> the tool starts that program and leaves it running (a helper
//                             that outlives the command which started it);
//   ZV_TOOL_CRASH_NAME=1      the tool dies at once with an access violation;
//   ZV_TOOL_LOG=<file>        every run appends "NAME <command line>" to that file;
//   ZV_TOOL_TAG=<tag>         the tool holds an event "zvtool-<tag>-NAME" while it runs, so that
//                             a test tells the tools it started from another test's.
//
// A tool calls ToolStart first; it answers the exit code to fail with, 0 to do the work.
#pragma once

#include <string>
#include <vector>

namespace zvtool {

int ToolStart(const wchar_t* name);

// The program's arguments as the C runtime splits them (CommandLineToArgvW).
std::vector<std::wstring> Arguments();
// The arguments with each "@<file>" replaced by the arguments that response file holds, split as
// a command line, line by line: UTF-8 (a byte-order mark allowed) or UTF-16 after a byte-order
// mark, as the compiler reads one. A response file names what no batch can hold in its code page.
// An unreadable response file stays as the argument it was.
std::vector<std::wstring> ArgumentsWithResponseFiles();
// The command line after the program's own name, as the caller wrote it.
std::wstring RawArguments();

// The folder of the running program, with its final backslash.
std::wstring ProgramFolder();

// Writes the bytes to the file, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
// The whole file; false when it cannot be read.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);
// UTF-16 as UTF-8, and back.
std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);
// UTF-16 little-endian bytes (the byte-order mark, if any, left to the caller) as text; an odd
// last byte is dropped.
std::wstring WideFromUtf16Le(const std::string& bytes);
// UTF-8 text in the OEM code page, as cmd reads a batch file.
std::string OemText(const std::string& utf8);
// Prints a line (UTF-8) on the standard output.
void PrintLine(const std::string& line);

}  // namespace zvtool
