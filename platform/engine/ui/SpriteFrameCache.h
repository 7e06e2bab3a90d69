#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames by name, filled from frame-list files (the project's own JSON
// format, documented in assets/README.md). A list names its sheet's picture,
// relative to the list's own folder, and its frames with their rectangles.
// A missing or malformed list adds nothing and is reported once in the engine
// log. Main thread only.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the list; a list already added is not read again.
    // A frame name already known is replaced. False when the list could not
    // be read (nothing added).
    bool addSpriteFramesWithFile(const std::string& listFile);
    // The same for a list's text, read elsewhere; `listFile` names it (the
    // sheet's picture is found beside it).
    bool addSpriteFramesWithText(const std::string& text, const std::string& listFile);
    bool isSpriteFramesWithFileLoaded(const std::string& listFile) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr (reported once per name) when no list held the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& listFile);
    void removeSpriteFrameByName(const std::string& name);
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFrame*> frames_;
    // The frames each list added (not retained), for removal by list: a frame
    // that a later list replaced stays.
    std::unordered_map<std::string, std::vector<std::pair<std::string, const SpriteFrame*>>>
        framesByFile_;
};

}  // namespace engine
