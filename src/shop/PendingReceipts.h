#pragma once

#include <string>
#include <vector>

// The store purchases paid for and not yet answered by the service, kept in a file of the
// writable folder so that neither a lost reply nor a restart loses one. Every change rewrites
// the file atomically: a crash leaves the old list or the new one.
class PendingReceipts {
public:
    struct Receipt {
        std::string receipt;    // the store's receipt text
        std::string signature;  // the store's signature of it
        std::string priceText;  // the product's price as the store shows it, sent with the check
        long price = 0;         // the product's price in the shop's list, for the analytics
    };

    // The file's path; empty means the writable folder's default file.
    explicit PendingReceipts(std::string path = "");

    // Reads the file again; a missing or unreadable file is an empty list.
    void load();
    const std::vector<Receipt>& all() const { return receipts_; }
    bool empty() const { return receipts_.empty(); }

    // Both false when the file could not be written (the list in memory changes all the same).
    bool add(const Receipt& receipt);
    // Removes the first entry with this receipt text.
    bool remove(const std::string& receipt);

    static std::string defaultPath();

private:
    bool save() const;

    std::string path_;
    std::vector<Receipt> receipts_;
};
