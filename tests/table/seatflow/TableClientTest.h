#pragma once

// A table scene entered the way a player enters it (SceneOnZoneTest), with its seats at hand.
#include <string>

#include "SceneOnZone.h"
#include "engine/ui/Text.h"
#include "table/TableScene.h"
#include "table/seats/InGameNguoiChoiLayer.h"
#include "table/seats/NguoiChoi.h"

class TableClientTest : public SceneOnZoneTest {
protected:
    NguoiChoi* seat(int i) const { return scene()->seats.at(static_cast<std::size_t>(i)).get(); }
    std::string standing() const {
        InGameNguoiChoiLayer* layer = GetParam() ? InGameNguoiChoi_1_XiNgau_Layer::existingInstance()
                                                 : InGameNguoiChoiLayer::existingInstance();
        return layer ? layer->standNumText->getString() : "<no layer>";
    }
};
