#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

// A picture known to the texture cache. Nothing is decoded: a texture keeps
// the name it was asked for, the file it was found in and its pixel size
// (from the PNG or JPEG header; 0 x 0 for a file that is neither).
class Texture2D : public Ref {
public:
    static Texture2D* create(const std::string& path, const std::string& fullPath, int width,
                             int height);

    // The name as the caller gave it ("res/Global/Money/Money.png").
    const std::string& getPath() const { return path_; }
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In points; the stand-in draws at one pixel per point.
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }

private:
    Texture2D(const std::string& path, const std::string& fullPath, int width, int height);

    std::string path_;
    std::string fullPath_;
    int width_;
    int height_;
};

}  // namespace engine
