#pragma once

class GameInfo;

// Holds the one current game-server information for the whole run; the game-server login
// screen copies each answer of the game-server query into it. Main thread only.
class GameModel {
public:
    static GameModel* Instance();

    // Never null.
    GameInfo* getGameInfo() const { return gameInfo_; }
    // Back to the defaults (active1hot -1).
    void clear();

    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

private:
    GameModel();
    ~GameModel();

    GameInfo* gameInfo_ = nullptr;
};
