/*
 * Brings up a private X server with a window manager, each step waiting for the one before: the
 * server must report its display before clients can connect, and the manager counts as running
 * only once it has announced itself. A failed start leaves whatever is running to the destructor.
 */
#include "x_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

constexpr int kReadyTimeoutMs = 10000;

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::error_code error;
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / program, error))
      return true;
  return false;
}

}  // namespace

// xprop is needed too, since Start() learns through it that openbox is ready.
bool XSession::Available() { return OnPath("Xvfb") && OnPath("openbox") && OnPath("xprop"); }

XSession::~XSession() {
  // The manager goes first, while the server it is connected to still runs.
  Stop(manager_);
  Stop(server_);
}

bool XSession::Start(std::string& error) {
  // Xvfb picks a free display and writes its number to the pipe once it takes connections.
  int ready[2];
  // A plain pipe, without close-on-exec, because Xvfb must inherit the write end under the number
  // given to it; the read end alone is marked below.
  if (pipe(ready) != 0) {
    error = "no pipe for Xvfb";
    return false;
  }
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                   "1280x1024x24", "-nolisten", "tcp"},
                  EnvironmentWith({}), false);
  // With this copy closed, an Xvfb that exits early ends the stream at once instead of using up
  // the ten seconds.
  close(ready[1]);
  std::string number;
  const bool up = server_.pid > 0 && ReadUntil(ready[0], number, kReadyTimeoutMs,
                                               [](const std::string& t) {
                                                 // The newline proves the number complete: "1" might
                                                 // be the start of "12".
                                                 return t.find('\n') != std::string::npos;
                                               });
  close(ready[0]);
  if (!up) {
    error = "Xvfb did not start";
    return false;
  }
  display_ = std::string(":").append(number, 0, number.find('\n'));

  // The window manager announces itself with a property of the root window; xprop -spy
  // reports each property of the root window as it changes.
  const std::vector<std::string> env = EnvironmentWith({"DISPLAY=" + display_});
  // Watching begins before openbox starts, so the announcement shows up as a change.
  Child watch = Spawn({"xprop", "-root", "-spy"}, env);
  manager_ = Spawn({"openbox", "--sm-disable"}, env, false);
  std::string seen;
  const bool managed = watch.pid > 0 && manager_.pid > 0 &&
                       ReadUntil(watch.out, seen, kReadyTimeoutMs, [](const std::string& t) {
                         return t.find("_NET_SUPPORTING_WM_CHECK(WINDOW)") != std::string::npos;
                       });
  // A Child does not stop itself, so the watcher is ended here on success and failure alike.
  Stop(watch);
  if (!managed) error = "openbox did not start on " + display_;
  return managed;
}
