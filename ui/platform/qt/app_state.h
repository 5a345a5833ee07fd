#pragma once
// The message loop's state, shared by the application and the windows.

// Ends the running message loop with `code`; does nothing while no loop runs.
void EndMessageLoop(int code);
