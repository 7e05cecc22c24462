#pragma once
// Activity 15, shapes: each round an empty pipe in one of three shapes. The
// child turns the red valve, which sends a bubble up; traces the shape from
// its first checkpoint, which paints it full of water; the water runs off to
// the showers, fruits drop out of them, and the child loads every fruit onto
// the trolley, which counts them aloud and drives off with them. Three
// rounds, one dot each when the trolley has left.
//
// Where it departs from the frame: no hint layer (a hand of its own points
// in the first round only), no intro hint, and the painting goes into a
// render texture that starts as a copy of the background: each brush stamp
// multiplies a hole into it, and the water underneath shows through.
#include <array>
#include <vector>

#include "activities/ShapeTables.h"
#include "app/LayerFactory.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "kit/ActivityFrame.h"
#include "kit/DragAndDrop.h"
#include "kit/Trolley.h"

namespace eng {
class ParticleEmitter;
class RenderTexture;
class Sprite;
}  // namespace eng

class W4_ShapeView : public ActivityFrame {
public:
    static constexpr int kShapeCount = 3;
    static constexpr int kCheckpointCount = 18;
    static constexpr int kMaxFruits = 3;
    static constexpr int kShowerCount = 5;

    enum Step { kValveStep = 1, kPaintStep = 2, kLoadStep = 3 };

    static constexpr FrameSettings kFrame{.className = "W4_ShapeView",
                                          .background = "W4_SVBg.png",
                                          .dotTotal = kShapeCount,
                                          .hintDelay = kNoIntroHint,
                                          .completionFlag = true,
                                          .hintLayer = false};

    struct Shape {
        int fruitId;
        int fruitCount;
        float fruitScale;
        const char* voice;  // spoken as a fruit is picked up
        std::array<eng::Vec2, kMaxFruits> ground;
        std::array<eng::Vec2, kMaxFruits> shadows;
        std::array<int, kMaxFruits> showers;  // 1-based; ground fruit k drops from showers[k]
        std::array<eng::Vec2, kMaxFruits> onTrolley;  // in the trolley's coordinates
        eng::Vec2 bubbleTarget;                       // where the pipe starts
    };

    static constexpr TrolleyDrive kTrolleyDrive{.rest = {481.3f, 148.72f}};

    W4_ShapeView() : ActivityFrame(kFrame) {}
    static eng::Scene* createScene() { return createSceneWith<W4_ShapeView>(); }

    void ResetView();
    void DisplayShape();
    void StartProcess();
    void StartProcess2();
    void EnterTrolly();
    void ExitTrolly();
    void RotateWheel();
    void StopWheel();
    void SVCloudEffect();
    void DisplayHandIndication() override;
    void HideHandIndication() override;
    TouchMap touchMap() const override;

    // --- where the round stands ----------------------------------------------
    int shapeOrder(int round) const { return shapeOrder_.at(static_cast<std::size_t>(round)); }
    int roundIndex() const { return roundIndex_; }
    int currentShape() const { return currentShape_; }
    int currentStep() const { return currentStep_; }
    int selectedItem() const { return selectedItem_; }
    bool hintEnabled() const { return hintEnabled_; }
    int placedCount() const { return placedCount_; }
    const std::vector<eng::RefPtr<eng::Sprite>>& brushStamps() const { return brushStamps_; }

    // Checkpoint k (0-based) of the current shape.
    eng::Sprite* checkpoint(int k) const { return checkpoints_.at(static_cast<std::size_t>(k)); }
    eng::Sprite* water() const { return water_; }
    eng::RenderTexture* paintLayer() const { return paint_; }
    eng::Sprite* pipe() const { return pipe_; }
    eng::Sprite* outline() const { return outline_; }
    eng::Sprite* valve() const { return valve_; }
    eng::Sprite* bubble() const { return bubble_; }
    eng::Sprite* hand() const { return hand_; }
    eng::Sprite* dropRegion() const { return dropRegion_; }
    // Shower k (0-based, that is shower k + 1).
    eng::ParticleEmitter* shower(int k) const { return showers_.at(static_cast<std::size_t>(k)); }
    // Fruit k (0-based) of shape 1..3 on the ground, its shadow, on the trolley.
    eng::Sprite* groundFruit(int shape, int k) const { return parts(shape).ground.at(slot(k)); }
    eng::Sprite* shadow(int shape, int k) const { return parts(shape).shadows.at(slot(k)); }
    eng::Sprite* trolleyFruit(int shape, int k) const { return parts(shape).onTrolley.at(slot(k)); }
    const Trolley& trolley() const { return trolley_; }

protected:
    void chooseRound() override;
    void buildPlayField() override;
    void startEntry() override;
    void touchBegan(eng::Vec2 at) override;
    void touchMoved(eng::Vec2 at) override;
    void touchEnded(eng::Vec2 at) override;

private:
    struct ShapeParts {
        std::array<eng::Sprite*, kMaxFruits> ground{};
        std::array<eng::Sprite*, kMaxFruits> shadows{};
        std::array<eng::Sprite*, kMaxFruits> onTrolley{};
    };
    static std::size_t slot(int k) { return static_cast<std::size_t>(k); }
    const ShapeParts& parts(int shape) const { return parts_.at(static_cast<std::size_t>(shape - 1)); }
    const Shape& shape() const;

    void buildShapeParts(int shape);
    void pickFruits(eng::Vec2 at);
    void paintFromTouch(eng::Vec2 at);
    void drawBrushLine(eng::Vec2 from, eng::Vec2 to);
    bool allPainted() const;
    void finishPainting();
    eng::Rect loadingArea() const;
    void dropFruit();
    void loadFruit(int number);
    void restartShowers();
    void traceOutline();

    std::array<int, kShapeCount> shapeOrder_{};
    int roundIndex_ = 0;
    int currentShape_ = 0;
    int currentStep_ = 0;
    int selectedItem_ = 0;
    bool hintEnabled_ = false;
    int placedCount_ = 0;
    std::vector<eng::RefPtr<eng::Sprite>> brushStamps_;
    eng::Vec2 previousPoint_{};

    std::array<eng::Sprite*, kCheckpointCount> checkpoints_{};
    std::array<eng::ParticleEmitter*, kShowerCount> showers_{};
    std::array<ShapeParts, kShapeCount> parts_{};
    eng::Sprite* water_ = nullptr;
    eng::RenderTexture* paint_ = nullptr;
    eng::Sprite* pipe_ = nullptr;
    eng::Sprite* outline_ = nullptr;
    eng::Sprite* valve_ = nullptr;
    eng::Sprite* bubble_ = nullptr;
    eng::Sprite* hand_ = nullptr;
    eng::Sprite* dropRegion_ = nullptr;
    Trolley trolley_{*this, kTrolleyDrive};
    DragAndDrop drag_{*this, kFruitDrag};

    static constexpr DragRule kFruitDrag{.liftedZ = 10, .trailOffset = {0, 40}};
};
