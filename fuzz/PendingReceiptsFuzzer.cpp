// The kept store receipts file as found at start: any content reads as a list or is set aside
// whole beside it, and a list read back from what was written is the same list.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "shop/PendingReceipts.h"

namespace {

const std::string& folder() {
    static const std::string made = [] {
        char pattern[] = "/tmp/pending-receipts-fuzz-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) std::abort();
        return std::string(dir) + "/";
    }();
    return made;
}

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool same(const PendingReceipts::Receipt& a, const PendingReceipts::Receipt& b) {
    return a.receipt == b.receipt && a.signature == b.signature && a.priceText == b.priceText &&
           a.price == b.price && a.owner == b.owner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = folder() + "pending_receipts.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << input;
    }
    PendingReceipts kept(path);
    kept.load();
    if (!kept.setAsidePath().empty()) {
        // Nothing of what it held is lost: the bytes stand beside it as they were.
        if (contentsOf(kept.setAsidePath()) != input || access(path.c_str(), F_OK) == 0) {
            std::abort();
        }
        std::remove(kept.setAsidePath().c_str());
        return 0;
    }
    // A change rewrites the file; what it held comes back the same.
    const PendingReceipts::Receipt marker{"fuzz-marker", "", "", 0, 1};
    if (!kept.add(marker) || !kept.remove(marker.receipt)) std::abort();
    PendingReceipts again(path);
    again.load();
    if (again.all().size() != kept.all().size()) std::abort();
    for (size_t i = 0; i < kept.all().size(); ++i) {
        if (!same(kept.all()[i], again.all()[i])) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
