#pragma once

#include <map>
#include <string>

namespace engine {

// The key-value settings store. Every set writes the whole store to
// "UserDefault.json" in the writable folder at once, atomically (AtomicFile),
// so a value set is a value kept, even when the process dies right after.
//
// File format: one JSON object; each member is a key, its value the setting
// as text: bools "true" or "false", integers in decimal, floats with 9 and
// doubles with 17 significant digits (both read back equal), strings as they
// are. A getter whose text does not read as its type gives the caller's
// default. A file that cannot be read or is not such an object counts as an
// empty store and is reported once in the engine log; the next set replaces it.
// The first read also removes the temporary files of writes that were killed
// halfway (AtomicFile::removeLeftovers).
//
// Main thread only.
class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes again what a failed write (full disk, missing folder) left
    // unsaved; true when the file holds every value.
    bool flush();

    // The store's file, in the writable folder of the moment it was first read.
    std::string getFilePath();

    // Forgets everything in memory, as a restart would: the next access reads
    // the file again, from the writable folder current at that time.
    static void resetForTesting();

private:
    UserDefault() = default;
    void load();
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string text);
    bool save();

    bool loaded_ = false;
    bool dirty_ = false;
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
