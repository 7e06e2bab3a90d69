#pragma once

#include "engine/scene/Node.h"
#include "framework/GModuleSingleton.h"

// A module class T of an event: a tab of kind Kind whose hub is HubT.
template <class T, class HubT, class Kind>
class EventTabOf : public GModuleSingleton<T, Kind> {
protected:
    engine::Node* hub() const override { return HubT::existingInstance(); }
};
