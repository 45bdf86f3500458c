// Feeds arbitrary bytes to the saved-game and options readers, then replays
// whatever a saved game accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrin/options.hpp"
#include "kestrin/saved_game.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)kestrin::decode_options(bytes);
    const kestrin::LoadResult loaded = kestrin::decode_saved_game(bytes);
    if (loaded.error == kestrin::LoadError::None) {
        kestrin::Game game;
        vmem::Random random{};
        game.random = &random;
        game.settings.game_logging = 0;
        kestrin::start_saved_game(game, loaded.saved);
        kestrin::forward_play(game, loaded.saved.history);
    }
    // Forward play of an unchecked history must stay on the board too.
    kestrin::Game game;
    vmem::Random random{size >= 4 ? data[0] | (data[1] << 8) : 0u};
    game.random = &random;
    kestrin::start_game(game);
    kestrin::MoveHistory history;
    for (std::size_t i = 0; i + 1 < size && history.push_front(data[i], data[i + 1]); i += 2) {
    }
    kestrin::forward_play(game, history);
    return 0;
}
