// The task supervisor: periodic procedures counted in timer ticks, and the
// program's break procedure, run in the main program between events.
#pragma once

#include <cstdint>

#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"

namespace toolkit {

using TaskProcedure = std::uint16_t (*)(std::uint32_t argument1, std::uint32_t argument2);
// The do-nothing task procedure.
std::uint16_t none_task(std::uint32_t argument1, std::uint32_t argument2);

struct Task {
    Task* next = nullptr;
    TickCounter* counter = nullptr;
    std::uint32_t created_tick = 0;
    TaskProcedure procedure = &none_task;
    std::uint32_t argument1 = 0, argument2 = 0;
    std::uint8_t running = 0;  // inside its own call (a nested pass skips it)
};

void add_task(std::uint16_t period, TaskProcedure procedure, std::uint32_t argument1, std::uint32_t argument2);
// Removes the first task whose procedure is the given one or whose counter
// shows the given count.
void remove_task(std::uint16_t count, TaskProcedure procedure);
const Task* task_list();

void set_break_procedure(AreaProcedure procedure);
AreaProcedure break_procedure();

// The program's way out when its input is over (input.hpp): called by the
// event loop when nothing is left for its step, and by any loop about to
// wait for input (input_over_at_wait), so that no loop waits for ever for a
// player who is gone.  None by default (nothing happens).
void set_script_over_procedure(CloseProcedure p);

// Before a loop waits for input: a waiting close request is acted on (also
// in loops that run no supervisor pass, as a drag), and a run whose input
// is over ends through the script-over procedure.
void end_wait_if_over();
// The event loop's check before a step: the script-over procedure when
// nothing is left for the step (input_script_over).
void end_step_if_over();

// One pass: a safe point for input, then the break procedure, then the tasks
// whose counters fired.
void run_supervisor_pass();

// Whether a task's counter has fired and the task has not run yet (the next
// supervisor pass runs it).
bool task_due();

// Tests: forget every task and the break procedure.
void forget_tasks();

}  // namespace toolkit
