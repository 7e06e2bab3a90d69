#pragma once

#include "framework/GModuleManager.h"
#include "framework/GModuleSingleton.h"
#include "framework/ModuleIdDefine.h"

// A module screen whose content is built by a later part of the system: it already loads its
// layout and joins the lists that its registry entry names, as the finished module will.
template <class T, class Base = GModuleLayer>
class GModuleStub : public GModuleSingleton<T, Base> {
public:
    bool init(GModuleID* id) override {
        if (!Base::init(id)) return false;
        ModuleIdDefine::applyLists(this, id);
        return true;
    }

protected:
    // The own close of a stub that has one (its onHide): straight to the end of a close, until
    // the screen brings its closing animation.
    void closeModule() { GModuleManager::hideModuleID(this->moduleId); }
};
