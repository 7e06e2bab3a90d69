/*
 * Creates the single model on first use and holds one reference on its info object, which clear
 * resets in place.
 */
#include "model/GameModel.h"

#include "model/GameInfo.h"

GameModel* GameModel::Instance() {
    static GameModel* model = new GameModel();  // kept for the whole run
    return model;
}

GameModel::GameModel() : gameInfo_(GameInfo::create()) {
    engine::safeRetain(gameInfo_);
}

GameModel::~GameModel() {
    engine::safeRelease(gameInfo_);
}

void GameModel::clear() {
    if (gameInfo_) gameInfo_->ResetGameInfo();
}
