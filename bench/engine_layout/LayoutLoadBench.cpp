// Loading a layout file of about 300 widgets, against a plain parse of the
// same file with rapidjson. Both read the file first and free what they made
// (the node tree through the autorelease pool, the document on scope exit).
// Goal: loading costs at most 2 times the plain parse. The load also times the plain parse,
// interleaved with its own rounds on the thread's CPU clock, and prints both and their ratio
// (`floor_us`, `load_us`, `ratio`): a loaded machine moves both alike.

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/device/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"

namespace {

constexpr int kRows = 55;
constexpr int kPages = 5;

// A lobby-like screen: a header, a list of rows (panel, two texts, an icon,
// a button), a page view of banners and a form.
std::string makeLayout(int* widgetCount) {
    std::ostringstream out;
    int count = 0;
    auto widget = [&count](const std::string& json) {
        ++count;
        return json;
    };
    out << "{\"type\": \"Layout\", \"name\": \"Root\", \"sizePercent\": [1, 1], \"children\": [";
    out << widget(
        "{\"type\": \"Text\", \"name\": \"Title\", \"text\": \"Bảng xếp hạng\", "
        "\"font\": \"fonts/Roboto_Regular.ttf\", \"fontSize\": 32, "
        "\"positionPercent\": [0.5, 0.95], \"outline\": {\"color\": [0, 0, 0, 255], "
        "\"size\": 2}},");
    out << widget(
        "{\"type\": \"Button\", \"name\": \"ButtonClose\", \"normal\": \"icon.png\", "
        "\"size\": [80, 80], \"position\": [600, 1100]},");
    out << widget(
        "{\"type\": \"ListView\", \"name\": \"ListView\", \"size\": [600, 700], "
        "\"position\": [20, 200], \"itemsMargin\": 4, \"children\": [");
    for (int i = 0; i < kRows; ++i) {
        if (i) out << ",";
        out << widget("{\"type\": \"Layout\", \"name\": \"Item\", \"tag\": " + std::to_string(i) +
                      ", \"size\": [600, 90], \"backgroundColor\": [30, 144, 255], "
                      "\"backgroundOpacity\": 70, \"children\": [");
        out << widget("{\"type\": \"Text\", \"name\": \"Name\", \"text\": \"Người chơi " +
                      std::to_string(i) +
                      "\", \"fontSize\": 24, \"position\": [150, 60], \"anchor\": [0, 0.5]},");
        out << widget(
            "{\"type\": \"Text\", \"name\": \"Money\", \"text\": \"1.250.000 Xu\", "
            "\"fontSize\": 22, \"textColor\": [255, 220, 0], \"position\": [150, 25], "
            "\"anchor\": [0, 0.5]},");
        out << widget(
            "{\"type\": \"ImageView\", \"name\": \"Avatar\", \"image\": \"icon.png\", "
            "\"position\": [60, 45]},");
        out << widget(
            "{\"type\": \"Button\", \"name\": \"ButtonPlay\", \"normal\": "
            "\"icon.png\", \"title\": \"Mời\", \"titleFontSize\": 22, "
            "\"size\": [120, 60], \"position\": [520, 45]}");
        out << "]}";
    }
    out << "]},";
    out << widget(
        "{\"type\": \"PageView\", \"name\": \"NoticeListView\", \"size\": [600, 160], "
        "\"position\": [20, 20], \"turnThreshold\": 30, \"children\": [");
    for (int i = 0; i < kPages; ++i) {
        if (i) out << ",";
        out << widget("{\"type\": \"Layout\", \"name\": \"Item\", \"children\": [");
        out << widget(
            "{\"type\": \"ImageView\", \"name\": \"Banner\", \"image\": \"icon.png\", "
            "\"positionPercent\": [0.5, 0.5]},");
        out << widget(
            "{\"type\": \"Button\", \"name\": \"Button\", \"sizePercent\": [1, 1], "
            "\"positionPercent\": [0.5, 0.5]},");
        out << widget(
            "{\"type\": \"Text\", \"name\": \"Count\", \"text\": \"3\", "
            "\"position\": [580, 140]}");
        out << "]}";
    }
    out << "]},";
    out << widget(
        "{\"type\": \"TextField\", \"name\": \"TextField\", \"placeholder\": "
        "\"Tìm kiếm\", \"maxLength\": 20, \"size\": [400, 50], \"position\": [320, "
        "960]},");
    out << widget(
        "{\"type\": \"CheckBox\", \"name\": \"Filter\", \"background\": \"icon.png\", "
        "\"cross\": \"icon.png\", \"position\": [560, 960]}");
    out << "]}";
    *widgetCount = count + 1;  // and the root
    return out.str();
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The floor: the file read and parsed as it stands.
bool plainParse() {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile("Screen.csb");
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    return doc.HasParseError();
}

// A 64 x 64 PNG header is all the texture cache reads.
void writePng(const std::string& path) {
    static const unsigned char kHeader[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0,
                                            0,    13,  'I', 'H', 'D',  'R',  0,    0,    0, 64,
                                            0,    0,   0,   64,  8,    6,    0,    0,    0};
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
}

// Removes the scratch folder when the program ends.
struct ScratchFolder {
    std::string path;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

class LayoutFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        if (!folder_.path.empty()) return;
        char folder[] = "/tmp/engine_layout_bench.XXXXXX";
        folder_.path = mkdtemp(folder);
        const std::string& dir = folder_.path;
        std::ofstream(dir + "/Screen.csb") << makeLayout(&widgets_);
        writePng(dir + "/icon.png");
        engine::FileUtils::getInstance()->setSearchPaths({dir});
        engine::Director::getInstance();  // nodes leave the director's services when freed
        engine::Log::setSink([](const std::string&) {});
    }

    static ScratchFolder folder_;
    static int widgets_;
};

ScratchFolder LayoutFixture::folder_;
int LayoutFixture::widgets_ = 0;

BENCHMARK_F(LayoutFixture, PlainParse)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(plainParse());
    state.counters["widgets"] = widgets_;
}

BENCHMARK_F(LayoutFixture, LoadLayout)(benchmark::State& state) {
    double floorSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        engine::Node* root = engine::LayoutLoader::createNode("Screen.csb");
        if (!root) {
            state.SkipWithError("the layout did not load");
            break;
        }
        benchmark::DoNotOptimize(root);
        engine::AutoreleasePool::getInstance()->clear();
        loadSeconds += threadSeconds() - start;
        state.PauseTiming();
        const double floorStart = threadSeconds();
        benchmark::DoNotOptimize(plainParse());
        floorSeconds += threadSeconds() - floorStart;
        state.ResumeTiming();
    }
    state.counters["widgets"] = widgets_;
    const double rounds = static_cast<double>(state.iterations());
    if (rounds > 0) {
        state.counters["floor_us"] = floorSeconds / rounds * 1e6;
        state.counters["load_us"] = loadSeconds / rounds * 1e6;
        state.counters["ratio"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
    }
}

}  // namespace

BENCHMARK_MAIN();
