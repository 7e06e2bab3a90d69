#pragma once

#include <string>
#include <vector>

namespace sim {

// The parts of a multipart/form-data body.
class MultipartForm {
public:
    struct Part {
        std::string name;  // from the part's Content-Disposition: name="..."
        std::string content;
    };

    // Nothing when `contentType` names no boundary or the body holds none of its parts.
    static std::vector<Part> parse(const std::string& contentType, const std::string& body);
    // The content of the first part named `name`; empty when there is none.
    static std::string content(const std::vector<Part>& parts, const std::string& name);
};

}  // namespace sim
