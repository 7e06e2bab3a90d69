#pragma once

namespace engine {
class Node;
}  // namespace engine

// What the table's side menus ask of their table.
class MenuTable {
public:
    // The left menu's stand-up button: the user is the house, stands or sits.
    static constexpr int kStandUpHouse = 100;
    static constexpr int kStandUpStanding = 101;
    static constexpr int kStandUpSeated = 102;

    // What each drawer moves aside: the left one the table's layers, the right one the table.
    virtual engine::Node* layersNode() = 0;
    virtual engine::Node* tableNode() = 0;
    virtual void LeaveRoom(bool force = false) = 0;
    virtual void BoCai() = 0;
    virtual void DungLen() = 0;
    // The house's cancel-bet switch as stored, sent only while the user is the house.
    virtual void SendCancelBetOption() = 0;
    // What the left menu's stand-up button should show, kept by the table so that a change made
    // before the menu is first opened is not lost.
    virtual int standUpButtonMode() const = 0;
    virtual bool standUpButtonEnabled() const = 0;

protected:
    ~MenuTable() = default;
};
