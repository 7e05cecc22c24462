/*
 * Ties the munching loop to the food's shrinking, so the sound ends just as the scale reaches 0.
 */
#include "kit/Eating.h"

#include "engine/Actions.h"
#include "engine/Node.h"
#include "kit/LoopingSound.h"

void eatUp(LoopingSound& munching, eng::Node* food, float seconds, std::function<void()> swallowed) {
    using namespace eng::act;
    munching.start("W4_Eat.mp3");
    food->runAction(sequence({
        scaleTo(seconds, 0),
        call([&munching, swallowed = std::move(swallowed)] {
            // `munching` is held by reference, so it must outlive this action.
            munching.stop();
            if (swallowed) swallowed();
        }),
    }));
}
