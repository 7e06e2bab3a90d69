/*
 * Turns JSON frame lists into named sprite frames and hands them out by name. A list is parsed and
 * checked in full before the first frame is made, so a faulty one leaves the cache as it was.
 * frames_ owns one reference per name; framesByFile_ notes which frames a list added, and its keys
 * also serve as the record of loaded lists. Adding, replacing and removing keep those references
 * balanced.
 */
#include "engine/ui/SpriteFrameCache.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/base/Rect.h"
#include "engine/device/FileUtils.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {
namespace {

// Holds one checked entry until the rest of the list has passed too.
struct ParsedFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Accepts an array of exactly `count` numbers. `out` needs room for that many, and may be partly
// filled when the result is false.
bool readNumbers(const rapidjson::Value& value, float* out, rapidjson::SizeType count) {
    if (!value.IsArray() || value.Size() != count) return false;
    for (rapidjson::SizeType i = 0; i < count; ++i) {
        if (!value[i].IsNumber()) return false;
        out[i] = value[i].GetFloat();
    }
    return true;
}

// Reads one frame entry; an empty result is the entry's fault.
std::string readFrame(const rapidjson::Value& entry, ParsedFrame& frame) {
    // The faults are worded to follow the frame's name in the log, as in: frame "hero" has a
    // negative size.
    if (!entry.IsObject()) return "is not an object";
    float rect[4];
    auto it = entry.FindMember("rect");
    if (it == entry.MemberEnd() || !readNumbers(it->value, rect, 4)) {
        return "needs \"rect\": [x, y, width, height]";
    }
    // Zero width or height is accepted.
    if (rect[2] < 0.f || rect[3] < 0.f) return "has a negative size";
    frame.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
    // A default that "sourceSize" may replace. Because "rect" is read before the loop, the order
    // of keys in the file does not matter: [0, 0, 30, 20] alone gives 30x20, and with a
    // "sourceSize" of [40, 40] it gives 40x40.
    frame.originalSize = frame.rect.size;
    for (auto m = entry.MemberBegin(); m != entry.MemberEnd(); ++m) {
        std::string key = m->name.GetString();
        float pair[2];
        if (key == "rect") {
            continue;
        } else if (key == "rotated") {
            if (!m->value.IsBool()) return "\"rotated\" is not true or false";
            frame.rotated = m->value.GetBool();
        } else if (key == "offset") {
            if (!readNumbers(m->value, pair, 2)) return "\"offset\" is not [x, y]";
            frame.offset = Vec2(pair[0], pair[1]);
        } else if (key == "sourceSize") {
            if (!readNumbers(m->value, pair, 2)) return "\"sourceSize\" is not [width, height]";
            frame.originalSize = Size(pair[0], pair[1]);
        } else {
            // An unknown key rejects the entry, and with it the list, so a misspelt optional key
            // is reported and not silently ignored.
            return "has an unknown key \"" + key + "\"";
        }
    }
    return std::string();
}

// The folder part of a path, with its trailing "/", or "".
std::string folderOf(const std::string& path) {
    // "ui/main.json" gives "ui/", and "main.json" gives "".
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void reportBroken(const std::string& listFile, const std::string& problem) {
    // The key holds the list's name but not the problem, so different faults in one list share a
    // single report.
    Log::once("SpriteFrameCache.broken:" + listFile,
              "SpriteFrameCache: " + listFile + ": " + problem);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();  // lives for the whole run
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& listFile) {
    if (isSpriteFramesWithFileLoaded(listFile)) return true;
    FileUtils* files = FileUtils::getInstance();
    if (listFile.empty() || files->fullPathForFilename(listFile).empty()) {
        Log::once("SpriteFrameCache.missing:" + listFile,
                  "SpriteFrameCache: missing frame list " + listFile);
        return false;
    }
    return addSpriteFramesWithText(files->getStringFromFile(listFile), listFile);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& text,
                                               const std::string& listFile) {
    // Checked here as well because callers may bring text directly, without going through
    // addSpriteFramesWithFile.
    if (isSpriteFramesWithFileLoaded(listFile)) return true;
    rapidjson::Document doc;
    // Iterative: nesting in a broken file must not run the stack out.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        reportBroken(listFile, std::string("not valid JSON (") +
                                   rapidjson::GetParseError_En(doc.GetParseError()) +
                                   " at offset " + std::to_string(doc.GetErrorOffset()) + ")");
        return false;
    }
    if (!doc.IsObject()) {
        reportBroken(listFile, "the top level is not an object");
        return false;
    }
    auto texture = doc.FindMember("texture");
    if (texture == doc.MemberEnd() || !texture->value.IsString() ||
        texture->value.GetStringLength() == 0) {
        reportBroken(listFile, "needs \"texture\": the sheet's picture file");
        return false;
    }
    auto frames = doc.FindMember("frames");
    if (frames == doc.MemberEnd() || !frames->value.IsObject()) {
        reportBroken(listFile, "needs \"frames\": an object of named frames");
        return false;
    }
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
        std::string key = m->name.GetString();
        if (key != "texture" && key != "frames") {
            reportBroken(listFile, "unknown key \"" + key + "\"");
            return false;
        }
    }
    // Entries are gathered here first. If the third of five is faulty, the function returns with
    // the cache untouched, not with two frames added.
    std::vector<ParsedFrame> parsed;
    parsed.reserve(frames->value.MemberCount());
    for (auto m = frames->value.MemberBegin(); m != frames->value.MemberEnd(); ++m) {
        ParsedFrame frame;
        frame.name = m->name.GetString();
        std::string problem = readFrame(m->value, frame);
        if (!problem.empty()) {
            reportBroken(listFile, "frame \"" + frame.name + "\" " + problem);
            return false;
        }
        parsed.push_back(std::move(frame));
    }

    // The picture is found beside the list: "ui/main.json" naming "main.png" gives "ui/main.png".
    std::string texturePath = folderOf(listFile) + texture->value.GetString();
    // This creates the entry that marks the list as loaded, even when "frames" is empty. It must
    // come after the last check, or a rejected list would count as loaded.
    auto& added = framesByFile_[listFile];
    for (const ParsedFrame& p : parsed) {
        SpriteFrame* frame =
            SpriteFrame::create(texturePath, p.rect, p.rotated, p.offset, p.originalSize);
        if (!frame) continue;
        addSpriteFrame(frame, p.name);
        added.emplace_back(p.name, frame);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& listFile) const {
    return framesByFile_.count(listFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old entry is released, so adding the same frame again under its own name
    // cannot destroy it. A frame stored under two names holds two references.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The caller gets no reference of its own and must retain the frame to keep it beyond its
    // removal from the cache.
    if (it != frames_.end()) return it->second;
    Log::once("SpriteFrameCache.frame:" + name, "SpriteFrameCache: no sprite frame " + name);
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrames() {
    std::unordered_map<std::string, SpriteFrame*> old;
    // The map is emptied before the releases, so code run by a frame's destruction finds no
    // half-released entries. Frames that sprites still hold live on through the sprites'
    // references.
    old.swap(frames_);
    // Forgetting the lists lets them be loaded again.
    framesByFile_.clear();
    for (auto& entry : old) entry.second->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& listFile) {
    auto it = framesByFile_.find(listFile);
    if (it == framesByFile_.end()) return;
    auto added = std::move(it->second);
    framesByFile_.erase(it);
    for (const auto& entry : added) {
        auto frame = frames_.find(entry.first);
        // The pointer must match as well as the name. If list A added "hero" and list B then
        // replaced it, removing A leaves B's frame in place.
        if (frame != frames_.end() && frame->second == entry.second) {
            removeSpriteFrameByName(entry.first);
        }
    }
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    // The pointer is saved first because erasing invalidates the iterator. The list's record is
    // not changed, so the list still counts as loaded and adding it again does not bring this
    // frame back.
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    frame->release();
}

}  // namespace engine
