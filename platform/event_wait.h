#pragma once
// Waiting for something outside the program while its windows stay alive.

// Runs the message loop until `fd` is readable (none when -1), `timeoutMs` pass, or the
// program's message loop is ended; false in that last case. The windows keep repainting and
// can be closed; the user's clicks and keys in them are dropped, except in a modal window
// opened meanwhile.
bool WaitProcessingMessages(int fd, int timeoutMs);
