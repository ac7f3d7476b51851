// SIGTERM, SIGHUP and SIGINT caught from the start of main() and kept in a pipe.
#pragma once

namespace platform_linux {

// Makes SIGTERM, SIGHUP and SIGINT each write one byte to a pipe and returns
// its read end, for the event loop to watch; a signal that comes before the
// loop runs waits there. A signal the parent left ignored stays ignored (as
// under nohup). -1 when no pipe could be made: the signals then keep their
// default action. Call once, first thing in main().
int catch_termination_signals();

// Reads every byte waiting in the pipe without blocking; true when there was one.
bool drain_termination_signals(int read_fd);

}  // namespace platform_linux
