/*
 * Keeps hot-key bindings as singly linked records, either in one global list or in a frame's own
 * list, each kept in descending key-word order. Lookups try the frame's list before the global
 * one. Binding or unbinding a non-zero key word also adds or removes a keyboard-routine binding
 * whose procedure is queue_key, so a press of that key lands in the key queue.
 */
#include "toolkit/hot_keys.hpp"

#include "toolkit/input.hpp"
#include "toolkit/records.hpp"

namespace toolkit {
namespace {

HotKeyBinding* g_global = nullptr;

// The walk stops at the first record whose key is not greater, so a new binding goes ahead of any
// equal keys. For example, inserting 5 into 9, 5, 2 gives 9, new 5, old 5, 2, and find_in then
// returns the newest. A null procedure is stored as none_procedure.
void insert(HotKeyBinding*& list, Frame* bound_frame, ClickArea* bound_area, std::uint16_t key, bool repeat,
            AreaProcedure procedure) {
    auto* b = make_record<HotKeyBinding>();
    b->key = key;
    b->procedure = procedure != nullptr ? procedure : &none_procedure;
    b->bound_frame = bound_frame;
    b->bound_area = bound_area;
    HotKeyBinding** at = &list;
    while (*at != nullptr && (*at)->key > key) {
        at = &(*at)->next;
    }
    b->next = *at;
    *at = b;
    if (key != 0) {
        bind_key_interrupt(key, repeat, &queue_key);
    }
}

HotKeyBinding* find_in(HotKeyBinding* list, std::uint16_t key) {
    for (; list != nullptr; list = list->next) {
        if (list->key == key) return list;
    }
    return nullptr;
}

}  // namespace

void bind_hot_key(Frame* bound_frame, ClickArea* bound_area, std::uint16_t key, bool repeat, AreaProcedure procedure) {
    insert(g_global, bound_frame, bound_area, key, repeat, procedure);
}

void bind_frame_hot_key(Frame* owner, Frame* bound_frame, ClickArea* bound_area, std::uint16_t key, bool repeat,
                        AreaProcedure procedure) {
    insert(owner->key_bindings, bound_frame, bound_area, key, repeat, procedure);
}

// A null frame, or a key missing from the frame's list, falls back to the global list; the result
// is null when neither list has it.
HotKeyBinding* find_hot_key(Frame* f, std::uint16_t key) {
    if (f != nullptr) {
        if (HotKeyBinding* b = find_in(f->key_bindings, key)) return b;
    }
    return find_in(g_global, key);
}

// Only a binding with both the same key and the same procedure is removed, and only the first one
// found. Nothing happens when none matches.
void unbind_hot_key(Frame* f, std::uint16_t key, AreaProcedure procedure) {
    HotKeyBinding*& list = f != nullptr ? f->key_bindings : g_global;
    for (HotKeyBinding** at = &list; *at != nullptr; at = &(*at)->next) {
        if ((*at)->key == key && (*at)->procedure == procedure) {
            HotKeyBinding* b = *at;
            *at = b->next;
            if (key != 0) {
                unbind_key_interrupt(key);
            }
            free_record(b);
            return;
        }
    }
}

const HotKeyBinding* global_hot_keys() { return g_global; }

// Each record's key interrupt is withdrawn before it is freed, so a disposed frame's keys stop
// being queued.
void free_frame_key_bindings(Frame* f) {
    while (f->key_bindings != nullptr) {
        HotKeyBinding* b = f->key_bindings;
        f->key_bindings = b->next;
        if (b->key != 0) {
            unbind_key_interrupt(b->key);
        }
        free_record(b);
    }
}

void forget_hot_keys() { g_global = nullptr; }

}  // namespace toolkit
