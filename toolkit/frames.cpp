/*
 * Keeps a stack of rectangular screen frames, linked from g_top down to the oldest, each with one
 * image buffer: while a frame is visible the buffer holds the screen pixels under it, and while
 * hidden the frame's own pixels. Hiding, showing, moving and restacking trade these pixels with
 * the screen; where newer frames overlap, find_covering_pieces pushes disjoint temporary piece
 * records so each overlap's pixels can move between save-unders. Drawing into a covered frame goes
 * between begin_frame_drawing and end_frame_drawing. Unlocked, unpinned buffers may be swapped to
 * the store when memory runs short and are brought back before use.
 */
#include "toolkit/frames.hpp"

#include <algorithm>
#include <span>
#include <utility>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/int16.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/records.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace toolkit {

// Answers 0 and does nothing, for click areas that need a procedure but no action of their own.
std::uint16_t none_procedure(Frame*, ClickArea*) { return 0; }

namespace {

// The newest record; up points toward newer records and down toward older ones, and temporary
// pieces are pushed here above the frames.
Frame* g_top = nullptr;

struct Rect {
    int x1, y1, x2, y2;
};

Rect rect_of(const Frame* f) { return {f->x1, f->y1, f->x2, f->y2}; }

bool intersect(const Rect& a, const Rect& b, Rect& out) {
    // The overlap is written to out even when empty: (0,0)-(9,9) and (5,5)-(20,20) give
    // (5,5)-(9,9), while (0,0)-(9,9) and (10,0)-(19,9) give x1 10 past x2 9 and answer false.
    out = {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
    return out.x1 <= out.x2 && out.y1 <= out.y2;
}

void set_rect(Frame* f, const Rect& r) {
    f->x1 = static_cast<std::uint16_t>(r.x1);
    f->y1 = static_cast<std::uint16_t>(r.y1);
    f->x2 = static_cast<std::uint16_t>(r.x2);
    f->y2 = static_cast<std::uint16_t>(r.y2);
}

using platform::s16;

std::uint32_t image_size_of(const Rect& r) {
    return graphics::ImageSize(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2));
}

// A view of the current buffer, meaningful only while the image is resident, which is why callers
// take a Hold first.
std::span<std::uint8_t> image_of(Frame* f) {
    return {f->image, static_cast<std::size_t>(f->image_size)};
}

// An image buffer from the allocator; the out-of-memory hook swaps other
// images out first, and gives up only through the fatal memory box.
std::uint8_t* new_image_buffer(std::uint32_t size) {
    auto* p = static_cast<std::uint8_t*>(vmem::alloc_image_buffer(size));
    if (p == nullptr) {
        fatal_memory_box(kMoreMemoryTitle);
    }
    return p;
}

void free_image_buffer(std::uint8_t* p, std::uint32_t size) {
    if (p != nullptr) {
        vmem::free_block(p, size);
    }
}

// Brings a swapped image back into memory.
void make_resident(Frame* f) {
    if (f->swapped == 0) {
        return;
    }
    // Keep the record from being chosen while its own buffer is allocated.
    const std::uint8_t was_locked = f->locked;
    f->locked = 1;
    std::uint8_t* buf = new_image_buffer(static_cast<std::uint32_t>(f->image_size));
    vmem::load_image({buf, static_cast<std::size_t>(f->image_size)}, f->store_handle);
    // Once loaded, the stored copy is released and the handle zeroed, so the record no longer
    // counts as swapped.
    vmem::free_stored_image(f->store_handle);
    f->image = buf;
    f->swapped = 0;
    f->store_handle = 0;
    f->locked = was_locked;
}

// Holds an image resident and out of the swapper's reach for a scope, and
// then puts the lock flag back as it was.
class Hold {
public:
    explicit Hold(Frame* f) : f_(f), was_(f->locked) {
        make_resident(f);
        f->locked = 1;
    }
    // Leaving the scope only restores the flag; the image stays resident until the swapper picks
    // it again.
    ~Hold() { f_->locked = was_; }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Frame* f_;
    std::uint8_t was_;
};

// The buffer is sized for r and left for the caller to fill; the drag limits start at the screen's
// largest coordinates.
Frame* create_record(const Rect& r) {
    Frame* f = make_record<Frame>();
    set_rect(f, r);
    f->drag_max_x = graphics::GetMaxX();
    f->drag_max_y = graphics::GetMaxY();
    f->image_size = static_cast<std::int32_t>(image_size_of(r));
    f->image = new_image_buffer(static_cast<std::uint32_t>(f->image_size));
    return f;
}

// A piece gets no buffer here; find_covering_pieces gives it one once the pieces are disjoint.
// visible 0 makes frame_dispose only free its buffer, and source names the covering frame whose
// save-under the piece's place belongs to (null for a marker).
Frame* create_piece(const Rect& r, Frame* source) {
    Frame* p = make_record<Frame>();
    set_rect(p, r);
    p->visible = 0;
    p->source = source;
    return p;
}

void push(Frame* f) {
    f->up = nullptr;
    f->down = g_top;
    if (g_top != nullptr) {
        g_top->up = f;
    }
    g_top = f;
}

// When x was the top, f becomes the new top.
void link_above(Frame* f, Frame* x) {
    f->down = x;
    f->up = x->up;
    if (x->up != nullptr) {
        x->up->down = f;
    } else {
        g_top = f;
    }
    x->up = f;
}

// g_top needs no change, since f ends up below x.
void link_below(Frame* f, Frame* x) {
    f->up = x;
    f->down = x->down;
    if (x->down != nullptr) {
        x->down->up = f;
    }
    x->down = f;
}

// A temporary buffer for a sub-rectangle, with the customary 5 spare pixels.
struct TempImage {
    std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    explicit TempImage(const Rect& r)
        : size(image_size_of({r.x1, r.y1, r.x2 + 5, r.y2 + 5})) {
        data = new_image_buffer(size);
    }
    ~TempImage() { free_image_buffer(data, size); }
    TempImage(const TempImage&) = delete;
    TempImage& operator=(const TempImage&) = delete;
    std::span<std::uint8_t> span() { return {data, size}; }
};

// Copies rectangle r (screen coordinates) from a's image into b's image.
void copy_between(Frame* a, Frame* b, const Rect& r) {
    // Both images are held so neither is swapped out between the cut and the paste. With a at
    // (100,50), b at (120,60) and r (130,70)-(139,79), the cut starts at (30,20) in a and the
    // paste at (10,10) in b.
    Hold ha(a);
    Hold hb(b);
    TempImage t(r);
    graphics::CutImage(s16(r.x1 - a->x1), s16(r.y1 - a->y1), s16(r.x2 - a->x1), s16(r.y2 - a->y1), t.span(),
                       image_of(a));
    graphics::PasteImage(s16(r.x1 - b->x1), s16(r.y1 - b->y1), t.span(), image_of(b));
}

// Cuts rectangle r out of a's image straight into p's own image.
void cut_into(Frame* a, Frame* p) {
    Hold ha(a);
    Hold hp(p);
    graphics::CutImage(s16(p->x1 - a->x1), s16(p->y1 - a->y1), s16(p->x2 - a->x1), s16(p->y2 - a->y1),
                       image_of(p), image_of(a));
}

// Pastes p's own image into a's image at p's place.
void paste_from(Frame* p, Frame* a) {
    Hold ha(a);
    Hold hp(p);
    graphics::PasteImage(s16(p->x1 - a->x1), s16(p->y1 - a->y1), image_of(p), image_of(a));
}

// With f pinned the bytes are exchanged so f's buffer keeps its address; otherwise only the
// pointers change hands. Both buffers are sized for the same rectangle, as f->image_size assumes.
void exchange_images(Frame* f, Frame* w) {
    Hold hf(f);
    Hold hw(w);
    if (f->pinned != 0) {
        graphics::SwapMemory(image_of(f), image_of(w), static_cast<std::uint32_t>(f->image_size));
    } else {
        std::swap(f->image, w->image);
    }
}

// The pointer is protected over the record's rectangle while disposing it, since a visible record
// puts its image on the screen.
void pop_record() {
    Frame* f = g_top;
    frame_unlink(f);
    const bool was = protect_pointer(s16(f->x1), s16(f->y1), s16(f->x2), s16(f->y2));
    frame_dispose(f);
    release_pointer(was);
}

// The first record above t0 (the bottom of the stack when t0 is null).
Frame* above(Frame* t0) {
    if (t0 != nullptr) {
        return t0->up;
    }
    Frame* f = g_top;
    while (f != nullptr && f->down != nullptr) f = f->down;
    return f;
}

// Pushes the pieces of the frames above f that cover r, made pairwise
// disjoint (a newer piece, which belongs to a lower covering frame, wins),
// each with its own image buffer.  Answers the record that was on top before.
Frame* find_covering_pieces(Frame* f, const Rect& r, bool for_drawing = false) {
    // Every record pushed here lies between g_top and t0, so callers walk from g_top down to t0
    // and pop until g_top is t0 again.
    Frame* const t0 = g_top;
    for (Frame* c = t0; c != nullptr && c != f; c = c->down) {
        Rect i;
        // Only visible frames cover anything; each one overlapping r gives one piece clipped to r.
        if (c->visible != 0 && intersect(rect_of(c), r, i)) {
            push(create_piece(i, c));
        }
    }
    // Inside an open bracket on the same frame, the places its pieces hold
    // already show the frame's own pixels (with what was drawn there since):
    // they must not be covered again.  Markers for them are pushed last, win
    // the disjoint-making like any newer piece, and are then dropped.
    bool markers = false;
    if (for_drawing) {
        for (Frame* c = t0; c != nullptr && c != f; c = c->down) {
            Rect i;
            if (c->drawing_target == f && c->visible == 0 && intersect(rect_of(c), r, i)) {
                push(create_piece(i, nullptr));
                markers = true;
            }
        }
    }
    // Repeats until no two pieces overlap: for each piece p, every older piece q below it that
    // overlaps p is trimmed or split so the overlap stays only in p. The lower covering frame wins
    // because the lowest frame over a spot is the one whose save-under holds f's pixels there.
    bool changed = true;
    while (changed) {
        changed = false;
        for (Frame* p = g_top; p != t0; p = p->down) {
            Frame* q = above(t0);
            while (q != p) {
                Frame* next = q->up;
                Rect i;
                const Rect qr = rect_of(q);
                if (!intersect(rect_of(p), qr, i)) {
                    q = next;
                    continue;
                }
                changed = true;
                Frame* after = next;  // a split piece above q is visited next
                if (qr.x1 == i.x1 && qr.y1 == i.y1 && qr.x2 == i.x2 && qr.y2 == i.y2) {
                    frame_unlink(q);
                    frame_dispose(q);
                } else if (qr.x1 == i.x1 && qr.x2 == i.x2) {
                    if (qr.y1 == i.y1) {
                        q->y1 = static_cast<std::uint16_t>(i.y2 + 1);
                    } else if (qr.y2 == i.y2) {
                        q->y2 = static_cast<std::uint16_t>(i.y1 - 1);
                    } else {
                        link_above(create_piece({qr.x1, qr.y1, i.x2, i.y2}, q->source), q);
                        q->y1 = static_cast<std::uint16_t>(i.y2 + 1);
                        after = q->up;
                    }
                } else if (qr.y1 == i.y1 && qr.y2 == i.y2) {
                    if (qr.x1 == i.x1) {
                        q->x1 = static_cast<std::uint16_t>(i.x2 + 1);
                    } else if (qr.x2 == i.x2) {
                        q->x2 = static_cast<std::uint16_t>(i.x1 - 1);
                    } else {
                        link_above(create_piece({qr.x1, qr.y1, i.x2, i.y2}, q->source), q);
                        q->x1 = static_cast<std::uint16_t>(i.x2 + 1);
                        after = q->up;
                    }
                } else if (i.y1 > qr.y1) {
                    link_above(create_piece({qr.x1, i.y1, qr.x2, qr.y2}, q->source), q);
                    q->y2 = static_cast<std::uint16_t>(i.y1 - 1);
                    after = q->up;
                } else {
                    link_above(create_piece({qr.x1, qr.y1, qr.x2, i.y2}, q->source), q);
                    q->y1 = static_cast<std::uint16_t>(i.y2 + 1);
                    after = q->up;
                }
                q = after;
            }
        }
    }
    if (markers) {
        for (Frame* p = g_top; p != t0;) {
            Frame* next = p->down;
            if (p->source == nullptr) {
                frame_unlink(p);
                frame_dispose(p);
            }
            p = next;
        }
    }
    for (Frame* p = g_top; p != t0; p = p->down) {
        if (for_drawing) {
            p->drawing_target = f;
        }
        // Buffers are sized only now, since trimming changes the pieces' rectangles.
        p->image_size = static_cast<std::int32_t>(image_size_of(rect_of(p)));
        // The piece is not yet linked to an image: keep the swapper off it
        // while its buffer is allocated.
        p->locked = 1;
        p->image = new_image_buffer(static_cast<std::uint32_t>(p->image_size));
        p->locked = 0;
    }
    return t0;
}

// Frees the click areas and hot keys bound to the record; its image is left to the caller.
void free_record_contents(Frame* f) {
    free_click_areas(f);
    free_frame_key_bindings(f);
}

}  // namespace

Frame* stack_top() { return g_top; }

// Pieces pushed at that moment are counted too.
int stack_depth() {
    int n = 0;
    for (Frame* f = g_top; f != nullptr; f = f->down) ++n;
    return n;
}

// The new frame's buffer starts as a copy of the screen under r, its save-under, grabbed with the
// pointer protected over r.
Frame* frame_open(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    const Rect r{x1, y1, x2, y2};
    Frame* f = create_record(r);
    push(f);
    Hold h(f);
    const bool was = protect_pointer(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2));
    graphics::GetImage(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2), image_of(f));
    release_pointer(was);
    return f;
}

void frame_pop() {
    if (g_top == nullptr) {
        // Popping an empty stack goes to FatalGraphicsError instead of touching a null record.
        graphics::FatalGraphicsError("Pop Image Error. No image on stack");
    }
    pop_record();
}

// A visible record gives its save-under back to the screen before freeing it; a hidden one holds
// its own pixels, which are simply dropped, from the store when swapped out or from memory
// otherwise.
void frame_dispose(Frame* f) {
    if (f->visible != 0) {
        make_resident(f);
        if (f->image != nullptr) {
            graphics::PutImage(s16(f->x1), s16(f->y1), image_of(f), graphics::kReplace);
        }
        free_image_buffer(f->image, static_cast<std::uint32_t>(f->image_size));
    } else if (f->swapped != 0) {
        vmem::free_stored_image(f->store_handle);
    } else {
        free_image_buffer(f->image, static_cast<std::uint32_t>(f->image_size));
    }
    f->image = nullptr;
    free_record_contents(f);
    free_record(f);
}

void begin_frame_drawing(Frame* f, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    const Rect r{x1, y1, x2, y2};
    const bool was = protect_pointer(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2));
    // With no record on the stack nothing is uncovered and no bracket is opened.
    Frame* const t0 = g_top;
    if (t0 == nullptr) {
        release_pointer(was);
        return;
    }
    // Only the outermost bracket on this record keeps the pointer state, so
    // that an inner bracket cannot make the outer one forget a shown pointer.
    if (t0->drawing_depth == 0) {
        t0->saved_pointer_state = was ? 1 : 0;
    }
    // A frame on top draws straight onto the screen. For a covered frame, each piece, lowest
    // first, saves the covering pixels now on screen and puts back the frame's own pixels, kept in
    // its cover's save-under.
    if (f != g_top) {
        find_covering_pieces(f, r, true);
        for (Frame* p = above(t0); p != nullptr; p = p->up) {
            {
                Hold hp(p);
                graphics::GetImage(s16(p->x1), s16(p->y1), s16(p->x2), s16(p->y2), image_of(p));
            }
            Frame* src = p->source;
            Hold hs(src);
            TempImage t(rect_of(p));
            graphics::CutImage(s16(p->x1 - src->x1), s16(p->y1 - src->y1), s16(p->x2 - src->x1),
                               s16(p->y2 - src->y1), t.span(), image_of(src));
            graphics::PutImage(s16(p->x1), s16(p->y1), t.span(), graphics::kReplace);
        }
    }
    // The mark tells end_frame_drawing where this bracket's pieces stop.
    t0->drawing_mark = 1;
    ++t0->drawing_depth;
}

void begin_frame_drawing_all(Frame* f) { begin_frame_drawing(f, f->x1, f->y1, f->x2, f->y2); }

void end_frame_drawing() {
    // Each piece copies the screen, now holding what was drawn, into its cover's save-under, then
    // is made visible so that popping it puts the covering pixels back on the screen.
    while (g_top != nullptr && g_top->drawing_mark == 0) {
        Frame* p = g_top;
        Frame* src = p->source;
        {
            Hold hs(src);
            TempImage t(rect_of(p));
            graphics::GetImage(s16(p->x1), s16(p->y1), s16(p->x2), s16(p->y2), t.span());
            graphics::PasteImage(s16(p->x1 - src->x1), s16(p->y1 - src->y1), t.span(), image_of(src));
        }
        p->visible = 1;
        pop_record();
    }
    if (g_top == nullptr) {
        return;
    }
    Frame* t0 = g_top;
    // The depth never drops below zero, and the mark is cleared only when the outermost bracket
    // closes.
    --t0->drawing_depth;
    if (t0->drawing_depth <= 0) {
        t0->drawing_depth = 0;
        t0->drawing_mark = 0;
    }
    // Each end gives back the pointer state kept by the outermost begin.
    release_pointer(t0->saved_pointer_state != 0);
}

// Hiding an already hidden frame does nothing; afterwards f's buffer holds its own pixels, ready
// for frame_show_at.
void frame_hide(Frame* f) {
    if (f->visible == 0) {
        return;
    }
    const Rect r = rect_of(f);
    const bool was = protect_pointer(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2));
    Hold hf(f);
    Frame* w = create_record(r);
    w->locked = 1;
    graphics::GetImage(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2), image_of(w));
    Frame* const t0 = find_covering_pieces(f, r);
    for (Frame* p = g_top; p != t0; p = p->down) {
        cut_into(w, p);                       // the covering frame's pixels
        copy_between(p->source, w, rect_of(p));  // f's own pixels under it
    }
    while (g_top != t0) {
        Frame* p = g_top;
        copy_between(f, p->source, rect_of(p));  // the cover now saves what lay under f
        paste_from(p, f);                        // covering pixels into the save-under
        pop_record();
    }
    exchange_images(f, w);
    f->visible = 0;
    frame_dispose(w);  // shows what was under f, covering frames intact
    release_pointer(was);
}

void frame_show_at(Frame* f, std::uint16_t x, std::uint16_t y) {
    // The frame keeps its size: (10,10)-(59,29) shown at (100,50) becomes (100,50)-(149,69).
    const Rect r{x, y, x + (f->x2 - f->x1), y + (f->y2 - f->y1)};
    const bool was = protect_pointer(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2));
    set_rect(f, r);
    Hold hf(f);
    Frame* w = create_record(r);
    w->locked = 1;
    graphics::GetImage(s16(r.x1), s16(r.y1), s16(r.x2), s16(r.y2), image_of(w));
    exchange_images(f, w);  // f: the screen now; w: f's own pixels
    Frame* const t0 = find_covering_pieces(f, r);
    // For each piece, the covering pixels on screen go into the piece, and the cover's save-under,
    // holding what really lies under it, goes into f's new save-under.
    for (Frame* p = g_top; p != t0; p = p->down) {
        cut_into(f, p);
        copy_between(p->source, f, rect_of(p));
    }
    while (g_top != t0) {
        Frame* p = g_top;
        // The cover's save-under now takes f's own pixels and w takes the covering pixels, so
        // disposing w draws f with its covers intact on top.
        copy_between(w, p->source, rect_of(p));
        paste_from(p, w);
        pop_record();
    }
    frame_dispose(w);
    release_pointer(was);
    f->visible = 1;
}

void frame_move(Frame* f, std::uint16_t x, std::uint16_t y) {
    // A frame already at that corner is left alone; a hidden frame only has its rectangle moved.
    if (x == f->x1 && y == f->y1) {
        return;
    }
    if (f->visible != 0) {
        frame_hide(f);
        frame_show_at(f, x, y);
    } else {
        frame_set_rect(f, x, y, static_cast<std::uint16_t>(x + (f->x2 - f->x1)),
                       static_cast<std::uint16_t>(y + (f->y2 - f->y1)));
    }
}

void frame_raise_above(Frame* f, Frame* other) {
    // When f already sits directly above other nothing changes. Otherwise f is hidden, relinked
    // and, if it was visible, shown again at the same place so its pixels and its covers'
    // save-unders follow the new order.
    if (f == other || f->down == other) {
        return;
    }
    const bool vis = f->visible != 0;
    frame_hide(f);
    frame_unlink(f);
    link_above(f, other);
    if (vis) {
        frame_show_at(f, f->x1, f->y1);
    }
}

void frame_lower_below(Frame* f, Frame* other) {
    // Works as frame_raise_above does, placing f directly below other.
    if (f == other || f->up == other) {
        return;
    }
    const bool vis = f->visible != 0;
    frame_hide(f);
    frame_unlink(f);
    link_below(f, other);
    if (vis) {
        frame_show_at(f, f->x1, f->y1);
    }
}

void frame_close(Frame* f) {
    // Hiding first hands f's save-under back through its covers, so disposing the now hidden
    // record only frees its own pixels.
    frame_hide(f);
    frame_unlink(f);
    frame_dispose(f);
}

void frame_set_rect(Frame* f, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    f->x1 = x1;
    f->y1 = y1;
    f->x2 = x2;
    f->y2 = y2;
}

// Both links are cleared afterwards, so the record can be linked again anywhere.
void frame_unlink(Frame* f) {
    if (f->up != nullptr) {
        f->up->down = f->down;
    } else if (g_top == f) {
        g_top = f->down;
    }
    if (f->down != nullptr) {
        f->down->up = f->up;
    }
    f->up = nullptr;
    f->down = nullptr;
}

// Draws f's buffer at (x, y) in the given mode, whatever it holds at the moment; f's rectangle and
// stack place stay as they are.
void frame_put_image(std::int16_t x, std::int16_t y, Frame* f, std::uint16_t mode) {
    const bool was = protect_pointer(x, y, s16(x + (f->x2 - f->x1)), s16(y + (f->y2 - f->y1)));
    {
        Hold h(f);
        graphics::PutImage(x, y, image_of(f), mode);
    }
    release_pointer(was);
}

bool frame_on_stack(const Frame* f) {
    for (const Frame* p = g_top; p != nullptr; p = p->down) {
        if (p == f) return true;
    }
    return false;
}

Frame* frame_at(std::int16_t x, std::int16_t y) {
    const auto ux = static_cast<std::uint16_t>(x), uy = static_cast<std::uint16_t>(y);
    for (Frame* f = g_top; f != nullptr; f = f->down) {
        // Borders are excluded, so a frame (10,10)-(20,20) answers for x and y from 11 to 19; the
        // newest visible frame wins.
        if (f->visible != 0 && f->x1 < ux && ux < f->x2 && f->y1 < uy && uy < f->y2) {
            return f;
        }
    }
    return nullptr;
}

void frames_disable(Frame* f) {
    // Counts f and every record below it, so nested disables need as many enables; enabling never
    // takes a count below zero.
    for (; f != nullptr; f = f->down) ++f->disabled_count;
}

void frames_enable(Frame* f) {
    for (; f != nullptr; f = f->down) {
        if (f->disabled_count != 0) --f->disabled_count;
    }
}

void frame_set_movable(Frame* f, bool movable) { f->movable = movable ? 1 : 0; }
void frame_set_drop_procedure(Frame* f, AreaProcedure p) { f->drop_procedure = p; }

// Each flag change first brings the image back into memory, so the flag is set on a resident
// image.
void frame_pin(Frame* f) {
    make_resident(f);
    f->pinned = 1;
}
void frame_unpin(Frame* f) {
    make_resident(f);
    f->pinned = 0;
}
void frame_lock(Frame* f) {
    make_resident(f);
    f->locked = 1;
}
void frame_unlock(Frame* f) {
    make_resident(f);
    f->locked = 0;
}

bool any_visible_above(const Frame* f) {
    for (const Frame* p = f->up; p != nullptr; p = p->up) {
        if (p->visible != 0) return true;
    }
    return false;
}

// Swaps out from the oldest record upward, skipping locked, pinned, already swapped or bufferless
// ones, and stops as soon as the largest free block reaches need.
bool swap_out_until(std::uint32_t need) {
    Frame* f = g_top;
    while (f != nullptr && f->down != nullptr) f = f->down;
    for (; f != nullptr; f = f->up) {
        if (vmem::largest_free_block() >= need) {
            return true;
        }
        if (f->locked == 0 && f->pinned == 0 && f->swapped == 0 && f->image != nullptr) {
            const std::int32_t handle = vmem::store_image(image_of(f));
            vmem::free_block(f->image, static_cast<std::uint32_t>(f->image_size));
            f->image = nullptr;
            f->swapped = 1;
            f->store_handle = handle;
        }
    }
    return vmem::largest_free_block() >= need;
}

std::int16_t toolkit_out_of_memory(std::uint32_t bytes) {
    // First frees toward 8192 bytes beyond the request, then toward the request alone: a
    // 30000-byte request first aims at 38192.
    if (swap_out_until(bytes + 8192) || swap_out_until(bytes)) {
        return vmem::kOomRetry;
    }
    fatal_memory_box(kMoreMemoryTitle);
}

// Drops the stack without freeing or restoring any record.
void forget_image_stack() { g_top = nullptr; }

}  // namespace toolkit
