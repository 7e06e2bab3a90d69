/*
 * Checks how pictures are found, cached and shown: frame lists that name parts of a sheet,
 * textures loaded by path, and the image views, sprites and batch nodes that use them. Frames must
 * be loaded into the shared cache before anything can refer to them by name. Failures are checked
 * through return values, an unchanged picture and the fixture's log, where the same failure tried
 * twice should leave one line. Tests that need broken files write them to a scratch folder placed
 * first in the search paths.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/device/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteBatchNode.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/Texture2D.h"
#include "support/ScratchFolder.h"

namespace engine_ui_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;
using engine::ui::ImageView;
using engine::ui::Widget;

constexpr const char* kCoins = "test/frames/Coins.plist";

class PictureTest : public UiTest {
protected:
    // The file utilities are shared by the whole program, so the old search paths go back before
    // the scratch folder object is destroyed; otherwise later lookups would still search it. Tests
    // that wrote no scratch file leave the paths alone.
    void TearDown() override {
        if (scratch_) {
            engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
            scratch_.reset();
        }
        UiTest::TearDown();
    }

    // Writes a file in a scratch folder that is searched before the assets.
    std::string writeScratch(const std::string& name, const std::string& text) {
        // The first call makes the folder and saves the search paths before adding to them, so
        // that TearDown restores a list without the folder. Later calls reuse both. The bare name
        // is returned because callers load the file through the search paths.
        if (!scratch_) {
            scratch_.emplace();
            searchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
            engine::FileUtils::getInstance()->addSearchPath(scratch_->path(), true);
        }
        scratch_->write(name, text);
        return name;
    }

private:
    std::optional<test_support::ScratchFolder> scratch_;
    std::vector<std::string> searchPaths_;
};

TEST_F(PictureTest, FrameListGivesNamedFramesOfItsSheet) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(kCoins));
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    engine::SpriteFrame* frame = cache->getSpriteFrameByName("test/frames/coin_50.png");
    ASSERT_NE(frame, nullptr);
    // The frame's cut is 30 x 28 on the sheet, while its original size is 32 x 32; the offset
    // belongs to that trimmed picture.
    EXPECT_EQ(frame->getRect(), Rect(64, 2, 30, 28));
    EXPECT_EQ(frame->getOffset(), Vec2(1, -2));
    EXPECT_EQ(frame->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(frame->getTextureFile(), "test/frames/Coins.png");  // beside the list
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getContentSize(), Size(96, 32));

    // Loading the same list again succeeds without adding to the three frames, and one removal is
    // then enough to clear them.
    EXPECT_TRUE(cache->addSpriteFramesWithFile(kCoins));  // once is enough
    EXPECT_EQ(cache->getSpriteFrameCount(), 3u);
    cache->removeSpriteFramesFromFile(kCoins);
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(PictureTest, BrokenFrameListsAddNothingAndAreReportedOnce) {
    struct Case {
        const char* name;
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and the last field is a piece of the message expected for it. The
    // negative size case puts a valid frame before the bad one, so a count of zero there shows
    // that a list is taken whole or not at all.
    const std::vector<Case> cases = {
        {"not JSON", "{\"texture\": ", "not valid JSON"},
        {"no texture", R"({"frames": {}})", "\"texture\""},
        {"frames not an object", R"({"texture": "a.png", "frames": []})", "\"frames\""},
        {"frame without rect", R"({"texture": "a.png", "frames": {"x": {"offset": [0, 0]}}})",
         "\"rect\""},
        {"short rect", R"({"texture": "a.png", "frames": {"x": {"rect": [0, 0, 4]}}})", "\"rect\""},
        {"negative size",
         R"({"texture": "a.png", "frames": {"ok": {"rect": [0, 0, 4, 4]},
                                            "x": {"rect": [0, 0, -4, 4]}}})",
         "negative"},
        {"unknown frame key",
         R"({"texture": "a.png", "frames": {"x": {"rect": [0, 0, 4, 4], "trimmed": true}}})",
         "\"trimmed\""},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The case's place in the table gives each list its own file name, list_0.plist and so on,
        // so that a failure already reported for one file can't silence the next. The subtraction
        // needs c to be a reference into the vector; a copy would have an unrelated address.
        std::string file =
            writeScratch(std::string("list_") + std::to_string(&c - &cases[0]) + ".plist", c.text);
        EXPECT_FALSE(cache->addSpriteFramesWithFile(file));
        // The second try must fail as well, but the log still holds a single line afterwards.
        EXPECT_FALSE(cache->addSpriteFramesWithFile(file));
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(file), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.says), std::string::npos) << log[0];
    }
    log.clear();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("test/frames/NoSuch.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("test/frames/NoSuch.plist"));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PictureTest, ImageViewShowsFilesAndFramesAndKeepsItsPictureOnFailure) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCoins);
    ImageView* image = ImageView::create("test/images/avatar.png");
    EXPECT_EQ(image->getRenderFile().file, "test/images/avatar.png");
    EXPECT_EQ(image->getRenderFile().type, Widget::TextureResType::LOCAL);
    EXPECT_EQ(image->getContentSize(), Size(64, 64));

    image->loadTexture("test/frames/coin_50.png", Widget::TextureResType::PLIST);
    EXPECT_EQ(image->getRenderFile().file, "test/frames/coin_50.png");
    EXPECT_EQ(image->getRenderFile().type, Widget::TextureResType::PLIST);
    // The view takes the frame's original size of 32 x 32, not the 30 x 28 cut from the sheet.
    EXPECT_EQ(image->getContentSize(), Size(32, 32));

    struct Failure {
        const char* file;
        Widget::TextureResType type;
        size_t logLines;
    };
    // The last number is the count of log lines after two equal loads: a missing file or frame is
    // reported once. Whatever fails, the view must keep the coin loaded above, which also carries
    // over from case to case.
    for (const Failure& f : std::vector<Failure>{
             {"", Widget::TextureResType::LOCAL, 0},
             {"test/images/missing.png", Widget::TextureResType::LOCAL, 1},
             {"res/no_such_frame.png", Widget::TextureResType::PLIST, 1},
         }) {
        SCOPED_TRACE(f.file);
        log.clear();
        image->loadTexture(f.file, f.type);
        image->loadTexture(f.file, f.type);
        EXPECT_EQ(image->getRenderFile().file, "test/frames/coin_50.png");
        EXPECT_EQ(image->getContentSize(), Size(32, 32));
        EXPECT_EQ(log.size(), f.logLines);
    }
}

TEST_F(PictureTest, TexturesKnowTheirFileAndPngSize) {
    TextureCache* cache = TextureCache::getInstance();
    engine::Texture2D* png = cache->addImage("test/images/button_normal.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getPath(), "test/images/button_normal.png");
    EXPECT_EQ(png->getPixelsWide(), 120);
    EXPECT_EQ(png->getPixelsHigh(), 48);
    // A second request returns the same texture object, so the cache holds one per path.
    EXPECT_EQ(cache->addImage("test/images/button_normal.png"), png);

    // A file that exists but isn't a PNG still gives a texture, with size 0 x 0, while a missing
    // file gives null. Callers have to tell the two apart.
    engine::Texture2D* other = cache->addImage("test/images/not_a_png.png");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->getContentSize(), Size(0, 0));

    EXPECT_EQ(cache->addImage("test/images/missing.png"), nullptr);
    EXPECT_EQ(cache->addImage("test/images/missing.png"), nullptr);
    EXPECT_EQ(logLinesWith("test/images/missing.png"), 1u);
    EXPECT_EQ(engine::Sprite::create("test/images/missing.png"), nullptr);
}

TEST_F(PictureTest, SpritesFromFramesAndBatchNodes) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCoins);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("test/frames/coin_10.png");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getTextureFile(), "test/frames/Coins.png");
    EXPECT_EQ(coin->getTextureRect(), Rect(0, 0, 32, 32));
    EXPECT_EQ(coin->getContentSize(), Size(32, 32));

    coin->setSpriteFrame("test/frames/coin_20.png");
    EXPECT_EQ(coin->getSpriteFrameName(), "test/frames/coin_20.png");
    coin->setSpriteFrame("test/frames/none.png");  // unknown: unchanged
    EXPECT_EQ(coin->getSpriteFrameName(), "test/frames/coin_20.png");
    // Setting a texture by file drops the frame, and the sprite takes the size of the whole
    // picture, 64 x 64.
    coin->setTexture("test/images/avatar.png");
    EXPECT_EQ(coin->getSpriteFrame(), nullptr);
    EXPECT_EQ(coin->getContentSize(), Size(64, 64));
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("test/frames/none.png"), nullptr);

    auto* batch = engine::SpriteBatchNode::create("test/frames/Coins.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29);
    ASSERT_NE(batch->getTexture(), nullptr);
    // Unlike a sprite, which isn't created when its file is missing, a batch node is created with
    // a null texture and remembers the path it was given.
    auto* orphan = engine::SpriteBatchNode::create("test/frames/Gone.png");
    ASSERT_NE(orphan, nullptr);  // made without its picture
    EXPECT_EQ(orphan->getTexture(), nullptr);
    EXPECT_EQ(orphan->getTextureFile(), "test/frames/Gone.png");
}

}  // namespace
}  // namespace engine_ui_test
