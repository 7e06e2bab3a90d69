#include "service/CallTable.h"

#include <cstring>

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

const CallRow* CallTable::find(const std::string& path, const CallRequest& request) {
    const CallRow* fallback = nullptr;
    for (const CallRow& row : rows()) {
        const size_t len = std::strlen(row.path);
        const bool prefixRow = len > 0 && row.path[len - 1] == '/';
        const bool matches = prefixRow ? path.compare(0, len, row.path) == 0 : path == row.path;
        if (!matches) continue;
        if (row.whenParam[0] == '\0') {
            if (!fallback) fallback = &row;
        } else if (request.has(row.whenParam)) {
            return &row;
        }
    }
    return fallback;
}

const CallRow* CallTable::byKey(const std::string& nameOrTag) {
    for (const CallRow& row : rows()) {
        if (nameOrTag == row.name || (row.tag[0] != '\0' && nameOrTag == row.tag)) return &row;
    }
    return nullptr;
}

}  // namespace sim
