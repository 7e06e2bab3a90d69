#pragma once

#include "framework/GModuleStub.h"

// The modules of the login road. Each loads its layout and joins the lists of its registry
// entry; its content is built with its own screen.

class MenuLayer : public GModuleStub<MenuLayer> {};

class MenuLoginLayer : public GModuleStub<MenuLoginLayer> {};

class MenuRegisterLayer : public GModuleStub<MenuRegisterLayer> {};

class MenuActivePhoneNumberLayer : public GModuleStub<MenuActivePhoneNumberLayer> {};

class MenuLoginGameServerLayer : public GModuleStub<MenuLoginGameServerLayer> {};

class MenuHelpLayer : public GModuleStub<MenuHelpLayer> {
public:
    void onHide() override { closeModule(); }
};
