#pragma once
// The running message loop, which the main window's close ends.

// Runs the loop until EndMessageLoop; returns its code.
int RunMessageLoop();
// Ends the running message loop with `code`; does nothing while no loop runs.
void EndMessageLoop(int code);
