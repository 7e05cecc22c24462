#pragma once
// Activity 3, find and tap: a shop with fifteen fruits of six kinds on its
// shelves. Each round a child walks in thinking of one kind; the player taps
// every fruit of that kind, each one jumps into the open bag under the
// dispenser, and the full bag is tied, dropped into the shop cart and
// wheeled out. Each kind is asked once, a dot a round.
//
// Where it departs from the frame: "Lets Start.mp3" and the first hint come
// together; a wrong tap's oh-oh keeps the busy marker busy for 0.7 s, and no
// other wrong tap reacts while it is busy (the intro's half second included).
#include <array>
#include <vector>

#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "kit/ActivityFrame.h"

namespace eng {
class Sprite;
}

class W4_FindAndTapView : public ActivityFrame {
public:
    // Six fruit kinds with fixed counts on the fifteen shelf places.
    static constexpr int kKinds = 6;
    static constexpr int kShelfFruits = 15;
    static constexpr int kKids = 4;
    // The asked kind thought in the bubble: the middle of what it draws on
    // the middle of the bubble's body (bubble picture's space, from its
    // lower-left corner), at this scale or larger, so at least 38 across.
    static constexpr eng::Vec2 kBubbleFruitAt{74, 78};
    static constexpr float kBubbleFruitScale = 0.3f;

    static constexpr FrameSettings kFrame{.className = "W4_FindAndTapView",
                                          .background = "W4_FNTBackBg.png",
                                          .dotTotal = kKinds,
                                          .hintDelay = 0,
                                          .completionFlag = true};

    W4_FindAndTapView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_FindAndTapView>(); }

    void DisplayHandIndication() override;
    void ResetView();
    void EnterKid();
    void EnterShop();
    void ExitKid();
    void ExitShop();
    void PolythinActivity();
    // The oh-oh of a wrong tap; no other wrong tap reacts for 0.7 s.
    void PlayOhOh();

    // Kind entries 0..5; round r asks kind entry roundOrder(r) - 1.
    int kindFruitId(int kind) const { return kindFruitIds_.at(static_cast<std::size_t>(kind)); }
    int roundOrder(int round) const { return roundOrder_.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int askedKind() const { return roundOrder(roundIndex_) - 1; }
    // Shelf fruit n (counted over the kinds in order) stands on this slot.
    int shelfSlotOf(int n) const { return shelfSlotOrder_.at(static_cast<std::size_t>(n)); }
    const std::vector<eng::Sprite*>& shelfFruits(int kind) const {
        return shelfFruits_.at(static_cast<std::size_t>(kind));
    }
    const std::vector<eng::Sprite*>& bagFruits(int kind) const {
        return bagFruits_.at(static_cast<std::size_t>(kind));
    }
    eng::Sprite* bag(int kind) const { return bags_.at(static_cast<std::size_t>(kind)); }
    TouchMap touchMap() const override;
    int collectedCount() const { return collectedCount_; }
    int currentBag() const { return currentBag_; }
    eng::Sprite* kid(int index) const { return kids_.at(static_cast<std::size_t>(index)); }
    int kidIndex() const { return kidIndex_; }
    eng::Sprite* bubble() const { return bubble_; }
    eng::Sprite* bubbleFruit(int kind) const { return bubbleFruits_.at(static_cast<std::size_t>(kind)); }
    eng::Sprite* shopFront() const { return shopFront_; }
    eng::Sprite* shopBack() const { return shopBack_; }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;

private:
    void addBags();
    void addKids();
    void addBubble();
    void addShelfFruits();
    void collect(int kind, int fruit);
    void wrongTap(eng::Sprite* fruit);

    std::array<int, kKinds> kindFruitIds_{};
    std::array<int, kKinds> roundOrder_{};
    std::array<int, kShelfFruits> shelfSlotOrder_{};
    int roundIndex_ = 0;
    int collectedCount_ = 0;
    int currentBag_ = 0;
    int kidIndex_ = 0;
    std::array<std::vector<eng::Sprite*>, kKinds> shelfFruits_{};
    std::array<std::vector<eng::Sprite*>, kKinds> bagFruits_{};
    std::array<eng::Sprite*, kKinds> bags_{};
    std::array<eng::Sprite*, kKids> kids_{};
    std::array<eng::Sprite*, kKinds> bubbleFruits_{};
    eng::Sprite* bubble_ = nullptr;
    eng::Sprite* shopFront_ = nullptr;
    eng::Sprite* shopBack_ = nullptr;
};
