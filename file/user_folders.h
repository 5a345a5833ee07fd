#pragma once
// The user's folders as the XDG base directories name them.
#include <string>

// $variable when it holds an absolute path, else the home folder joined with `underHome`
// (".cache", ".local/state", ".local/share"). Empty when there is no home to put it in.
std::string UserFolder(const char* variable, const char* underHome);

// Creates `path` and the folders above it that are missing, those made only for this user;
// 0 or the errno of the failure.
int MakeFolders(const std::string& path);

// `path` made absolute against the current folder, as it is named now; unchanged when it
// is absolute already or the current folder is not known.
std::string AbsolutePath(const std::string& path);
