#pragma once
// The message loop's state, shared by the application and the windows.

// Ends the running message loop with `code`; does nothing while no loop runs.
void EndMessageLoop(int code);

class PlatformWindow;
// Drops a window that is going away as the target of the key table.
void ForgetKeyTarget(const PlatformWindow* window);
