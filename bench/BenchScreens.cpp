/*
 * Totals the nodes and particles of the running scene by walking its tree, and holds a screen's
 * row against that scene, returning the first mismatch as text.
 */
#include "bench/BenchScreens.h"

#include <string_view>

namespace bench {

namespace {

void count(const eng::Node* node, std::size_t& nodes, std::size_t& particles) {
    ++nodes;
    if (const auto* e = dynamic_cast<const eng::ParticleEmitter*>(node)) particles += e->particles().size();
    for (const eng::Node* child : node->children()) count(child, nodes, particles);
}

}  // namespace

SceneCount countScene() {
    SceneCount c;
    if (eng::Scene* s = Game::scene()) count(s, c.nodes, c.particles);
    return c;
}

constexpr std::string_view kCelebrating = "_celebrating";

std::string whatIsWrong(const Screen& screen) {
    const std::string_view name = screen.name;
    const eng::Node* layer = Game::layer();
    // The name must end there or go on with an underscore: W4_PuzzleView_celebrating fits a layer
    // of class W4_PuzzleView, W4_PuzzleViews would not.
    const std::string shown = layer ? layer->className() : "nothing";
    // A row is named after the layer it draws, and says what moment it is.
    if (!name.starts_with(shown) || (name.size() > shown.size() && name[shown.size()] != '_'))
        return "shows " + shown + " instead";
    // One picture is named and the rest counted, so three missing give a name "and 2 more"; the
    // emptiness check keeps the subtraction from passing below zero.
    if (const auto& missing = eng::Assets::instance().reported(); !missing.empty())
        return "missing from the pack (" + host::packFolder() + "): " + *missing.begin() + " and " +
               std::to_string(missing.size() - 1) + " more";
    if (name.find(kCelebrating) != std::string_view::npos && countScene().particles == 0) return "a celebration with no particles";
    return "";
}

}  // namespace bench
