#pragma once

#include <string>

#include "engine/base/CreateFunc.h"
#include "engine/base/Ref.h"

// One entry of the list of the maker's other games.
class NewGameInfo : public engine::Ref {
public:
    NewGameInfo() = default;
    ENGINE_CREATE_FUNC(NewGameInfo)

    // The defaults are the members' initialisers; always true.
    virtual bool init();

    std::string name;
    std::string bundleName;  // the package name
    std::string urlIcon;
    std::string urlStoreAndroid;
    std::string urlStoreIos;
    std::string numberPlayer;  // as text; a number in the reply leaves it empty
    std::string appleId;
};
