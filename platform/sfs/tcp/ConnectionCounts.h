#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace sfs {

// The connections a listener has open, in all and per client address. A connection
// holds its slot as long as it lives; the slot is given back by whichever thread lets
// the connection go.
class ConnectionCounts : public std::enable_shared_from_this<ConnectionCounts> {
public:
    class Slot {
    public:
        Slot(std::shared_ptr<ConnectionCounts> counts, std::string address);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;

    private:
        std::shared_ptr<ConnectionCounts> counts_;
        std::string address_;
    };

    ConnectionCounts(std::size_t maxInAll, std::size_t maxPerAddress);

    // Null when the address, or the listener, has all the connections it may.
    std::unique_ptr<Slot> TryTake(const std::string& address);

private:
    void Give(const std::string& address);

    const std::size_t maxInAll_;
    const std::size_t maxPerAddress_;
    std::mutex mutex_;
    std::size_t inAll_ = 0;
    std::map<std::string, std::size_t> perAddress_;  // only addresses with connections
};

}  // namespace sfs
