// The recent files: the editor's list of ten, and the desktop's list as GLib writes it, with
// every other program's entries kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file/recent_files.h"
#include "support/scratch_dir.h"
#include "support/scratch_home.h"

namespace {

constexpr std::int64_t kTime = 1767225600;  // 2026-01-01T00:00:00Z
// kTime as the list writes it, with six fraction digits. It is 27 characters long, the length that
// the replacements below rely on.
constexpr char kWhen[] = "2026-01-01T00:00:00.000000Z";

// A list another program wrote, as GLib writes it.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n";
const std::string kOther =
    "  <bookmark href=\"file:///home/u/notes.txt\" added=\"2025-05-01T10:00:00.123456Z\" "
    "modified=\"2025-05-01T10:00:00.123456Z\" visited=\"2025-05-01T10:00:00.123456Z\">\n"
    "    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
    "        <mime:mime-type type=\"text/plain\"/>\n        <bookmark:applications>\n"
    "          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
    "modified=\"2025-05-01T10:00:00.123456Z\" count=\"4\"/>\n"
    "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n";

// The exact text expected for an entry after a use at kTime: modified and visited are kWhen, while
// added and the count depend on earlier uses. The comparison is by byte, so indentation and
// attribute order count.
std::string Ours(const std::string& href, const std::string& added, int count) {
  return "  <bookmark href=\"" + href + "\" added=\"" + added + "\" modified=\"" + kWhen +
         "\" visited=\"" + kWhen + "\">\n    <info>\n      <metadata owner=\"http://freedesktop.org\">\n"
         "        <mime:mime-type type=\"application/x-voxtrel-object\"/>\n"
         "        <bookmark:applications>\n"
         "          <bookmark:application name=\"voxtrel\" exec=\"&apos;voxtrel %u&apos;\" "
         "modified=\"" + kWhen + "\" count=\"" + std::to_string(count) + "\"/>\n"
         "        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n";
}

struct UseCase {
  const char* name;
  std::string old;
  std::string expected;
};

TEST(DesktopRecentList, AUseIsAddedOrCountedAndEveryOtherEntryKept) {
  const std::string part = "file:///w/part.wox";
  const std::string older = "2025-12-01T08:00:00.000000Z";
  // Turns an entry of ours into one that only gedit has used: both dates of the bookmark go back
  // to `older`, then the voxtrel line is cut out and a gedit line put in.
  std::string withGeditToo = Ours(part, older, 1);
  withGeditToo.replace(withGeditToo.find(kWhen, withGeditToo.find("modified")), 27, older);
  withGeditToo.replace(withGeditToo.find(kWhen, withGeditToo.find("visited")), 27, older);
  const std::size_t app = withGeditToo.find("          <bookmark:application");
  // The + 1 takes the line's newline along, so no blank line stays behind.
  withGeditToo.erase(app, withGeditToo.find('\n', app) + 1 - app);
  withGeditToo.insert(withGeditToo.find("        </bookmark:applications>"),
                      "          <bookmark:application name=\"gedit\" exec=\"x\" count=\"1\"/>\n");
  // The expected result of that case: gedit's line stays first and unchanged, voxtrel joins after
  // it with count 1, and the bookmark keeps its added date but gets new modified and visited
  // dates.
  std::string countedWithGedit = Ours(part, older, 1);
  countedWithGedit.insert(countedWithGedit.find("          <bookmark:application"),
                          "          <bookmark:application name=\"gedit\" exec=\"x\" count=\"1\"/>\n");
  std::string olderOurs = Ours(part, older, 2);
  // Sets back all three dates that Ours fills with kWhen. The loop ends because `older` does not
  // contain kWhen. With count 2 before, the use must give count 3.
  for (std::size_t at; (at = olderOurs.find(kWhen)) != std::string::npos;)
    olderOurs.replace(at, 27, older);
  const UseCase cases[] = {
      {"no list yet", "", kHeader + Ours(part, kWhen, 1) + "</xbel>"},
      {"another program's list", kHeader + kOther + "</xbel>",
       kHeader + kOther + Ours(part, kWhen, 1) + "</xbel>"},
      {"the file used before", kHeader + kOther + olderOurs + "</xbel>\n",
       kHeader + kOther + Ours(part, older, 3) + "</xbel>\n"},
      {"the file used by another program only", kHeader + withGeditToo + kOther + "</xbel>",
       kHeader + countedWithGedit + kOther + "</xbel>"},
  };
  for (const UseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto updated = WithRecentUse(c.old, "/w/part.wox", "application/x-voxtrel-object", kTime);
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, c.expected);
  }
}

TEST(DesktopRecentList, AListThatIsNoListIsLeftAlone) {
  // The second text lacks the closing xbel tag and the third never closes its bookmark. No text
  // comes back for any of them, rather than a fresh list that would drop what was there.
  for (const std::string& old : {std::string("garbage"), kHeader + kOther,
                                kHeader + "  <bookmark href=\"file:///w/part.wox\">\n</xbel>"}) {
    EXPECT_FALSE(WithRecentUse(old, "/w/part.wox", "text/plain", kTime)) << old;
  }
}

TEST(DesktopRecentList, AFileUriEscapesWhatAUriMayNotHold) {
  // Slashes, & and the apostrophe stay as they are; other text is escaped by UTF-8 byte, so the
  // letter д becomes %D0%B4.
  const std::pair<std::string, std::string> cases[] = {
      {"/w/part.wox", "file:///w/part.wox"},
      {"/w/a b/%#?.wox", "file:///w/a%20b/%25%23%3F.wox"},
      {"/w/дом/x&y'z.wox", "file:///w/%D0%B4%D0%BE%D0%BC/x&y'z.wox"},
  };
  for (const auto& [path, uri] : cases) EXPECT_EQ(FileUri(path), uri);
  // In the list the URI is escaped for XML as well.
  const auto list = WithRecentUse("", "/w/x&y'z.wox", "text/plain", kTime);
  ASSERT_TRUE(list);
  EXPECT_NE(list->find("href=\"file:///w/x&amp;y&#39;z.wox\""), std::string::npos) << *list;
}

TEST(EditorRecentList, TenFilesMostRecentFirstGoneOnesDropped) {
  const ScratchUserFolders folders;
  ScratchDir dir;
  std::vector<std::string> paths;
  // Two files more than the list holds, so f0 and f1 drop off the end.
  for (int i = 0; i < 12; ++i) {
    paths.push_back(dir / ("f" + std::to_string(i) + ".wox"));
    WriteBytes(paths.back(), "KWDR\r\n0 0\r\n");
    NoteRecentFile(paths.back(), "application/x-voxtrel-object");
  }
  // f5 moves rather than being added twice, so the list stays at ten and f2 remains last.
  NoteRecentFile(paths[5], "application/x-voxtrel-object");  // used again: first once more
  const std::vector<std::string> expected = {paths[5], paths[11], paths[10], paths[9], paths[8],
                                             paths[7], paths[6],  paths[4],  paths[3],  paths[2]};
  EXPECT_EQ(RecentFiles(), expected);
  std::remove(paths[11].c_str());
  std::remove(paths[3].c_str());
  const std::vector<std::string> present = {paths[5], paths[10], paths[9], paths[8],
                                            paths[7], paths[6],  paths[4], paths[2]};
  EXPECT_EQ(PresentRecentFiles(), present);
  // This has to come after PresentRecentFiles: it shows that the shortened list was stored and not
  // just filtered for the caller. f0 and f1 do not come back to fill the two free places.
  EXPECT_EQ(RecentFiles(), present);  // dropped for good
  // The desktop's list has every one, each once.
  const std::string desktop = ReadBytes(folders.Data() + "/recently-used.xbel");
  // All twelve are looked for, including f0 and f1 beyond the limit of ten and the two deleted
  // files.
  for (const std::string& p : paths) {
    // The path goes in unescaped, which matches only while the scratch path holds nothing that
    // FileUri or XML would escape.
    const std::string href = "<bookmark href=\"file://" + p + "\"";
    const std::size_t at = desktop.find(href);
    EXPECT_NE(at, std::string::npos) << p;
    // A second match would mean a duplicate, which f5 with its two uses could cause. If the first
    // search found nothing, at + 1 wraps to 0 and this one finds nothing either, so only the check
    // above fails.
    EXPECT_EQ(desktop.find(href, at + 1), std::string::npos) << p;
  }
}

}  // namespace
