#pragma once
// Activity 1, matching: five pairs of fruits stand in two rows, ten boxes
// drop over them after a short look, and the child opens two boxes a turn.
// Two boxes over the same fruit stay open and score a dot; two different
// fruits are covered again. Five pairs complete the activity.
#include <array>

#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"

namespace eng {
class ParticleEmitter;
class Sprite;
}  // namespace eng

class W4_MatchingView : public ActivityFrame {
public:
    static constexpr int kPairCount = 5;
    static constexpr int kItemCount = 2 * kPairCount;

    static constexpr FrameSettings kFrame{.className = "W4_MatchingView",
                                          .background = "W4_MTCBg.png",
                                          .dotTotal = kPairCount};

    W4_MatchingView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_MatchingView>(); }

    void DisplayHandIndication() override;

    // Item i shows pair i / 2; box i covers fruit i.
    int pairId(int pair) const { return pairIds_.at(static_cast<std::size_t>(pair)); }
    int placeOf(int item) const { return placeOrder_.at(static_cast<std::size_t>(item)); }
    eng::Sprite* fruit(int item) const { return fruits_.at(static_cast<std::size_t>(item)); }
    eng::Sprite* box(int item) const { return boxes_.at(static_cast<std::size_t>(item)); }
    TouchMap touchMap() const override;
    int openCount() const { return openCount_; }
    int hintPlace() const { return hintPlace_; }
    eng::ParticleEmitter* secondSparkle() const { return secondSparkle_; }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void onCompleted() override;
    void touchBegan(eng::Vec2 at) override;

private:
    // Where box `item` rests over its fruit, and where its leap lands.
    eng::Vec2 restingSpot(int item) const;
    eng::Vec2 landingSpot(int item) const;
    void tapFruit(int item);
    void openBox(int item);
    void match();
    void miss();
    void endTurn();

    std::array<int, kPairCount> pairIds_{};
    std::array<int, kItemCount> placeOrder_{};
    std::array<eng::Sprite*, kItemCount> fruits_{};
    std::array<eng::Sprite*, kItemCount> boxes_{};
    int openCount_ = 0;
    int first_ = 0;
    int second_ = 0;
    int hintPlace_ = 0;
    eng::ParticleEmitter* secondSparkle_ = nullptr;
};
