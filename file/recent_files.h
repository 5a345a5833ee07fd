#pragma once
// The files opened, saved or imported last: the editor's own list, most recent first, and
// the desktop's list of recently used files (recently-used.xbel), which other programs read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kRecentFilesKept = 10;

// The editor's list: $XDG_STATE_HOME/voxtrel/recent-files, else under ~/.local/state.
std::string RecentListPath();
// The desktop's list: $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/....
std::string DesktopRecentPath();

// The editor's list as it is, most recent first.
std::vector<std::string> RecentFiles();
// The list without the files that are gone, which are dropped from it for good.
std::vector<std::string> PresentRecentFiles();
// Puts `path` (made absolute) first in both lists, the editor's kept to kRecentFilesKept, the
// desktop's naming `mimeType`. Each list is written with the safe replacement; a failure
// leaves that list as it was.
void NoteRecentFile(const std::string& path, std::string_view mimeType);

// The desktop's list as GLib writes it, with `path` noted as used now by this program:
// its bookmark's times and this program's count brought up to date, or a new bookmark.
// Every other bookmark and application stays as it was. `old` empty starts a new list;
// nothing when `old` is no list this can add to.
std::optional<std::string> WithRecentUse(std::string_view old, const std::string& path,
                                         std::string_view mimeType, std::int64_t unixTime);
// "file:///..." with the bytes that a URI may not hold escaped, as GLib writes a file's URI.
std::string FileUri(const std::string& path);
