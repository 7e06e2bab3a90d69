#include "service/CallTable.h"

#include <cstring>
#include <unordered_map>

#include "service/AccountCalls.h"
#include "service/EventCalls.h"
#include "service/MailBonusCalls.h"
#include "service/ProfileShopCalls.h"

namespace sim {

std::string CallRequest::param(const std::string& name) const {
    auto found = params.find(name);
    return found == params.end() ? std::string() : found->second;
}

// The service's calls: each family of calls lists its own rows next to its
// handlers, and this table joins the families. To add a call: write its
// handler in the family's file (such as AccountCalls.cpp: read
// `request.param(...)`, answer through `reply`, "status" 1 on success) and add a
// row to that family's rows() with the client's tag, method name and path; a
// new family adds its rows() to the list below. A reply that sends a message
// uses the member the client reads for that call ("message" or "msg"). Calls
// sharing a path are told apart by `whenParam`; a path ending in "/" takes
// every path below it and hands the rest to the handler as `request.subPath`.
// Lobby data that calls read and change lives in ServiceStore::withData, seeded
// from seed/data/<family>.json.
const std::vector<CallRow>& CallTable::rows() {
    static const std::vector<CallRow> table = [] {
        std::vector<CallRow> all;
        for (const auto& family : {AccountCalls::rows(), MailBonusCalls::rows(), EventCalls::rows(),
                                   ProfileShopCalls::rows()}) {
            all.insert(all.end(), family.begin(), family.end());
        }
        return all;
    }();
    return table;
}

namespace {

bool isPrefixRow(const CallRow& row) {
    const size_t len = std::strlen(row.path);
    return len > 0 && row.path[len - 1] == '/';
}

// The rows by the paths they answer, each list in table order: a path's own rows by path, and
// the few rows ending in "/" apart.
struct PathIndex {
    std::unordered_map<std::string, std::vector<const CallRow*>> exact;
    std::vector<const CallRow*> prefixed;
};

const PathIndex& pathIndex() {
    static const PathIndex index = [] {
        PathIndex built;
        for (const CallRow& row : CallTable::rows()) {
            if (isPrefixRow(row)) {
                built.prefixed.push_back(&row);
            } else {
                built.exact[row.path].push_back(&row);
            }
        }
        return built;
    }();
    return index;
}

// The first row (in table order) with a `whenParam` the query carries, and the first without one.
struct Choice {
    const CallRow* byParam = nullptr;
    const CallRow* fallback = nullptr;

    void consider(const CallRow* row, const CallRequest& request) {
        if (row->whenParam[0] == '\0') {
            if (!fallback || row < fallback) fallback = row;
        } else if (request.has(row->whenParam) && (!byParam || row < byParam)) {
            byParam = row;
        }
    }
};

}  // namespace

const CallRow* CallTable::find(const std::string& path, const CallRequest& request) {
    const PathIndex& index = pathIndex();
    Choice choice;
    if (auto found = index.exact.find(path); found != index.exact.end()) {
        for (const CallRow* row : found->second) choice.consider(row, request);
    }
    for (const CallRow* row : index.prefixed) {
        if (path.compare(0, std::strlen(row->path), row->path) == 0) choice.consider(row, request);
    }
    return choice.byParam ? choice.byParam : choice.fallback;
}

const CallRow* CallTable::byKey(const std::string& nameOrTag) {
    for (const CallRow& row : rows()) {
        if (nameOrTag == row.name || (row.tag[0] != '\0' && nameOrTag == row.tag)) return &row;
    }
    return nullptr;
}

}  // namespace sim
