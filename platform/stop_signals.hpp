// Being asked to end from outside: SIGTERM (kill, a service manager, a
// desktop logging out) and SIGHUP (the terminal or session gone) count as
// the window being closed.  The handler only notes the signal; the next safe
// point hands the program a Quit host event, which it obeys as it obeys the
// window's close (host_events.hpp).  A second signal while the first is
// still being acted on ends the program at once, as without the handler.
#pragma once

namespace platform {

// Installs the handlers (a program with a screen; the command-line modes
// keep the default, which ends them at once).
void catch_stop_signals();
// Whether a signal came that has not been handed on yet; takes it.
bool take_stop_signal();

}  // namespace platform
