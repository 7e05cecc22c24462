// Without threads to decode on, a new scene's pictures are decoded a slice
// of each frame while the running scene goes on, and the scene comes in
// once they all are, or once it has waited long enough.
#include "backends/draw/SceneGate.h"
#include "tests/backends/render_fixture.h"

namespace rendertest {
namespace {

class SceneGateInSlices : public RenderFixture {
protected:
    // Four pictures, one of them on a hidden node, each read `step` ms after the last.
    void SetUp() override {
        RenderFixture::SetUp();
        next_ = eng::Scene::create();
        for (int k = 0; k < 4; ++k) {
            const std::string file = picture("p" + std::to_string(k) + ".png", 64, 64, kGreen);
            eng::Sprite* s = eng::Sprite::create(file);
            s->setVisible(k != 3);
            next_->addChild(s);
            files_.push_back(file);
        }
    }
    win::SceneGate gate(uint64_t step) {
        return win::SceneGate(win::SceneGate::Decoding::InSlices, [this, step] { return now_ += step; });
    }
    int decoded() {
        int n = 0;
        for (const std::string& f : files_) n += pictures_.ready({f});
        return n;
    }

    eng::RefPtr<eng::Scene> next_;
    std::vector<std::string> files_;
    win::PictureCache pictures_, stamps_;
    uint64_t now_ = 0;
};

TEST_F(SceneGateInSlices, EachFrameDecodesASliceUntilAllAreIn) {
    // 4 ms a read: a slice of 8 ms holds two pictures.
    win::SceneGate gate = this->gate(4);
    EXPECT_FALSE(gate.readyFor(next_.get(), pictures_, stamps_));
    EXPECT_EQ(decoded(), 2);
    EXPECT_TRUE(gate.readyFor(next_.get(), pictures_, stamps_));
    EXPECT_EQ(decoded(), 4);
}

TEST_F(SceneGateInSlices, ASlowPictureStillLetsOneAFrameThrough) {
    win::SceneGate gate = this->gate(20);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_FALSE(gate.readyFor(next_.get(), pictures_, stamps_)) << "frame " << frame;
        EXPECT_EQ(decoded(), frame);
    }
    EXPECT_TRUE(gate.readyFor(next_.get(), pictures_, stamps_));
}

TEST_F(SceneGateInSlices, TheSceneComesInAfterHalfASecondWhateverIsLeft) {
    win::SceneGate gate = this->gate(300);
    EXPECT_FALSE(gate.readyFor(next_.get(), pictures_, stamps_));
    EXPECT_TRUE(gate.readyFor(next_.get(), pictures_, stamps_));
    EXPECT_LT(decoded(), 4);
}

TEST_F(SceneGateInSlices, AnotherNextSceneWaitsAfreshForItsOwnPictures) {
    win::SceneGate gate = this->gate(300);
    EXPECT_FALSE(gate.readyFor(next_.get(), pictures_, stamps_));
    eng::RefPtr<eng::Scene> other = eng::Scene::create();
    other->addChild(eng::Sprite::create(picture("other.png", 64, 64, kRed)));
    other->addChild(eng::Sprite::create(picture("other2.png", 64, 64, kBlue)));
    EXPECT_FALSE(gate.readyFor(other.get(), pictures_, stamps_)) << "its wait starts now";
}

}  // namespace
}  // namespace rendertest
