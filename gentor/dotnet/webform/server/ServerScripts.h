// Scripts that configure a Web Forms application on its IIS server: the batch that lets the
// application pool change the application's writable folders, and the VBScript that starts a
// batch on a remote server through WMI. Texts from the project or from the server are quoted
// for the language they stand in; a text that cannot be quoted makes the writer answer nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A VBScript string literal: the text in double quotes with each double quote doubled; empty
// for a text holding CR or LF (a literal cannot span lines).
std::u16string VbsLiteral(std::u16string_view text);

// The account a pool's worker processes run as: "IIS AppPool\<pool>" on IIS 7 and later, the
// IIS 6 worker group "IIS_WPG" otherwise.
std::u16string PoolIdentity(int iisMajorVersion, std::u16string_view poolName);

// Grants `identity` Modify (inherited by files and folders below) on the application's "temp"
// folder and its virtual file system "<folder>_root", and nothing else; each grant's failure
// is recorded and the batch, after deleting itself, ends with it.
std::vector<std::u16string> PermissionBatchLines(std::u16string_view applicationFolder, std::u16string_view identity);

// The remote-run script: connects to WMI on the machine of its first argument and starts its
// second argument there; a start that fails is echoed and quits with 1.
std::vector<std::u16string> RemoteRunScriptLines();
