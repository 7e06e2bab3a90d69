/*
 * Checks the lookups of TableProtocol with plain calls, with no table, scene or server. Each
 * TextCase row becomes one run of a single test body, which asks errorText() for a reply and code
 * and compares the answer. Separate tests look at errorDisplay(), which tells where an error is
 * shown, and at the rules for variable names, doors, dice and statistics slots. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "table/TableProtocol.h"

namespace {

using TableProtocol::ErrorDisplay;
namespace P = TableProtocol;

// One row: a reply name, its error code and the text the user should see. An empty expected text
// means that nothing is shown.
struct TextCase {
    const char* reply;
    int code;
    const char* expected;
};

class ErrorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorTextTest, PicksTheTextByReplyAndCode) {
    const TextCase& c = GetParam();
    // The server message is the same in every row and differs from the client's own texts, so a
    // row that expects it proves the message was passed through.
    EXPECT_EQ(P::errorText(c.reply, c.code, "tin máy chủ"), c.expected)
        << c.reply << " " << c.code;
}

// Codes 3, 5, 41, 60 and 65 mean different things for different replies.
INSTANTIATE_TEST_SUITE_P(
    SharedCodes, ErrorTextTest,
    ::testing::Values(
        TextCase{P::BET_RESPONSE, 3, "Bạn không đủ tiền để đặt cược."},
        TextCase{P::REGISTER_DEALER_RESPONSE, 3, "Bạn không đủ tiền để làm cái."},
        TextCase{P::GET_DEALER_SLOT_RESPONSE, 3, "tin máy chủ"},
        TextCase{P::KICK_DEALER, 3, "Bạn bị kích khỏi nhà cái vì không đủ tiền."},
        TextCase{P::CANCEL_BET_RESPONSE, 41, "Bạn chưa đặt cược, nên không thể hủy cược."},
        TextCase{P::CANCEL_DEALER_RESPONSE, 41, "Đã khóa nhà cái, không thể hủy nhà cái."},
        TextCase{P::GET_DEALER_SLOT_RESPONSE, 5, "Chưa tới lượt mua cái."},
        TextCase{P::RELEASE_DEALER_SLOT_RESPONSE, 5, "Chưa tới lượt hủy cái."},
        TextCase{P::GET_DEALER_SLOT_RESPONSE, 60, "Cửa nhận không hợp lệ."},
        TextCase{P::RELEASE_DEALER_SLOT_RESPONSE, 60, "Vị trí hủy không hợp lệ."},
        TextCase{P::GET_DEALER_SLOT_RESPONSE, 65, "Cửa không có người đặt tiền, không nhận được."},
        TextCase{P::RELEASE_DEALER_SLOT_RESPONSE, 65, "Cửa không cược, không hủy được."}));

// What shows nothing: a code not listed for its reply, success, and codes of one
// reply asked of another.
INSTANTIATE_TEST_SUITE_P(
    Unlisted, ErrorTextTest,
    ::testing::Values(TextCase{P::BET_RESPONSE, 0, ""}, TextCase{P::BET_RESPONSE, 40, ""},
                      TextCase{P::CANCEL_BET_RESPONSE, 3, ""},
                      TextCase{P::SIT_DOWN_RESPONSE, 34, ""},
                      TextCase{P::SET_OPTION_RESPONSE, 2, ""},
                      TextCase{P::KICK_DEALER, 0, ""}, TextCase{"unknown_reply", 3, ""}));

// The server's own text: "show_room_mess" whatever its code, "set_option_response"
// for 0 as for 1.
INSTANTIATE_TEST_SUITE_P(
    ServerMessage, ErrorTextTest,
    ::testing::Values(TextCase{P::SHOW_ROOM_MESS, 0, "tin máy chủ"},
                      TextCase{P::SHOW_ROOM_MESS, 77, "tin máy chủ"},
                      TextCase{P::SET_OPTION_RESPONSE, 0, "tin máy chủ"},
                      TextCase{P::SET_OPTION_RESPONSE, 1, "tin máy chủ"}));

// Code 3 asks for two things, the client's text and then a box with the server's message. Code 20
// of the same reply has no box, so the flag depends on the code and not on the reply alone.
TEST(ErrorDisplayTest, RegisteringTheHouseWithoutMoneyAlsoShowsTheServerMessageInABox) {
    const ErrorDisplay display = P::errorDisplay(P::REGISTER_DEALER_RESPONSE, 3);
    EXPECT_EQ(display.source, ErrorDisplay::Source::TEXT);
    EXPECT_TRUE(display.thenServerMessageBox);
    EXPECT_FALSE(P::errorDisplay(P::REGISTER_DEALER_RESPONSE, 20).thenServerMessageBox);
}

TEST(ErrorDisplayTest, AFailedPlayerListGoesToTheMessageBoxNotTheBanner) {
    const ErrorDisplay failed = P::errorDisplay(P::GET_LOBBY_USER_LIST_RESPONSE, 7);
    EXPECT_EQ(failed.source, ErrorDisplay::Source::MESSAGE_BOX);
    // Wrapped in a std::string so that the characters are compared.
    EXPECT_EQ(std::string(failed.text), "Không tải được danh sách bạn");
    EXPECT_EQ(P::errorDisplay(P::GET_LOBBY_USER_LIST_RESPONSE, 0).source,
              ErrorDisplay::Source::NOTHING);
}

// Seats count from 0 and doors from 1. The number is appended without padding, so seat 3 is
// "slot3".
TEST(ProtocolNamesTest, NumberedVariablesFollowTheirFormats) {
    EXPECT_EQ(P::seatVariable(0), "slot0");
    EXPECT_EQ(P::seatVariable(9), "slot9");
    EXPECT_EQ(P::doorOwnerVariable(1), "dealerIdSlot1");
    EXPECT_EQ(P::doorOwnerVariable(8), "dealerIdSlot8");
}

// Doors are numbered up to 6 with three dice and up to 8 with one die. The first door for sale
// depends on the mode too, so a loop over doors has to take both ends from these functions.
TEST(ProtocolNamesTest, DoorsAndDiceFollowTheRoomMode) {
    EXPECT_EQ(P::lastDoor(P::MODE_THREE_DICE), 6);
    EXPECT_EQ(P::lastDoor(P::MODE_ONE_DIE), 8);
    EXPECT_EQ(P::diceCount(P::MODE_THREE_DICE), 3);
    EXPECT_EQ(P::diceCount(P::MODE_ONE_DIE), 1);
    EXPECT_EQ(P::firstSaleDoor(P::MODE_ONE_DIE), P::DOOR_TOP_ROW);
    EXPECT_EQ(P::firstSaleDoor(P::MODE_THREE_DICE), 1);
}

// The strip shows element 5 on slot 0, 0 on 1, 4 on 2, 2 on 3, 1 on 4 and 3 on 5, and
// slot f-1 stands for face f.
TEST(ProtocolNamesTest, EachStatisticsSlotCountsItsOwnFace) {
    // Indexed by slot, which is the face less one. Face 3 sits on slot 2 and so reads element 4,
    // and LAST_100_FACE_OF_ELEMENT[4] must lead back to 3. Checking both directions keeps the
    // function and the table inverse to each other.
    const int elementOnSlot[P::FACE_COUNT] = {5, 0, 4, 2, 1, 3};
    for (int face = 1; face <= P::FACE_COUNT; ++face) {
        EXPECT_EQ(P::last100ElementOfFace(face), elementOnSlot[face - 1]) << face;
        EXPECT_EQ(P::LAST_100_FACE_OF_ELEMENT[elementOnSlot[face - 1]], face);
    }
    // 0 and 7 lie just outside the faces of a die and give -1, which a caller must rule out before
    // using the result as an index.
    EXPECT_EQ(P::last100ElementOfFace(0), -1);
    EXPECT_EQ(P::last100ElementOfFace(7), -1);
}

}  // namespace
