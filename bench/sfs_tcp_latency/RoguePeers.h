#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// Clients that break the server's budgets, each on a thread of its own and from a loopback
// address of its own, until stopped: one floods requests, one opens connections to the
// cap and holds them, one sends frames of a million values. Each reconnects once cut off,
// so the pressure lasts as long as it runs.
class RoguePeers {
public:
    explicit RoguePeers(int port);
    // Stops and joins.
    ~RoguePeers();
    void Stop();

    int FloodsCut() const { return floodsCut_; }
    int CostlyFramesCut() const { return costlyCut_; }
    // The most connections the hoarder held open at once.
    int MostHeld() const { return mostHeld_; }

private:
    void Flood();
    void Hoard();
    void SendCostlyFrames();
    // Made before the threads start, so what building it takes is given back first.
    static std::vector<std::uint8_t> CostlyFrame();

    const int port_;
    const std::vector<std::uint8_t> costlyFrame_;
    std::atomic<bool> stop_{false};
    std::atomic<int> floodsCut_{0};
    std::atomic<int> costlyCut_{0};
    std::atomic<int> mostHeld_{0};
    std::vector<std::thread> threads_;
};
