#pragma once
// Sprites: a picture from a file or from a frame of a loaded atlas.
#include <map>
#include <string>

#include "engine/Node.h"

namespace eng {

// How a sprite is combined with what is under it.
enum class Blend { Normal, Multiply };

class Sprite : public Node {
public:
    // A missing or unreadable picture gives an empty 0 x 0 sprite (logged once).
    static Sprite* create(const std::string& file);
    // From a frame of an atlas loaded with SpriteFrames::load.
    static Sprite* createWithFrame(const std::string& frameName);

    NodeType type() const override { return NodeType::Sprite; }
    std::string file() const override { return frameName_.empty() ? file_ : frameName_; }

    // Shows another picture; the content size becomes its size.
    void setTexture(const std::string& file);
    void setFrame(const std::string& frameName);
    // The picture drawn and the part of it (pixels, origin top left).
    const std::string& pictureFile() const { return file_; }
    Rect textureRect() const { return rect_; }
    void setBlend(Blend b) { blend_ = b; }
    Blend blend() const { return blend_; }
    void setFlippedX(bool f) { flipX_ = f; }
    bool isFlippedX() const { return flipX_; }

protected:
    Sprite();

private:
    std::string file_;
    std::string frameName_;
    Rect rect_;
    Blend blend_ = Blend::Normal;
    bool flipX_ = false;
};

// Sprite-frame atlases: a property list naming the picture and its frames.
class SpriteFrames {
public:
    static SpriteFrames& instance();
    bool load(const std::string& plistFile);  // false (logged) when unreadable
    struct Frame { std::string picture; Rect rect; };
    const Frame* find(const std::string& name) const;
    void clear();

private:
    std::map<std::string, Frame> frames_;
};

}  // namespace eng
