/*
 * Runs periodic procedures (tasks) and the program's break and script-over procedures from the
 * main program, between events. add_task pushes a task onto the head of a singly linked list, so
 * the list is newest first, and gives it its own tick counter. Each supervisor pass pumps input,
 * acts on a close request and runs the break procedure once. It then calls every task whose
 * counter has fired and clears the fired flag after the call. A procedure may add or remove tasks,
 * or start a nested pass, during its own call, and the pass detects this.
 */
#include "toolkit/tasks.hpp"

#include <cstdlib>

#include "platform/clock.hpp"
#include "toolkit/records.hpp"

namespace toolkit {
namespace {

// Head of the task list, newest task first.
Task* g_tasks = nullptr;
// Means "no break procedure"; set_break_procedure stores this in place of null, so g_break is
// never null.
AreaProcedure g_break = &none_procedure;
CloseProcedure g_script_over = nullptr;

bool in_list(const Task* t) {
    for (const Task* p = g_tasks; p != nullptr; p = p->next) {
        if (p == t) return true;
    }
    return false;
}

// The break procedure, once, after a Ctrl-Break.
void run_break_procedure() {
    // g_break is reset before the call, so the procedure runs once per setting, and a pass nested
    // inside it does not call it again.
    if (supervisor_flags().break_flag != 0 && g_break != &none_procedure) {
        const AreaProcedure old = g_break;
        g_break = &none_procedure;
        old(nullptr, nullptr);
    }
}

// Closing the host window: the program's close procedure, else its break
// procedure (through a Ctrl-Break, acted on at once), else the program
// simply ends.
void handle_close_request() {
    // Nothing to do when no close request is waiting.
    if (!take_close_request()) {
        return;
    }
    if (CloseProcedure p = close_procedure()) {
        p();
    } else if (g_break != &none_procedure) {
        ctrl_break();
        run_break_procedure();
    } else {
        std::exit(0);
    }
}

// Callers check g_script_over for null first; it is cleared before the call, so a wait inside the
// procedure does not call it a second time.
void end_through_script_over_procedure() {
    const CloseProcedure p = g_script_over;
    g_script_over = nullptr;
    p();
}

}  // namespace

std::uint16_t none_task(std::uint32_t, std::uint32_t) { return 0; }

void add_task(std::uint16_t period, TaskProcedure procedure, std::uint32_t argument1, std::uint32_t argument2) {
    Task* t = make_record<Task>();
    // Used by run_supervisor_pass to tell this task from a later record at the same address.
    t->created_tick = static_cast<std::uint32_t>(platform::bios_ticks());
    // A null procedure becomes none_task, which passes skip without a call.
    t->procedure = procedure != nullptr ? procedure : &none_task;
    t->argument1 = argument1;
    t->argument2 = argument2;
    add_tick_counter(t->counter, period);
    t->next = g_tasks;
    g_tasks = t;
}

void remove_task(std::uint16_t count, TaskProcedure procedure) {
    for (Task** at = &g_tasks; *at != nullptr; at = &(*at)->next) {
        Task* t = *at;
        // The first task matching either test is removed, even if the other test fails.
        if (t->procedure == procedure || t->counter->countdown == count) {
            *at = t->next;
            remove_tick_counter(t->counter);
            free_record(t);
            return;
        }
    }
}

const Task* task_list() { return g_tasks; }

void set_break_procedure(AreaProcedure procedure) { g_break = procedure != nullptr ? procedure : &none_procedure; }
AreaProcedure break_procedure() { return g_break; }

void set_script_over_procedure(CloseProcedure p) { g_script_over = p; }

void end_wait_if_over() {
    handle_close_request();
    if (g_script_over != nullptr && input_over_at_wait()) {
        end_through_script_over_procedure();
    }
}

void end_step_if_over() {
    if (g_script_over != nullptr && input_script_over()) {
        end_through_script_over_procedure();
    }
}

void run_supervisor_pass() {
    pump_input();
    handle_close_request();
    run_break_procedure();
    Task* t = g_tasks;
    while (t != nullptr) {
        // A task already inside its own call is skipped, so a nested pass does not re-enter it;
        // its fired flag stays set.
        if (t->counter->fired == 0 || t->running != 0) {
            t = t->next;
            continue;
        }
        // Do-nothing tasks have their fired flag cleared without a call.
        if (t->procedure == &none_task) {
            t->counter->fired = 0;
            t = t->next;
            continue;
        }
        const std::uint32_t created = t->created_tick;
        t->running = 1;
        t->procedure(t->argument1, t->argument2);
        // A record at t's address with a different created tick counts as replaced, so a removed
        // task whose memory now holds a new task is not treated as t.
        if (!in_list(t) || t->created_tick != created) {
            // The procedure removed or replaced tasks: go on after the head.
            if (in_list(t)) t->running = 0;
            t = g_tasks != nullptr ? g_tasks->next : nullptr;
            continue;
        }
        t->running = 0;
        // Cleared only after the call, so a firing that lands during the call is lost rather than
        // counted twice.
        t->counter->fired = 0;
        t = t->next;
    }
}

bool task_due() {
    for (const Task* t = g_tasks; t != nullptr; t = t->next) {
        // The same tests run_supervisor_pass uses to decide whether to call a task.
        if (t->counter->fired != 0 && t->running == 0 && t->procedure != &none_task) {
            return true;
        }
    }
    return false;
}

// Each task's tick counter is released before its record is freed.
void forget_tasks() {
    while (g_tasks != nullptr) {
        Task* t = g_tasks;
        g_tasks = t->next;
        remove_tick_counter(t->counter);
        free_record(t);
    }
    g_break = &none_procedure;
    g_script_over = nullptr;
}

}  // namespace toolkit
