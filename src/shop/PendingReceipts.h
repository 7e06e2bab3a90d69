#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The store purchases paid for and not yet answered by the service, kept in a file of the
// writable folder so that neither a lost reply nor a restart loses one. Each says whose it is:
// a purchase is credited to the account that paid for it and to no other on the device. Every
// change rewrites the file atomically: a crash leaves the old list or the new one. A file that
// does not read is set aside beside it, never overwritten.
class PendingReceipts {
public:
    struct Receipt {
        std::string receipt;    // the store's receipt text
        std::string signature;  // the store's signature of it
        std::string priceText;  // the product's price as the store shows it, sent with the check
        long price = 0;         // the product's price in the shop's list, for the analytics
        int32_t owner = 0;      // the user id of the account that bought it; 0 is nobody's
    };

    // The file's path; empty means the writable folder's default file.
    explicit PendingReceipts(std::string path = "");

    // Reads the file again. A missing file is an empty list; one that does not read is renamed
    // to setAsidePath() and reported in the log, and the list starts empty.
    void load();
    const std::vector<Receipt>& all() const { return receipts_; }
    bool empty() const { return receipts_.empty(); }
    // The first receipt of `owner`, or null.
    const Receipt* firstOf(int32_t owner) const;

    // Both false when the file could not be written (the list in memory changes all the same).
    bool add(const Receipt& receipt);
    // Removes the first entry with this receipt text.
    bool remove(const std::string& receipt);

    static std::string defaultPath();
    // Where an unreadable file went: the path with ".unreadable", or ".unreadable-N" when that
    // is taken.
    const std::string& setAsidePath() const { return setAside_; }

private:
    bool save() const;
    void setAside();

    std::string path_;
    std::vector<Receipt> receipts_;
    std::string setAside_;
    // An unreadable file that could not be set aside is not written over.
    bool blocked_ = false;
};
