#pragma once
// Ending by a signal as by the close box.
class PlatformWindow;

// From now on SIGTERM, SIGHUP and SIGINT close `window` from the message loop, as its close
// box does, so that its close query runs before the program ends; the end of the desktop
// session runs its close query.
void CloseOnTermination(PlatformWindow* window);
