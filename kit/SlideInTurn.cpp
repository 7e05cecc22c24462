/*
 * Starts every item's sequence at once, each with its own wait: a stagger of 0.2 sets the third
 * item moving at 0.4 s.
 */
#include "kit/SlideInTurn.h"

#include "engine/Actions.h"
#include "engine/Node.h"

void slideInTurn(const std::vector<Slide>& moves, float stagger, float duration) {
    using namespace eng::act;
    for (std::size_t k = 0; k < moves.size(); ++k) {
        moves[k].item->runAction(sequence({
            delay(stagger * static_cast<float>(k)),
            backOut(moveTo(duration, moves[k].to)),
        }));
    }
}
