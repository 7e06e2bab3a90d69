#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
namespace network {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace network
}  // namespace engine

// One call of the HTTPS JSON service: its tag, its address, its parameters and the two callbacks
// that receive its outcome. The service creates one per call, sets its callbacks and sends it; the
// reply body goes to the string callback, a failed exchange to the error callback. Main thread
// only.
//
// While it is out the request holds a reference on itself, given back after its completion
// has run, so its completion never meets a freed request whatever its owner does meanwhile.
class CoreAPIRequest : public engine::Ref {
public:
    using Params = std::map<std::string, std::string>;
    // The reply body up to its first zero byte, valid only while the callback runs. The body is
    // the request's own copy: the callback may write over it (a reply is parsed where it lies).
    using StringCallback = std::function<void(CoreAPIRequest*, char*)>;
    using ErrorCallback = std::function<void(CoreAPIRequest*)>;

    // How long every service call may take to connect, set on each request of its own. The
    // reply then takes as long as it keeps arriving; the client's stall limit ends one that stops.
    static constexpr double kConnectTimeoutSeconds = 20.0;

    // Autoreleased. url = the service's current base address + path (no separator added);
    // `tag` must outlive the request (the call table's constant texts do).
    static CoreAPIRequest* create(const char* tag, const std::string& path, const Params& params);

    // Empties both callbacks; true.
    virtual bool init();

    // Requests sent and not completed yet (main thread), so a test can let them finish before
    // the engine goes.
    static int inFlight() { return inFlight_; }

    // Replaces both callbacks; an empty one stays unset.
    void setCallback(StringCallback stringCallback, ErrorCallback errorCallback);

    // Shows the loading blocker under the running scene when showLoading is set and sends the
    // request through the HTTP client's queue. Once per request: a second call does nothing.
    void doRightNow(bool showLoading = true);

    // The query text: "?" then "key=" + the url-encoded value + "&" for every parameter in
    // ascending byte order of the keys.
    std::string queryText() const;
    // The GET request doRightNow sends: url + query, the JSON content-type header, the tag, the
    // request's own connect time-out and onHttpRequestCompleted as its completion.
    std::shared_ptr<engine::network::HttpRequest> buildHttpRequest();

    // The HTTP client's completion, on the main thread. A failed exchange hides the blocker and
    // runs the error callback; a reply runs the string callback, whose owner hides the blocker.
    void onHttpRequestCompleted(engine::network::HttpClient* client,
                                engine::network::HttpResponse* response);

    const char* getTag() const { return tag_; }
    // Carries the query once the request is sent.
    const std::string& getUrl() const { return url_; }
    const Params& getParams() const { return params_; }
    // Whether this request put a loading blocker up (and so owes one hide).
    bool showedLoading() const { return showedLoading_; }

private:
    static int inFlight_;
    CoreAPIRequest() = default;

    std::string url_;
    Params params_;
    const char* tag_ = "";
    ErrorCallback errorCallback_;
    StringCallback stringCallback_;
    bool sent_ = false;
    bool showedLoading_ = false;
    // Set while the request is out; let go once the completion has run.
    engine::RefPtr<CoreAPIRequest> selfHold_;
};
