// 1,000 sequential GETs to a local server: through the engine's HTTP client
// (send, wait for the callback on the main thread, send the next) and through
// a plain libcurl loop on one easy handle. Goal: the client at most 1.3 times
// the plain loop.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <stdexcept>
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/device/HttpClient.h"
#include "http/TestServer.h"

namespace {

using engine::network::HttpClient;
using engine::network::HttpRequest;
using engine::network::HttpResponse;

// Requests in one benchmark iteration, so a reported time of 50 ms an iteration means 50 us a
// request.
constexpr int kRequests = 1000;

// Keeps its connections alive and answers without waiting on a delayed ACK.
class LocalServer {
public:
    LocalServer() {
        // Without a bound port the URL would lead nowhere, so the run stops here rather than
        // timing failures.
        if (server_.port() <= 0) throw std::runtime_error("cannot bind");
    }
    std::string url() const {
        return "http://127.0.0.1:" + std::to_string(server_.port()) + "/ping";
    }

private:
    test_http::TestServer server_{
        [](const test_http::ServerRequest&, test_http::ServerReply& reply) {
            reply.send(200, R"({"status":1,"message":"pong"})", "application/json");
        }};
};

// Started by the first caller and shared by both benchmarks. They call it before their timed
// loops, so its start is not measured.
LocalServer& server() {
    static LocalServer s;
    return s;
}

// libcurl's write callback. It must return the number of bytes it was given, as any other count
// makes libcurl abort the transfer.
size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_EngineHttpClient(benchmark::State& state) {
    const std::string url = server().url();
    HttpClient* client = HttpClient::getInstance();
    auto& queue = engine::MainThreadQueue::instance();
    int failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            bool done = false;
            auto request = std::make_shared<HttpRequest>();
            request->setUrl(url);
            // Captures done and failures by reference, which holds because the iteration does not
            // end before the callback has set done.
            request->setResponseCallback([&](HttpClient*, HttpResponse* response) {
                done = true;
                failures += response->isSucceed() ? 0 : 1;
            });
            client->send(std::move(request));
            while (!done) queue.drain();
        }
    }
    if (failures) state.SkipWithError("a request failed");
}

// The handle is reused for every request, so libcurl can keep the connection open between them; a
// new handle each time would measure connecting as well.
void BM_PlainLibcurl(benchmark::State& state) {
    const std::string url = server().url();
    CURL* handle = curl_easy_init();
    std::string body;
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
    int failures = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            // The callback only appends, so without this the body would grow through the whole
            // run.
            body.clear();
            long status = 0;
            failures += curl_easy_perform(handle) == CURLE_OK ? 0 : 1;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            // A failed transfer may count twice, here and above; only whether the sum is zero
            // matters.
            failures += status == 200 ? 0 : 1;
        }
    }
    curl_easy_cleanup(handle);
    if (failures) state.SkipWithError("a request failed");
}

}  // namespace

// Each benchmark is run five times, so the two can be compared by mean or median rather than by
// one run.
BENCHMARK(BM_PlainLibcurl)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_EngineHttpClient)->Unit(benchmark::kMillisecond)->Repetitions(5);

BENCHMARK_MAIN();
