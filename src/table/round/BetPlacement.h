#pragma once

#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <deque>
#include <map>

namespace sfs {
class SFSObject;
}

class TableScene;

// The user's bets from the tap to the server: the money and per-door checks, cutting a bet down
// to what still fits and splitting it into chips, the bet queue, sending, re-bet, double and
// cancel. Keeps the queue of requests not yet sent and the id counter of the next request; the
// rest it reads from and shows on the scene it is given.
class BetPlacement {
public:
    explicit BetPlacement(TableScene& scene) : scene_(scene) {}

    static constexpr int kSmallestCut = 6;

    void MakeBet(int amount, int pos1, int pos2);
    void MakeBetWithExchangeMoney(int amount, int door);
    bool CheckEnoughMoneyForBet(std::int64_t amount) const;
    // Everything the user has on the board this round, queued or sent.
    std::int64_t GetCashTempOfUser() const;
    // 0 when the amount fits on the door, -1 when the door is full or no door, else what fits.
    std::int64_t CheckBetInvalid(std::int64_t amount, int door) const;
    bool CheckBetInvalid(int amount, int pos1, int pos2) const;
    std::map<int, int> ExchangeMoney(int amount) const;
    void ReadyToBet(const boost::shared_ptr<sfs::SFSObject>& request);
    void ExecuteBet(const boost::shared_ptr<sfs::SFSObject>& request);
    void DatLai();
    void CuocGapDoi();
    void HuyDat();

    // One frame of the betting phase on the scene's clock: the oldest queued request goes out
    // once the last one went out more than the pacing ago.
    void sendDue(float sceneClock);
    // The requests not yet sent, oldest first.
    const std::deque<boost::shared_ptr<sfs::SFSObject>>& queued() const { return betQueue; }
    // The round is reset: nothing of it goes out any more.
    void dropQueued() { betQueue.clear(); }
    // Betting opens: the round's ids count from the start.
    void restartIds() { betIdCounter = 0; }
    // The server holds a bet of the user with that id: the next ids come after it.
    void keepIdsAbove(int id);

private:
    bool isDoor(int door) const;
    bool isPair(int pos1, int pos2) const;
    void queue(int amount, int pos1, int pos2);
    // Places what fits of `wanted` on the door, split into chips.
    void placeCut(std::int64_t wanted, int door);

    TableScene& scene_;
    std::deque<boost::shared_ptr<sfs::SFSObject>> betQueue;
    int betIdCounter = 0;
    double lastBetSentAt = 0;
};
