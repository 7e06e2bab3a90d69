#include "net/ServiceUi.h"

namespace {

// Before the framework has started nothing is on screen to show these on.
class SilentServiceUi final : public ServiceUi {
public:
    bool showBlocker() override { return false; }
    void hideBlocker() override {}
    void showNotice(const std::string&) override {}
    void showLoginScreen() override {}
};

SilentServiceUi& silent() {
    static SilentServiceUi ui;
    return ui;
}

ServiceUi* installed = nullptr;

}  // namespace

ServiceUi& ServiceUi::current() {
    return installed ? *installed : silent();
}

void ServiceUi::install(ServiceUi* ui) {
    installed = ui;
}
