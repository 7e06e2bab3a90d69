#include "PlayRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "LobbyTour.h"
#include "LocalPeers.h"
#include "PlayAccount.h"
#include "PlayScript.h"
#include "ScreenObserver.h"
#include "ServiceWatch.h"
#include "SessionScript.h"
#include "TableChat.h"
#include "TableRounds.h"
#include "Transcript.h"
#include "WritableFolder.h"
#include "android/AndroidLog.h"
#include "android/FileKeyStorage.h"
#include "android/HostPeer.h"
#include "android/JniHelper.h"
#include "android/KeyStorage.h"
#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/device/HttpClient.h"
#include "engine/device/UserDefault.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "framework/AppInit.h"
#include "framework/GlobalSetting.h"
#include "model/SmartFoxConnection.h"
#include "net/CoreAPIRequest.h"
#include "net/ServerModel.h"
#include "table/round/ClientClock.h"

namespace {

// A common phone screen, in pixels.
const engine::Size kFrameSize(1080.f, 1920.f);
constexpr float kFrameDt = 1.f / 60.f;
// --fast runs the session's clock this many times faster than real time. The servers answer in
// real time, so frames still leave them time to: a bound in frames stays a bound on the session.
constexpr double kFastFactor = 10.0;

// The saved login the device starts with (the settings store's keys of the saved login).
struct SavedLogin {
    bool saved = false;
    bool account = false;  // an account login, with a user name and a password
    std::string userName;
};

SavedLogin readSavedLogin() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    SavedLogin login;
    login.saved = store->getIntegerForKey("logedIn", 0) == 1;
    login.account = store->getIntegerForKey("logedInType", 0) != 1;
    login.userName = store->getStringForKey("logedInUsername", "");
    return login;
}

// Prints what the Android log received since the last call.
class AndroidLogTail {
public:
    explicit AndroidLogTail(Transcript& transcript) : transcript_(transcript) {}
    void print() {
        const std::vector<android::AndroidLog::Line> lines = android::AndroidLog::lines();
        for (; printed_ < lines.size(); ++printed_) {
            transcript_.line("android", lines[printed_].tag + ": " + lines[printed_].text);
        }
    }

private:
    Transcript& transcript_;
    size_t printed_ = 0;
};

}  // namespace

PlayRunner::PlayRunner(const PlayOptions& options, std::ostream& out)
    : options_(options), out_(out) {}

std::string PlayRunner::assetsFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "resStudio", error)) return beside.string();
    }
    return TOLVANE_PLAY_ASSETS_DIR;
}

int PlayRunner::run() {
    Transcript transcript(out_);
    ServiceWatch serviceWatch;
    engine::Log::setSink([&transcript, &serviceWatch](const std::string& line) {
        transcript.line("log", line);
        serviceWatch.onLog(line);
    });

    // The device: its writable folder, its assets, its key storage and its Android side.
    const std::string writable = std::filesystem::absolute(options_.writablePath).string();
    if (const std::string unusable = WritableFolder::prepare(writable); !unusable.empty()) {
        transcript.line("FAILED", "step \"the device's writable folder can be used\": " + unusable);
        engine::Log::setSink(nullptr);
        return kStepFailed;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writable);
    files->setSearchPaths({assetsFolder()});
    android::KeyStorage::setCurrent(
        std::make_shared<android::FileKeyStorage>(files->getWritablePath()));
    android::HostPeer& host = android::HostPeer::instance();
    host.setClock(android::HostPeer::Clock::Real);
    host.installDefaults(files->getWritablePath());
    transcript.line("device", "writable folder " + files->getWritablePath());
    transcript.line("device", "assets " + files->getSearchPaths().front());

    const SavedLogin saved = readSavedLogin();
    PlayAccount account = PlayAccount::fresh();
    if (saved.saved) {
        transcript.line("device",
                        std::string("saved login: ") +
                            (saved.account ? "account " + Transcript::quote(saved.userName)
                                           : std::string("Facebook")));
    } else {
        transcript.line("device", "no saved login: a new account will be registered");
    }

    LocalPeers peers;
    // With --fast the game server's rounds and the table's device clock follow the session's
    // clock, so a round's phases, its countdown and the animations keep their proportions.
    auto sessionMs = std::make_shared<std::atomic<double>>(ClientClock::nowMs());
    const double sessionStartMs = sessionMs->load();
    if (options_.fast) {
        peers.setGameServerClock([sessionMs] { return sessionMs->load(); });
        ClientClock::setSource([sessionMs] { return std::floor(sessionMs->load() / 1000.0) * 1000.0; });
    }
    // Everything stops before the process ends, so no thread outlives what it works on.
    auto stopAll = [&peers, &host] {
        engine::Director::getInstance()->end();
        SmartFoxConnection::Disconnect();
        engine::network::HttpClient::getInstance()->shutdown();
        peers.stop();
        ClientClock::setSource(nullptr);
        host.reset();
        android::KeyStorage::setCurrent(nullptr);
        engine::Log::setSink(nullptr);
    };
    std::string error;
    const bool started = options_.serviceAddress.empty()
                             ? peers.start(error)
                             : peers.attach(options_.serviceAddress, options_.captchaAnswer, error);
    if (!started) {
        transcript.line("FAILED", error);
        stopAll();
        return kCannotStart;
    }
    transcript.line("peers", "service " + peers.serviceAddress() + ", game server " +
                                 peers.gameServerAddress());
    if (saved.saved && saved.account && !saved.userName.empty()) {
        // Read through the system's own protected store; it never leaves this process.
        const std::string password = GlobalSetting::getInstance()->getLogInPassword();
        const std::string name = "account " + Transcript::quote(saved.userName);
        // A running service keeps its accounts while it runs; one started again has forgotten them.
        std::string refusal;
        const std::optional<bool> known =
            peers.attached() && !password.empty() ? peers.knowsAccount(saved.userName, password, refusal)
                                                  : std::optional<bool>(false);
        if (known && *known) {
            transcript.line("peers", "the running service keeps its accounts: nothing to restore");
        } else if (!known) {
            transcript.line("FAILED", "the running service did not answer the saved login's check: " + refusal);
            stopAll();
            return kStepFailed;
        } else {
            if (peers.attached())
                transcript.line("peers", name + " is unknown to the running service (" + Transcript::quote(refusal) +
                                             "): it is signed up again");
            const std::string restored =
                password.empty() ? "the saved password does not open with this folder's key"
                                 : peers.restoreAccount(saved.userName, password, account.phoneNumber);
            if (restored.empty()) {
                transcript.line("peers", name + (peers.attached() ? " signed up again on the running service"
                                                                  : " signed up again on the fresh service"));
            } else if (peers.attached()) {
                transcript.line("FAILED", name + " of this folder is unknown to the running service and could not be "
                                                 "signed up again: " + restored +
                                                 " (give that service's --captcha, or use another --writable folder)");
                stopAll();
                return kStepFailed;
            } else {
                transcript.line("peers", name + " not restored: " + restored);
            }
        }
    }
    if (!ServerModel::getInstance()->setBaseUrl(peers.serviceAddress())) {
        transcript.line("FAILED", "the service's address was refused: " + peers.serviceAddress());
        stopAll();
        return kCannotStart;
    }

    // The boot, as the engine's Android glue does it: the view first, then the app-init entry,
    // then the launch.
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(engine::GLView::create("Tolvane", kFrameSize));
    tolvane_app_init(android::JniHelper::getEnv());
    engine::Application* app = engine::Application::getInstance();
    ScreenObserver observer(transcript);
    AndroidLogTail androidLog(transcript);
    PlayScript script(transcript);
    SessionScript session(transcript, peers, account, saved.saved);
    // The rounds at the table are played, not only watched.
    const bool playRounds = options_.stopAt == PlayOptions::StopAt::Round;
    session.addTo(script, playRounds ? PlayOptions::StopAt::Table : options_.stopAt);
    // Whatever a step waits for, a lost scene or a failed service call ends it at once, with its cause.
    script.setGuard([&session, &serviceWatch] {
        const std::string gone = session.sceneGone();
        return gone.empty() ? serviceWatch.takeFailure(ServerModel::getInstance()->getBaseUrl()) : gone;
    });
    // A service call's time-outs are in real seconds: with --fast a wait for one may take up to its
    // bound in real time, so a call that fails does so, with its cause, before the wait gives up.
    if (options_.fast) {
        script.setHold([] { return CoreAPIRequest::inFlight() > 0; }, static_cast<int>(kFastFactor));
    }
    TableChat chat(session, transcript, options_.chatText);
    if (!options_.chatText.empty()) chat.addTo(script);
    TableRounds rounds(session, transcript, peers, options_.rounds,
                       {options_.house, options_.sellDoor, options_.takeDoor});
    if (playRounds) rounds.addTo(script);
    LobbyTour tour(session, transcript);
    if (options_.tour) tour.addTo(script);

    int result = kDone;
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        transcript.line("FAILED", "the application did not launch");
        result = kStepFailed;
    }
    const engine::Size design = director->getWinSize();
    transcript.line("device", "view " + std::to_string(int(kFrameSize.width)) + "x" +
                                  std::to_string(int(kFrameSize.height)) + " pixels, " +
                                  std::to_string(int(design.width)) + "x" +
                                  std::to_string(int(design.height)) + " points" +
                                  (options_.fast ? ", fast clock" : ", real-time clock"));

    const auto interval = std::chrono::duration<double>(director->getAnimationInterval() /
                                                        (options_.fast ? kFastFactor : 1.0));
    while (result == kDone) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (options_.fast) {
            director->step(kFrameDt);
        } else {
            director->mainLoop();
        }
        transcript.setTime(director->getTotalTime());
        if (options_.fast) sessionMs->store(sessionStartMs + director->getTotalTime() * 1000.0);
        androidLog.print();
        observer.observe();
        if (director->isEnded()) {
            transcript.line("FAILED", "the application ended its main loop");
            result = kStepFailed;
            break;
        }
        const PlayScript::State state = script.onFrame();
        if (state == PlayScript::State::Failed) result = kStepFailed;
        if (state != PlayScript::State::Running) break;
        std::this_thread::sleep_until(frameStart + interval);
    }
    if (result == kDone && options_.stopAt >= PlayOptions::StopAt::Table &&
        !SessionScript::tableReached()) {
        // Every step above happened; the table itself is not there to be reached.
        transcript.line("stopped", "the session ends at the table scene: " +
                                       SessionScript::tableShortfall());
    } else if (result == kDone && options_.tour) {
        transcript.line("done", "the tour of the lobby's screens is complete");
    } else if (result == kDone) {
        transcript.line("done",
                        std::string("the session reached ") + PlayOptions::name(options_.stopAt));
    }

    stopAll();
    return result;
}
