/*
 * Checks which screen actions ServerModel and UserModel ask for, and in what order, by installing
 * a ServiceUi that writes them down instead of showing anything. A test triggers a call, waits
 * where an exchange is involved, and compares the recorded list as a whole, so an extra, absent or
 * misplaced action fails it. The last test removes the recorder to see that replies arrive without
 * one.
 */
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "framework/ScreenServiceUi.h"
#include "model/UserInfo.h"
#include "model/UserModel.h"
#include "net/ServerModel.h"
#include "net/ServiceUi.h"

namespace {

// Records what the service asks to be shown, in order.
class RecordingUi final : public ServiceUi {
public:
    bool showBlocker() override {
        calls.push_back("showBlocker");
        return true;
    }
    void hideBlocker() override { calls.push_back("hideBlocker"); }
    void showNotice(const std::string& message) override {
        calls.push_back("showNotice " + message);
    }
    // With the user name as it stands when the screen is asked for.
    void showLoginScreen() override {
        // The brackets make an empty name visible in the recorded text.
        calls.push_back("showLoginScreen [" + UserModel::Instance()->getUserInfo()->userName + "]");
    }

    std::vector<std::string> calls;
};

class ServiceUiTest : public ServiceFixture {
protected:
    void SetUp() override {
        ServiceFixture::SetUp();
        // Installed after the base setup, so nothing shown while the engine starts is recorded.
        ServiceUi::install(&ui);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this test, so it is replaced before the base
        // teardown, which still steps frames, and before ui is destroyed.
        ScreenServiceUi::install();
        ServiceFixture::TearDown();
    }

    // Waits for a hideBlocker anywhere in the record. One left from an earlier call would end the
    // wait at once, which is why the record is cleared before each case.
    bool hidden() {
        return waitUntil([this] {
            for (const auto& call : ui.calls) {
                if (call == "hideBlocker") return true;
            }
            return false;
        });
    }

    RecordingUi ui;
};

// Each call puts the blocker up once and takes it down once, whichever way its exchange ends.
TEST_F(ServiceUiTest, ACallShowsAndHidesTheBlockerOnceWhateverItsOutcome) {
    struct Case {
        const char* what;
        std::string body;
        int httpStatus;
        // Whether the callback is to run. A refusal in a readable envelope reaches it with its
        // code; an unreadable body or a failed exchange does not, though the blocker still comes
        // down.
        bool callback;
    } cases[] = {
        {"a reply", R"({"status":0,"message":"Sai","code":1})", 200, true},
        {"a reply the envelope refuses", "<html>busy</html>", 200, false},
        {"a failed exchange", "", 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.calls.clear();
        injectReply("Login", c.body, c.httpStatus);
        bool ran = false;
        ServerModel::getInstance()->Login({guard, [&ran](bool, std::string, int) { ran = true; }},
                                          "nguoichoi01", "matkhau0001");
        ASSERT_TRUE(hidden());
        EXPECT_EQ(ui.calls, (std::vector<std::string>{"showBlocker", "hideBlocker"}));
        EXPECT_EQ(ran, c.callback);
    }
}

TEST_F(ServiceUiTest, AReplyWithoutItsRequestShowsTheConnectionErrorAndHidesTheBlocker) {
    // Called directly with no request and no response; no frame is stepped, so both actions must
    // be recorded before it returns.
    ServerModel::getInstance()->onCoreAPIRequestStringCallback(nullptr, nullptr);
    EXPECT_EQ(ui.calls,
              (std::vector<std::string>{"showNotice Không thể kết nối đến server", "hideBlocker"}));
}

TEST_F(ServiceUiTest, LeavingForTheLoginScreenForgetsTheUserFirst) {
    UserModel::Instance()->getUserInfo()->userName = "nguoichoi01";
    UserModel::Instance()->loadLoginScreenAndClearLoginInfo();
    EXPECT_EQ(ui.calls, std::vector<std::string>{"showLoginScreen []"});
}

// Before the framework has started the service still works; it shows nothing.
TEST_F(ServiceUiTest, WithNothingInstalledTheServiceShowsNothingAndStillAnswers) {
    ServiceUi::install(nullptr);
    injectReply("Login", R"({"status":0,"message":"Sai","code":1})");
    bool ran = false;
    ServerModel::getInstance()->Login({guard, [&ran](bool, std::string, int) { ran = true; }},
                                      "nguoichoi01", "matkhau0001");
    // Checked right after sending, while the request is open and a blocker would be up.
    EXPECT_FALSE(blockerUp());
    // With no hideBlocker recorded, the callback itself is the sign that the exchange is over.
    ASSERT_TRUE(waitUntil([&ran] { return ran; }));
    ServerModel::getInstance()->onCoreAPIRequestStringCallback(nullptr, nullptr);
    EXPECT_FALSE(boxUp());
    // The recorder was installed until the first line of this test, so an empty list shows that
    // the service kept no hold on it.
    EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
