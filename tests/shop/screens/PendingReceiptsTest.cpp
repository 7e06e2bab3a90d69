/*
 * Checks how PendingReceipts keeps purchase receipts in a JSON file. The tests write the file by
 * hand or through add(), then look at the object, the folder and the log. A second PendingReceipts
 * built on the same path stands for the next start of the app, since it can know only what load()
 * reads back. The fixture gives each test its own scratch folder and collects the engine's log
 * lines while the test runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "shop/PendingReceipts.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class PendingReceiptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder.file("pending_receipts.json");
        // The sink holds this fixture's pointer, so TearDown has to take it out before the fixture
        // and its log vector are destroyed.
        engine::Log::setSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::setSink(nullptr);
    }

    void writeFile(const std::string& at, const std::string& contents) const {
        std::ofstream(at, std::ios::binary | std::ios::trunc) << contents;
    }
    static std::string readFile(const std::string& at) {
        std::ifstream in(at, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static PendingReceipts::Receipt receipt(const std::string& text, int32_t owner) {
        // The signature is derived from the text, so a test can tell from either field which
        // receipt it got back.
        return PendingReceipts::Receipt{text, "sig-" + text, "22.000 ₫", 22000, owner};
    }

    test_support::ScratchFolder folder;
    std::string path;
    std::vector<std::string> log;
};

TEST_F(PendingReceiptsTest, AFileThatDoesNotReadIsSetAsideWholeAndNeverOverwritten) {
    // Three kinds of damage: nesting far too deep, valid JSON of the wrong shape (an object where
    // a list belongs), and a string that ends in the middle.
    const std::string contents[] = {
        std::string(1000000, '['),  // a recursive reader's stack runs out on this
        R"({"receipt":"not a list"})",
        "[{\"receipt\":\"cut off",
    };
    std::vector<std::string> setAside;
    for (const std::string& content : contents) {
        // The first content is a million characters long, so only its start goes into the failure
        // message.
        SCOPED_TRACE(content.substr(0, 30));
        writeFile(path, content);
        PendingReceipts kept(path);
        kept.load();
        EXPECT_TRUE(kept.empty());
        ASSERT_FALSE(kept.setAsidePath().empty());
        EXPECT_EQ(content, readFile(kept.setAsidePath())) << "what it held is all there";
        EXPECT_FALSE(fs::exists(path));
        ASSERT_FALSE(log.empty());
        EXPECT_NE(std::string::npos, log.back().find(kept.setAsidePath()));
        setAside.push_back(kept.setAsidePath());

        // The next purchase starts a new file beside the one set aside.
        ASSERT_TRUE(kept.add(receipt("r1", 100001)));
        EXPECT_EQ(content, readFile(kept.setAsidePath()));
        fs::remove(path);
    }
    // The rounds share one folder and leave their set-aside files there. The first name is
    // therefore free only once, and the later rounds get -1 and -2.
    EXPECT_EQ((std::vector<std::string>{path + ".unreadable", path + ".unreadable-1",
                                        path + ".unreadable-2"}),
              setAside)
        << "no set-aside file replaces an earlier one";
}

TEST_F(PendingReceiptsTest, EachReceiptKeepsItsOwnerAcrossARestart) {
    {
        PendingReceipts kept(path);
        kept.load();
        ASSERT_TRUE(kept.add(receipt("bought-by-a", 100001)));
        ASSERT_TRUE(kept.add(receipt("bought-by-b", 100002)));
    }
    PendingReceipts again(path);
    again.load();
    ASSERT_EQ(2u, again.all().size());
    ASSERT_NE(nullptr, again.firstOf(100002));
    EXPECT_EQ("bought-by-b", again.firstOf(100002)->receipt);
    EXPECT_EQ("sig-bought-by-b", again.firstOf(100002)->signature);
    EXPECT_EQ(22000, again.firstOf(100002)->price);
    EXPECT_EQ("bought-by-a", again.firstOf(100001)->receipt);
    EXPECT_EQ(nullptr, again.firstOf(100003));
    EXPECT_EQ(nullptr, again.firstOf(0)) << "nobody logged in owns nothing";
}

TEST_F(PendingReceiptsTest, AReceiptOfNoKnownOwnerIsKeptAndSentForNobody) {
    // The entry has no owner field and loads with owner 0. That is also why firstOf(0) has to
    // return null: otherwise such a receipt would be sent while nobody is logged in.
    writeFile(path, R"([{"receipt":"older","signature":"s","priceText":"","price":1}])");
    PendingReceipts kept(path);
    kept.load();
    ASSERT_EQ(1u, kept.all().size());
    EXPECT_EQ(0, kept.all()[0].owner);
    EXPECT_EQ(nullptr, kept.firstOf(100001));
    ASSERT_TRUE(kept.add(receipt("new", 100001)));
    PendingReceipts again(path);
    again.load();
    EXPECT_EQ(2u, again.all().size());
}

TEST_F(PendingReceiptsTest, AWriteRemovesWhatKilledWritesOfTheFileLeftAndNothingElse) {
    const std::string leftover = path + ".tmp-a1B2c3";
    const std::string other = folder.file("picture.png.tmp-a1B2c3");
    for (const std::string& file : {leftover, other}) {
        writeFile(file, "half");
        // Both files get the same age, so only the name in front of ".tmp-" can decide which one
        // goes.
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }
    PendingReceipts kept(path);
    // There is no load() before this: the write made by add() has to do the cleaning on its own.
    ASSERT_TRUE(kept.add(receipt("r1", 100001)));
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(other)) << "another file's writer cleans its own";
}

}  // namespace
