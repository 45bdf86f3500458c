/*
 * Builds one plain function pointer per picture entry at compile time by instantiating draw_entry
 * for each index, so each procedure knows its picture without any stored state.
 */
#include "zank/screen/card_faces.hpp"

#include <array>
#include <utility>

#include "graphics/packed_image.hpp"
#include "zank/screen/card_pictures.hpp"

namespace zank {

namespace {

template <int Entry>
void draw_entry(std::int16_t x, std::int16_t y, std::uint16_t colour) {
    graphics::DrawPackedImage(x, y, card_picture(Entry), colour);
}

template <int... Entries>
constexpr std::array<ImageProcedure, sizeof...(Entries)> make_procedures(std::integer_sequence<int, Entries...>) {
    return {&draw_entry<Entries>...};
}

constexpr auto kProcedures = make_procedures(std::make_integer_sequence<int, kCardPictureCount>{});

}  // namespace

void draw_card_outline(std::int16_t x, std::int16_t y, std::uint16_t colour) {
    graphics::DrawPackedImage(x, y, card_outline_picture(), colour);
}

ImageProcedure card_face_procedure(int entry) {
    // Callers must check for nullptr before calling.
    if (entry < 0 || entry >= kCardPictureCount) return nullptr;
    return kProcedures[static_cast<std::size_t>(entry)];
}

}  // namespace zank
