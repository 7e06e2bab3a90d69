#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../ServiceFixture.h"
#include "net/ServerModel.h"

// The service fixture with the table harness of the reply tests: each case scripts the call's
// next reply on the simulator, makes the call once with callbacks that record what they receive
// as text, and compares the records after every call has been dispatched.
class ProfileShopFixture : public ServiceFixture {
protected:
    using Record = std::function<void(const std::string&)>;
    using Sender = std::function<void(const Record&)>;

    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> outcomes;  // empty: no callback ran
    };

    // `call` is the simulator's name of the call that `send` makes.
    void run(const char* call, const Sender& send, const std::vector<Case>& cases);

    // Logs a seeded account in against the simulator.
    void logIn(const std::string& user = "nguoichoi01",
               const std::string& password = "matkhau0001");

    static std::string flag(bool b) { return b ? "true" : "false"; }
    static std::string answerName(ServerModel::ReceiptAnswer answer) {
        switch (answer) {
            case ServerModel::ReceiptAnswer::Credited: return "credited";
            case ServerModel::ReceiptAnswer::ReceiptRefused: return "receipt refused";
            case ServerModel::ReceiptAnswer::NotDecided: return "not decided";
        }
        return "?";
    }

    ServerModel* server = ServerModel::getInstance();
};
