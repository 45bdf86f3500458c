/*
 * Keeps each frame's click areas in a singly linked list headed by click_areas, newest first, with
 * frame-relative corners; lookups by id and by screen point walk that list, and removals unlink
 * from the head.
 */
#include "toolkit/click_areas.hpp"

#include "toolkit/records.hpp"

namespace toolkit {

ClickArea* define_click_area(Frame* f, std::uint16_t ax1, std::uint16_t ay1, std::uint16_t ax2, std::uint16_t ay2,
                             bool active, AreaProcedure procedure, bool hover) {
    auto* a = make_record<ClickArea>();
    a->ax1 = ax1;
    a->ay1 = ay1;
    a->ax2 = ax2;
    a->ay2 = ay2;
    a->active = active ? 1 : 0;
    // A null procedure becomes none_procedure, so every stored area has one to call.
    a->procedure = procedure != nullptr ? procedure : &none_procedure;
    a->hover = hover ? 1 : 0;
    ++f->area_count;
    // Ids follow area_count, which remove_click_areas lowers, so an id can be handed out again
    // after its area was removed.
    a->id = f->area_count;
    a->next = f->click_areas;
    f->click_areas = a;
    return a;
}

ClickArea* area_by_id(Frame* f, std::int16_t id) {
    for (ClickArea* a = f->click_areas; a != nullptr; a = a->next) {
        if (a->id == id) return a;
    }
    return nullptr;
}

void set_area_procedure(Frame* f, std::int16_t id, AreaProcedure procedure) {
    if (ClickArea* a = area_by_id(f, id)) {
        a->procedure = procedure != nullptr ? procedure : &none_procedure;
    }
}

void set_area_active(Frame* f, std::int16_t id, bool active) {
    if (ClickArea* a = area_by_id(f, id)) {
        a->active = active ? 1 : 0;
    }
}

void set_areas_hover(Frame* f, bool hover) {
    for (ClickArea* a = f->click_areas; a != nullptr; a = a->next) {
        a->hover = hover ? 1 : 0;
    }
}

void remove_click_areas(Frame* f, ClickArea* keep) {
    // When keep is not in the list the loop runs until the list is empty.
    while (f->click_areas != nullptr && f->click_areas != keep) {
        ClickArea* a = f->click_areas;
        f->click_areas = a->next;
        free_record(a);
        --f->area_count;
    }
}

ClickArea* area_at(Frame* f, std::int16_t x, std::int16_t y) {
    if (f == nullptr) {
        return nullptr;
    }
    // Both coordinates are compared as unsigned 16-bit values: a y of -1 becomes 65535.
    const int px = static_cast<std::uint16_t>(x), py = static_cast<std::uint16_t>(y);
    for (ClickArea* a = f->click_areas; a != nullptr; a = a->next) {
        // Inactive areas are skipped, so an older area under one can match instead.
        if (a->active == 0) continue;
        const int x1 = f->x1 + a->ax1, y1 = f->y1 + a->ay1, x2 = f->x1 + a->ax2, y2 = f->y1 + a->ay2;
        if (x1 <= px && px <= x2 && y1 <= py && py <= y2) {
            return a;
        }
    }
    return nullptr;
}

void free_click_areas(Frame* f) {
    while (f->click_areas != nullptr) {
        ClickArea* a = f->click_areas;
        f->click_areas = a->next;
        free_record(a);
    }
}

}  // namespace toolkit
