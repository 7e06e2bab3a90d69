/*
 * Loads the table's layouts and checks that the nodes in them carry the names and stand in the
 * order the game relies on. One test walks a list of contracts, pairing a layout with child paths,
 * and resolves the paths through find(). The others check what a name lookup cannot show: that
 * children taken by position stand at the expected index and in the expected number. The contract
 * builders and the position tests name the same layouts, so a change to a layout may need both
 * updated.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/EngineTest.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/scene/Node.h"

namespace {

// Every name the table's code looks up, as a path of child names below the layout's root, in
// the layout it loads. A renamed widget in a layout fails here instead of going quietly missing.
struct Contract {
    // Only borrows the characters, so they must outlive the contract. Literals do; names put
    // together at run time are kept in static vectors for this reason.
    const char* layout;
    // May be empty: then the contract checks only that the layout loads.
    std::vector<std::string> paths;
};

// Builds the paths shared by the two door boards. The doors count may be at most 8, the length of
// names. With 6 doors and three dice it gives 6 * 5 door paths, 6 * 5 history paths and 3 single
// ones, 63 in all; with 8 doors and one die each door adds one more, which makes 81.
std::vector<std::string> doorPaths(int doors, bool oneDie) {
    static const char* names[] = {"Nai", "Bau", "Ga", "Tom", "Cua", "Ca", "Tren", "Duoi"};
    std::vector<std::string> paths;
    for (int i = 0; i < doors; ++i) {
        const std::string door = std::string("Root/XiNgau/XiNgau_") + names[i];
        for (const char* part : {"/PlaceCash/PlayerCash", "/PlaceCash/TotalCash", "/Flare",
                                 "/Border_KetQua", "/DiceFace"}) {
            paths.push_back(door + part);
        }
        // The one-die board keeps its multiplier in two places: the six face doors have it with a
        // text under PlaceCash, while the last two, Tren and Duoi, have a bare X directly below
        // the door.
        if (oneDie) paths.push_back(door + (i < 6 ? "/PlaceCash/X/Text" : "/X"));
    }
    // The history slots are found by tag, 0 to 5, not by name, and there are six of them on both
    // boards whatever the number of doors. The empty part checks the slot itself, so a missing
    // slot is reported apart from a missing child.
    for (int s = 0; s < 6; ++s) {
        const std::string slot = "Root/Xingau_history/#" + std::to_string(s);
        for (const char* part : {"", "/Text", "/Flare", "/DiceFace", "/Border_KetQua"}) {
            paths.push_back(slot + part);
        }
    }
    for (const char* p : {"Root/Money", "Root/NumberOfResult", "Root/Btn_ViewBetHistory"}) {
        paths.push_back(p);
    }
    return paths;
}

// The menu bar, the side menus, the chat screen, the rules and the help.
std::vector<Contract> menuContracts() {
    // These paths start at the child of the loaded root, so the first step differs from layout to
    // layout; there is no common "Root" to prepend.
    std::vector<Contract> all = {
        {"resStudio/scene/InGame/LayerInGameMenu.csb",
         {"LeftMenuButton", "RightMenuButton", "AnnounPanel/Text", "ChatPanel/ButtonChat",
          "ChatPanel/TextBorder/TextName/Text1", "ChatPanel/TextBorder/Text"}},
        {"resStudio/scene/InGame/LayerLeftMenu.csb",
         {"LeftPanel/ButtonExit", "LeftPanel/ButtonStandUp/Text", "LeftPanel/ButtonBuyXu",
          "LeftPanel/ButtonVibrate/CheckBox", "LeftPanel/ButtonMusic/CheckBox", "LeftPanel/ButtonSound/CheckBox",
          "LeftPanel/ButtonCancleBet/CheckBox"}},
        {"resStudio/scene/InGame/LayerRightMenu.csb",
         {"LeftPanel/ButtonTutorial", "LeftPanel/ButtonRule", "LeftPanel/ButtonHistory"}},
        {"resStudio/scene/InGame/LayerRule.csb", {"ContentPanel/TextX2/Text", "ContentPanel/TextX3/Text"}},
        {"resStudio/scene/InGame/LayerRule_1_XiNgau.csb", {"ContentPanel/AnX1/TienX1", "ContentPanel/AnX6/TienX6"}},
        {"resStudio/scene/InGame/LayerHelp.csb", {"Panel1", "Panel2"}},
        {"resStudio/scene/InGame/LayerHelp_1_XiNgau.csb", {"Panel1/XiNgau_Tren/X", "Panel2"}},
    };
    // Kept apart from the list above because the loops below add the repeated paths. "#1" and "#2"
    // are children known by their tags alone.
    Contract chat{"resStudio/scene/InGame/LayerChat.csb",
                  {"BackGround/ButtonClose", "BackGround/#1", "BackGround/#2",
                   "BackGround/ButtonHistory/Label", "BackGround/ButtonFastChat/Label",
                   "BackGround/ButtonEmoticon/Label", "BackGround/PanelEmotion/ListView/Item",
                   "BackGround/PanelHistory/ListView/ItemHistory/TextName/Text1",
                   "BackGround/PanelHistory/ListView/ItemHistory/TextName/Text",
                   "BackGround/PanelHistory/ListView/ItemHistory/TextName/Image",
                   "BackGround/PanelQuickChat/ListView/ItemText/Icon/TextName"}};
    // Both panels have the same input row and cover, so two panels times three parts give six
    // paths.
    for (const char* panel : {"PanelHistory", "PanelQuickChat"}) {
        for (const char* part : {"/Panel/ChatBorder/TextField", "/Panel/Button", "/PanelBlack"}) {
            chat.paths.push_back(std::string("BackGround/") + panel + part);
        }
    }
    // The emoticon buttons count from 0, so an item of the list must hold Button0 to Button6.
    for (int i = 0; i < 7; ++i) chat.paths.push_back("BackGround/PanelEmotion/ListView/Item/Button" + std::to_string(i));
    all.push_back(chat);
    return all;
}

// Gathers the contracts of the whole table. Fixed layouts are listed outright; those with repeated
// parts are built in a local contract first and copied into the list once complete, since paths
// added to the local afterwards would not reach the copy.
std::vector<Contract> contracts() {
    std::vector<Contract> all = {
        {"resStudio/scene/InGame/InGameScene.csb", {}},
        {"resStudio/scene/InGame/LayerDiaLac.csb",
         {"Fade_BG", "DiaLac/Dia_Mo", "DiaLac/Dia_Dong", "DiaLac/Dice/Dice1", "DiaLac/Dice/Dice2",
          "DiaLac/Dice/Dice3"}},
        {"resStudio/scene/InGame/LayerDiaLac_1_XiNgau.csb",
         {"Fade_BG", "DiaLac/Dia_Mo", "DiaLac/Dia_Dong", "DiaLac/Dice/Dice1"}},
        {"resStudio/scene/InGame/LayerDatTien.csb",
         {"Root/TienGiay", "Root/Btn_DatLai", "Root/Btn_CuocGapDoi", "Root/Btn_HuyDat",
          "Tien/TienHienCo/Text", "Tien/TienDangDat/Text", "Tien/TienAnThua/Text"}},
        {"resStudio/scene/InGame/LayerTimer.csb", {"Clock", "Timer", "Text"}},
        {"resStudio/scene/InGame/LayerRoomAnnoun.csb",
         {"room_background/Text", "match_background/Text", "ping_background/Text"}},
    };
    // The three-dice board has the 63 door paths and, unlike the one-die board, the seven pair
    // bets between neighbouring doors, 70 in all.
    Contract three{"resStudio/scene/InGame/LayerXiNgau.csb", doorPaths(6, false)};
    for (const char* pair : {"Dat_Nai_Bau", "Dat_Bau_Ga", "Dat_Ca_Cua", "Dat_Cua_Tom", "Dat_Nai_Ca",
                             "Dat_Bau_Cua", "Dat_Ga_Tom"}) {
        three.paths.push_back(std::string("Dat2Cua/") + pair);
    }
    all.push_back(three);
    all.push_back({"resStudio/scene/InGame/LayerXiNgau_1_XiNgau.csb", doorPaths(8, true)});
    Contract seats{"resStudio/scene/InGame/LayerNguoiChoi.csb",
                   {"ButtonPlayersInRoom/PlayNum", "ButtonPlayersInRoom/StandNum", "Ping",
                    "Btn_MoiBan", "Btn_Camera", "BanChoi", "Root/NhaCai/Btn_BoCai",
                    "Root/NhaCai/Dialog/Text"}};
    // The house's panel is built like a player's seat, so it goes through the same loop: 11 panels
    // times 6 parts, on top of the 8 paths above.
    for (const char* seat : {"NhaCai", "Ghe0", "Ghe1", "Ghe2", "Ghe3", "Ghe4", "Ghe5", "Ghe6", "Ghe7",
                             "Ghe8", "Ghe9"}) {
        const std::string panel = std::string("Root/") + seat;
        for (const char* part : {"/Button/Image", "/NguoiChoi/HinhDaiDien", "/NguoiChoi/Border_Vip",
                                 "/NguoiChoi/Icon_Vip", "/NguoiChoi/Ten", "/NguoiChoi/Tien"}) {
            seats.paths.push_back(panel + part);
        }
    }
    all.push_back(seats);
    for (const char* summary : {"LayerResultSummary", "LayerResultSummary_1_XiNgau"}) {
        // The layout stays null only until its name has been built a few lines below; the contract
        // must not be added before that.
        Contract panel{nullptr, {"Root/MyDealer", "Root/MyBet", "Root/Result/Money", "Root/posResult",
                                 "Root/posResult_KhiLamCai"}};
        // Static, so that the characters the contract points to are still there after this
        // function has returned.
        static std::vector<std::string> names;
        names.push_back(std::string("resStudio/scene/InGame/") + summary + ".csb");
        panel.layout = names.back().c_str();
        all.push_back(panel);
    }
    for (Contract& menus : menuContracts()) all.push_back(menus);
    // The number is the count of doors the house's layer holds in that mode: 6 with three dice, 2
    // with one die.
    for (const auto& house : {std::make_pair("LayerBanCai", 6), std::make_pair("LayerBanCai_1_XiNgau", 2)}) {
        static std::vector<std::string> names;
        names.push_back(std::string("resStudio/scene/InGame/") + house.first + ".csb");
        Contract layer{names.back().c_str(),
                       {"Root/BangHuyCua/BG", "Root/BangHuyCua/DongHo/Text", "Root/BangHuyCua/DongHo/Timer",
                        "Root/BangHuyCua/HuyBanCai", "Root/Btn_CanTien", "Root/BangNutBanCai"}};
        // Each door needs six parts in its own panel and a release button in a different row, so
        // both are built from the same number. Six doors give 6 + 6 * 7 = 48 paths, two doors 6 +
        // 2 * 7 = 20.
        for (int door = 1; door <= house.second; ++door) {
            const std::string panel = "Root/BangHuyCua/Cua" + std::to_string(door);
            for (const char* part : {"/NhaChoiCoTheNhan/Tien", "/NhaChoiCoTheNhan/Nhan", "/ThongBaoNhaChoiNhan/Tien",
                                     "/ThongBaoNhaChoiNhan/TBNhaChoiNhan", "/NhaCaiCoTheHuy/Tien", "/NhaCaiCoTheHuy/Huy"}) {
                layer.paths.push_back(panel + part);
            }
            layer.paths.push_back("Root/BangNutBanCai/Btn_Huy" + std::to_string(door));
        }
        all.push_back(layer);
    }
    all.push_back({"resStudio/scene/InGame/LayerCanTien.csb",
                   {"Panel/ButtonClose", "Panel/ListView/Item/DiceFace", "Panel/ListView/Item/XuNhaCai",
                    "Panel/ListView/Item/XuBanker"}});
    // The player lists: rows of five cells.
    for (const char* list : {"LayerPlayerInRoom", "LayerPlayerInLobby"}) {
        static std::vector<std::string> names;
        names.push_back(std::string("resStudio/scene/InGame/") + list + ".csb");
        Contract popup{names.back().c_str(), {"ButtonClose", "ListView/Item"}};
        // The lists differ in one part of the cell: the room's has an Avatar where the lobby's has
        // a Button. The name is wrapped in a string so that == compares the text and not two
        // addresses.
        const char* last = std::string(list) == "LayerPlayerInRoom" ? "/Avatar" : "/Button";
        for (int cell = 1; cell <= 5; ++cell) {
            const std::string base = "ListView/Item/Player" + std::to_string(cell);
            for (const char* part : {"/Name", "/Cash", "/IconVip", "/BorderVip", last})
                popup.paths.push_back(base + part);
        }
        all.push_back(popup);
    }
    all.push_back({"resStudio/scene/InGame/LayerPlayerInfo.csb",
                   {"Panel/Avatar", "Panel/Avatar/BorderVip", "Panel/Avatar/IconVip", "Panel/Name",
                    "Panel/Coin", "Panel/NumWin", "Panel/LevelPoint", "Panel/ButtonClose"}});
    Contract history{"resStudio/scene/GlobalModule/HistoryPlayLayer.csb",
                     {"TitleBorder/ButtonClose", "ListView/Item/HostPanel/CaiText",
                      "ListView/Item/CaiCoin", "ListView/Item/LineBreak2",
                      "ListView/Item/Bets/TextBets", "ListView/Item/UserCoin",
                      "ListView/Item/LineBreak1", "ListView/Item/DateTimeText",
                      "ListView/Item/Results/Result1/Text", "ListView/Item/Results/Result2",
                      "ListView/Item/Results/Result3"}};
    // A picture for each of the eight doors a one-die round may hold.
    for (int icon = 1; icon <= 8; ++icon) {
        // The same eight icons are needed on the dealer's side and on the player's, each with its
        // own Value, which makes 16 paths.
        for (const char* panel : {"HostPanel", "Bets"}) {
            history.paths.push_back(std::string("ListView/Item/") + panel + "/Icon" +
                                    std::to_string(icon) + "/Value");
        }
    }
    all.push_back(history);
    return all;
}

// A path step is a child name, or "#n" for the child tagged n.
engine::Node* find(engine::Node* root, const std::string& path) {
    // Walks down one step at a time and stops at the first child that is missing, so a broken path
    // gives null whichever step failed. An empty path has no steps and gives the root itself.
    engine::Node* node = root;
    std::stringstream steps(path);
    std::string step;
    while (node && std::getline(steps, step, '/')) {
        // "#3" becomes getChildByTag(3). What follows the # must be a number, as std::stoi throws
        // otherwise.
        node = step[0] == '#' ? node->getChildByTag(std::stoi(step.substr(1)))
                              : node->getChildByName(step);
    }
    return node;
}

using TableLayoutLint = engine::testing::EngineTest;

TEST_F(TableLayoutLint, EveryNameTheTableLooksUpIsInItsLayout) {
    for (const Contract& contract : contracts()) {
        // A failed path prints only the path, and several layouts share the same ones; the trace
        // tells which layout it was.
        SCOPED_TRACE(contract.layout);
        engine::Node* root = engine::LayoutLoader::createNode(contract.layout);
        ASSERT_NE(root, nullptr);
        // EXPECT rather than ASSERT, so one run lists all the missing names of a layout. A layout
        // that does not load ends the test above, as no path could be resolved in it.
        for (const std::string& path : contract.paths) EXPECT_NE(find(root, path), nullptr) << path;
    }
}

// The path check finds a door wherever it stands among its siblings, so swapped doors would pass
// it. Here the index decides: child 0 must be Nai, child 1 Bau, and so on.
TEST_F(TableLayoutLint, DoorsAndMultipliersStandInDoorOrder) {
    for (const char* layout : {"resStudio/scene/InGame/LayerXiNgau.csb",
                               "resStudio/scene/InGame/LayerXiNgau_1_XiNgau.csb"}) {
        engine::Node* root = engine::LayoutLoader::createNode(layout);
        ASSERT_NE(root, nullptr);
        const auto& doors = find(root, "Root/XiNgau")->getChildren();
        const char* expected[] = {"XiNgau_Nai", "XiNgau_Bau", "XiNgau_Ga", "XiNgau_Tom",
                                  "XiNgau_Cua", "XiNgau_Ca",  "XiNgau_Tren", "XiNgau_Duoi"};
        for (std::size_t i = 0; i < doors.size(); ++i) EXPECT_EQ(doors.at(i)->getName(), expected[i]);
        // Six on both boards, also on the one with eight doors: the results belong to the faces of
        // a die.
        EXPECT_EQ(find(root, "Root/NumberOfResult")->getChildrenCount(), 6u) << layout;
    }
}

// The result panel reads a row and a bet per door of its mode, and its dice between the first
// child of "Result" and the last two.
TEST_F(TableLayoutLint, TheResultPanelHasARowAndABetPerDoorAndItsDice) {
    struct Panel {
        const char* layout;
        std::size_t doors;
        std::size_t dice;
    };
    // Three dice go with 6 doors, one die with 8.
    for (const Panel& p : {Panel{"resStudio/scene/InGame/LayerResultSummary.csb", 6, 3},
                           Panel{"resStudio/scene/InGame/LayerResultSummary_1_XiNgau.csb", 8, 1}}) {
        SCOPED_TRACE(p.layout);
        engine::Node* root = engine::LayoutLoader::createNode(p.layout);
        ASSERT_NE(root, nullptr);
        for (const char* rows : {"Root/MyDealer", "Root/MyBet"}) {
            engine::Node* list = find(root, rows);
            ASSERT_NE(list, nullptr);
            // ASSERT on the exact count: a spare child would shift or extend the rows just as a
            // missing one would.
            ASSERT_EQ(list->getChildrenCount(), p.doors) << rows;
            for (engine::Node* row : list->getChildren()) EXPECT_NE(row->getChildByName("Text"), nullptr);
        }
        engine::Node* result = find(root, "Root/Result");
        // The 3 are the one child before the dice and the two after them, so the panel has 6
        // children with three dice and 4 with one.
        ASSERT_EQ(result->getChildrenCount(), p.dice + 3);
        std::size_t position = 0;
        for (engine::Node* child : result->getChildren()) {
            // With three dice the positions 1 to 3 must be dice, with one die only position 1. The
            // check below works both ways: a die without its DiceFace fails, and so does another
            // child that has one.
            const bool die = position >= 1 && position <= p.dice;
            EXPECT_EQ(child->getChildByName("DiceFace") != nullptr, die) << "child " << position;
            ++position;
        }
    }
}

// The seat layer takes the house seat by name and the ten seats as the children of "Root" after
// the first: the house panel must be that first child, or it would count as a seat.
TEST_F(TableLayoutLint, TheHouseLeadsTheTenSeats) {
    engine::Node* root = engine::LayoutLoader::createNode("resStudio/scene/InGame/LayerNguoiChoi.csb");
    ASSERT_NE(root, nullptr);
    const auto& panels = find(root, "Root")->getChildren();
    // The house and ten seats. The exact count comes first because the seats are the rest of the
    // list: an added decoration would be taken for one.
    ASSERT_EQ(panels.size(), 11u);
    EXPECT_EQ(panels.at(0)->getName(), "NhaCai");
    // The seat numbers lag one behind the position: child 1 is Ghe0 and child 10 is Ghe9.
    for (std::size_t i = 1; i < panels.size(); ++i) EXPECT_EQ(panels.at(i)->getName(), "Ghe" + std::to_string(i - 1));
}

}  // namespace

namespace {

// The house's layer takes its door panels and release buttons by their place: the board's
// children 1 onwards are the doors in door order, the row's first children their buttons.
TEST_F(TableLayoutLint, TheHousesDoorsStandInDoorOrder) {
    for (const auto& house : {std::make_pair("resStudio/scene/InGame/LayerBanCai.csb", 6),
                              std::make_pair("resStudio/scene/InGame/LayerBanCai_1_XiNgau.csb", 2)}) {
        SCOPED_TRACE(house.first);
        engine::Node* root = engine::LayoutLoader::createNode(house.first);
        ASSERT_NE(root, nullptr);
        const auto& panels = find(root, "Root/BangHuyCua")->getChildren();
        const auto& buttons = find(root, "Root/BangNutBanCai")->getChildren();
        // Strictly greater, because BG takes place 0: six doors need at least seven panels. The
        // buttons have nothing before them, so six are enough. Children after the doors are
        // allowed in both.
        ASSERT_GT(panels.size(), static_cast<std::size_t>(house.second));
        ASSERT_GE(buttons.size(), static_cast<std::size_t>(house.second));
        EXPECT_EQ(panels.at(0)->getName(), "BG");
        // Door 1 is panel 1 but button 0. If the two orders drifted apart, a button would release
        // another door than the one it stands for.
        for (int door = 1; door <= house.second; ++door) {
            EXPECT_EQ(panels.at(static_cast<std::size_t>(door))->getName(), "Cua" + std::to_string(door));
            EXPECT_EQ(buttons.at(static_cast<std::size_t>(door - 1))->getName(), "Btn_Huy" + std::to_string(door));
        }
    }
}

}  // namespace
