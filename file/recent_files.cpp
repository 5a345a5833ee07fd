/*
 * Keeps two lists by reading the old text, changing it in memory and replacing the file whole. The
 * editor's list is plain lines of absolute paths. The desktop's XML is not parsed but edited as
 * text around fixed strings, so that what other programs wrote stays byte for byte. NoteRecentFile
 * updates the one and then the other; WithRecentUse makes the new XML without touching a file and
 * gives nothing when the text lacks the expected shape.
 */
#include "file/recent_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "file/read_file.h"
#include "file/replace_file.h"
#include "file/user_folders.h"
#include "file/xml_text.h"

namespace {

constexpr std::size_t kListLimit = std::size_t{16} << 20;  // the most of a list read
constexpr char kProgram[] = "voxtrel";

// A list that is missing, unreadable or beyond the limit counts as empty here. The desktop's list
// is not read through this function, because NoteRecentFile has to tell these cases apart.
std::string ReadList(const std::string& path) {
  if (path.empty()) return {};
  const FileBytes file = ReadFileBytes(path, kListLimit);
  return file.status == FileBytes::Ok && file.complete ? file.bytes : std::string();
}

void WriteList(const std::string& path, const std::string& content) {
  // The folder comes first, since the replacement creates its temporary file beside the target.
  if (path.empty() || MakeFolders(path.substr(0, path.rfind('/'))) != 0) return;
  ReplaceFile(path, content);
}

void WriteRecentFiles(const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) text += p + "\n";
  WriteList(RecentListPath(), text);
}

// stat follows links, so a link to a regular file counts as present and one whose target is gone
// does not.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// As GLib writes a time: ISO 8601 in UTC, with microseconds.
std::string IsoTime(std::int64_t unixTime) {
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &utc);
  return text;
}

std::string ApplicationTag(const std::string& time, long count) {
  return std::string("<bookmark:application name=\"") + kProgram + "\" exec=\"&apos;" +
         kProgram + " %u&apos;\" modified=\"" + time + "\" count=\"" + std::to_string(count) +
         "\"/>";
}

// `href` must come already escaped for XML, while the MIME type is escaped here. The two leading
// blanks and the final line end matter: WithRecentUse knows a new element by the blanks and strips
// both.
std::string NewBookmark(const std::string& href, std::string_view mimeType,
                        const std::string& time) {
  return "  <bookmark href=\"" + href + "\" added=\"" + time + "\" modified=\"" + time +
         "\" visited=\"" + time + "\">\n    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
         "        <mime:mime-type type=\"" + EscapeXml(mimeType) + "\"/>\n"
         "        <bookmark:applications>\n          " + ApplicationTag(time, 1) +
         "\n        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n";
}

// Sets attribute `name` of the start tag in tag[0, end) to `value`, adding it when missing.
void SetAttribute(std::string& tag, const std::string& name, const std::string& value) {
  // The leading blank keeps the name from matching the tail of a longer attribute name.
  const std::string key = " " + name + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string::npos) {
    const std::size_t close = tag.find_last_of('>');
    // A missing attribute goes in before the closing bracket, or before the slash of a tag that
    // closes itself. The tag must hold that bracket; UpdatedBookmark cuts the start tag to include
    // it.
    const std::size_t before = close > 0 && tag[close - 1] == '/' ? close - 1 : close;
    tag.insert(before, key + value + "\"");
    return;
  }
  const std::size_t from = at + key.size();
  const std::size_t to = tag.find('"', from);
  if (to != std::string::npos) tag.replace(from, to - from, value);
}

// The bookmark element of a list, its times and this program's use brought up to date.
std::string UpdatedBookmark(std::string element, std::string_view mimeType,
                            const std::string& time, const std::string& href) {
  const std::size_t startEnd = element.find('>');
  // The start tag is edited as a separate string, so that SetAttribute cannot hit the "modified"
  // of an application further inside the element.
  std::string start = element.substr(0, startEnd + 1);
  SetAttribute(start, "modified", time);
  SetAttribute(start, "visited", time);
  element.replace(0, startEnd + 1, start);
  const std::string mine = std::string("<bookmark:application name=\"") + kProgram + "\"";
  const std::size_t app = element.find(mine);
  if (app != std::string::npos) {
    const std::size_t appEnd = element.find("/>", app);
    if (appEnd == std::string::npos) return NewBookmark(href, mimeType, time);
    const std::string tag = element.substr(app, appEnd + 2 - app);
    long count = 0;
    const std::size_t c = tag.find(" count=\"");
    // The number starts 8 characters on, the length of the key searched for. A count of 3 becomes
    // 4; a missing or negative one is taken as 0 and becomes 1.
    if (c != std::string::npos) count = std::strtol(tag.c_str() + c + 8, nullptr, 10);
    element.replace(app, appEnd + 2 - app, ApplicationTag(time, std::max(count, 0L) + 1));
    return element;
  }
  const std::size_t list = element.find("</bookmark:applications>");
  if (list == std::string::npos) return NewBookmark(href, mimeType, time);
  // The closing tag normally stands after 8 blanks. Two more put the new entry at 10, and the 8
  // after the line break indent the closing tag again.
  element.insert(list, "  " + ApplicationTag(time, 1) + "\n        ");
  return element;
}

}  // namespace

std::string RecentListPath() {
  const std::string state = UserFolder("XDG_STATE_HOME", ".local/state");
  return state.empty() ? state : state + "/voxtrel/recent-files";
}

std::string DesktopRecentPath() {
  const std::string data = UserFolder("XDG_DATA_HOME", ".local/share");
  return data.empty() ? data : data + "/recently-used.xbel";
}

std::vector<std::string> RecentFiles() {
  std::vector<std::string> paths;
  const std::string text = ReadList(RecentListPath());
  // Empty lines and lines that do not start with a slash are skipped. A last line without a line
  // end still counts: `end` is then the text's size, and the next `from` lies beyond it and ends
  // the loop.
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    if (end > from && text[from] == '/' && paths.size() < kRecentFilesKept)
      paths.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return paths;
}

std::vector<std::string> PresentRecentFiles() {
  std::vector<std::string> paths = RecentFiles();
  const auto gone = std::remove_if(paths.begin(), paths.end(),
                                   [](const std::string& p) { return !Exists(p); });
  // The list is written again just when something was dropped from it.
  if (gone == paths.end()) return paths;
  paths.erase(gone, paths.end());
  WriteRecentFiles(paths);
  return paths;
}

void NoteRecentFile(const std::string& path, std::string_view mimeType) {
  const std::string absolute = AbsolutePath(path);
  // The list holds one path a line, so a path with a line end in it would read back as two
  // entries.
  if (absolute.empty() || absolute.find('\n') != std::string::npos) return;
  std::vector<std::string> paths = RecentFiles();
  // Taking the path out before putting it in front moves it instead of doubling it: noting C in A,
  // B, C gives C, A, B.
  paths.erase(std::remove(paths.begin(), paths.end(), absolute), paths.end());
  paths.insert(paths.begin(), absolute);
  if (paths.size() > kRecentFilesKept) paths.resize(kRecentFilesKept);
  WriteRecentFiles(paths);

  const std::string desktop = DesktopRecentPath();
  // Without a data folder the default value stands in, which is NotFound, complete and empty;
  // WriteList then drops the result because the path is empty.
  const FileBytes old = desktop.empty() ? FileBytes{} : ReadFileBytes(desktop, kListLimit);
  // A list that cannot be read whole is left alone rather than replaced by a shorter one.
  if (old.status == FileBytes::Failed || !old.complete) return;
  const std::optional<std::string> updated =
      WithRecentUse(old.bytes, absolute, mimeType, static_cast<std::int64_t>(std::time(nullptr)));
  if (updated) WriteList(desktop, *updated);
}

std::string FileUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // The bytes are taken as unsigned so that those from 0x80 up give valid indexes into kHex. A
  // blank, 0x20, becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
  for (const unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) !=
                           std::string_view::npos;
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::optional<std::string> WithRecentUse(std::string_view old, const std::string& path,
                                         std::string_view mimeType, std::int64_t unixTime) {
  const std::string time = IsoTime(unixTime);
  // The URI escaping leaves an ampersand as it is, so the XML escaping must follow it. The search
  // below uses this same escaped form.
  const std::string href = EscapeXml(FileUri(path));
  if (old.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n"
               "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
               "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n") +
           NewBookmark(href, mimeType, time) + "</xbel>";
  }
  std::string text(old);
  const std::size_t last = text.rfind("</xbel>");
  if (last == std::string::npos) return std::nullopt;
  // The closing quote is part of the search, so that /a/b does not match the bookmark of /a/bc.
  const std::size_t at = text.find("<bookmark href=\"" + href + "\"");
  if (at == std::string::npos) {
    text.insert(last, NewBookmark(href, mimeType, time));
    return text;
  }
  const std::size_t end = text.find("</bookmark>", at);
  // An element that does not close before the end of the list is not guessed at, and the list is
  // refused.
  if (end == std::string::npos || end > last) return std::nullopt;
  // 11 is the length of the closing tag, which belongs to the element.
  const std::size_t length = end + 11 - at;
  std::string element = UpdatedBookmark(text.substr(at, length), mimeType, time, href);
  // A new element comes with its own indentation and line end.
  if (element.starts_with("  <bookmark")) {
    element = element.substr(2);
    if (element.ends_with('\n')) element.pop_back();
  }
  text.replace(at, length, element);
  return text;
}
