/*
 * Tests the two key storages, one backed by a file and one held in memory, and the process-wide
 * choice of the current one. The file storage must create a key once, with owner-only access, and
 * return that same key to later and concurrent storages. Its tests prepare a scratch folder, run a
 * storage on it, then compare the returned key with the bytes, mode and number of files on disk.
 * Damaged or exposed key files are replaced, while paths that are not plain files give no key and
 * stay untouched. Captured log lines show whether a problem was reported.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "android/FileKeyStorage.h"
#include "android/MemoryKeyStorage.h"
#include "engine/base/Log.h"
#include "support/ScratchFolder.h"

using android::FileKeyStorage;
using android::KeyStorage;
using android::MemoryKeyStorage;
using Key = android::KeyStorage::Key;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, closed at the end of its statement, so the bytes are written before
// the mode changes. The mode is set by chmod because the umask would cut the one given at
// creation.
void writeFile(const std::string& path, const std::string& bytes, mode_t mode) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

std::string text(const Key& key) {
    return std::string(key.begin(), key.end());
}

bool allZero(const Key& key) {
    return std::all_of(key.begin(), key.end(), [](unsigned char b) { return b == 0; });
}

// Uses lstat so that a symbolic link is judged itself and not its target. The mask keeps the
// permission bits and drops the file type. A path that cannot be examined gives 0.
mode_t modeOf(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// Counts direct entries only; the empty braces stand for the end iterator.
size_t entriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class KeyStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override { engine::Log::setSink(nullptr); }

    std::vector<std::string> logLines;
};

TEST_F(KeyStorageTest, TheKeyFileIsCreatedWithMode0600WhateverTheUmask) {
    // The last mask also removes the owner's write bit: a file created with 0600 under 0277 would
    // end up as 0400, so a creation mode alone cannot pass this case.
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        test_support::ScratchFolder folder;
        // The umask belongs to the whole process, so it is changed only after the scratch folder
        // exists and restored before any assertion can leave the test.
        const mode_t previous = ::umask(mask);
        FileKeyStorage storage(folder.path());
        const auto key = storage.getOrCreateKey();
        ::umask(previous);

        ASSERT_TRUE(key.has_value());
        EXPECT_FALSE(allZero(*key));
        EXPECT_EQ(storage.path(), folder.file(FileKeyStorage::kFileName));
        EXPECT_EQ(modeOf(storage.path()), mode_t(0600));
        EXPECT_EQ(readFile(storage.path()), text(*key));
        EXPECT_EQ(entriesIn(folder.path()), 1u);  // no temporary left behind
    }
    EXPECT_TRUE(logLines.empty());
}

TEST_F(KeyStorageTest, ARestartReadsTheSameKeyAndAnotherFolderHasAnother) {
    test_support::ScratchFolder first;
    test_support::ScratchFolder second;
    // Each call uses a new storage object, so an equal key has to come from the folder. The second
    // path adds a trailing slash, which must lead to the same file.
    const auto key = FileKeyStorage(first.path()).getOrCreateKey();
    const auto again = FileKeyStorage(first.path() + "/").getOrCreateKey();
    const auto other = FileKeyStorage(second.path()).getOrCreateKey();

    ASSERT_TRUE(key && again && other);
    EXPECT_EQ(*again, *key);
    EXPECT_NE(*other, *key);
}

TEST_F(KeyStorageTest, StoragesRacingForAFreshFolderAgreeOnOneKey) {
    test_support::ScratchFolder folder;
    // Each thread writes only its own element and the results are read after the joins, so no lock
    // is needed.
    std::optional<Key> keys[4];
    std::vector<std::thread> threads;
    for (auto& key : keys) {
        threads.emplace_back(
            [&key, &folder] { key = FileKeyStorage(folder.path()).getOrCreateKey(); });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& key : keys) {
        ASSERT_TRUE(key.has_value());
        // A storage that loses the race must return the winner's key, not the one it generated
        // itself, and the file must hold that key too.
        EXPECT_EQ(*key, *keys[0]);
    }
    EXPECT_EQ(readFile(folder.file(FileKeyStorage::kFileName)), text(*keys[0]));
}

TEST_F(KeyStorageTest, AStorageStartingRemovesTheHalfWrittenKeyOfAKilledRunAndKeepsTheKey) {
    test_support::ScratchFolder folder;
    const auto key = FileKeyStorage(folder.path()).getOrCreateKey();
    ASSERT_TRUE(key.has_value());
    const std::string leftover = folder.file(std::string(FileKeyStorage::kFileName) + ".tmp-0a1b");
    writeFile(leftover, "half a ke", 0600);
    // A fresh temporary could belong to another storage that is still writing, so this one is
    // dated an hour back to count as abandoned.
    std::filesystem::last_write_time(
        leftover, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    FileKeyStorage restarted(folder.path());
    // Checked before any key is requested: the constructor does the cleaning.
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_EQ(restarted.getOrCreateKey(), key);
    EXPECT_EQ(entriesIn(folder.path()), 1u);
    EXPECT_TRUE(logLines.empty());
}

struct Damage {
    const char* what;
    std::string bytes;
    mode_t mode;
};

TEST_F(KeyStorageTest, ADamagedOrExposedKeyFileIsReplacedByANewKeyAndReported) {
    // Has the right length of 32 bytes, so the two readable cases can fail on their mode alone:
    // 0640 adds group read and 0604 adds read for others. The short and long cases miss the length
    // by one byte.
    const std::string good(32, '\x5a');
    const Damage cases[] = {
        {"empty", "", 0600},
        {"short", std::string(31, '\x5a'), 0600},
        {"long", std::string(33, '\x5a'), 0600},
        {"zeros", std::string(32, '\0'), 0600},
        {"group readable", good, 0640},
        {"world readable", good, 0604},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        test_support::ScratchFolder folder;
        const std::string path = folder.file(FileKeyStorage::kFileName);
        writeFile(path, c.bytes, c.mode);

        const auto key = FileKeyStorage(folder.path()).getOrCreateKey();

        ASSERT_TRUE(key.has_value());
        EXPECT_FALSE(allZero(*key));
        EXPECT_NE(text(*key), good);
        EXPECT_EQ(readFile(path), text(*key));
        EXPECT_EQ(modeOf(path), mode_t(0600));
        // A second storage must accept the replacement as it is. The single log line checked next
        // covers both runs, so the second one reports nothing.
        EXPECT_EQ(FileKeyStorage(folder.path()).getOrCreateKey(), key);
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(entriesIn(folder.path()), 1u);
    }
}

TEST_F(KeyStorageTest, AKeyPathThatIsNotAPlainFileGivesNoKeyAndIsLeftAlone) {
    test_support::ScratchFolder folder;
    const std::string path = folder.file(FileKeyStorage::kFileName);
    const std::string elsewhere = folder.file("elsewhere");
    const std::string good(32, '\x5a');

    struct Case {
        const char* what;
        // Run just before its own case, since the cases share one folder and one key path.
        std::function<void()> make;
        std::string folder;
    };
    const Case cases[] = {
        {"missing folder", [] {}, folder.file("missing")},
        {"directory", [&] { std::filesystem::create_directory(path); }, folder.path()},
        {"symbolic link",
         [&] {
             writeFile(elsewhere, good, 0600);
             std::filesystem::create_symlink(elsewhere, path);
         },
         folder.path()},
        {"pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, folder.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        engine::Log::resetOnce();
        // Clears what the previous case left, including a directory. Removing a link does not
        // remove its target, so that file is deleted separately.
        std::filesystem::remove_all(path);
        std::filesystem::remove(elsewhere);
        c.make();
        const mode_t before = modeOf(path);

        EXPECT_EQ(FileKeyStorage(c.folder).getOrCreateKey(), std::nullopt);

        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_EQ(modeOf(path), before);
        // Only the link case creates this file. Its content must survive, and although it holds 32
        // bytes with mode 0600, it must not be accepted through the link.
        if (std::filesystem::exists(elsewhere)) {
            EXPECT_EQ(readFile(elsewhere), good);
        }
    }
}

TEST_F(KeyStorageTest, MemoryStorageKeepsItsKeyAndFailsOnlyWhileToldTo) {
    MemoryKeyStorage fresh;
    const auto key = fresh.getOrCreateKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_FALSE(allZero(*key));
    EXPECT_EQ(fresh.getOrCreateKey(), key);
    EXPECT_NE(MemoryKeyStorage().getOrCreateKey(), key);

    fresh.setFailing(true);
    // Failing hides the key without discarding it: the same key comes back once the switch is off.
    EXPECT_EQ(fresh.getOrCreateKey(), std::nullopt);
    EXPECT_EQ(logLines.size(), 1u);
    fresh.setFailing(false);
    EXPECT_EQ(fresh.getOrCreateKey(), key);

    Key given{};
    given[0] = 1;
    EXPECT_EQ(MemoryKeyStorage(given).getOrCreateKey(), given);
}

TEST_F(KeyStorageTest, TheCurrentStorageIsTheOneLastSet) {
    // Relies on no earlier test leaving a storage set; the last lines put that state back for the
    // tests that follow.
    EXPECT_EQ(KeyStorage::current(), nullptr);
    auto storage = std::make_shared<MemoryKeyStorage>();
    KeyStorage::setCurrent(storage);
    EXPECT_EQ(KeyStorage::current(), storage);
    KeyStorage::setCurrent(nullptr);
    EXPECT_EQ(KeyStorage::current(), nullptr);
}

}  // namespace
