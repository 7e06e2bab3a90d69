#pragma once

#include <map>
#include <string>
#include <vector>

#include "service/JsonReply.h"

namespace sim {

class ServiceStore;

// One call as it arrived: the decoded query and where it came in.
struct CallRequest {
    std::map<std::string, std::string> params;  // the first value of each name
    std::string basePath;       // "/service/", or the moved base path it came in under
    std::string subPath;        // for a row whose path ends in "/": the rest of the path
    std::string clientAddress;  // the IP address the call came from

    // The value, or an empty text when the query lacks the name.
    std::string param(const std::string& name) const;
    bool has(const std::string& name) const { return params.count(name) != 0; }
};

using CallHandler = void (*)(ServiceStore& store, const CallRequest& request, JsonReply& reply);

struct CallRow {
    const char* tag;        // the client's call number as text; "" for an untagged call
    const char* name;       // the client's method name
    const char* path;       // below the base path; ending in "/" it matches every path it starts
    const char* whenParam;  // "" or a query name that tells calls of one path apart
    CallHandler handler;
};

class CallTable {
public:
    static constexpr const char* kBasePath = "/service/";

    static const std::vector<CallRow>& rows();
    // The row answering `path`: rows naming a `whenParam` the query carries come
    // first, then the rows without one. Null when no row answers.
    static const CallRow* find(const std::string& path, const CallRequest& request);
    // By method name or by tag.
    static const CallRow* byKey(const std::string& nameOrTag);
};

}  // namespace sim
