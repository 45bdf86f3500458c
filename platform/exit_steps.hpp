// The program's exit, in one place.  Each layer that must tidy up when the
// program ends (normally, through exit(), or by a fatal error) sets its step
// here; at exit the steps run once each, in the order of this enumeration,
// whatever the order they were set in:
//
//   Music          the music player lets go of the user tick, the speaker
//                  falls silent
//   Audio          the audio output is closed
//   Input          the toolkit's interrupt-style routines come out again and
//                  the mouse driver is reset
//   VirtualMemory  the backing stores close and the swap file is deleted
//   Screen         the screen goes back to text mode, then the pending fatal
//                  message (or an empty line) is printed on it
//
// A stop by a signal does not run them; the swap file is then deleted by the
// signal handler of exit_cleanup.hpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

enum class ExitStep : std::uint8_t { Music, Audio, Input, VirtualMemory, Screen };
inline constexpr std::size_t kExitSteps = 5;

using ExitProcedure = void (*)();

// Sets (or replaces) a step.  Whatever the step uses must already be built
// when it is set, so that it outlives the exit.
void set_exit_step(ExitStep step, ExitProcedure procedure);
bool exit_step_set(ExitStep step);
// Runs the steps now, once (exit() calls this; tests may too).
void run_exit_steps();

// An output the user asked for could not be written (a snapshot): once the
// steps have run at exit, the program ends with exit code 1 whatever code it
// exits with.
void set_exit_failure();
bool exit_failure_set();

}  // namespace platform
