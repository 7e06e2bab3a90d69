#pragma once

#include <cstdint>
#include <string>

#include "TableFixture.h"
#include "table/TableMode.h"

class TableScene;

// The user's table scene on the game-server simulator of this process, beside other plain
// clients: a fresh engine on the zone's virtual clock, the first table of the parameter's mode
// (0 three dice, 1 one die) of entry type 1000, and no HTTPS service to reach.
class SceneOnZoneTest : public TableFixture, public ::testing::WithParamInterface<std::int32_t> {
protected:
    void SetUp() override;
    void TearDown() override;

    // The user's client becomes the connection's, joins the table and enters its scene.
    Player& enterAs(const Account& account);
    // Lets the server answer and the scene take the answers, a few times over.
    void pump();
    TableScene* scene() const;
    const TableMode& mode() const { return GetParam() ? TableMode::OneDie() : TableMode::ThreeDice(); }

    std::string table;
};
