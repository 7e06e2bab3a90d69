#pragma once

// The modules of the login road, for the module registry.
#include "login/MenuActivePhoneNumberLayer.h"
#include "login/MenuHelpLayer.h"
#include "login/MenuLayer.h"
#include "login/MenuLoginGameServerLayer.h"
#include "login/MenuLoginLayer.h"
#include "login/MenuRegisterLayer.h"
