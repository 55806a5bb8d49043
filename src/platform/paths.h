// Paths as the programs write them ("temp\Result", "Inifiles\Werkfile.ini", "K:\QUAM\X.QLG")
// mapped onto the disk.
//
// - "\" becomes "/".
// - Every component is matched without regard to case against what is on disk; where two
//   spellings exist the exact one wins, otherwise the first in byte order. Components that do
//   not exist keep the spelling given, so creating, renaming or replacing a file reuses an
//   existing spelling of it and of its folders.
// - "X:" at the start is a drive letter (see drives.h); an unknown letter keeps the path as it
//   stands, so opening it fails with 76.
// - A path that starts with "\" (the root of the current drive) is taken from the program
//   folder, so "\Fonts\name" built from an unset SYSTEMROOT lands in the program's Fonts folder.
//   A path that starts with "/" is an absolute path of this system.
// - Everything else is relative to the working folder, which is the program folder.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The on-disk path for a program path (relative stays relative, absolute stays absolute).
std::string ResolvePath(std::string_view path);

// "\" -> "/" only, drive letters mapped; no disk access.
std::string NormalisePath(std::string_view path);

// The program folder: the working folder at program start (absolute, no trailing "/").
std::string ProgramFolder();
// Takes the working folder now as the program folder (tests, and a restart in a new folder).
void ResetProgramFolder();
// Changes the working folder ("cd"); missing folder -> RunError 76.
void ChangeFolder(std::string_view path);
// The working folder as a program sees it (absolute).
std::string CurrentFolder();

// A resolved path written relative to the program folder when it lies inside it
// (for recorded hand-offs); otherwise absolute.
std::string RelativeToProgramFolder(std::string_view path);

// False for a name that must not become part of a path: empty, or holding "\", "/", ":", "..",
// "*", "?", '"', "<", ">", "|" or a control character.
bool IsSafePathName(std::string_view name);

// Last component and the folder part of a path ("a/b/c.txt" -> "c.txt", "a/b").
std::string BaseName(std::string_view path);
std::string FolderOf(std::string_view path);

// Case-insensitive comparison of bytes (ASCII letters only, as the programs' names are).
bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);

}  // namespace platform
