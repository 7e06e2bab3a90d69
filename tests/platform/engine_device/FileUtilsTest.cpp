#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/FileUtils.h"
#include "support/ScratchFolder.h"

using engine::FileUtils;

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files()->getSearchPaths();
        dir_.write("first/res/both.png", "first");
        dir_.write("second/res/both.png", "second");
        dir_.write("second/sounds/only-second.mp3", "mp3");
        files()->setSearchPaths({dir_.file("first"), dir_.file("second/")});
    }
    void TearDown() override { files()->setSearchPaths(saved_); }

    static FileUtils* files() { return FileUtils::getInstance(); }

    test_support::ScratchFolder dir_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, NamesResolveToTheFirstSearchPathHoldingThem) {
    const std::string first = dir_.file("first/");
    const std::string second = dir_.file("second/");
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"res/both.png", first + "res/both.png"},
        {"sounds/only-second.mp3", second + "sounds/only-second.mp3"},
        {"res", first + "res"},
        {"res/missing.png", ""},
        {second + "res/both.png", second + "res/both.png"},  // absolute: as it is
        {dir_.file("nowhere.png"), ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files()->fullPathForFilename(c.name), c.expected) << c.name;
    }
    EXPECT_TRUE(files()->isFileExist("sounds/only-second.mp3"));
    EXPECT_FALSE(files()->isFileExist("res"));
    EXPECT_TRUE(files()->isDirectoryExist("res"));
    EXPECT_FALSE(files()->isDirectoryExist("res/both.png"));

    files()->addSearchPath(second, true);
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{second, first}));
    EXPECT_EQ(files()->getStringFromFile("res/both.png"), "second");
}

TEST_F(FileUtilsTest, ReadsGiveEveryByteOrNothing) {
    const std::string bytes("\x89PNG\0\0\x01\xff", 8);
    std::string path = dir_.write("first/raw.bin", bytes);
    std::vector<char> data = files()->getDataFromFile("raw.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files()->getStringFromFile(path), bytes);

    EXPECT_TRUE(files()->getDataFromFile("missing.bin").empty());
    EXPECT_EQ(files()->getStringFromFile("res"), "");  // a folder reads as nothing
    EXPECT_EQ(files()->getStringFromFile(dir_.file("first/res/both.png/inside")), "");
}

TEST_F(FileUtilsTest, WritesReplaceWholeFilesOrReportFailure) {
    const std::string target = dir_.file("out/avatar.jpg");
    ASSERT_TRUE(files()->createDirectory(dir_.file("out/deeper/still")));
    EXPECT_TRUE(files()->isDirectoryExist(dir_.file("out/deeper/still")));

    EXPECT_TRUE(files()->writeDataToFile({'a', '\0', 'b'}, target));
    EXPECT_TRUE(files()->writeStringToFile("new", target));
    EXPECT_EQ(files()->getStringFromFile(target), "new");
    EXPECT_TRUE(files()->writeDataToFile({}, target));
    EXPECT_TRUE(files()->isFileExist(target));
    EXPECT_EQ(files()->getStringFromFile(target), "");

    // A missing folder is not created: nothing is written.
    EXPECT_FALSE(files()->writeStringToFile("x", dir_.file("missing/avatar.jpg")));
    EXPECT_FALSE(fs::exists(dir_.file("missing")));
    EXPECT_FALSE(files()->writeStringToFile("x", ""));

    int entries = 0;
    for (auto it = fs::directory_iterator(dir_.file("out")); it != fs::directory_iterator();
         ++it) {
        ++entries;  // no temporary file is left behind
    }
    EXPECT_EQ(entries, 2);

    EXPECT_TRUE(files()->removeFile(target));
    EXPECT_FALSE(files()->isFileExist(target));
    EXPECT_FALSE(files()->removeFile(target));
}

TEST_F(FileUtilsTest, TheWritableFolderIsAbsoluteEndsWithASlashAndExists) {
    const fs::path oldCwd = fs::current_path();
    fs::current_path(dir_.path());
    files()->setWritablePath("data/cache");
    fs::current_path(oldCwd);
    EXPECT_EQ(files()->getWritablePath(), dir_.file("data/cache/"));
    EXPECT_TRUE(fs::is_directory(dir_.file("data/cache")));
    files()->setWritablePath(dir_.file("elsewhere/../data/./shots"));
    EXPECT_EQ(files()->getWritablePath(), dir_.file("data/shots/"));
}
