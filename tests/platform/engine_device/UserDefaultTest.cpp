/*
 * Checks the key-value store by setting values, dropping the instance and reading them back from
 * its JSON file, as a restart of the app would. The fixture points the writable path at a scratch
 * folder before it resets the store, so the next access loads from there. It also collects log
 * lines, so that a test can demand silence or a single report. A killed process is imitated by a
 * switch that stops the atomic write before its rename and leaves the temporary file behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/device/AtomicFile.h"
#include "engine/device/FileUtils.h"
#include "engine/device/UserDefault.h"
#include "support/ScratchFolder.h"

using engine::UserDefault;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setWritablePath(dir_.path());
        UserDefault::resetForTesting();
        engine::Log::setSink([this](const std::string& line) { log_.push_back(line); });
    }

    void TearDown() override {
        // A test that ends early could leave the switch on, and later writes would then never
        // reach their file.
        engine::AtomicFile::setStopBeforeRenameForTesting(false);
        UserDefault::resetForTesting();
        // The sink holds this fixture's address, so it has to go before the fixture does.
        engine::Log::setSink(nullptr);
    }

    static UserDefault* store() { return UserDefault::getInstance(); }
    std::string storePath() const { return dir_.file("UserDefault.json"); }

    int filesIn(const std::string& folder) const {
        int n = 0;
        for (auto it = fs::directory_iterator(folder); it != fs::directory_iterator(); ++it) ++n;
        return n;
    }

    test_support::ScratchFolder dir_;
    std::vector<std::string> log_;
};

TEST_F(UserDefaultTest, EveryTypeSurvivesARestart) {
    // The explicit length of 33 keeps the zero byte at index 28 and the " end" after it; without
    // it the string would stop at the zero.
    const std::string awkward =
        std::string("quote\" back\\ tab\t line\n zero\0 end", 33) + " Thông báo";
    store()->setBoolForKey("vibrateEnable", false);
    store()->setBoolForKey("soundEnable", true);
    store()->setIntegerForKey("logedIn", 1);
    store()->setIntegerForKey("min", INT_MIN);
    store()->setIntegerForKey("max", INT_MAX);
    store()->setFloatForKey("float", 0.1f);
    store()->setDoubleForKey("double", 0.1);
    // The smallest positive double, like 0.1 and 0.1f, comes back equal only if enough digits are
    // stored and tiny values are not rounded to zero.
    store()->setDoubleForKey("tiny", std::numeric_limits<double>::denorm_min());
    store()->setStringForKey("logedInUsername", awkward);
    store()->setStringForKey("empty", "");

    // From here on the values can only come from the file, since the instance that held them is
    // gone.
    UserDefault::resetForTesting();
    EXPECT_FALSE(store()->getBoolForKey("vibrateEnable", true));
    EXPECT_TRUE(store()->getBoolForKey("soundEnable", false));
    EXPECT_EQ(store()->getIntegerForKey("logedIn", 0), 1);
    EXPECT_EQ(store()->getIntegerForKey("min", 0), INT_MIN);
    EXPECT_EQ(store()->getIntegerForKey("max", 0), INT_MAX);
    EXPECT_EQ(store()->getFloatForKey("float", 0), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("double", 0), 0.1);
    EXPECT_EQ(store()->getDoubleForKey("tiny", 0), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(store()->getStringForKey("logedInUsername", "x"), awkward);
    EXPECT_EQ(store()->getStringForKey("empty", "x"), "");
    EXPECT_EQ(store()->getStringForKey("absent", "fallback"), "fallback");
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_TRUE(log_.empty());
}

TEST_F(UserDefaultTest, ATextThatDoesNotReadAsTheTypeGivesTheDefault) {
    // A text must fit the type as a whole: "12abc" does not give 12, nor "2.5" the integer 2.
    // "99999999999" is too large for an int but fine as a double. The boolean default is false, so
    // only the first row shows a boolean being read from the text.
    struct Case {
        const char* text;
        bool boolValue;
        int intValue;
        double doubleValue;
    };
    // Defaults passed below: false, -1, -1.5.
    const std::vector<Case> cases = {
        {"true", true, -1, -1.5}, {"false", false, -1, -1.5},
        {"1", false, 1, 1.0},     {"12abc", false, -1, -1.5},
        {"", false, -1, -1.5},    {"99999999999", false, -1, 99999999999.0},
        {"2.5", false, -1, 2.5},  {"TRUE", false, -1, -1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        store()->setStringForKey("k", c.text);
        EXPECT_EQ(store()->getBoolForKey("k", false), c.boolValue);
        EXPECT_EQ(store()->getIntegerForKey("k", -1), c.intValue);
        EXPECT_EQ(store()->getDoubleForKey("k", -1.5), c.doubleValue);
    }
}

TEST_F(UserDefaultTest, ACrashBeforeTheRenameKeepsTheEarlierContents) {
    store()->setIntegerForKey("logedIn", 1);
    store()->setStringForKey("logedInUsername", "bob");

    engine::AtomicFile::setStopBeforeRenameForTesting(true);
    store()->setIntegerForKey("logedIn", 0);
    store()->setStringForKey("logedInUsername", "");
    EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 0);  // memory has the new value
    bool sawTemporary = false;
    // A leftover temporary file shows that the writes did start and were stopped on the way,
    // rather than being skipped.
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the name begins with the prefix.
        sawTemporary |= entry.path().filename().string().rfind("UserDefault.json.tmp-", 0) == 0;
    }
    EXPECT_TRUE(sawTemporary);

    // The process dies here; the next start reads what was last renamed into place.
    engine::AtomicFile::setStopBeforeRenameForTesting(false);
    UserDefault::resetForTesting();
    EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 1);
    EXPECT_EQ(store()->getStringForKey("logedInUsername", "x"), "bob");

    // One file holds all the keys, so a write after the restart has to carry along the values it
    // loaded.
    store()->setBoolForKey("musicEnable", false);
    UserDefault::resetForTesting();
    EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 1);
    EXPECT_FALSE(store()->getBoolForKey("musicEnable", true));
}

TEST_F(UserDefaultTest, ACorruptStoreReadsAsEmptyIsReportedOnceAndIsReplacedByTheNextWrite) {
    // The deep ones once overflowed the stack at every start.
    const std::string deep(1000000, '[');
    // Valid JSON is refused too when it is not an object of strings: a number as a value, or a
    // nested object next to a good "logedIn", makes the whole store read as empty.
    const std::vector<std::string> contents = {
        "",
        "{",
        "[1,2]",
        R"({"logedIn":1})",
        "not json",
        R"({"a":"1"} trailing)",
        R"({"logedIn":"1","nested":{"a":"1"}})",
        deep,
        deep + std::string(deep.size(), ']'),
        R"({"logedIn":)" + std::string(1000000, '{'),
    };
    for (const auto& text : contents) {
        SCOPED_TRACE(text);
        dir_.write("UserDefault.json", text);
        // The cases share one path, so the memory of what was already reported is cleared for each
        // of them.
        engine::Log::resetOnce();
        log_.clear();
        UserDefault::resetForTesting();
        EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 7);
        // A second start with the same bad file gives the default again but adds no log line.
        UserDefault::resetForTesting();
        EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 7);
        ASSERT_EQ(log_.size(), 1u);
        EXPECT_THAT(log_[0], HasSubstr(storePath()));

        // The write replaces the bad file, so the next start finds 3 and has nothing new to
        // report.
        store()->setIntegerForKey("logedIn", 3);
        UserDefault::resetForTesting();
        EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 3);
        EXPECT_EQ(log_.size(), 1u);
    }
}

TEST_F(UserDefaultTest, AStoreThatIsNotAFileReadsAsEmpty) {
    // A folder at the store's path cannot be read as a file. That is reported, while a store that
    // does not exist yet is silent, as the first test shows.
    fs::create_directory(storePath());
    EXPECT_EQ(store()->getStringForKey("logedInUsername", "none"), "none");
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheValueAndFlushWritesItLater) {
    test_support::ScratchFolder other;
    const std::string folder = other.file("settings/");
    // A file named "settings" prevents the folder of the same name from being made, so writes fail
    // until it is removed.
    other.write("settings", "a file where the folder should be");
    engine::FileUtils::getInstance()->setWritablePath(folder);
    UserDefault::resetForTesting();

    store()->setBoolForKey("vibrateEnable", false);
    store()->setIntegerForKey("logedInType", 1);
    EXPECT_FALSE(store()->getBoolForKey("vibrateEnable", true));
    EXPECT_FALSE(store()->flush());
    // Two sets and a flush failed, yet they share one log line.
    EXPECT_EQ(log_.size(), 1u);

    fs::remove(other.file("settings"));
    fs::create_directory(folder);
    // The flush writes both values kept in memory, though neither was set again.
    EXPECT_TRUE(store()->flush());
    UserDefault::resetForTesting();
    EXPECT_FALSE(store()->getBoolForKey("vibrateEnable", true));
    EXPECT_EQ(store()->getIntegerForKey("logedInType", 0), 1);
    // Neither the failed writes nor the good one may leave a temporary file behind.
    EXPECT_EQ(filesIn(folder), 1);
}

TEST_F(UserDefaultTest, TheFirstReadRemovesWhatKilledWritesLeftAndNothingElse) {
    store()->setStringForKey("logedInUsername", "bob");
    struct Leftover {
        const char* name;
        bool old;
        bool locked;  // a writer still holds it
        bool removed;
    };
    // A file is removed only if it has this store's prefix with something after it, is old and is
    // not locked. Each of the last four rows breaks one of these conditions.
    const std::vector<Leftover> cases = {
        {"UserDefault.json.tmp-a1B2c3", true, false, true},
        {"UserDefault.json.tmp-just-made", false, false, false},
        {"UserDefault.json.tmp-in-use", true, true, false},
        {"Other.json.tmp-a1B2c3", true, false, false},
        {"UserDefault.json.tmp-", true, false, false},
    };
    // Closing a descriptor would release its lock, so they stay open until the checks are done.
    std::vector<int> lockedFiles;
    for (const auto& c : cases) {
        const std::string path = dir_.write(c.name, "{\"logedInUsername\":\"half");
        if (c.old) fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        if (c.locked) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            // flock belongs to the open file, not to the process, so another open of the same path
            // here conflicts with it just as one in a second process would.
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
            lockedFiles.push_back(fd);
        }
    }

    UserDefault::resetForTesting();
    // This first read after the reset triggers the clean-up, so it has to come before the checks
    // on the files.
    EXPECT_EQ(store()->getStringForKey("logedInUsername", "x"), "bob");
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(dir_.file(c.name)), !c.removed) << c.name;
    }
    EXPECT_TRUE(log_.empty());
    for (int fd : lockedFiles) ::close(fd);
}

TEST_F(UserDefaultTest, AWriteKilledBeforeItsRenameLeavesNothingAfterTheNextStart) {
    store()->setIntegerForKey("logedIn", 1);
    engine::AtomicFile::setStopBeforeRenameForTesting(true);
    store()->setIntegerForKey("logedIn", 0);
    engine::AtomicFile::setStopBeforeRenameForTesting(false);
    // The store itself and the temporary file of the stopped write.
    ASSERT_EQ(filesIn(dir_.path()), 2);
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
        // A fresh temporary file would be kept in case its writer is still busy, so both files are
        // made a minute old; the store's own age makes no difference.
        fs::last_write_time(entry.path(),
                            fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }

    UserDefault::resetForTesting();
    // The value is the one from before the stopped write, and reading it also clears the leftover
    // that the next line counts.
    EXPECT_EQ(store()->getIntegerForKey("logedIn", 7), 1);
    EXPECT_EQ(filesIn(dir_.path()), 1);
}
